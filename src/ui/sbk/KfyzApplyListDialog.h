// The battle team's join requests (layout "kfyzApplyList"), which the master opens from the
// battle hall: five requests to a page (KfyzApplyPlayer rows PLAYER_H apart in panel 10, copies
// of template 18), the page number 15, the page buttons 13 and 16 (a page turn locks paging for
// 500 ms: "system" 240) and refuse-all 17, which answers every shown row with its place counted
// from 1 as the index. An answered request brings page 1 again when its reply (0x2C17) comes
// back: at once for a single answer (index 0), after the last one's reply for a refuse-all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace starling::display {
class Canvas;
}

namespace ui::sbk {

class KfyzApplyPlayer;
namespace MsgDef {
class stGlobalMinGuildAskJoinGuildUserRet;
}

class KfyzApplyListDialog : public component::SingletonDialog<KfyzApplyListDialog> {
public:
    static constexpr int PLAYER_MAX = 5;
    static constexpr int PLAYER_H = 84;

    // Controls of the layout.
    static constexpr int kRows = 10;
    static constexpr int kPrevBtn = 13;
    static constexpr int kPage = 15;
    static constexpr int kNextBtn = 16;
    static constexpr int kRefuseAllBtn = 17;
    static constexpr int kRowTemplate = 18;

    KfyzApplyListDialog();

    void LoadokInit() override;
    // Closes through the main screen; the cover stays on for the hall below.
    void onClose() override;
    void dispose() override;

    void initPlayers();
    void clearPlayers();
    // Asks page page (0x2C0F), unchecked.
    void gotoPage(int page);
    void onPage(rt::Event& e);
    // Shows a page of requests (0x2C10); null changes nothing. Nothing of the message is kept.
    void setPlayers(MsgDef::stGlobalMinGuildAskJoinGuildUserRet* ret);
    void onRefuseAll(rt::Event& e);
    // The reply of the answer with this index: page 1 again for 0 or the last of a refuse-all.
    void refPage(int index);

    int m_iCurPage = 1;
    bool m_bIsCan = true;
    int m_iRefuseCount = 0;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;
    std::vector<std::shared_ptr<KfyzApplyPlayer>> m_players;

private:
    void initCanvas();
    void unlockPaging() { m_bIsCan = true; }
};

}  // namespace ui::sbk
