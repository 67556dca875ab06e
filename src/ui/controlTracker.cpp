// The main screen's side of the quest tracker: forwarding quest changes, the tracker's slide,
// the auto-task, the indicator of the automatic modes with its fly button, the quest animation,
// and the repeatable quests' counters and the equipment spell of the server's replies.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "Game.h"
#include "component/K3Tab.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/randomStar/randomStarDialog.h"

namespace ui {

namespace {

constexpr int kIndicatorBox = 133;
constexpr int kIndicatorImage = 134;
constexpr int kFlyButton = 132;
constexpr int kFlyLabel = 398;
constexpr int kQuestAnimation = 135;
constexpr int kTrackerPanel = 70;
constexpr int kTrackerTab = 71;
constexpr int kTrackerButton = 157;
constexpr int kQuestNew = 0;
constexpr int kQuestDoing = 1;
constexpr int kQuestCompleted = 2;
constexpr int kQuestFinish = 3;
constexpr int kMainQuest = 0;
// The last frame number. Together with the table sizes in frameName it bounds what can be drawn,
// so the two must agree.
constexpr int kAnimationFrames = 10;

// Frame names made once: per-frame handlers build no text.
template <size_t N>
std::array<std::string, N + 1> frameNames(const char* prefix) {
    // One entry more than N, so that a frame number is its own index from 0 to N.
    std::array<std::string, N + 1> a;
    for (size_t i = 0; i <= N; ++i) a[i] = prefix + std::to_string(i);
    return a;
}

// Returns a reference into tables that live until the program ends, so callers may hold it. An
// unknown prefix or a number outside the table gives an empty name.
const std::string& frameName(const std::string& prefix, int n) {
    static const auto att = frameNames<8>("char_autoatt_");
    static const auto road = frameNames<14>("char_autoroad_");
    static const auto start = frameNames<kAnimationFrames>("char_startquest_");
    static const auto over = frameNames<kAnimationFrames>("char_overquest_");
    static const std::string none;
    const auto pick = [n](const auto& names) -> const std::string& {
        // The sign is tested before the cast, which would turn a negative number into a huge
        // index.
        return n >= 0 && static_cast<size_t>(n) < names.size() ? names[static_cast<size_t>(n)] : none;
    };
    if (prefix == "char_autoatt_") return pick(att);
    if (prefix == "char_autoroad_") return pick(road);
    if (prefix == "char_startquest_") return pick(start);
    if (prefix == "char_overquest_") return pick(over);
    return none;
}

std::string tracker(int id) { return starling::utils::BdfManager::globalText("tasktouchGuide", id); }

}  // namespace

// ---- quest forwarding ----

void control::addQuest(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& squest, int ntype,
                       bool showAccept, int nfromwhere) {
    m_cQuestPanel->addQuest(squest, ntype, showAccept, nfromwhere);
    // A null quest is still passed on to the panel, but only a real main quest becomes the guide's
    // current task.
    if (squest && squest->questtype == kMainQuest) guildManager::Instance()->setCurTask(squest->id);
}

void control::changeQuest(int questid, int queststatus, const std::string& questdis,
                          const std::string& killmsg) {
    m_cQuestPanel->changeQuest(questid, queststatus, questdis, killmsg);
    // Looked up after the panel has handled the change, so the guide hears of the quest only if it
    // is still in the panel's list.
    const auto quest = m_cQuestPanel->getNowQuest()->get(rt::Value(questid)).instanceAs<questMsg::StructDef::stQuestInfo>();
    if (quest && quest->questtype == kMainQuest) guildManager::Instance()->setCurTask(questid);
}

// ---- the tracker's slide ----

void control::__onQuestMove(rt::Event&) {
    const auto panel = getPanel(kTrackerPanel);
    const auto btn = getButton(kTrackerButton);
    const auto tab = getTab(kTrackerTab);
    if (!panel || !btn) return;
    const int w = static_cast<int>(panel->width());
    const double x = panel->x();
    // The panel's position is the state: at 0 or more it is out, at minus its width or less it is
    // tucked away. Anything between means a slide is running, and the click is ignored: with a
    // width of 200, a click at x -80 does nothing.
    if (x >= 0) {
        if (tab) tab->setVisible(false);
        panel->moveto(-w, static_cast<int>(panel->y()), 100);
        btn->moveto(w, static_cast<int>(btn->y()), 150);
        btn->setBgImage("main_rTaskBtn", "1", false);
    } else if (x <= -w) {
        panel->moveto(0, static_cast<int>(panel->y()), 100);
        btn->moveto(188, static_cast<int>(btn->y()), 150);
        btn->setBgImage("main_lTaskBtn", "1", false);
        if (tab) tab->setVisible(true);
    }
}

// ---- the auto-task ----

void control::openAutoTask() {
    rt::trail::note(kCountTrail, kAutoTaskOpen);
    AutoTask_Walkcheck = true;
    // The wait starts afresh only if a main quest is known; otherwise the earlier time stamp
    // stays.
    if (m_cQuestPanel->MainquestID > 0) ResetAutotaskCD();
}

void control::ResetAutotaskCD() { AutoTask_WalkcheckCD = rt::getTimer(); }

void control::AutoTaskstep() {
    if (!AutoTask_Walkcheck) return;
    const int now = rt::getTimer();
    // A stamp of 0 means no wait has begun, so the first step starts one instead of acting at
    // once.
    if (AutoTask_WalkcheckCD == 0) AutoTask_WalkcheckCD = now;
    if (rt::timerSpan(AutoTask_WalkcheckCD, now) < kWalkCheckMs) return;
    AutoTask_WalkcheckCD = now;
    // With no main quest in the list the auto-task switches itself off, and stays off until
    // openAutoTask sets the flag again.
    if (m_cQuestPanel->indextask2(kMainQuest) == -1) {
        AutoTask_Walkcheck = false;
        return;
    }
    // The automatic play goes on with the main quest, and a guide step it would otherwise wait
    // on for good presses itself after the guide's own wait (the guide clears the flag at each
    // step it attaches, so each step waits for another run-out).
    AutoTask_guider = true;
    m_cQuestPanel->__onTouch(nullptr);
}

// ---- the indicator ----

bool control::getAutoRoad() const {
    // The mode is kept in the image's extend data, not in a flag of its own. StopautoRoad only
    // hides the box and leaves that text, so the visibility test is what makes the answer false
    // afterwards. One image holds one text, so this and getAutoAtt cannot both be true.
    const auto box = getPanel(kIndicatorBox), image = getPanel(kIndicatorImage);
    return box && image && box->visible() && image->getExtendData().isString() &&
           image->getExtendData().toString() == "AutoROAD";
}

bool control::getAutoAtt() const {
    const auto box = getPanel(kIndicatorBox), image = getPanel(kIndicatorImage);
    return box && image && box->visible() && image->getExtendData().isString() &&
           image->getExtendData().toString() == "AutoATT";
}

// Type 0 shows walking, any other type the automatic fight. The route text is kept for the fly
// button, whose click handler reads its links from it. The step handler uses AutoRoadURL and
// maxFlyCount, which have to be set as a pair.
void control::StartautoRoad(int type, const std::string& urldine, int isshowbtn) {
    const auto box = getPanel(kIndicatorBox), image = getPanel(kIndicatorImage);
    const auto fly = getButton(kFlyButton);
    if (!box || !image || !fly) return;
    image->setBgImageTextures(nullptr);
    cur_AutoRoadStr = urldine;
    if (type != 0) {
        AutoRoadURL = "char_autoatt_";
        maxFlyCount = 8;
        image->setExtendData(rt::Value("AutoATT"));
        fly->setVisible(false);
        image->setSize(AUTOATT_WIDTH, AUTOATT_HEIGHT);
    } else {
        AutoRoadURL = "char_autoroad_";
        // Must match the table of this prefix in frameName; a larger count would ask for frames
        // that have no name.
        maxFlyCount = 14;
        image->setExtendData(rt::Value("AutoROAD"));
        // The flag works in reverse: 0 allows the button, any other value hides it. A walk without
        // a route has nothing to run, so it gets no button either.
        fly->setVisible(isshowbtn == 0 && !urldine.empty());
        if (const auto& mp = Game::mainPlayer()) mp->m_boAutoRoad = true;
        image->setSize(AUTOROAD_WIDTH, AUTOROAD_HEIGHT);
    }
    // Follows the resizing above, since the two modes have different image sizes and the centring
    // uses the new one.
    image->setPosition(static_cast<int>((box->width() - image->width()) * 0.5),
                       static_cast<int>((box->height() - image->height()) * 0.5));
    box->setVisible(true);
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &control::__onCflyTime), kFlyStepMs, -1);
    // The label follows the button in both modes.
    if (const auto label = getLabel(kFlyLabel)) label->setVisible(fly->visible());
}

