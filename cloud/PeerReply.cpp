// The replies of outside servers (see PeerReply.h).
#include "PeerReply.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace peerreply {

size_t appendCapped(std::string& reply, const char* data, size_t bytes)
{
    if (bytes > kReplyLimit - reply.size())
        return 0;
    try {
        reply.append(data, bytes);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return bytes;
}

bool parseObject(const std::string& text, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kDepthLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool ok = false;
    // The reader throws on nesting beyond its limit (and on allocation):
    // every such reply is a parse error like any other.
    try {
        ok = reader->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        out = Json::Value();
    return ok;
}

namespace {

const Json::Value* member(const Json::Value& object, const char* key)
{
    // Asking a non-object for a member throws: look only into objects.
    return object.isObject() ? object.find(key, key + strlen(key)) : nullptr;
}

} // namespace

bool takeString(const Json::Value& object, const char* key, std::string& field)
{
    const Json::Value* v = member(object, key);
    if (!v || !v->isString())
        return false;
    field = v->asString();
    return true;
}

bool takeInt(const Json::Value& object, const char* key, int& field)
{
    const Json::Value* v = member(object, key);
    if (!v || !v->isInt()) // isInt: integral and within int's range
        return false;
    field = v->asInt();
    return true;
}

bool takeFloat(const Json::Value& object, const char* key, float& field)
{
    const Json::Value* v = member(object, key);
    if (!v || !v->isNumeric())
        return false;
    const double d = v->asDouble();
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
        return false;
    field = float(d);
    return true;
}

const Json::Value* objectMember(const Json::Value& object, const char* key)
{
    const Json::Value* v = member(object, key);
    return v && v->isObject() ? v : nullptr;
}

} // namespace peerreply
