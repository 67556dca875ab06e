/*
 * Turns the body of an update check into fields. The bare text "nochange" is matched before any
 * parsing because it is not JSON; any other body has to parse to an object.
 */
#include "launcher/UpdateAnswer.h"

#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Value.h"

namespace launcher {

UpdateAnswer UpdateAnswer::parse(std::string_view body) {
    UpdateAnswer answer;
    if (body == "nochange") {
        answer.nochange = true;
        return answer;
    }
    const rt::Value json = rt::JSON::parse(body);
    if (!json.isObject()) throw rt::Error("not an update answer");
    auto text = [&](const char* member) {
        const rt::Value v = json.get(member);
        return v.isNullish() ? std::string() : v.toString();
    };
    answer.appstoreurl = text("appstoreurl");
    answer.Ver = text("Ver");
    // An empty string still sets content, so it stays distinct from an absent or null member, a
    // difference that text() drops for the other two.
    if (!json.get("content").isNullish()) answer.content = json.get("content").toString();
    return answer;
}

}  // namespace launcher
