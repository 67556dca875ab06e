// The reward hall's online (kind 2), welfare (4), offline experience (5) and gift-code (6) pages.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/LabelFit.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/sprintf.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallOnLineCell.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::active {

using starling::utils::BdfManager;

namespace {

// The online page.
constexpr int kOnLineKind = 2;
constexpr int kNameLabel = 35;
constexpr int kClockLabel = 36;
constexpr int kOnLineClaim = 92;
constexpr int kWeekClaim = 94;
constexpr int kOnLineRules = 97;
constexpr int kWeekLabel = 139;
constexpr int kValueLabel = 140;
constexpr int kOnLineCells = 86;
constexpr int kOnLineCellTemplate = 87;
// The number that follows the comma is part of the function text: 0 asks for the page's data, 1 to
// 4 claim that award, and the number after the last kept award claims the weekly one.
constexpr const char* kOnLineCall = "zaixiangjiangli_minbandakai,";
// The welfare page.
constexpr int kWelfareKind = 4;
constexpr int kWelfarePicture = 100;
constexpr int kWelfareValue1 = 103;
constexpr int kWelfareValue2 = 115;
constexpr int kWelfareButton1 = 104;
constexpr int kWelfareButton2 = 112;
constexpr int kWelfareGot1 = 110;
constexpr int kWelfareGot2 = 113;
constexpr const char* kWelfareCall = "kqqd_zhizunhaoli_sys";
// The reward number is appended after the comma, so the route makes the server's answer come back
// as window command 5, which showWelfare draws. A 0 asks for the data without claiming.
constexpr const char* kWelfareRoute = "YunRewardHallDialog`5,";
// The offline experience page.
constexpr int kOutLineExpKind = 5;
constexpr int kOutLinePicture = 118;
constexpr int kOutLineClaim = 119;
constexpr int kOutLineTime = 124;
constexpr int kOutLineExp = 126;
constexpr int kOutLineGot = 125;
// The gift-code page.
constexpr int kActivationKeyKind = 6;
constexpr int kActivationPicture = 133;
constexpr int kActivationButton = 136;
constexpr int kActivationEdit = 137;

// The answer to this request is command 12, so the red dots are brought up to date after a claim.
constexpr const char* kRedTipRoute = "YunRewardHallDialog`12,1";

int toInt(const std::string& text) { return starling::utils::ReplyFields::read32(text, starling::utils::ReplyFields::Rule::Leading); }

// A missing field reads as the empty text, so an answer shorter than expected never reads past the
// end of the vector.
std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// The text after the first "=", or the empty text.
std::string afterEq(const std::string& text) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return {};
    // The text stops at a second "=", so "k=5=9" gives "5" and "k=5" gives "5" as well.
    const size_t end = text.find('=', eq + 1);
    return text.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
}

void send(const std::string& function, const std::string& args = "") { lua::LuaScript::sendLuaPack(function, args); }

void sendRedTips() { send("shifouyoujianglingqu", kRedTipRoute); }

// The stage timers can be reached only while a current Starling with a timer service exists;
// callers get null otherwise and then neither add nor remove a listener.
starling::core::Starling* timers() {
    auto* s = starling::core::Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

void buttonLook(const std::shared_ptr<component::K3Button>& b, bool can, const char* on, const char* off) {
    b->setBgImage(can ? on : off, "1", false);
    b->setTextColor(can ? YunRewardHallDialog::COLOR_CAN : YunRewardHallDialog::COLOR_CANT);
}

}  // namespace

// ---- the online page ----

void YunRewardHallDialog::initOnLine() {
    // The cells double as the mark that the page is built: a second call would add the listeners
    // and cells again. clearOnLine empties the vector, so a page that returns to the list is built
    // anew.
    if (!m_onLineCells.empty()) return;
    for (int id : {kNameLabel, kClockLabel})
        if (const auto l = getLabel(id)) l->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    if (const auto b = getButton(kOnLineClaim)) b->addActionListener(rt::fn(this, &YunRewardHallDialog::onGetOnLineAward));
    if (const auto b = getButton(kWeekClaim)) b->addActionListener(rt::fn(this, &YunRewardHallDialog::onGetWeekAward));
    if (const auto l = getLabel(kOnLineRules)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize("vertical");
        l->setHtmlText(BdfManager::globalText("rewardHall", 2));
    }
    for (int id : {kWeekLabel, kValueLabel})
        if (const auto l = getLabel(id)) {
            l->setHAlign("left");
            l->setAutoSize("horizontal");
        }
    for (int id : {141, 142})
        if (const auto l = getLabel(id)) l->setVisible(false);
    initOnLineCells();
    send(std::string(kOnLineCall) + "0");
}

