#include "ui/lua/LuaScript.h"

#include "questMsg/MsgDef/stQuestClientDataEncoder.h"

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
    const std::string text = boAllSend ? strFunName : strFunName + "(" + strMsg + ")";
    auto m = std::make_shared<questMsg::MsgDef::stQuestClientDataEncoder>();
    m->SetValue("dwClientType", static_cast<uint32_t>(nType));
    m->setString(text);
    m->send();
    m->Clear();
    auto& v = calls();
    if (v.size() >= kKept) v.erase(v.begin(), v.begin() + static_cast<long>(kKept / 2));
    v.push_back(Call{text, nType});
}

void LuaScript::excuteScript(const std::string& text, bool isstone) {
    (void)isstone;  // only the travel command words use it
    script(text);
}

const std::vector<LuaScript::Call>& LuaScript::sentCalls() { return calls(); }

}  // namespace ui::lua
