/*
 * Carries a message's fields across the thread boundary by name: one method writes them out, the
 * other takes them back, so a name changed in one must change in the other.
 */
#include "worker/MessageVO.h"

#include "rt/DeepCopy.h"

namespace worker {

namespace {

// A null text becomes an empty one, so the receiver cannot tell the two apart.
std::string textOf(const rt::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

}  // namespace

void MessageVO::registerAlias() { rt::registerClass<MessageVO>(std::string(kAlias)); }

void MessageVO::describeFields(rt::FieldVisitor& visitor) const {
    visitor.field("isVmpk", rt::Value(isVmpk));
    visitor.field("filepath", rt::Value(filepath));
    visitor.field("resolvepath", rt::Value(resolvepath));
    visitor.field("data", data);
    visitor.field("key", rt::Value(key));
    visitor.field("request", rt::Value(request));
}

// An unknown name answers false and changes nothing. A request that is not numeric becomes 0, the
// value for no number.
bool MessageVO::assignField(std::string_view name, const rt::Value& value) {
    if (name == "isVmpk")
        isVmpk = value.toBoolean();
    else if (name == "filepath")
        filepath = textOf(value);
    else if (name == "resolvepath")
        resolvepath = textOf(value);
    else if (name == "data")
        data = value;
    else if (name == "key")
        key = textOf(value);
    else if (name == "request")
        request = value.isNumeric() ? value.toUint() : 0;
    else
        return false;
    return true;
}

}  // namespace worker
