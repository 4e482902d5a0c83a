// What the clients of outside servers (the maker cloud, the update server)
// share about the replies they read: a size cap on a reply held in memory,
// and a JSON reader that never throws, refuses nesting deeper than any reply
// we read, and hands out a field only when it is of the kind asked for.
#pragma once
#include <cstddef>
#include <string>

#include <json/json.h>

namespace peerreply {

// No reply we read comes near this; a longer one is a fault of the peer.
const size_t kReplyLimit = 64 * 1024;
const int kDepthLimit = 32;

// A libcurl write function's body: appends to reply and returns bytes, or 0
// (which fails the transfer) when the reply would grow beyond kReplyLimit.
size_t appendCapped(std::string& reply, const char* data, size_t bytes);

// True when text is one JSON object; false (out null) when it is malformed,
// nested deeper than kDepthLimit or of another type.
bool parseObject(const std::string& text, Json::Value& out);

// The member key of object, when both are of the kinds named; the field is
// left as it is otherwise. A number must fit the field's type.
bool takeString(const Json::Value& object, const char* key, std::string& field);
bool takeInt(const Json::Value& object, const char* key, int& field);
bool takeFloat(const Json::Value& object, const char* key, float& field);
// The member key of object when it is itself an object, else null.
const Json::Value* objectMember(const Json::Value& object, const char* key);

} // namespace peerreply
