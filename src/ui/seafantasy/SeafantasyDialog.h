// The sea realm's entry window at its NPC (layout "seafantasy", registered as "SeafantasyDialog"):
// the realm's stages in list 44 (one Canghaishow row per map id of the text ("canghai", 1)), the
// latest award records of the server's reply 7 in list 30 (fantasyShow rows), six enter buttons
// (4, 10, 9, 8, 7, 6) and the shop button 11, which opens the realm shop beside the window. An
// enter press asks the server to enter that stage; further presses within the re-entry delay are
// refused with the notice ("system", 240).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"

namespace rt {
class Event;
}

namespace ui::seafantasy {

class SeafantasyDialog : public component::SingletonDialog<SeafantasyDialog> {
public:
    static constexpr int kShopButton = 11;
    static constexpr int kStageList = 44;
    static constexpr int kStageRow = 29;
    static constexpr int kStageRowHeight = 108;
    static constexpr int kRecordList = 30;
    static constexpr int kRecordRow = 36;
    static constexpr int kRecordRowHeight = 34;
    static constexpr int kCover = 47;
    // The shop stands this far right of the window.
    static constexpr int kShopOffsetX = 756;
    // The re-entry delay when the text gives none (ms).
    static constexpr int kDefaultDelayMs = 2000;

    SeafantasyDialog();

    void LoadokInit() override;
    void dispose() override;
    // arr[0]: the reply, "+"-separated; its leading number selects it (only 7 is shown).
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void onClose() override;

    // Fills the record list from the reply's fields (field 0, the number, skipped).
    void showRecords(const std::vector<std::string>& fields);
    void onEnterBtn(rt::Event& e);
    // Shows the shop beside the window.
    void onOpen(rt::Event& e);
    void initList();

    // The enter call's argument of a button id; none for an id that is not an enter button.
    static std::optional<std::string> enterArgument(int buttonId);
    // The re-entry delay a text gives: its integer value when above 0, else kDefaultDelayMs.
    static int delayFromText(const std::optional<std::string>& text);
    // The re-entry delay, read from ("canghai", 5) when the first window was built; 0 before.
    static int delayTime() { return s_delayTime; }

    bool m_bHasEnter = false;

private:
    static inline int s_delayTime = 0;
    static const bool delayJoined_;  // the delay forgotten when the run starts over
};

}  // namespace ui::seafantasy
