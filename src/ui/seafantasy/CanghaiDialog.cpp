/*
 * Drives the panel from the current map's table row and the replies handed to it. Loading wires
 * the controls and then fixes the map type, which decides whether an open or progress reply takes
 * the realm or the dungeon path. The row stays in m_tbl because later replies still read
 * descriptions from it. A reply's time starts a count-down that runs as a stage frame listener and
 * has to be removed before the panel is disposed. Claims pass through a latch that the next realm
 * state releases.
 */
#include "ui/seafantasy/CanghaiDialog.h"

#include "Kelb_Main.h"
#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/seafantasy/SeaRows.h"

namespace ui::seafantasy {

namespace {

constexpr int kBody = 1;
constexpr int kBodyRef = 2;
constexpr int kArrow = 6;
constexpr int kTouchArea = 48;
constexpr int kLeave = 16;
constexpr int kLeave2 = 20;
constexpr int kClaim = 23;
constexpr int kBag = 19;
constexpr int kFbLeave = 34;
constexpr int kCaption = 44;
constexpr int kProgress = 8;
constexpr int kTitle = 5;
constexpr int kTitle2 = 49;
constexpr int kText1 = 7;
constexpr int kTimeCaption = 9;
constexpr int kClock = 10;
constexpr int kDescription = 28;
constexpr int kFbDescription = 32;
constexpr int kRewardHolder = 18;
constexpr int kClaimed = 22;
constexpr int kRealmGroup = 30;
constexpr int kFbGroup = 31;
constexpr int kPicture = 50;
constexpr double kCellSize = 83;
// Shared by the slide and by the check after it, so both judge the same body and reference.
constexpr auto kFold = component::FoldLook::tab(kBody, kArrow, kTouchArea, kBodyRef, CanghaiDialog::kMoveMs);


int intField(const std::vector<std::string>& f, size_t i) { return starling::utils::ReplyFields::read32(starling::utils::ReplyFields::at(f, i), starling::utils::ReplyFields::Rule::Leading); }

void send(const char* function) { lua::LuaScript::sendLuaPack(function, "", 1, false, false); }

// Null when there is no Starling or it has no timer service; callers then skip registering and
// removing the frame listener.
starling::core::Starling* timerHost() {
    auto* s = starling::core::Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

}  // namespace

CanghaiDialog::CanghaiDialog() : SingletonDialog("canghaihuanjing", kFromLayout) {}

void CanghaiDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    // Controls are optional in this panel: one that the layout lacks is skipped here and in the
    // later updates, and the rest goes on working.
    if (const auto b = getButton(kArrow)) b->addActionListener(rt::fn(this, &CanghaiDialog::onMove), 0);
    if (const auto p = getPanel(kTouchArea)) p->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &CanghaiDialog::onMove));
    if (const auto b = getButton(kLeave)) b->addActionListener(rt::fn(this, &CanghaiDialog::onCanghaiOut), 0);
    if (const auto b = getButton(kClaim)) b->addActionListener(rt::fn(this, &CanghaiDialog::onCanghaiGet), 0);
    if (const auto b = getButton(kBag)) b->addActionListener(rt::fn(this, &CanghaiDialog::onBag), 0);
    if (const auto b = getButton(kLeave2)) b->addActionListener(rt::fn(this, &CanghaiDialog::onCanghaiOut), 0);
    if (const auto b = getButton(kFbLeave)) b->addActionListener(rt::fn(this, &CanghaiDialog::onFbOut), 0);
    for (int id : {kCaption, kProgress, kTimeCaption, kClock})
        if (const auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize("horizontal");
        }
    if (const auto l = getLabel(kDescription)) {
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setWordWrap(true);
        l->m_TextField()->format().setLeading(-2);
    }
    if (const auto l = getLabel(kFbDescription)) {
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setWordWrap(true);
    }
    // Runs after the captions were set to size themselves horizontally, because it measures their
    // text to place the values beside them.
    setType();
    initBtn({kLeave, kClaim, kBag, kLeave2, kFbLeave});
    initNativeLabels({kTitle, kText1, kCaption, kProgress, kTimeCaption, kClock, kTitle2, 11, kDescription, kFbDescription});
}

void CanghaiDialog::initBtn(const std::vector<int>& ids) {
    for (int id : ids)
        if (const auto b = getButton(id)) {
            b->setTextFieldXY(0, 2);
            b->readjustSize(true);
            b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
        }
}

