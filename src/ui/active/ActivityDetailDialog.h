// The activity detail window, from the layout "activityDetail": one activity row in full — its
// icon (panel 2), name (6), count (7, daily rows), opening times (label 24 in panel 22, timed
// rows), level description (26), introduction (29, with panel 34 following its height),
// liveness (35) and the awards (copies of panel 4 in strip 3, 6 pixels apart).
//
// An invisible cover over the whole stage closes the window on a touch that ends outside it,
// raising the main screen's cover again for the activity window below. The window holds its row
// weakly: a row disposed meanwhile reads as none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Label;
class K3Panel;
}  // namespace component
namespace starling::display {
class Canvas;
}
namespace ui::item {
class itembox;
}

namespace ui::active {

class ActivityElement;

class ActivityDetailDialog : public component::SingletonDialog<ActivityDetailDialog> {
public:
    static constexpr const char* kLayout = "activityDetail";
    static constexpr int AWARD_GAP = 6;
    static constexpr int kIconHolder = 2, kAwardStrip = 3, kAwardTemplate = 4, kPanel5 = 5, kName = 6, kCount = 7,
                         kLabel12 = 12, kTimesPanel = 22, kTimes = 24, kLevelDes = 26, kIntroPanel = 28, kIntro = 29,
                         kAfterIntro = 34, kLiveness = 35, kPanel37 = 37;

    ActivityDetailDialog();

    void LoadokInit() override;
    void setActivity(const std::shared_ptr<ActivityElement>& activity);
    void updateDailyTime();
    void onCanvas(rt::Event& e);
    void dispose() override;

    std::weak_ptr<ActivityElement> m_cActivity;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cTimeLabel;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;
    std::vector<std::shared_ptr<ui::item::itembox>> m_items;

    // The award slots made by the last setActivity, left to right.
    std::vector<std::shared_ptr<component::K3Panel>> m_awardSlots;

private:
    std::shared_ptr<component::K3Label> getUiLabel(int id) const;
    static void initUiLabel(const std::shared_ptr<component::K3Label>& label);
    void initDes(const ActivityElement& row);
    void initCanvas();
    // The cover at the stage's origin, wherever the window stands.
    void placeCanvas();
    std::shared_ptr<ui::item::itembox> newItem(const std::string& id, const std::string& count);
    std::shared_ptr<component::K3Panel> addAward(const std::string& awardTbl);
};

}  // namespace ui::active
