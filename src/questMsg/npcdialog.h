// The NPC talk window, and the quest constants the quest dialogs share. Only what the quest
// handler uses is here so far: the talk handed to it is kept (addTalkText) for the window's
// layout, which joins with the quest dialogs.
#pragma once

#include <memory>
#include <string>

#include "component/NpcBoundDialog.h"

namespace questMsg {

class npcdialog : public component::NpcBoundDialog<npcdialog> {
public:
    npcdialog() : NpcBoundDialog("npc") {}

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

    // The tracked main quest, set by the quest tracker: its end NPC's type id, its state and the
    // comma-separated type ids of its NPCs (the NPCs' quest marks read them).
    static inline int m_nMainEndNpcID = 0;
    static inline int m_nMainQueststatus = 0;
    static inline std::string m_nMainNpcStr;
    // The go-next link of the quest last shown, and the reward text of the quest last stored.
    static inline std::string m_cstrNextgo;
    static inline std::string m_strjiangli;

    // The NPC with the temporary id nid speaks the talk text str (mark-up with the sections
    // "des1", "des2", "des3" and script links); nScriptid is the server script of the talk.
    void addTalkText(int nid, const std::string& str, int nScriptid);

    // While the HUD's AutoTask_npccheck is set, every 15000 ms: presses the talk's complete
    // button when the dialog is shown. The button joins with the dialog's layout; the time of the
    // last check is kept.
    void autoTaskUpdate();
    static constexpr int kAutoTaskMs = 15000;
    int m_nAutoTaskTime = 0;

    // The last talk handed over.
    int m_nTalkNpcId = 0;
    std::string m_strTalkText;
    int m_nScriptId = 0;

};

}  // namespace questMsg
