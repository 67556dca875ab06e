/*
 * Counts down the player's remaining time in the sanctuary and offers the way out. settime starts
 * a count on the clock, and the stage's tick runs Update, which passes the seconds left through
 * settimeinfo and clockText to the label. LoadokInit wires the buttons and starts the tick;
 * dispose has to end it.
 */
#include "ui/jialanshengdian/jialanshendianPanel.h"

#include <cstdint>

#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Clock.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "ui/lua/LuaScript.h"

namespace ui::jialanshengdian {

namespace {

constexpr int kInfo = 1;
constexpr int kToggle = 4;
constexpr int kText = 5;
constexpr int kStrip = 7;
constexpr int kLeave = 9;
constexpr int kClock = 11;
constexpr auto kFold = component::FoldLook::sliding(kInfo, kToggle, kStrip, -271, 0, 217, "jialaninfo_rBtn", "jialaninfo_lBtn");

}  // namespace

void jialanshendianPanel::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kLeave, "button")->addActionListener(rt::fn(this, &jialanshendianPanel::onOut), 0);
    requireControl<component::K3Button>(kToggle, "button")->addActionListener(rt::fn(this, &jialanshendianPanel::onMove), 0);
    requireControl<component::K3Panel>(kStrip, "panel")
        ->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &jialanshendianPanel::onMove));
    (void)requireControl<component::K3Panel>(kInfo, "panel");
    (void)requireControl<component::K3Label>(kClock, "label");
    // Without a current Starling no tick is registered, and nothing here then refreshes the clock
    // label.
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &jialanshendianPanel::Update), kTickMs, -1);
    const auto l = requireControl<component::K3Label>(kText, "label");
    l->setHVAlign("left");
    l->setWordWrap(true);
    l->setAutoSize("vertical");
    l->setHtmlText(starling::utils::BdfManager::globalText("jlsd_str", 0));
}

void jialanshendianPanel::dispose() {
    if (isDisposed()) return;
    // The same object and method pair that was registered is removed here. Left in place, the
    // stage would go on calling Update for a disposed panel.
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &jialanshendianPanel::Update));
    SingletonDialog::dispose();
}

// The label is not written here: the new figure shows with the next tick, up to kTickMs later.
void jialanshendianPanel::settime(int seconds) {
    timerem = seconds;
    countdown.start(seconds);
}

void jialanshendianPanel::Update(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isDisposed()) return;
    // The time left is read from the clock on each tick rather than counted by ticks, so a late
    // tick does not make the display drift. The clamp brings the figure into int range for
    // settimeinfo.
    settimeinfo(starling::utils::clampToInt32(countdown.left()));
}

// 125 seconds read 02:05, and 3725 read 62:05, since there is no hour field.
std::string jialanshendianPanel::clockText(int seconds) { return starling::utils::TimeText::minutesClock(seconds); }

void jialanshendianPanel::settimeinfo(int tem) {
    if (const auto l = getLabel(kClock)) l->setText(clockText(tem));
}

// The toggle button and the strip share this handler and the one kFold description.
void jialanshendianPanel::onMove(rt::Event&) {
    if (!isDisposed()) component::fold(*this, kFold);
}

void jialanshendianPanel::onOut(rt::Event&) { lua::LuaScript::sendLuaPack("JiaLanshengdian_Leave", "", 1, false, false); }

}  // namespace ui::jialanshengdian
