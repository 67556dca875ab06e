/*
 * Keeps one message box at a time in a single static State and takes it from creation to teardown.
 * setAlertDialog builds the box and stores the two button functions. A tap, cancel or an expired
 * count-down goes through press, which runs the stored function and then closes the box. close
 * ends in closedialog, which empties the state, and that is what lets the next request be shown.
 */
#include "ui/alertdialogmanager.h"

#include <cmath>

#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "rt/Clock.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/Countdown.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/TimeText.h"

namespace ui {

namespace {

// dialog doubles as the busy flag: it is set from setAlertDialog until closedialog, and the other
// fields describe a box only during that time.
struct State {
    std::shared_ptr<component::K3Dialog> dialog;
    rt::Function okfun;
    rt::Function outfun;
    // The count-down: the seconds it was shown with, counted on the 64-bit clock.
    double m_sResidueTime = 0;
    starling::utils::Countdown countdown;
    std::string m_sTimeTip;
    std::string m_sTitle;
    std::shared_ptr<component::K3Label> m_cLabel;
    bool m_bOutIsOk = true;
    std::optional<alertdialogmanager::Alert> shown;
    std::shared_ptr<component::K3Label> message;
    std::shared_ptr<component::K3Button> buttons[2];
};

// Built at the first call, so callers do not depend on the order in which static objects of
// different files are initialized.
State& state() {
    static State s;
    return s;
}

// The count-down tick's registration, kept so that it can be removed.
const rt::Function& tick() {
    static const rt::Function f = rt::fn([] { alertdialogmanager::tickCountDown(); });
    return f;
}

std::string globalText(int id) { return starling::utils::BdfManager::globalText("system", id); }

std::shared_ptr<component::K3Panel> panel(const std::string& image, const std::string& star, double x, double y,
                                          int w, int h) {
    auto p = std::make_shared<component::K3Panel>();
    // Centred positions can end in a half, which the cast cuts off: a stage 1000 wide gives (1000
    // - 573) * 0.5 = 213.5, placed at 213.
    p->setPosition(static_cast<int>(x), static_cast<int>(y));
    p->setSize(w, h);
    p->setBgImage(image, star, false);
    return p;
}

std::shared_ptr<component::K3Button> makeButton(const std::string& name, int x, const rt::Function& action) {
    auto b = std::make_shared<component::K3Button>(nullptr, "", "atlas");
    b->setBgImage("alert_btn1", "1", true);
    b->setText(name);
    b->setFontSize(26);
    b->setFontColor(0xFFFFCC);
    b->setPosition(x, 324);
    b->addActionListener(action, 0);
    return b;
}

}  // namespace

void alertdialogmanager::setAlertDialog(const std::shared_ptr<component::K3Dialog>& /*owner*/,
                                        const std::string& title, const std::string& oneBtnName,
                                        const rt::Function& oneBtnFun, const std::string& twoBtnName,
                                        const rt::Function& twoBtnFun, double bottomAlpha, double time,
                                        const std::string& timeTip, bool outIsOk) {
    State& s = state();
    // Tested before anything is written, so a dropped request leaves the shown box, its functions
    // and its count-down untouched, and its own functions are not kept.
    if (s.dialog) {
        rt::trace("alert dropped:", title);
        return;
    }
    const std::string message = title.empty() ? globalText(29) : title;
    const std::string first = oneBtnName.empty() ? globalText(8) : oneBtnName;
    rt::trace("alert:", message);
    const int stageW = Kelb_Main::StageWidth;
    const int stageH = Kelb_Main::StageHeight;

    auto d = std::make_shared<component::K3Dialog>("alertdialog");
    d->setName("alertdialog");
    s.dialog = d;
    s.shown = Alert{message, first, oneBtnFun, twoBtnName, twoBtnFun, bottomAlpha, time, timeTip, outIsOk};
    d->setAtlas("ui_alert");
    d->setPosition(0, 0);
    d->setSize(stageW, stageH);
    d->setLayOut(0);

    auto backdrop = panel("alert_colorBg_scale9", "#25,25,50,50", 0, 0, stageW, stageH);
    backdrop->setAlpha(bottomAlpha);
    d->addChild(backdrop);
    auto box = panel("alert_bg", "1", (stageW - SHOW_WIDTH) * 0.5, (stageH - SHOW_HEIGTH) * 0.5, SHOW_WIDTH,
                     SHOW_HEIGTH);
    d->addChild(box);
    box->addChild(panel("alert_fhwztip", "1", (SHOW_WIDTH - 81) * 0.5, 7, 81, 38));
    auto label = std::make_shared<component::K3Label>();
    label->setPosition(26, 64);
    label->setSize(522, 225);
    label->setWordWrap(true);
    label->setFontsize(24);
    label->setFontName("msyh");
    label->setTextColor(0xEADF9D);
    label->setHtmlText(message);
    label->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    label->m_TextField()->format().setLeading(8);
    box->addChild(label);
    s.message = label;

    s.okfun = oneBtnFun;
    s.outfun = twoBtnFun;
    // A function alone is enough for a second button, which then has an empty caption; a name
    // alone gives a button that just closes the box.
    const bool two = static_cast<bool>(twoBtnFun) || !twoBtnName.empty();
    s.buttons[0] = makeButton(first, 70, rt::fn([] { __okPressed(); }));
    box->addChild(s.buttons[0]);
    // A lone button moves to the middle of the box: (573 - BTN_WIDTH) / 2 is 201.5.
    if (!two) s.buttons[0]->setPosition(201, 324);
    if (two) {
        s.buttons[1] = makeButton(twoBtnName, 338, rt::fn([] { __outPressed(); }));
        box->addChild(s.buttons[1]);
    }
    // With no time the label keeps the plain message and no frame listener is added.
    if (time > 0) {
        s.m_sResidueTime = time;
        s.countdown.start(starling::utils::TimeText::wholeSeconds(time));
        s.m_sTimeTip = timeTip;
        // Each tick replaces the label's whole text, so the message is kept here to be put back
        // under the time.
        s.m_sTitle = message;
        s.m_cLabel = label;
        s.m_bOutIsOk = outIsOk;
        if (auto* st = starling::core::Starling::current()) st->addStageEnterFrameListener(tick(), 0, -1);
    }
    d->setVisible(true);
}

const std::shared_ptr<component::K3Dialog>& alertdialogmanager::dialog() { return state().dialog; }

const std::optional<alertdialogmanager::Alert>& alertdialogmanager::current() { return state().shown; }

// Buttons count from 1 and the array from 0. A box with one button gives null for 2, because
// closedialog empties both slots between boxes.
std::shared_ptr<component::K3Button> alertdialogmanager::button(int n) {
    if (n < 1 || n > 2 || !state().dialog) return nullptr;
    return state().buttons[n - 1];
}

std::shared_ptr<component::K3Label> alertdialogmanager::label() {
    return state().dialog ? state().message : nullptr;
}

void alertdialogmanager::pressButton(int n) {
    if (auto b = button(n)) b->callclick();
}

void alertdialogmanager::close() {
    if (!state().dialog) return;
    // This reference keeps the dialog alive through Close and while closedialog drops the one held
    // in the state.
    auto d = state().dialog;
    d->setVisible(false);
    d->Close();
    closedialog();
}

// Takes the same path as a tap on the second button, so a box without a second function is just
// closed, and nothing happens when no box is shown.
void alertdialogmanager::cancel() { __outPressed(); }

namespace {

// Runs a button's function, then closes the box when it is still the one shown (the function
// may have closed it itself).
void press(const rt::Function& f) {
    // The function may close this box and open another one. Comparing with the dialog held from
    // before the call leaves that new box open, and holding it keeps its address from being reused
    // meanwhile.
    const auto shown = alertdialogmanager::dialog();
    // f refers to okfun or outfun inside the state, which closedialog empties. The copy keeps the
    // function intact when it closes the box while it is still running.
    const rt::Function keep = f;
    if (keep) keep();
    if (shown && alertdialogmanager::dialog() == shown) alertdialogmanager::close();
}

}  // namespace

void alertdialogmanager::__okPressed() { press(state().okfun); }

void alertdialogmanager::__outPressed() { press(state().outfun); }

void alertdialogmanager::closedialog() {
    State& s = state();
    s.countdown.stop();
    s.m_sResidueTime = 0;
    s.m_sTimeTip.clear();
    s.m_sTitle.clear();
    s.m_cLabel = nullptr;
    // Boxes shown without a time come through here too, so the removal also runs when the tick was
    // not registered.
    if (auto* st = starling::core::Starling::current()) st->removeStageEnterFrameListener(tick());
    if (auto d = s.dialog) {
        while (d->numChildren() > 0) d->removeChildAt(0, true);
    }
    s.dialog = nullptr;
    s.shown.reset();
    s.message = nullptr;
    s.buttons[0] = nullptr;
    s.buttons[1] = nullptr;
    // Emptying the functions releases what they captured and leaves a later cancel nothing to run.
    s.okfun = {};
    s.outfun = {};
}

void alertdialogmanager::tickCountDown() {
    State& s = state();
    if (!s.dialog) return;
    const int64_t left = s.countdown.left();
    if (left > 0) {
        if (s.m_cLabel) {
            s.m_cLabel->setHtmlText("<font color='#74e60e' size='26'>" + formatTime(left) + " <font size='24'>" +
                                    s.m_sTimeTip + "</font></font><br>" + s.m_sTitle);
        }
    } else if (s.m_bOutIsOk) {
        // The press closes the box and closedialog removes the tick, so running out of time acts
        // once.
        __okPressed();
    } else {
        __outPressed();
    }
}

std::string alertdialogmanager::formatTime(double time) {
    using starling::utils::TimeText;
    // For example, 3605 seconds gives 1 with the word of text 27 and 5 with the word of text 25;
    // the 0 minutes are left out.
    return TimeText::units(TimeText::wholeSeconds(time), {globalText(27), globalText(26), globalText(25)},
                           TimeText::Drop::Zeros);
}

namespace {

// A box's buttons act for the role that was asked.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::alertdialogmanager", [] {
        // Uses close rather than cancel, so the pending question disappears without either
        // button's function being run.
        alertdialogmanager::close();
    });

}  // namespace

}  // namespace ui
