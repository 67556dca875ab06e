// The server script calls the windows sent, as the bridge records them ("name(args)").
#pragma once

#include <string>
#include <vector>

#include "ui/lua/LuaScript.h"

namespace testsupport {

// The texts of the calls sent since the recording began or was last forgotten.
inline std::vector<std::string> sentScriptCalls() {
    std::vector<std::string> out;
    for (const auto& c : ui::lua::LuaScript::sentCalls()) out.push_back(c.text);
    return out;
}

// Forgets the calls sent so far and goes on recording.
inline void forgetScriptCalls() {
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
}

}  // namespace testsupport