void control::StopautoRoad() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &control::__onCflyTime));
    if (const auto box = getPanel(kIndicatorBox)) box->setVisible(false);
    minimap::minimapDialog::m_bGotofly = false;
}

void control::__onCflyTime() {
    // The count is not reset when the mode changes, so it is checked before drawing: coming from
    // walking at 12 into the fight's 8 frames, it goes to 1. The cycle restarts at 1, not at 0.
    if (nFlyCount > maxFlyCount) nFlyCount = 1;
    if (const auto image = getPanel(kIndicatorImage)) image->setBgImage(frameName(AutoRoadURL, nFlyCount), "1", false);
    ++nFlyCount;
}

namespace {

// Whether "event:" starts at byte `at` of `s`, its letters in any case.
bool eventAt(std::string_view s, size_t at) {
    constexpr std::string_view kEvent = "event:";
    // The caller must pass an offset no greater than the length, because the unsigned subtraction
    // would wrap otherwise.
    if (s.size() - at < kEvent.size()) return false;
    for (size_t i = 0; i < kEvent.size(); ++i) {
        char c = s[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kEvent[i]) return false;
    }
    return true;
}

// The next "event:" (any case) at or after `from`, or npos: found by its colon.
size_t findEvent(std::string_view s, size_t from) {
    // The colon is the sixth character of the mark, so the search begins five bytes on and any
    // match starts at `from` or later. In "xEvent:go" searched from 0 the colon is at 6 and the
    // result is 1. A colon after other text is passed over.
    for (size_t colon = s.find(':', from + 5); colon != std::string_view::npos; colon = s.find(':', colon + 1))
        if (eventAt(s, colon - 5)) return colon - 5;
    return std::string_view::npos;
}

}  // namespace

