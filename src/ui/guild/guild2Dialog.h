// The guild list for a player without a guild. Only its opening, its creation flag and the guild
// handler's calls are here so far (the server's opendialog and the dialog registry reach it);
// its layout and content join with its feature.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace ui::guild {

namespace StructDef {
class stSingleGuildinfo;
}

class guild2Dialog : public component::SingletonDialog<guild2Dialog> {
public:
    guild2Dialog() : SingletonDialog("guild2Dialog") {}
    // Set while the own character has just created a guild; cleared once the guild window opened
    // for it.
    static inline bool s_isCreate = false;

    // ---- the guild handler's calls: recorded until the window joins ----
    // The guild was created.
    void onCreateSuccess();
    // The name check's answer; true goes on with the creation itself.
    void testHandle(bool canCreate);
    // One page of guilds and the number of pages.
    void showGuildLst(const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst,
                      int maxpage);
    // The application was registered.
    void onJionsendSuccess();
    // The guilds the player has applied to.
    void ongetJionLstSuccess(const std::vector<std::shared_ptr<StructDef::stSingleGuildinfo>>& lst);

    // The calls by name (testHandle with its argument: "testHandle(true)"), oldest first, and the
    // names of the guilds of the last list.
    std::vector<std::string> m_calls;
    std::vector<std::string> m_shownNames;
    int m_shownMaxPage = 0;
    // ---- end of the guild handler's calls ----
};

}  // namespace ui::guild
