// The wings loading window, from the layout "ui_godwinSp": its progress bar 2 fills by 2 a frame
// from 0; on the frame after it shows 100 it hands over to the wings window: the modal cover,
// the wings window's open request ("shuxingxitong_minabandakai" with "shenyiDialog`1,9"), the
// wings window centred on the stage's design size and shown, and this window closed. An error
// in the hand-over shows the alert "system" 213, removes the cover and closes this window.
//
// The frames come from a native "enterFrame" listener on the runtime's stage that binds the
// window weakly; the hand-over and dispose remove it. The server opens the window with
// "opendialog`specialshenyidialog"; a later command builds a new window starting from 0.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::godwing {

class godwingSp : public component::SingletonDialog<godwingSp> {
public:
    static constexpr int kBar = 2;
    static constexpr int kStep = 2;

    godwingSp() : SingletonDialog("ui_godwinSp", kFromLayout) {}

    // The progress shown, in percent.
    int bar = 0;

    void LoadokInit() override;
    void onEnterFrames();
    // One frame's step.
    void showtime();
    // Whether the frame listener is registered.
    bool listening() const { return listening_; }
    void dispose() override;

private:
    void listen(bool on);
    void handOver();
    bool listening_ = false;
};

}  // namespace ui::godwing