std::vector<std::string> control::routeLinks(const std::string& route) {
    // Each link runs from an "event:" to the first '>' after it on the same line; its command is
    // the link without every "event:" in it and without a closing quote with the '>'. Text that
    // is not well-formed UTF-8 reads with U+FFFD in place of each broken unit.
    std::vector<std::string> out;
    // The view points into this object, which therefore has to live as long as the parsing; the
    // commands returned are copies.
    const rt::WellFormedUtf8 text(route);
    const std::string_view s = text.view();
    for (size_t at = findEvent(s, 0); at != std::string_view::npos;) {
        // The first '>', '\r' or '\n' from here: each looked for alone (a set of three is tried
        // against every byte), the line ends only as far as the '>'.
        size_t end = s.find('>', at);
        for (const char eol : {'\r', '\n'}) {
            // Searches only before the end found so far, so after both passes `end` is the nearest
            // of the three characters.
            const size_t e = s.substr(0, end).find(eol, at);
            if (e != std::string_view::npos) end = e;
        }
        // Neither a '>' nor a line end follows, so no later mark could be closed either.
        if (end == std::string_view::npos) break;
        if (s[end] != '>') {
            // A line ends first: no link starts here.
            at = findEvent(s, at + 1);
            continue;
        }
        // The link without its closing quote and '>', or with the '>' when no quote closes it;
        // an "event:" inside it lies wholly before that end.
        const size_t stop = s[end - 1] == '\'' || s[end - 1] == '"' ? end - 1 : end + 1;
        std::string command;
        size_t from = at + 6;
        // Joins the pieces around inner marks: "event:a event:b'>" gives "a b".
        for (size_t e = findEvent(s, from); e != std::string_view::npos && e < stop; e = findEvent(s, from)) {
            command.append(s.substr(from, e - from));
            from = e + 6;
        }
        command.append(s.substr(from, stop - from));
        out.push_back(std::move(command));
        // Goes on behind the '>', so links never overlap.
        at = findEvent(s, end + 1);
    }
    return out;
}

