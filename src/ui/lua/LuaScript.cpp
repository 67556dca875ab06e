#include "ui/lua/LuaScript.h"

namespace ui::lua {

namespace {

std::vector<LuaScript::Command>& kept() {
    static std::vector<LuaScript::Command> v;
    return v;
}

std::vector<LuaScript::Call>& calls() {
    static std::vector<LuaScript::Call> v;
    return v;
}

}  // namespace

bool LuaScript::script(const std::string& scriptstr, const std::shared_ptr<component::K3Dialog>& c,
                       const std::shared_ptr<rt::Object>& focusNpc, int npcid) {
    auto& v = kept();
    if (v.size() >= kKept) v.erase(v.begin(), v.begin() + static_cast<long>(kKept / 2));
    v.push_back(Command{scriptstr, c, focusNpc, npcid});
    return true;
}

const std::vector<LuaScript::Command>& LuaScript::commands() { return kept(); }

void LuaScript::clearCommands() { kept().clear(); }

void LuaScript::sendLuaPack(const std::string& strFunName, const std::string& strMsg, int nType,
                            bool boAllSend, bool usestone) {
    (void)usestone;  // only the travel call uses it
    auto& v = calls();
    if (v.size() >= kKept) v.erase(v.begin(), v.begin() + static_cast<long>(kKept / 2));
    v.push_back(Call{boAllSend ? strFunName : strFunName + "(" + strMsg + ")", nType});
}

const std::vector<LuaScript::Call>& LuaScript::sentCalls() { return calls(); }

}  // namespace ui::lua
