// The activity tip window, from the layout "activeTipDialog": it announces one timed activity
// with its name (label 7, followed by "："), its introduction (label 8, rich text of the
// activity table) and the items it awards (item boxes in the strip panel 4, centred in its
// parent), with an enter button (5) that goes into the activity and a close button (2).
//
// The record's award column lists item ids separated by "#". A second record shown on the same
// window replaces the first one's boxes. A layout missing a control, or having it of another
// kind, is an error naming the layout, the id and the kind.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "rt/Value.h"

namespace ui::item {
class itembox;
}

namespace ui::active {

class ActiveTipDialog : public component::SingletonDialog<ActiveTipDialog> {
public:
    static constexpr const char* kLayout = "activeTipDialog";
    static constexpr int ITEM_WIDTH = 82;
    static constexpr int ITEM_GAP = 12;
    static constexpr int kClose = 2, kStrip = 4, kEnter = 5, kName = 7, kIntro = 8;
    // The most award boxes one record shows (the rest are dropped with a log line).
    static constexpr size_t kMaxAwards = 32;

    ActiveTipDialog();

    void LoadokInit() override;
    // The activity table record; a value that is not a record shows nothing.
    void setInfo(const rt::Value& tbl);
    void onEnter(rt::Event& e);
    void onClose() override;
    void dispose() override;

    rt::Value m_tbl;
    std::vector<std::shared_ptr<ui::item::itembox>> m_items;

private:
    void initAwards();
    void clearAwards();
    void closeTip(rt::Event&) { onClose(); }
};

}  // namespace ui::active