// Places the cells side by side, 178 + 8 = 186 apart, so they stand at x 0, 186, 372 and 558.
// Their indices run from 1 like m_curAwardIndex and the keys of s_onLineAwardsData, while their
// places in m_onLineCells run from 0. Without the template or the container no cell is made.
void YunRewardHallDialog::initOnLineCells() {
    const auto tpl = getComponent(kOnLineCellTemplate);
    const auto parent = getComponent(kOnLineCells);
    if (!tpl || !parent) return;
    for (int k = 1; k <= MAX_ONLINE; ++k) {
        auto cell = std::make_shared<YunRewardHallOnLineCell>(tpl);
        cell->setX((ONLINE_CELL_WIDTH + ONLINE_CELL_GAP) * (k - 1));
        cell->setY(0);
        cell->setIndex(k);
        parent->addChild(cell);
        m_onLineCells.push_back(cell);
    }
}

// Taking the cells away is not enough: the clock listener sits on the stage timer, not on the
// page, and would go on ticking for a page that is no longer there.
void YunRewardHallDialog::clearOnLine() {
    for (const auto& cell : m_onLineCells) {
        cell->removeFromParent(false);
        cell->dispose();
    }
    m_onLineCells.clear();
    removeEnterFrame();
}

// The order matters. The award times are stored first because showOnLineCells reads them, and the
// clock starts before the cells because they are given its start time. An answer without award
// fields leaves the award times of an earlier answer in use. Field 0 is not read.
void YunRewardHallDialog::showOnLine(const std::vector<std::string>& data) {
    const int begin = getAwardBegin(data);
    if (begin < static_cast<int>(data.size())) setOnLineAwardsData(data, begin);
    // The online time counts up from here; the cells count down from the same start.
    m_onLineClock.start(0);
    showOnLineCells(data, begin);
    showOnLineTime(rt::stringToNumber(field(data, 3)));
    const std::vector<std::string> week = rt::split(field(data, 1), "-");
    const auto fit = [](const std::shared_ptr<component::K3Label>& l, const std::string& text) {
        l->setHtmlText(text);
        component::fitToText(*l);
    };
    if (const auto l = getLabel(kWeekLabel)) fit(l, starling::utils::sprintf(BdfManager::globalText("rewardHall", 3), field(week, 0)));
    if (const auto l = getLabel(kValueLabel)) fit(l, starling::utils::sprintf(BdfManager::globalText("rewardHall", 4), field(data, 2)));
    if (const auto b = getButton(kWeekClaim)) {
        // A field without its state is an award not yet due.
        const int ws = week.size() > 1 ? toInt(week[1]) : 1;
        // The weekly state is 0 for claimable and 2 for the claimed text; any other value shows
        // the claim text on a grey button. For example "120-0" shows 120 with a live button, while
        // "120" alone counts as state 1 and stays grey.
        b->setBgImage(ws == 0 ? "rewardHall_btn2" : "rewardHall_btnGray2", "1", false);
        b->setText(BdfManager::globalText("btnText", ws == 2 ? 1 : 12));
        b->setTouchable(ws == 0);
        b->setTextColor(ws == 0 ? COLOR_CAN : COLOR_CANT);
    }
}

// Keys are counted from 1 so that they match the award numbers sent to the server. With begin 8,
// data[8] = "1800-5=2=1" is stored under key 1 as the pieces "1800" and "5=2=1". The old list is
// dropped first, so no award from a longer list stays behind.
void YunRewardHallDialog::setOnLineAwardsData(const std::vector<std::string>& data, int begin) {
    s_onLineAwardsData.clear();
    for (size_t i = static_cast<size_t>(begin); i < data.size(); ++i)
        s_onLineAwardsData[static_cast<int>(i) - begin + 1] = rt::split(data[i], "-");
}