void control::onXFXClent(rt::Event&) {
    const auto& mp = Game::mainPlayer();
    // The automatic fight is switched off before any command of the route runs.
    if (mp && mp->m_boAutoHoot()) mp->set_m_boAutoHoot(false);
    isclickflyshose = true;
    const std::vector<std::string> links = routeLinks(cur_AutoRoadStr);
    // A route without links is taken as one script and run whole. With links, each command runs in
    // order, but only if questpanel::runnable accepts it.
    if (links.empty()) {
        lua::LuaScript::excuteScript(cur_AutoRoadStr, false);
    } else {
        for (const std::string& command : links)
            if (questMsg::questpanel::runnable(command)) lua::LuaScript::excuteScript(command, false);
    }
    if (const auto fly = getButton(kFlyButton)) {
        // The button is gone after one use; StartautoRoad decides anew whether to show it.
        fly->setVisible(false);
        if (const auto label = getLabel(kFlyLabel)) label->setVisible(false);
    }
}

// ---- the quest animation ----

void control::StartQuestAnimation(int stact) {
    const auto panel = getPanel(kQuestAnimation);
    // Only a new or a completed quest chooses pictures and a place; any other state plays with
    // those of the last call.
    if (stact == kQuestCompleted || stact == kQuestNew) {
        AnimationURL = stact == kQuestCompleted ? "char_overquest_" : "char_startquest_";
        if (panel) panel->setPosition(551, -78);
    }
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &control::__onanimationTime), kQuestAnimationMs, -1);
    nAnimationCount = 1;
    if (panel) panel->setVisible(true);
}

void control::__onanimationTime() {
    const auto panel = getPanel(kQuestAnimation);
    // Frames 1 to 9 are drawn on a visible panel. At 10 the listener is removed and the panel
    // hidden, and the count set back to 1 by the next start lets it play again.
    if (nAnimationCount >= kAnimationFrames) {
        if (auto* s = starling::core::Starling::current())
            s->removeStageEnterFrameListener(rt::fn(this, &control::__onanimationTime));
        if (panel) panel->setVisible(false);
    }
    if (panel) panel->setBgImage(frameName(AnimationURL, nAnimationCount), "1", false);
    ++nAnimationCount;
}

// ---- the repeatable quests' counters ----

void control::ringQuestReply(const starling::utils::ReplyFields& r) {
    const int done = r.int32(1), all = r.int32(2);
    const int level = Game::mainPlayer() ? Game::mainPlayer()->m_nLevel() : 0;
    m_cQuestPanel->lvlChange(level);
    cur_HuanTaskInfo.circle = done;
    cur_HuanTaskInfo.totalcircle = all;
    m_cQuestPanel->showhuantaskname();
    // What is left of the rounds: 3 done of 10 gives 7.
    randomcount_store = all - done;
    // While the star dialog is open it takes the reply, with the remaining rounds and the
    // difference of fields 4 and 3, and the tracker's prompt is left alone.
    if (const auto star = randomStar::randomStarDialog::instance(); star && star->visible()) {
        const auto number = [&](size_t i) { return rt::stringToNumber(r.text(i).value_or("")); };
        star->setResidue(randomcount_store, rt::toInt32(number(4) - number(3)));
        return;
    }
    const int main = m_cQuestPanel->MainquestID;
    // The prompt needs main quest 739 or later, or no main quest at all and a level of 26 or more.
    // With main quest 500 it is removed whatever the level.
    const bool due = done <= all && (main >= 739 || (main == 0 && level > 25));
    if (!due) {
        m_cQuestPanel->cleanHuanPanel();
    } else if (cur_HuanTaskStatus == kQuestNew || cur_HuanTaskStatus == kQuestFinish) {
        m_cQuestPanel->addHuanTriggerTask(tracker(1));
        if (done == all) m_cQuestPanel->cleanHuanPanel();
    } else if (cur_HuanTaskStatus == kQuestCompleted) {
        m_cQuestPanel->addHuanTriggerTask(tracker(3));
    }
}

