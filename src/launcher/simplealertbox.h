// The launcher's OK / Cancel box: a background, the buttons "确  定" and "取  消" and a wrapped
// HTML text. A button fades the box out over 300 ms and then calls its callback. Fades run on the
// runtime clock with 1 ms timers; a faded-out box stays on its parent, invisible. Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "launcher/simplebutton.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Timer.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Sprite.h"
#include "starling/native/TextField.h"

namespace launcher {

class simplealertbox : public starling::native::Sprite {
public:
    simplealertbox();
    ~simplealertbox() override;

    // Shows the text and keeps the callbacks (either may be empty).
    void alert(const std::string& html, rt::Function ok, rt::Function cancel);
    void fadein(int period);
    void fadeout(int period);

    std::shared_ptr<starling::native::Bitmap> m_bg;
    std::shared_ptr<simplebutton> m_yesbtn;
    std::shared_ptr<simplebutton> m_nobtn;
    std::shared_ptr<starling::native::TextField> m_TextField;
    rt::Function m_OkFun;
    rt::Function m_CancleFun;
    std::shared_ptr<rt::Timer> _fadeintimer;
    std::shared_ptr<rt::Timer> _fadeouttimer;
    int _nfadeinendtime = 0;
    int _nfadeoutendtime = 0;
    int _nfadeinperiod = 300;
    int _nfadeoutperiod = 300;

    void onYes(const std::shared_ptr<rt::Event>& e);
    void onNo(const std::shared_ptr<rt::Event>& e);

private:
    void onFadeIn(rt::Event&);
    void onFadeOut(rt::Event&);
    void bindButtons();
    bool bound_ = false;
};

}  // namespace launcher