// Without a map the row of id 0 is asked for. When no row is found the type stays TYEP_NONE, so
// setOpenInfo and setDoingInfo ignore their replies.
void CanghaiDialog::setType() {
    const auto map = gamemap::getme();
    const rt::Value row = mydb_gamecfg::mydb_canghai_get(std::to_string(map ? map->m_nMapID : 0));
    if (!row.isObject()) return;
    m_tbl = row;
    m_iType = starling::utils::ReplyFields::read32(column(row, "maptype"), starling::utils::ReplyFields::Rule::Leading);
    const auto caption = getLabel(kCaption);
    if (caption) caption->setText(column(row, "complete"));
    // Measured after the caption's text is set: a caption at x = 20 whose text is 90 wide puts the
    // progress at x = 110.
    if (const auto progress = getLabel(kProgress); progress && caption) progress->setX(caption->x() + caption->gettextBounds().width);
    // Comma-separated fields: 0 the title, 1 the text of label 7, 2 the time caption, 3 the
    // picture, 4 and 5 its x and y. A type other than TYPE_CANGHAI, not just the dungeon, takes
    // text 7.
    const std::vector<std::string> settings =
        rt::split(starling::utils::BdfManager::globalText("canghai", m_iType != TYPE_CANGHAI ? 7 : 6), ",");
    for (int id : {kTitle, kTitle2})
        if (const auto l = getLabel(id)) l->setText(starling::utils::ReplyFields::at(settings, 0));
    if (const auto l = getLabel(kText1)) l->setText(starling::utils::ReplyFields::at(settings, 1));
    const auto timeCaption = getLabel(kTimeCaption);
    if (timeCaption) timeCaption->setText(starling::utils::ReplyFields::at(settings, 2));
    if (const auto clock = getLabel(kClock); clock && timeCaption) clock->setX(timeCaption->x() + timeCaption->gettextBounds().width);
    if (const auto pic = getPanel(kPicture)) {
        pic->setBgImage(starling::utils::ReplyFields::at(settings, 3), "1", false);
        pic->setPosition(intField(settings, 4), intField(settings, 5));
    }
    // Tested one by one, so a type that is neither realm nor dungeon hides both groups.
    setShown(kRealmGroup, m_iType == TYPE_CANGHAI);
    setShown(kFbGroup, m_iType == TYPE_FB);
}

void CanghaiDialog::setShown(int id, bool on) {
    if (const auto c = getComponent(id)) c->setVisible(on);
}

void CanghaiDialog::setRich(int id, const std::string& text) {
    if (const auto l = getLabel(id)) l->setHtmlText(text);
}

void CanghaiDialog::setOpenInfo(const std::vector<std::string>& fields) {
    if (m_iType == TYPE_CANGHAI) showCanghai(fields);
    else if (m_iType == TYPE_FB) showFb(fields);
}

void CanghaiDialog::setDoingInfo(const std::vector<std::string>& fields) {
    if (m_iType == TYPE_CANGHAI) showCanghaiDoing(fields);
    else if (m_iType == TYPE_FB) showFbDoing(fields);
}

void CanghaiDialog::setProgress(const std::vector<std::string>& fields) {
    if (const auto l = getLabel(kProgress))
        l->setText(starling::utils::sprintf("(%s/%s)", rt::Value(starling::utils::ReplyFields::at(fields, 1)), rt::Value(starling::utils::ReplyFields::at(fields, 2))));
}

// Fields such as {52, 3, 10, 600, 1, "7=5=1"} give the progress (3/10), 600 seconds, state 1 and a
// reward of five of item 7.
void CanghaiDialog::showCanghai(const std::vector<std::string>& fields) {
    // Must come before the state is set: in state CANGHAI_GOT setCanghaiState replaces this text
    // with the row's "over" text.
    setRich(kDescription, column(m_tbl, "material"));
    setProgress(fields);
    showTime(rt::stringToNumber(starling::utils::ReplyFields::at(fields, 3)));
    setCanghaiState(intField(fields, 4));
    setReward(starling::utils::ReplyFields::at(fields, 5));
}

void CanghaiDialog::showFb(const std::vector<std::string>& fields) {
    setRich(kFbDescription, column(m_tbl, "material"));
    setProgress(fields);
    showTime(rt::stringToNumber(starling::utils::ReplyFields::at(fields, 3)));
    setFbState(intField(fields, 4));
}

// This reply carries neither time nor reward, so the state is in field 3, not 4: {54, 4, 10, 1}
// gives (4/10) and state 1. The running count-down is left alone.
void CanghaiDialog::showCanghaiDoing(const std::vector<std::string>& fields) {
    setProgress(fields);
    setCanghaiState(intField(fields, 3));
}

void CanghaiDialog::showFbDoing(const std::vector<std::string>& fields) {
    setProgress(fields);
    setFbState(intField(fields, 3));
}

// The shortest reply: the state follows the reply number directly, and progress and time stay as
// they are.
void CanghaiDialog::showCanghaiOver(const std::vector<std::string>& fields) { setCanghaiState(intField(fields, 1)); }

void CanghaiDialog::setCanghaiState(int state) {
    // Released whatever the state is, so a progress reply in the realm also frees the claim for
    // another try.
    m_claim.end();
    // At most one of these three shows. State 1 shows the leave button and hides the picture,
    // state 0 shows the claim button and state 2 the claimed mark, both with the picture. An
    // unknown state shows none of the three, but the picture.
    setShown(kLeave, state == CANGHAI_CANT);
    setShown(kClaim, state == CANGHAI_CAN);
    setShown(kClaimed, state == CANGHAI_GOT);
    setShown(kPicture, state != CANGHAI_CANT);
    // Without a table row there is no description to show.
    if (state == CANGHAI_GOT && m_tbl.isObject()) setRich(kDescription, column(m_tbl, "over"));
}