void YunRewardHallDialog::showOnLineCells(const std::vector<std::string>& data, int begin) {
    m_curAwardIndex = -1;
    const double online = rt::stringToNumber(field(data, 3));
    // Four cells: states past the fourth have none and are ignored.
    for (int i = 0; i + 4 < begin && i < static_cast<int>(m_onLineCells.size()); ++i) {
        const int st = toInt(data[static_cast<size_t>(i + 4)]);
        // The first claimable award in list order wins: with awards 2 and 3 claimable the button
        // claims 2, and 3 has its turn when a later answer no longer lists 2 as claimable.
        if (st == YunRewardHallOnLineCell::STATE_CAN && m_curAwardIndex == -1) m_curAwardIndex = i + 1;
        const auto award = s_onLineAwardsData.find(i + 1);
        // Without an award time there is nothing to count down to.
        const double need = award == s_onLineAwardsData.end() ? std::nan("") : rt::stringToNumber(field(award->second, 0));
        // The cell gets the seconds left at the moment of the answer together with the clock's
        // start. An award at 1800 with 600 seconds online has 1200 left.
        m_onLineCells[static_cast<size_t>(i)]->setState(st, need - online, m_onLineClock.startMs());
    }
    setOnLineGotBtnState(m_curAwardIndex != -1);
}

void YunRewardHallDialog::setOnLineGotBtnState(bool claimable) {
    const auto b = getButton(kOnLineClaim);
    // The touchable flag stands for the whole look, so text, picture and colour must be changed
    // together with it here; a change to the flag elsewhere would make this return early with the
    // old look.
    if (!b || b->touchable() == claimable) return;
    b->setTouchable(claimable);
    b->setText(BdfManager::globalText("btnText", claimable ? 12 : 1));
    buttonLook(b, claimable, "rewardHall_btn2", "rewardHall_btnGray2");
}

void YunRewardHallDialog::showOnLineTime(double seconds) {
    // Each answer calls this again, so the running listener is taken off before a new one is
    // added; otherwise the tick would be booked once per answer.
    removeEnterFrame();
    m_onLineTime = seconds;
    // Forgetting the last shown second makes the next tick draw the label even when the new time
    // falls on the same second as before.
    clockShown_ = -1;
    if (auto* s = timers()) s->addStageEnterFrameListener(clockTick(), 0, -1);
}

void YunRewardHallDialog::onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (isDisposed()) return;
    const double total = m_onLineTime + static_cast<double>(m_onLineClock.elapsedSeconds());
    // The label changes once a second: other frames set nothing.
    const long long whole = std::isfinite(total) ? static_cast<long long>(std::clamp(std::floor(total), -1.0, 9.0e15)) : -2;
    if (whole == clockShown_) return;
    clockShown_ = whole;
    if (const auto l = getLabel(kClockLabel)) l->setText(BdfManager::globalText("system", 24) + formatTime(total));
}

void YunRewardHallDialog::removeEnterFrame() {
    if (auto* s = timers()) s->removeStageEnterFrameListener(clockTick());
}

bool YunRewardHallDialog::onLineClockRuns() const {
    auto* s = timers();
    return s && s->hasStageEnterFrameListener(const_cast<YunRewardHallDialog*>(this)->clockTick());
}

// Adding, removing and looking up the listener all build the function here anew, so they depend on
// two functions made from the same object and method being taken as equal. A lambda in its place
// would break the removal.
rt::Function YunRewardHallDialog::clockTick() { return rt::fn(this, &YunRewardHallDialog::onEnterFrame); }

void YunRewardHallDialog::onGetOnLineAward(rt::Event&) {
    // The index comes from the last answer shown by showOnLineCells; -1 means that none of its
    // awards was claimable.
    if (m_curAwardIndex == -1) return;
    send(kOnLineCall + std::to_string(m_curAwardIndex));
    sendRedTips();
}

void YunRewardHallDialog::onGetWeekAward(rt::Event&) {
    // The weekly award is numbered right after the online awards: with four of them kept, the call
    // sends 5.
    send(kOnLineCall + std::to_string(s_onLineAwardsData.size() + 1));
}

// ---- page pictures ----

std::shared_ptr<starling::display::Image> YunRewardHallDialog::pagePicture(int panelId, const std::string& name, int kind) {
    auto image = std::make_shared<starling::display::Image>();
    if (const auto panel = getComponent(panelId)) panel->addChild(image);
    loadJpgOp(image, name, kind, kPictureFolder);
    return image;
}

// Ends only the image object; the booking of its file in m_loadedOps is not touched here. The
// parameter is a reference so that the caller's member itself becomes null.
void YunRewardHallDialog::dropPicture(std::shared_ptr<starling::display::Image>& picture) {
    if (!picture) return;
    picture->removeFromParent(false);
    picture->dispose();
    // Forgotten: a page that comes back to the list is built again.
    picture.reset();
}

