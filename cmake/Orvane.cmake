# Build helpers shared by every part of the tree: each directory's sources are
# picked up by glob, so adding a file needs no edit of a CMakeLists.
set(CMAKE_AUTOMOC ON)
# AUTOMOC runs moc through cmake/moc.in, which leaves out the compiler's own
# include directories (see there): each moc run takes a quarter of the time.
get_target_property(ORVANE_MOC_REAL Qt5::moc IMPORTED_LOCATION)
if(ORVANE_MOC_REAL AND NOT ORVANE_MOC_REAL MATCHES "/orvane-moc$")
  set(ORVANE_MOC_SKIP)
  foreach(_d ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    string(APPEND ORVANE_MOC_SKIP " \"${_d}\"")
  endforeach()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.in ${PROJECT_BINARY_DIR}/orvane-moc @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(Qt5::moc PROPERTIES IMPORTED_LOCATION ${PROJECT_BINARY_DIR}/orvane-moc)
endif()

# orvane_glob_library(<target> <dir> [RECURSE] [LINK libs...] [INCLUDE dirs...])
# With RECURSE the library takes the sources of every room below <dir>, and
# each room is on the include path, so a header is included by its bare name
# wherever it lives ("Printer.h", "MainWindow.h").
function(orvane_glob_library target dir)
  cmake_parse_arguments(ARG "RECURSE" "" "LINK;INCLUDE" ${ARGN})
  set(_includes ${ARG_INCLUDE})
  if(ARG_RECURSE)
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    file(GLOB_RECURSE _hdrs CONFIGURE_DEPENDS ${dir}/*.h)
    foreach(_h ${_hdrs})
      get_filename_component(_d ${_h} DIRECTORY)
      list(APPEND _includes ${_d})
    endforeach()
    list(REMOVE_DUPLICATES _includes)
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    file(GLOB _hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  endif()
  if(_srcs)
    add_library(${target} STATIC ${_srcs} ${_hdrs})
    target_include_directories(${target} PUBLIC ${_includes})
    target_link_libraries(${target} PUBLIC ${ARG_LINK})
  else()
    # Nothing built here yet: an interface target keeps the dependants linking.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${_includes})
    target_link_libraries(${target} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# Precompiled headers. Most of a file's compile time here is spent parsing
# Qt's and GoogleTest's headers, not compiling our code: a library or a test
# executable parses the common ones once. Only system headers are listed, so
# a file still names every header of ours it uses.
set(ORVANE_PCH_CORE <string> <vector> <memory> <mutex> <atomic> <functional> <map>
  <QObject> <QString> <QStringList> <QByteArray> <QFile> <QDir> <QFileInfo> <QTimer>
  <QThread> <QDebug> <QDateTime> <QRegularExpression> <QCoreApplication>)
set(ORVANE_PCH_GUI <QImage> <QPixmap> <QPainter> <QFont> <QColor> <QGraphicsItem>
  <QGraphicsWidget> <QGraphicsScene> <QGraphicsSceneMouseEvent>)