void control::miningQuestReply(const starling::utils::ReplyFields& r) {
    const int left = r.int32(1), all = r.int32(3);
    // Field 1 counts what is left here, not what is done as in ringQuestReply: 2 left of 5 makes
    // the circle 3.
    cur_wakuangTaskInfo.circle = all - left;
    cur_wakuangTaskInfo.totalcircle = all;
    if (left > 0) {
        if (cur_wakuangTaskStatus != kQuestCompleted && cur_wakuangTaskStatus != kQuestDoing)
            m_cQuestPanel->addwakuangTask(tracker(4));
    } else {
        m_cQuestPanel->cleanwakuangTask();
    }
    m_cQuestPanel->showwakuangtaskname();
}

namespace {

// Tests against the three known later states, so a status outside them counts as not taken too. A
// finished quest is not offered again, unlike in miningQuestReply.
bool notTaken(int status) { return status != kQuestDoing && status != kQuestCompleted && status != kQuestFinish; }

}  // namespace

void control::travelQuestReply(const starling::utils::ReplyFields& r) {
    const int done = r.int32(1), all = r.int32(2);
    cur_YLTaskInfo.circle = done;
    cur_YLTaskInfo.totalcircle = all;
    if (done < all && notTaken(cur_YLTaskStatus)) m_cQuestPanel->addyouliTask(tracker(7));
}

void control::weekQuestReply(const starling::utils::ReplyFields& r) {
    // Unlike the travel quest, the counters are only compared here and not stored.
    if (r.int32(1) < r.int32(2) && notTaken(cur_WEEKTaskStatus)) m_cQuestPanel->addWeekTask(tracker(10));
}

void control::miningCountsReply(const starling::utils::ReplyFields& r) {
    // The order is the order of the reply's fields 1 to 9; moving an entry would put the numbers
    // into the wrong counters.
    int* const counts[] = {&kuang_kh, &kuang_kh_t, &kuang_hs, &kuang_hs_t, &kuang_fb,
                           &kuang_fb_t, &kuang_tong, &kuang_tong_t, &kuang_hyd};
    for (size_t i = 0; i < std::size(counts); ++i) *counts[i] = r.int32(i + 1);
    m_cQuestPanel->lvlChange(Game::mainPlayer() ? Game::mainPlayer()->m_nLevel() : 0);
}

// ---- the equipment spell ----

void control::eqSpellReply(const starling::utils::ReplyFields& r) {
    const int id = r.int32(1);
    int seconds = r.int32(2);
    // A time that reaches the whole cooldown is passed on as 0. The constant is in milliseconds,
    // the reply in seconds.
    if (seconds >= kEqMagicColdMs / 1000) seconds = 0;
    if (id == 0) {
        destroyEqMagicContainer();
        return;
    }
    // Only these three spells get a container and an alert; other ids leave things as they are.
    if (id != 1020 && id != 2020 && id != 3020) return;
    initEqMagicContainer(id, seconds);
    const auto panel = getPanel(kAlertPanel);
    if (!panel) rt::throwNullReference();
    while (panel->numChildren() > 0) panel->removeChildAt(0, true);
    const auto alert = std::make_shared<component::K3Panel>();
    alert->setBgImage("main_alert_jn", "1", false);
    // Centred on a whole pixel: a panel of 300 and an alert of 101 leave 199, and the half, 99.5,
    // becomes 99.
    alert->setX(std::floor(static_cast<int>(panel->width() - alert->width()) / 2.0));
    panel->addChild(alert);
    panel->setVisible(true);
    hideAlertLater(kEqSpellAlertMs);
}

void control::eqSpellCastReply(const starling::utils::ReplyFields& r) {
    const int id = r.int32(1);
    if (id == 0) {
        destroyEqMagicContainer();
    } else if (id == 1020 || id == 2020 || id == 3020) {
        const auto& mp = Game::mainPlayer();
        // Id 0 above needs no player, but a cast does, and its absence raises an error instead of
        // being skipped.
        if (!mp) rt::throwNullReference();
        mp->SetMotionState(4, id, nullptr, false, false);
    }
}

}  // namespace ui