// ---- the welfare page ----

void YunRewardHallDialog::initWelfare() {
    if (m_cWelFareOp) return;
    m_cWelFareOp = pagePicture(kWelfarePicture, "rewardHall_op1", kWelfareKind);
    for (int id : {kWelfareValue1, kWelfareValue2})
        if (const auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize("horizontal");
        }
    for (int id : {kWelfareButton1, kWelfareButton2})
        if (const auto b = getButton(id)) b->addActionListener(rt::fn(this, &YunRewardHallDialog::onWelfareGot));
    send(kWelfareCall, std::string(kWelfareRoute) + "0");
}

void YunRewardHallDialog::clearWelfare() { dropPicture(m_cWelFareOp); }

// Values and states come in pairs: fields 2 and 4 for the first reward, 3 and 5 for the second.
// With "a=10", "b=0", "c=0", "d=1" in fields 2 to 5, the first reward is claimable and the second
// needs a recharge, whatever its state says. Both results are kept because onWelfareGot decides by
// them.
void YunRewardHallDialog::showWelfare(const std::vector<std::string>& data) {
    if (const auto l = getLabel(kWelfareValue1)) l->setText(afterEq(field(data, 2)));
    if (const auto l = getLabel(kWelfareValue2)) l->setText(afterEq(field(data, 3)));
    m_iBtnState1 = getState(field(data, 4), field(data, 2));
    m_iBtnState2 = getState(field(data, 5), field(data, 3));
    setWelfareState(getButton(kWelfareButton1), getComponent(kWelfareGot1), m_iBtnState1);
    setWelfareState(getButton(kWelfareButton2), getComponent(kWelfareGot2), m_iBtnState2);
}

int YunRewardHallDialog::getState(const std::string& stateField, const std::string& valueField) {
    // The value is tested first, so a reward worth nothing yet leads to the recharge window even
    // if its state field reads as claimed.
    if (toInt(afterEq(valueField)) <= 0) return WELFARE_CHARGE;
    return toInt(afterEq(stateField));
}

void YunRewardHallDialog::setWelfareState(const std::shared_ptr<component::K3Button>& button,
                                          const std::shared_ptr<component::K3Component>& gotPanel, int state) {
    if (gotPanel) gotPanel->setVisible(state == WELFARE_GOT);
    if (!button) return;
    // A reward that needs a recharge keeps a live button too, since the click is what opens the
    // recharge window. A state outside the four known ones gives a visible, grey button that takes
    // no touch.
    const bool can = state == WELFARE_CAN || state == WELFARE_CHARGE;
    button->setVisible(state != WELFARE_GOT);
    button->setTouchable(can);
    button->setText(BdfManager::globalText("system", state == WELFARE_CHARGE ? 20 : 21));
    buttonLook(button, can, "rewardHall_btn1", "rewardHall_btnGray1");
}

// One handler serves both buttons and tells them apart by id. Until the first answer both states
// are WELFARE_CANT, so a click then sends nothing. For a recharge this window is closed before the
// other is opened, and no member is used after the close.
void YunRewardHallDialog::onWelfareGot(rt::Event& e) {
    try {
        const auto button = e.targetAs<component::K3Button>();
        if (!button) return;
        int reward = 0;
        int state = WELFARE_CANT;
        if (button->ID() == kWelfareButton1) {
            reward = 1;
            state = m_iBtnState1;
        } else if (button->ID() == kWelfareButton2) {
            reward = 2;
            state = m_iBtnState2;
        } else {
            return;
        }
        if (state == WELFARE_CAN) {
            send(kWelfareCall, kWelfareRoute + std::to_string(reward));
        } else if (state == WELFARE_CHARGE) {
            control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<YunRewardHallDialog>()));
            lua::LuaScript::script("opendialog`ChongZhiDialog");
        }
    } catch (const rt::Error&) {
        onWelfareFailed();
    } catch (const std::exception&) {
        onWelfareFailed();
    }
}

void YunRewardHallDialog::onWelfareFailed() {
    alertdialogmanager::setAlertDialog(nullptr, BdfManager::globalText("system", 213));
    control::getme()->setBGpanelVisible(false, 14);
}

// ---- the offline experience page ----

