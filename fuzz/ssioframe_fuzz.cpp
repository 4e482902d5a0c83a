// Fuzz target: the socket.io client's frame and packet parser. Each input is
// one WebSocket text frame from the Polar Cloud server; an event's argument
// is written back as JSON, as an acknowledgement or a log line would be.
#include <cstdint>
#include <string>

#include "ssio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ssio::frame f = ssio::read_frame(std::string(reinterpret_cast<const char*>(data), size));
    if (f.kind == ssio::frame::event)
        ssio::from_json(ssio::to_json(f.data));
    return 0;
}
