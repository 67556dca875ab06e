#include "ui/guild/guildDialog.h"

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "ui/guild/StructDef/stGSGuildInfo.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"

namespace ui::guild {

void guildDialog::updateGuildJF() {
    if (const auto& p = Game::_mainPlayer()) m_nShownJF = p->m_GuildJF;
}

void guildDialog::showGuildLst(const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst,
                               int mxpage) {
    m_calls.push_back("showGuildLst");
    m_shownNames = namesOf(lst);
    m_shownMaxPage = mxpage;
}

void guildDialog::showaskJoinLst(
    const std::vector<std::shared_ptr<StructDef::szAskJoinUserInfo>>& lst, int curPage,
    int maxPage) {
    m_calls.push_back("showaskJoinLst");
    m_shownNames = namesOf(lst);
    m_shownPage = curPage;
    m_shownMaxPage = maxPage;
}

void guildDialog::showMemberlst(
    const std::vector<std::shared_ptr<StructDef::stSingleGuildMemberInfo>>& lst) {
    m_calls.push_back("showMemberlst");
    m_shownNames = namesOf(lst);
}

void guildDialog::setsingleGuildInfo(const std::shared_ptr<StructDef::stSingleGuildinfo>& st) {
    m_calls.push_back("setsingleGuildInfo");
    m_shownNames = {st ? st->GetValue("szName").toString() : ""};
}

void guildDialog::setPowerChange(const std::shared_ptr<rt::DynamicObject>& obj) {
    m_calls.push_back("setPowerChange");
    m_powerChange = obj;
}

void guildDialog::setMyGuildInfo(const std::shared_ptr<StructDef::stGSGuildInfo>& st) {
    m_calls.push_back("setMyGuildInfo");
    m_shownNames = {st ? st->GetValue("szGuildName").toString() : ""};
}

void guildDialog::setGuildNotice(const std::string& notice) {
    m_calls.push_back("setGuildNotice");
    m_shownNotice = notice;
}

void guildDialog::CancelHandle() { m_calls.push_back("CancelHandle"); }

}  // namespace ui::guild