void CanghaiDialog::setFbState(int state) { setShown(kPicture, state == FB_OVER); }

void CanghaiDialog::setReward(const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> parts = rt::split(text, "=");
    // The cell is made on the first reward and reused afterwards, so repeated open replies change
    // its item instead of stacking cells. Without a holder none is made, and a later reward tries
    // again.
    if (!m_cItem) {
        const auto holder = getPanel(kRewardHolder);
        if (!holder) return;
        m_cItem = std::make_shared<item::itembox>(item::itembox::kDefaultType);
        m_cItem->isShowOpera = false;
        // kCellSize is a double, which keeps this from being an integer division: 66 / 83 is about
        // 0.795, where whole numbers would give 0.
        m_cItem->setScaleX(ITEM_WIDTH / kCellSize);
        m_cItem->setScaleY(ITEM_HEIGHT / kCellSize);
        m_cItem->setPosition(0, 0);
        holder->addChild(m_cItem);
    }
    m_cItem->setItemIdandCount(intField(parts, 0), intField(parts, 1), 0, 0, intField(parts, 2));
}

void CanghaiDialog::askLeave(const char* function) {
    using starling::utils::BdfManager;
    // The callback runs only when the player confirms, so it owns a copy of the name instead of
    // relying on the pointer. The other button gets an empty callback, and nothing is sent.
    const std::string call = function;
    alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("canghai", 8), BdfManager::globalText("system", 8),
                                       rt::fn([call] { send(call.c_str()); }), BdfManager::globalText("system", 9), {}, 1, 0,
                                       "", true);
}

void CanghaiDialog::onCanghaiOut(rt::Event&) { askLeave("CangHaiHuanJingleave"); }

void CanghaiDialog::onFbOut(rt::Event&) { askLeave("CangHaiHuanJing_FuBen_likai"); }

void CanghaiDialog::onCanghaiGet(rt::Event&) {
    // The latch refuses a second claim while one is unanswered, so repeated taps send a single
    // request.
    if (m_claim.begin()) send("CangHaiHuanJing_GetJiangli");
}

void CanghaiDialog::onBag(rt::Event&) {
    const auto b = ui::bag::getme();
    // Half the stage less half the bag, cut to whole pixels: a stage 1280 wide and a bag 600 wide
    // give x = 340.
    b->setPosition(static_cast<int>(Kelb_Main::StageWidth * 0.5 - b->getAllwidth() * 0.5),
                   static_cast<int>(Kelb_Main::StageHeight * 0.5 - b->height() * 0.5));
    b->setVisible(true);
    send("SuiShengShangDian");
}

void CanghaiDialog::onMove(rt::Event&) {
    if (!isDisposed()) component::fold(*this, kFold, rt::fn(this, &CanghaiDialog::onMoveEnd));
}

// Read back from where the body is rather than toggled, so the flag agrees with the screen after
// repeated taps.
void CanghaiDialog::onMoveEnd() { m_bShow = !component::folded(*this, kFold); }

// A new time restarts the count-down, but the listener is added only if it is not registered yet,
// so a second open reply does not make onEnterFrame run twice a frame. The clock's text is first
// drawn in the next frame.
void CanghaiDialog::showTime(double seconds) {
    m_residueTime = seconds;
    m_countDown.start(starling::utils::TimeText::wholeSeconds(seconds));
    if (auto* s = timerHost(); s && !countingDown()) s->addStageEnterFrameListener(rt::fn(this, &CanghaiDialog::onEnterFrame), 0, -1);
}

bool CanghaiDialog::countingDown() const {
    auto* s = timerHost();
    // The callback is built anew for each lookup and removal, so this relies on rt::fn results for
    // the same object and method comparing equal. The const_cast serves only to build it; nothing
    // is changed.
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<CanghaiDialog*>(this), &CanghaiDialog::onEnterFrame));
}

void CanghaiDialog::onEnterFrame() {
    const int64_t remaining = m_countDown.left();
    const auto clock = getLabel(kClock);
    if (remaining > 0) {
        const std::string text = starling::utils::TimeText::clock(remaining);
        // Drawn again only when the second changes.
        if (clock && clock->text() != text) clock->setText(text);
        return;
    }
    // At zero or below the listener is removed before the final text is written, so a time that is
    // already over ends in its first frame.
    removeCountDown();
    if (clock) clock->setText("00:00:00");
}

void CanghaiDialog::removeCountDown() {
    // Holds the seconds received last and is not lowered frame by frame; the time still left comes
    // from m_countDown.
    m_residueTime = 0;
    m_countDown.stop();
    if (auto* s = timerHost(); s && countingDown()) s->removeStageEnterFrameListener(rt::fn(this, &CanghaiDialog::onEnterFrame));
}

void CanghaiDialog::dispose() {
    if (isDisposed()) return;
    // Comes first so the stage no longer calls onEnterFrame on a panel being taken apart. The cell
    // leaves its parent before it is disposed, and the base class goes last.
    removeCountDown();
    if (m_cItem) {
        m_cItem->removeFromParent();
        m_cItem->dispose();
    }
    m_cItem.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::seafantasy
