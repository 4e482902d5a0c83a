# Build helpers shared by every part of the tree: each directory's sources are
# picked up by glob, so adding a file needs no edit of a CMakeLists.
set(CMAKE_AUTOMOC ON)

# orvane_glob_library(<target> <dir> [LINK libs...] [INCLUDE dirs...])
function(orvane_glob_library target dir)
  cmake_parse_arguments(ARG "" "" "LINK;INCLUDE" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  file(GLOB _hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  if(_srcs)
    add_library(${target} STATIC ${_srcs} ${_hdrs})
    target_include_directories(${target} PUBLIC ${ARG_INCLUDE})
    target_link_libraries(${target} PUBLIC ${ARG_LINK})
  else()
    # Nothing built here yet: an interface target keeps the dependants linking.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ARG_INCLUDE})
    target_link_libraries(${target} INTERFACE ${ARG_LINK})
  endif()
endfunction()
