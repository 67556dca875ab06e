// The own guild's window. Only its opening and the guild handler's calls are here so far (the
// server's opendialog and the dialog registry reach it); its layout and content join with its
// feature.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/DynamicObject.h"

namespace ui::guild {

namespace StructDef {
class stGSGuildInfo;
class stSingleGuildinfo;
class stSingleGuildMemberInfo;
class szAskJoinUserInfo;
}  // namespace StructDef

class guildDialog : public component::SingletonDialog<guildDialog> {
public:
    guildDialog() : SingletonDialog("guildDialog") {}
    bool isVisible() const { return visible(); }
    // Redraws the guild points from the main player's m_GuildJF (kept until the page joins with
    // the window).
    void updateGuildJF();
    uint32_t m_nShownJF = 0;

    // ---- the guild handler's calls: recorded until the window's pages join ----
    // One page of the guild list and the number of pages.
    void showGuildLst(const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst,
                      int mxpage);
    // One page of applicants to the guild.
    void showaskJoinLst(const std::vector<std::shared_ptr<StructDef::szAskJoinUserInfo>>& lst,
                        int curPage, int maxPage);
    // The guild's members.
    void showMemberlst(const std::vector<std::shared_ptr<StructDef::stSingleGuildMemberInfo>>& lst);
    // One guild's details.
    void setsingleGuildInfo(const std::shared_ptr<StructDef::stSingleGuildinfo>& st);
    // A changed post: p1 who set it, p2 the member, p3 the post, p4 true.
    void setPowerChange(const std::shared_ptr<rt::DynamicObject>& obj);
    // The player's own guild.
    void setMyGuildInfo(const std::shared_ptr<StructDef::stGSGuildInfo>& st);
    // The notice was changed to this text.
    void setGuildNotice(const std::string& notice);
    // The player has no guild any more.
    void CancelHandle();
    // The red-packet log changed (myguildTemData::myguildHBGetinfos); recorded in m_calls
    // until the log's page joins with the guild window.
    void showinfohbInfos() { m_calls.emplace_back("showinfohbInfos"); }

    // The szName of each record ("" for none), as recorded of the lists given.
    template <class R>
    static std::vector<std::string> namesOf(const std::vector<std::shared_ptr<R>>& lst) {
        std::vector<std::string> names;
        for (const auto& r : lst) names.push_back(r ? r->GetValue("szName").toString() : "");
        return names;
    }
    // The calls by name, oldest first, and what the last of each was given: the names of a
    // list's entries or of the guild given, as they were at the call.
    std::vector<std::string> m_calls;
    std::vector<std::string> m_shownNames;
    int m_shownPage = 0;
    int m_shownMaxPage = 0;
    std::shared_ptr<rt::DynamicObject> m_powerChange;
    std::string m_shownNotice;
    // ---- end of the guild handler's calls ----
};

}  // namespace ui::guild
