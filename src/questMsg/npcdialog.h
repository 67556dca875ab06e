// The NPC talk window (layout "questdialog"), and the quest constants the quest dialogs share.
//
// addTalkText lays out an NPC's talk (an XML text: the root's npcname, text and id, a `q` element
// per quest or option with its function text f, its quest id and type and its reward text `j`,
// and a `quest` element whose children name the function the complete button reports), decides
// between accept, complete and close, lists the rewards, and asks the NPC routing (the second half
// of this class, npcdialogRoutes.cpp) which panel of this window or which NPC dialog to show.
// The window slides in from the left and out again before it is closed; it hides once the player
// is 6 cells from the talking NPC, presses complete by itself in auto-task mode, and closes the
// NPC dialogs of the previous talk.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "component/NpcBoundDialog.h"
#include "rt/Event.h"

namespace component {
class K3Button;
class K3Label;
class K3Panel;
}  // namespace component
namespace creatures {
class BaseCreature;
}

namespace questMsg {

// The NPC that gives a quest chain, as the chain's window shows it: its name as rich text and
// its type id.
struct ChainNpc {
    std::string npcName;
    int npcId = 0;
};

class npcdialog : public component::NpcBoundDialog<npcdialog> {
public:
    npcdialog();

    // ---- quest types ----
    static constexpr int _MAINQUEST_ID_ = 0;
    static constexpr int _WAKUANGqUEST_ID = 2;
    static constexpr int _GUILDTASK_ID = 3;
    static constexpr int _BRANCHTASK_ID = 4;
    static constexpr int _RANDOMSTARQUEST_ID_ = 5;
    static constexpr int _YOULITASK_ID = 6;
    static constexpr int _WEEKTASK_ID = 7;
    // ---- quest states ----
    static constexpr int _QUESTCANADD_ = -3;
    static constexpr int _QUESTNOAWORD_ = -1;
    static constexpr int _QUESTNEW_ = 0;
    static constexpr int _QUESTDOING_ = 1;
    static constexpr int _QUESTCOMPLETED_ = 2;
    static constexpr int _QUESTFINISH_ = 3;
    static constexpr int _QUESTFAIL_ = 4;
    static constexpr int _QUESTMALLCOMPLETED_ = 5;
    static constexpr int _QUESTGIVEUP_ = 6;
    // The band the shortcut labels are centred in.
    static constexpr int STAR_Y = 230;
    static constexpr int END_Y = 556;

    // The tracked main quest, set by the quest tracker: its end NPC's type id, its state and the
    // comma-separated type ids of its NPCs (the NPCs' quest marks read them).
    static inline int m_nMainEndNpcID = 0;
    static inline int m_nMainQueststatus = 0;
    static inline std::string m_nMainNpcStr;
    // The go-next link of the quest last shown, and the reward text of the quest last stored.
    static inline std::string m_cstrNextgo;
    static inline std::string m_strjiangli;

    // The NPC dialogs a talk can open, by the name the routes record: the registry's class name
    // of each. Opening one closes the others of an earlier talk (closeOtherNpcDialog).
    struct NpcDialogEntry {
        std::string_view name;
        std::string_view className;
    };
    static const std::array<NpcDialogEntry, 15>& NPC_DIALOG();

    // The NPC that gives each quest chain (ring, travel, weekly), written when the chain is
    // opened at that NPC.
    static inline ChainNpc m_huanTaskNpc, m_ylTaskNpc, m_weekTaskNpc;

    // The texts of a server-described talk, collected from its `q` elements.
    struct TalkObj {
        std::string des1, des2, des3, luastr;
    };

    // ---- fields ----
    int m_nNpcId = 0;
    uint32_t m_cNpcBaseID = 0;
    std::weak_ptr<creatures::BaseCreature> m_nFocusNpc;
    std::string m_nNowfun;
    int m_nType = 0;
    int m_nStatus = 0;
    bool is_mainquest = false;
    bool is_LuaAddTalk = false;
    bool m_ismaintaskstartfinish = false;
    std::shared_ptr<TalkObj> talk_obj;
    std::string m_curNpcDlgName;
    int delay = 0;
    std::shared_ptr<component::K3Label> m_cTalkLabel;
    std::shared_ptr<component::K3Button> m_cacceptBtn, m_ccompleteBtn, m_ctalkBtn;
    std::shared_ptr<component::K3Panel> m_cJiangliTS;

    void LoadokInit() override;

    // ---- the talk ----
    // The NPC with the temporary id nid speaks the talk text str; nScriptid is not used. A text
    // that is not well-formed XML raises ArgumentError "NpcSay xmlstring error,NpcId is:<nid>"
    // and shows nothing.
    void addTalkText(int nid, const std::string& str, int nScriptid);
    // Shows accept ("queststart"), complete ("questfinish", with the mark 36) or close ("exit" or
    // anything else) for a function text; true when accept or complete is offered.
    bool setButtonStatus(const std::string& s);
    // The quest state a function text's markers give (0 accept, 1 function, 2 complete); a text
    // without markers keeps the last one, a quest id of 0 or less gives 0.
    int setStatus(const std::string& fun, int qid);
    // The reward list from a reward text (`i` elements with id and count): 82 x 83 cells 100
    // apart, the fifth and later on a second line 100 lower; equipment of another job or sex is
    // left out. A text that is not well-formed leaves the list empty.
    void setQuestjiangli(const std::string& jiangli);
    // Sends the choice: the quest kind m_nType, the function m_nNowfun, shown once.
    void sendNpcTalk();
    // The title picture by the panels shown, and the reward panels with the plain talk.
    void showTitle();
    // When the recorded dialog is one of NPC_DIALOG, closes every other one that is open; the
    // windows of the cover (equipment recycling, teleporter, experience dungeon, warehouse) get it.
    void closeOtherNpcDialog();
    // Centres a label's text in the band from STAR_Y to END_Y.
    void adjustDesLabeL(const std::shared_ptr<component::K3Label>& label);
    // While the main screen's AutoTask_npccheck is set and the window shown: every 15000 ms the
    // complete button presses itself when it is shown.
    void autoTaskUpdate();
    static constexpr int kAutoTaskMs = 15000;

    // ---- the NPC routing (npcdialogRoutes.cpp) ----
    // The function key of the NPC's row of "clientdb_taskNpc_talk" when the player meets its
    // level, rebirth and main quest limits (inclusive), else "", then openfunNpcdialog.
    void checknpcFun(int npcId, int questId);
    // The plain talk for "", else the route of the key's type (the text before its first "_").
    void openfunNpcdialog(const std::string& key);
    // After completing some main quests: the feature window that follows them.
    void checkSpecialGuild();
    // The ring, travel and weekly quest chains: their window, or the talk when the chain is done.
    void openrandomStar();
    void openyoulitask();
    void openweektask();
    // Panel 24 shown, 25, 26, 27 and 13 hidden.
    void resetTalkPanels();

    // ---- the buttons ----
    void __onacceptClick(rt::Event& e);
    void __oncompleteClick(rt::Event& e);
    void __onCloseClick(rt::Event& e);
    void __onNPCTalk(rt::Event& e);
    void __onluaClick(rt::Event& e);
    // What the complete button does.
    void completeTalk();

protected:
    int anchorNpcId() const override { return m_nNpcId; }

private:
    void setPanelVisible(int id, bool value) const;
    bool panelVisible(int id) const;
    void showDialogNamed(std::string_view name);
};

}  // namespace questMsg