void YunRewardHallDialog::setOutLineExpSerData(const std::vector<std::string>& pieces) {
    // The leading command number is dropped: "27", "3600", "500", "0" is kept as "3600", "500",
    // "0". With one piece or none the range is empty, which also avoids stepping past the end of
    // an empty vector.
    s_outLineExpSerData.assign(pieces.size() > 1 ? pieces.begin() + 1 : pieces.end(), pieces.end());
    // The data can arrive with no window open or before the page is built; it then waits in the
    // static list until initOutLineExp shows it.
    if (const auto d = instance(); d && d->visible()) d->setOutLineExpState();
}

void YunRewardHallDialog::initOutLineExp() {
    // Built: the data kept since is shown again, without a request.
    if (m_cOutLineExpOp) {
        setOutLineExpState();
        return;
    }
    // The picture must exist before setOutLineExpState is called below, because that method does
    // nothing while the member is null.
    m_cOutLineExpOp = pagePicture(kOutLinePicture, "rewardHall_op2", kOutLineExpKind);
    if (const auto b = getButton(kOutLineClaim)) b->addActionListener(rt::fn(this, &YunRewardHallDialog::onGotOutLineExp));
    if (const auto l = getLabel(kOutLineTime)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    setOutLineExpState();
}

void YunRewardHallDialog::clearOutLineExp() { dropPicture(m_cOutLineExpOp); }

void YunRewardHallDialog::setOutLineExpState() {
    if (!m_cOutLineExpOp || s_outLineExpSerData.empty()) return;
    const std::string& seconds = s_outLineExpSerData[0];
    const std::string exp = field(s_outLineExpSerData, 1);
    if (const auto l = getLabel(kOutLineTime))
        l->setText(toInt(seconds) != 0 ? formatTime(rt::stringToNumber(seconds)) : "0" + BdfManager::globalText("system", 25));
    if (const auto l = getLabel(kOutLineExp)) l->setText(exp);
    // The waiting experience alone decides whether the button is live. The claimed mark needs both
    // no experience and the flag "1": "0" with "1" shows it, while "500" with "1" leaves the
    // button live and the mark hidden.
    const bool claimable = toInt(exp) >= 1;
    if (const auto b = getButton(kOutLineClaim)) {
        buttonLook(b, claimable, "rewardHall_btn1", "rewardHall_hcant");
        b->setTouchable(claimable);
    }
    if (const auto got = getComponent(kOutLineGot)) got->setVisible(!claimable && field(s_outLineExpSerData, 2) == "1");
}

void YunRewardHallDialog::onGotOutLineExp(rt::Event&) {
    send("lixianjingyanlingqu");
    sendRedTips();
}

// ---- the gift-code page ----

void YunRewardHallDialog::initActivationKey() {
    if (m_cActivationKeyOp) return;
    m_cActivationKeyOp = pagePicture(kActivationPicture, "rewardHall_op3", kActivationKeyKind);
    if (const auto edit = getEdit(kActivationEdit)) {
        edit->setTextAlign("center");
        // The field's limit is the same constant that isSendableCode checks, so changing it moves
        // both together.
        edit->setMaxChar(kActivationKeyMax);
        edit->setFontName("msyh");
        edit->setFontsize(22);
    }
    if (const auto b = getButton(kActivationButton)) b->addActionListener(rt::fn(this, &YunRewardHallDialog::onExchange));
}

void YunRewardHallDialog::clearActivationKey() { dropPicture(m_cActivationKeyOp); }

bool YunRewardHallDialog::isSendableCode(std::string_view code) {
    if (code.empty() || code.size() > static_cast<size_t>(kActivationKeyMax)) return false;
    // The explicit ranges do not depend on the locale, and every byte of a multi-byte character
    // fails them. "AB-12_c" passes, "AB 12" does not.
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

void YunRewardHallDialog::onExchange(rt::Event&) {
    const auto edit = getEdit(kActivationEdit);
    // A missing edit field counts as an empty code, so it shows the message and still sends the
    // call with an empty argument.
    const std::string code = edit ? edit->text() : std::string();
    const bool sendable = isSendableCode(code);
    // A code of other characters would change the call (")", ",", "(") or add a reply route
    // (a back-quote): it is refused here, and never reaches the server.
    if (!sendable)
        tipmsg::setServerGlobalStringMsg(BdfManager::globalText("system", 211), 6,
                                         std::static_pointer_cast<component::K3Dialog>(sharedAs<YunRewardHallDialog>()));
    if (sendable || code.empty()) send("xinshouka_other_shiyong", code);
}

}  // namespace ui::active
