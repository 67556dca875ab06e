// The sea realm's panel inside the realm (layout "canghaihuanjing"), at the screen's left edge. It
// takes the current map's row of the sea-realm table when it is built: realm maps (type 0) show
// group 30 with the description, the reward cell and its state (claim 23, leave 16, the claimed
// mark 22), dungeon maps (type 1) group 31 with their own description and leave button 34. Both
// show the title, the progress "(a/b)" after its caption, a count-down after its caption, the
// picture 50 and the bag button 19, which centres the bag and asks for its portable shop. The main
// screen hands it its replies 52 (open data), 54 (progress) and 53 (reward state); one claim is
// in flight until a reply brings the reward state (or its time-out). The arrow 6
// and, while out, the touch area 48 slide the body 1 out of view to the left and back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/RequestLatch.h"
#include "component/SingletonDialog.h"
#include "rt/Value.h"
#include "starling/utils/Countdown.h"

namespace rt {
class Event;
}
namespace ui::item {
class itembox;
}

namespace ui::seafantasy {

class CanghaiDialog : public component::SingletonDialog<CanghaiDialog> {
public:
    // The sea realm panel is of the realm's map.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    static constexpr int TYPE_CANGHAI = 0;
    static constexpr int TYPE_FB = 1;
    static constexpr int TYEP_NONE = -1;
    static constexpr int ITEM_WIDTH = 66;
    static constexpr int ITEM_HEIGHT = 66;
    static constexpr int CANGHAI_CAN = 0;
    static constexpr int CANGHAI_CANT = 1;
    static constexpr int CANGHAI_GOT = 2;
    static constexpr int FB_OVER = 0;
    static constexpr int FB_DOING = 1;
    // The slide of the body (ms).
    static constexpr int kMoveMs = 150;

    CanghaiDialog();

    void LoadokInit() override;
    void dispose() override;

    // The main screen's reply fields (field 0 the reply number).
    void setOpenInfo(const std::vector<std::string>& fields);
    void setDoingInfo(const std::vector<std::string>& fields);
    void showCanghaiOver(const std::vector<std::string>& fields);
    // "<item id>=<count>=<binding>"; empty changes nothing.
    void setReward(const std::string& text);
    void setCanghaiState(int state);

    // One turn of the count-down.
    void onEnterFrame();
    // Whether the count-down is registered with the stage timer service.
    bool countingDown() const;

    int m_iType = TYEP_NONE;
    // The body is in; set when a slide ends. The slide itself goes by where the body is.
    bool m_bShow = true;
    rt::Value m_tbl = rt::Value::null();
    std::shared_ptr<item::itembox> m_cItem;
    double m_residueTime = 0;
    starling::utils::Countdown m_countDown;
    // The claim sent and not yet answered by a reward state.
    component::RequestLatch m_claim;

private:
    void setType();
    void showCanghai(const std::vector<std::string>& fields);
    void showCanghaiDoing(const std::vector<std::string>& fields);
    void onCanghaiOut(rt::Event& e);
    void onCanghaiGet(rt::Event& e);
    void onBag(rt::Event& e);
    void showFb(const std::vector<std::string>& fields);
    void showFbDoing(const std::vector<std::string>& fields);
    void setFbState(int state);
    void onFbOut(rt::Event& e);
    void onMove(rt::Event& e);
    void onMoveEnd();
    void showTime(double seconds);
    void removeCountDown();
    void initBtn(const std::vector<int>& ids);
    void setProgress(const std::vector<std::string>& fields);
    void setShown(int id, bool on);
    void setRich(int id, const std::string& text);
    void askLeave(const char* function);
};

}  // namespace ui::seafantasy
