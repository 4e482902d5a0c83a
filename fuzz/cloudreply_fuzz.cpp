// Fuzz target: the maker cloud's replies. Each input is one reply body as the
// HTTPS peer sends it: taken in through the size cap in pieces, as libcurl
// hands it over, then read as a status reply and as a registration reply.
#include <cstdint>
#include <string>

#include "CloudClient.h"
#include "CloudTypes.h"
#include "PeerReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    std::string reply;
    // Pieces of 1, 2, 3, ... bytes, as a trickling peer's reply arrives.
    size_t at = 0, piece = 1;
    while (at < size) {
        const size_t n = std::min(piece++, size - at);
        if (peerreply::appendCapped(reply, bytes + at, n) != n)
            break;
        at += n;
    }

    StatusRsp status;
    CloudClient::parseStatusReply(reply, status);

    // The registration reply's fields, read as registerPrinter reads them.
    Json::Value root;
    if (peerreply::parseObject(reply, root)) {
        int code = 200;
        std::string text;
        peerreply::takeInt(root, "ErrorCode", code);
        peerreply::takeString(root, "Message", text);
        peerreply::takeString(root, "RegistrationCode", text);
        peerreply::takeString(root, "AuthToken", text);
        float f = 0;
        peerreply::takeFloat(root, "EstimateTime", f);
        if (const Json::Value* inner = peerreply::objectMember(root, "Data"))
            peerreply::takeString(*inner, "JobID", text);
    }
    return 0;
}
