// The sky tower's reward window (layout "tongGetDialog"), opened when a run ends: the header (label
// 27) states the floors cleared and the experience, and six choices (buttons 10, 13, 16, 19, 22,
// 25, their texts in labels 11, 14, 17, 20, 23, 26) take 1, 2, 3, 4, 5 or 8 times the experience.
// An invisible cover of the whole stage keeps touches from what lies behind it. Its close button
// shows only for a run the player ended early. One choice is sent at a time: the server's answer
// leaves the tower and closes the window; without an answer a choice may go again after the
// latch's time-out.
#pragma once

#include <memory>
#include <string>

#include "component/RequestLatch.h"
#include "component/SingletonDialog.h"

namespace rt {
class Event;
}
namespace starling::display {
class Canvas;
}

namespace ui::tongtiantar {

class TongGetDialog : public component::SingletonDialog<TongGetDialog> {
public:
    static constexpr int TYPE_NONE = -1;
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_EXIT = 1;
    static constexpr int TYPE_TIME = 2;
    // The choices' buttons and labels in order.
    static constexpr int kChoiceButtons[] = {10, 13, 16, 19, 22, 25};
    static constexpr int kChoiceLabels[] = {11, 14, 17, 20, 23, 26};

    TongGetDialog();

    void LoadokInit() override;
    void initCanvas();
    void setInfo(const std::string& num, const std::string& exp, int type);
    void showExp(const std::string& exp);
    void setBtnExp(int index, int id, int mul);
    void onGetBtn(rt::Event& e);
    void onClose() override;
    void dispose() override;

    std::string m_sExp;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;
    // The choice sent and not yet answered.
    component::RequestLatch m_claim;
};

}  // namespace ui::tongtiantar
