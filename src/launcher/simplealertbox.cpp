/*
 * Builds a message box with two buttons and fades it in and out. alert stores the text and
 * callbacks and, on its first call, binds the buttons; it does not make the box visible, which is
 * fadein's work. onYes and onNo start the fade-out and call the stored callback. Each fade has its
 * own timer, whose ticks compute alpha from the time elapsed since the fade began, so late ticks
 * do not lengthen it. A fade about to start its timer first stops the opposite one.
 */
#include "launcher/simplealertbox.h"

#include <algorithm>

#include "launcher/Utils.h"
#include "rt/Clock.h"
#include "rt/TimerEvent.h"

namespace launcher {

simplealertbox::simplealertbox()
    : m_bg(std::make_shared<starling::native::Bitmap>(Utils::image("alertbg"))),
      m_TextField(std::make_shared<starling::native::TextField>()) {
    addChild(m_bg);
    const auto up = Utils::image("alert_btn_1");
    const auto down = Utils::image("alert_btn_21");
    // The same picture serves for normal and hover, so pointing at the button changes nothing;
    // there is no disabled picture.
    m_yesbtn = std::make_shared<simplebutton>(up, up, down, nullptr);
    m_yesbtn->x = 50;
    m_yesbtn->y = 205;
    m_nobtn = std::make_shared<simplebutton>(up, up, down, nullptr);
    m_nobtn->x = 270;
    m_nobtn->y = 205;
    addChild(m_yesbtn);
    addChild(m_nobtn);
    // A background that failed to load has no bitmap data, so its size is taken as 0.
    const double w = m_bg->bitmapData() ? m_bg->bitmapData()->width() : 0;
    const double h = m_bg->bitmapData() ? m_bg->bitmapData()->height() : 0;
    m_TextField->setDefaultTextFormat(Utils::textFormat(20));
    m_TextField->x = 34;
    m_TextField->y = 115;
    // Leaves 34 on both sides: a background 400 wide gives a text width of 332.
    m_TextField->setWidth(w - 68);
    m_TextField->setHeight(h);
    m_TextField->setMultiline(true);
    m_TextField->setWordWrap(true);
    // The text is added last and lies above the buttons, so it must not take the mouse from them.
    m_TextField->mouseEnabled = false;
    m_TextField->selectable = false;
    addChild(m_TextField);
}

simplealertbox::~simplealertbox() {
    // Stops the ticks, which call methods of this box.
    if (_fadeintimer) _fadeintimer->stop();
    if (_fadeouttimer) _fadeouttimer->stop();
}

void simplealertbox::bindButtons() {
    // Run from alert because the box cannot be bound as a listener while it is being constructed;
    // the flag keeps later alerts from adding the actions again.
    if (bound_) return;
    bound_ = true;
    m_yesbtn->Caption("确  定");
    m_yesbtn->AddActionFunction(rt::fn(this, &simplealertbox::onYes));
    m_nobtn->Caption("取  消");
    m_nobtn->AddActionFunction(rt::fn(this, &simplealertbox::onNo));
}

void simplealertbox::alert(const std::string& html, rt::Function ok, rt::Function cancel) {
    bindButtons();
    m_TextField->setHtmlText(html);
    m_OkFun = std::move(ok);
    m_CancleFun = std::move(cancel);
}

void simplealertbox::onYes(const std::shared_ptr<rt::Event>& e) {
    if (e) {
        e->preventDefault();
        e->stopPropagation();
    }
    // fadeout returns once its timer is started, so the callback runs at the beginning of the
    // fade, while the box is still visible.
    fadeout(300);
    if (m_OkFun) m_OkFun();
}

void simplealertbox::onNo(const std::shared_ptr<rt::Event>& e) {
    if (e) {
        e->preventDefault();
        e->stopPropagation();
    }
    fadeout(300);
    if (m_CancleFun) m_CancleFun();
}

void simplealertbox::fadein(int period) {
    // A running fade-in keeps its own start and period; a second call does not restart it.
    if (_fadeintimer && _fadeintimer->running()) return;
    // Despite its name this holds the start time, from which onFadeIn measures.
    _nfadeinendtime = rt::getTimer();
    _nfadeinperiod = period;
    if (visible && alpha() == 1) return;
    if (!visible) {
        // Alpha goes to 0 before the box becomes visible, because onFadeOut leaves a hidden box at
        // alpha 1 and it would otherwise flash at full strength.
        setAlpha(0);
        visible = true;
    }
    if (_fadeouttimer) {
        _fadeouttimer->stop();
        _fadeouttimer->removeEventListener(rt::TimerEvent::TIMER, rt::fn(this, &simplealertbox::onFadeOut));
    }
    if (!_fadeintimer) _fadeintimer = std::make_shared<rt::Timer>(1, 0);
    _fadeintimer->addEventListener(rt::TimerEvent::TIMER, rt::fn(this, &simplealertbox::onFadeIn));
    _fadeintimer->start();
}

void simplealertbox::onFadeIn(rt::Event&) {
    const int d = rt::msSince(_nfadeinendtime);
    // With a period of 300, 75 ms after the start gives 0.25. Past the period, or with a period of
    // zero or less, alpha is 1 and the fade ends on this tick.
    const double a = d <= _nfadeinperiod && _nfadeinperiod > 0 ? std::min(1.0, double(d) / _nfadeinperiod) : 1.0;
    setAlpha(a);
    if (a >= 1 || !visible) {
        setAlpha(1);
        _fadeintimer->stop();
    }
}

void simplealertbox::fadeout(int period) {
    if (_fadeouttimer && _fadeouttimer->running()) return;
    _nfadeoutendtime = rt::getTimer();
    _nfadeoutperiod = period;
    // A hidden box has nothing to fade, so no timer is started.
    if (!visible) return;
    // The fade-out starts from full alpha, even when it interrupts a fade-in halfway.
    setAlpha(1);
    if (_fadeintimer) {
        _fadeintimer->stop();
        _fadeintimer->removeEventListener(rt::TimerEvent::TIMER, rt::fn(this, &simplealertbox::onFadeIn));
    }
    if (!_fadeouttimer) _fadeouttimer = std::make_shared<rt::Timer>(1, 0);
    _fadeouttimer->addEventListener(rt::TimerEvent::TIMER, rt::fn(this, &simplealertbox::onFadeOut));
    _fadeouttimer->start();
}

void simplealertbox::onFadeOut(rt::Event&) {
    const int d = rt::msSince(_nfadeoutendtime);
    // The mirror of onFadeIn: with a period of 300, 75 ms gives 0.75, and a period of zero or less
    // gives 0 at once.
    const double a =
        d <= _nfadeoutperiod && _nfadeoutperiod > 0 ? std::max(0.0, 1 - double(d) / _nfadeoutperiod) : 0.0;
    setAlpha(a);
    if (a <= 0 || !visible) {
        // Hidden first, so the alpha restored on the next line is not seen; the box is then opaque
        // for whoever sets visible directly.
        visible = false;
        setAlpha(1);
        _fadeouttimer->stop();
    }
}

}  // namespace launcher
