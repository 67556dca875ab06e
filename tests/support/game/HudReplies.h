// The main screen's server replies as the script bridge delivers them, and the script calls the
// client sent, for the main screen's tests.
#pragma once

#include <string>
#include <vector>

#include "ui/lua/LuaScript.h"

namespace hudtest {

// The bridge's delivery of one reply ("opendialog`control`" and the fields).
inline void reply(const std::string& fields) { ui::lua::LuaScript::script("opendialog`control`" + fields); }

// The script calls sent since the last look, as "function(arguments)".
inline std::vector<std::string> takeSentCalls() {
    std::vector<std::string> out;
    for (const auto& c : ui::lua::LuaScript::sentCalls()) out.push_back(c.text);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return out;
}

}  // namespace hudtest
