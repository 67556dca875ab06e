/*
 * Connects the entry window's controls to the server calls and replies of the realm. LoadokInit
 * fixes the delay, wires the buttons, gives both lists their row classes and only then has
 * initList add the stage rows. An enter press goes through onEnterBtn, which sends the stage's
 * argument and holds m_bHasEnter until a timer clears it. Replies arrive separately in
 * OnScriptMsg, which passes a reply numbered 7 to showRecords. The shop is a window of its own,
 * placed by onOpen and closed together with this one.
 */
#include "ui/seafantasy/SeafantasyDialog.h"

#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/seafantasy/CanghaiShopDialog.h"
#include "ui/seafantasy/Canghaishow.h"
#include "ui/seafantasy/fantasyShow.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::seafantasy {

namespace {

// In stage order: 4 enters stage 1, 10 enters stage 2, and so on to 6 for stage 6. An id added
// here also needs a case in enterArgument, or its button starts the delay without sending
// anything.
constexpr int kEnterButtons[] = {4, 10, 9, 8, 7, 6};
constexpr int kTooSoonNotice = 6;

}  // namespace

// The delay is read from the text table of the run: a run that starts over reads its own.
const bool SeafantasyDialog::delayJoined_ = component::SessionScope::join(
    component::Lifetime::Process, "ui::seafantasy::SeafantasyDialog delay", [] { s_delayTime = 0; });

SeafantasyDialog::SeafantasyDialog() : SingletonDialog("seafantasy", kFromLayout) {}

std::optional<std::string> SeafantasyDialog::enterArgument(int buttonId) {
    switch (buttonId) {
    case 4: return "SeafantasyDialog`1,1";
    case 10: return "SeafantasyDialog`2,2";
    case 9: return "SeafantasyDialog`3,3";
    case 8: return "SeafantasyDialog`4,4";
    case 7: return "SeafantasyDialog`5,5";
    case 6: return "SeafantasyDialog`6,6";
    default: return std::nullopt;
    }
}

// For example "3000" gives 3000, while "0", "-5", text without a number and a missing text give
// 2000. A number too large for an int is clamped before it is returned.
int SeafantasyDialog::delayFromText(const std::optional<std::string>& text) {
    if (!text) return kDefaultDelayMs;
    const auto ms = starling::utils::ReplyFields::read(*text, starling::utils::ReplyFields::Rule::Leading);
    return ms && *ms > 0 ? starling::utils::clampToInt32(*ms) : kDefaultDelayMs;
}

void SeafantasyDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    // Read once, after the text table is there; it holds for the rest of the run.
    if (s_delayTime <= 0) s_delayTime = delayFromText(starling::utils::BdfManager::getGlobalString("canghai", 5));
    requireControl<component::K3Button>(kShopButton, "button")->addActionListener(rt::fn(this, &SeafantasyDialog::onOpen), 0);
    for (int id : kEnterButtons)
        requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &SeafantasyDialog::onEnterBtn), 0);
    // The row class, height and direction are set before initList runs, because its Addcom calls
    // must already produce Canghaishow rows.
    const auto stages = requireControl<component::K3ListBox>(kStageList, "list box");
    stages->setTemplateClass<Canghaishow>(requireControl<component::K3Panel>(kStageRow, "panel"));
    stages->setRowHeight(kStageRowHeight);
    stages->setCross(false);
    const auto records = requireControl<component::K3ListBox>(kRecordList, "list box");
    records->setTemplateClass<fantasyShow>(requireControl<component::K3Panel>(kRecordRow, "panel"));
    records->setRowHeight(kRecordRowHeight);
    records->setCross(false);
    // With touch off, the panel does not take the presses meant for controls beneath it.
    requireControl<component::K3Panel>(kCover, "panel")->setTouchable(false);
    initList();
}

// Adds to whatever the list holds and does not clear it first, so a second call would show the
// stages twice.
void SeafantasyDialog::initList() {
    const auto list = getListBox(kStageList);
    if (!list) return;
    for (const std::string& id : rt::split(starling::utils::BdfManager::globalText("canghai", 1), ",")) {
        if (const auto row = std::dynamic_pointer_cast<Canghaishow>(list->Addcom())) {
            row->setInfo(id);
            row->setX(0);
        }
    }
}

void SeafantasyDialog::onEnterBtn(rt::Event& e) {
    const auto button = e.currentTargetAs<component::K3Button>();
    if (!button) return;
    if (m_bHasEnter) {
        tipmsg::setServerGlobalStringMsg(starling::utils::BdfManager::globalText("system", 240), kTooSoonNotice);
        return;
    }
    // Another button sends nothing but still starts the delay.
    if (const auto args = enterArgument(button->ID())) lua::LuaScript::sendLuaPack("CangHaiHuanJingEnter", *args, 1, false, false);
    // Set after the check above and cleared only by the timer, whatever the server answers in
    // between.
    m_bHasEnter = true;
    // The delay can be 0 again here if the run started over after this window was built.
    if (s_delayTime <= 0) s_delayTime = kDefaultDelayMs;
    // Bound weakly: a window closed meanwhile is not touched.
    rt::setTimeout(rt::fn(this, [this] { m_bHasEnter = false; }), s_delayTime);
}

// The position is worked out anew at each press from where the window stands: with the window at x
// 100 the shop goes to 856, at the same height.
void SeafantasyDialog::onOpen(rt::Event&) {
    const auto shop = CanghaiShopDialog::getme();
    shop->setVisible(true);
    shop->setPosition(static_cast<int>(x() + kShopOffsetX), static_cast<int>(y()));
}

// For example "7+a=b=12+c=d=13" reads as number 7 and splits into "7", "a=b=12" and "c=d=13", the
// last two being records. An empty reply has no number and is dropped.
void SeafantasyDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::string reply = arr.empty() ? std::string() : arr[0];
    const auto number = starling::utils::ReplyFields::read(reply, starling::utils::ReplyFields::Rule::Leading);
    if (!number || *number != 7) return;
    showRecords(rt::split(reply, "+"));
}

void SeafantasyDialog::showRecords(const std::vector<std::string>& fields) {
    const auto list = getListBox(kRecordList);
    if (!list) return;
    // Each reply replaces the whole list. The rows are kept for reuse here, while dispose clears
    // with true.
    list->Clear(false);
    for (size_t i = 1; i < fields.size(); ++i) {
        if (const auto row = std::dynamic_pointer_cast<fantasyShow>(list->Addcom())) {
            row->setInfo(fields[i]);
            row->setX(0);
        }
    }
}

void SeafantasyDialog::onClose() {
    const auto hud = control::getme();
    hud->ClosethisDialog(sharedAs<component::K3Dialog>());
    // instance() may be null when there is no shop, hence the check.
    if (const auto shop = CanghaiShopDialog::instance()) hud->ClosethisDialog(shop);
}

void SeafantasyDialog::dispose() {
    if (isDisposed()) return;
    // The lists are emptied while getListBox can still find them, before the base class is
    // disposed.
    for (int id : {kStageList, kRecordList})
        if (const auto list = getListBox(id)) list->Clear(true);
    SingletonDialog::dispose();
}

}  // namespace ui::seafantasy
