// The main screen's messages: the text of notices and their three bars (marquee, boss, median),
// the event replies, the map read-outs and count-downs, the image alerts and the coming-soon
// panel, the better-equipment prompt and the chat strip with hold-to-talk.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "sdk/yaya/yayasdk.h"
#include "starling/core/Starling.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/SystemUtil.h"
#include "starling/utils/TimeText.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/chatsystem/chatControlPanel.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/stChatItemMsgStr.h"
#include "ui/control.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"
#include "ui/item/itembox.h"
#include "ui/leveUpGift/comingsoonManager.h"
#include "ui/leveUpGift/comingsoondialog.h"
#include "ui/active/downloadfullpackage.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/minimapDialog.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasuredialog.h"

namespace ui {

using starling::core::Starling;
using starling::core::StageTimerData;
using starling::events::TouchEvent;
using starling::events::TouchPhase;

namespace {

// Gives the current Starling only when its timer service exists, otherwise null. The three helpers
// below rest on this: with no service, adding and removing do nothing and hasTimer answers false.
Starling* timers() {
    auto* s = Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

void addTimer(const rt::Function& f, int delay, int repeat) {
    if (auto* s = timers()) s->addStageEnterFrameListener(f, delay, repeat);
}

void removeTimer(const rt::Function& f) {
    if (auto* s = timers()) s->removeStageEnterFrameListener(f);
}

// The bars keep no running flag of their own: whether their tick listener is registered is what
// tells the start methods that a notice is already on display.
bool hasTimer(const rt::Function& f) {
    const auto* s = timers();
    return s && s->hasStageEnterFrameListener(f);
}

// An id the table lacks yields an empty string, so callers never handle a missing value.
std::string globalText(const char* section, int id) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, id);
    return t ? *t : std::string();
}

// The text with its first "%s" (or "%d") replaced by arg.
std::string sprintf1(const std::string& format, const std::string& arg) {
    // "%s" is looked for in the whole format before "%d" is tried, so a format holding both gets
    // arg at its "%s" even when "%d" stands earlier.
    for (const char* mark : {"%s", "%d"}) {
        const size_t at = format.find(mark);
        if (at != std::string::npos) return format.substr(0, at) + arg + format.substr(at + 2);
    }
    // With neither mark present the format comes back unchanged and arg is dropped.
    return format;
}

// A null component is ignored, and setVisible is called only on a real change, so callers may use
// this on every frame.
void showIf(const std::shared_ptr<component::K3Component>& c, bool on) {
    if (c && c->visible() != on) c->setVisible(on);
}

// Takes the child at index 0 until none is left. The second argument also disposes of each child,
// so nothing removed here may be used again.
void removeAllChildren(starling::display::DisplayObjectContainer& c) {
    while (c.numChildren() > 0) c.removeChildAt(0, true);
}

// Goes through instance() and allows for null, so a dialog that does not exist counts as closed.
template <class D>
bool isOpen() {
    const auto d = D::instance();
    return d && d->visible();
}

// The position of what (ASCII letters in any case) in text from `from`, or npos.
size_t findIgnoreCase(const std::string& text, std::string_view what, size_t from) {
    // Folds only the bytes A to Z. Every byte of a multi-byte UTF-8 character lies outside that
    // range and is compared as it is.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The bound is written as a sum because the sizes are unsigned: text.size() - what.size()
    // would wrap to a huge number for a text shorter than what.
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && lower(text[i + k]) == lower(what[k])) ++k;
        if (k == what.size()) return i;
    }
    return std::string::npos;
}

// Null for an event of another type. The touch handlers test for that and return.
const TouchEvent* touchEventOf(const rt::Event& e) { return dynamic_cast<const TouchEvent*>(&e); }

}  // namespace

// ---- text of notices ----

std::string control::getTreasureStr(const std::vector<std::string>& res) {
    // Fields 0 and 1 hold the event number and the notice kind, so the text starts at field 2. The
    // fields 99, 1, a, b give "a+b", and fewer than three fields give an empty string.
    std::string out;
    for (size_t i = 2; i < res.size(); ++i) {
        if (i > 2) out += "+";
        out += res[i];
    }
    return out;
}

// Turns each "*" into "+", then replaces the item tags from left to right with the bare item name,
// coloured when linkColour knows the tag's data. For "<i>Sword,12,3</i>" the name is "Sword" and
// the data is "12"; what follows the second comma is dropped.
std::string control::setTipstr(std::string text) {
    std::replace(text.begin(), text.end(), '*', '+');
    int converted = 0;
    for (;;) {
        const size_t start = text.find("<i>");
        const size_t end = text.find("</i>");
        // Also stops when the first closing tag stands before the first opening one:
        // "</i>x<i>a</i>" keeps its tags. Without the start >= end test, the length taken for
        // inner below would be wrong.
        if (start == std::string::npos || end == std::string::npos || start >= end) break;
        // Tested only once a further tag has been found, so a text with exactly kMaxItemTags tags
        // passes without a report. Beyond that the remaining tags stay in the text, and the limit
        // guarantees that the loop ends.
        if (converted == kMaxItemTags) {
            MsgDefines::AvatarMsgs::stClientErrorMsg::sendClientError("setTipstr while", text);
            starling::utils::SystemUtil::filelog("setTipstr", text);
            break;
        }
        const std::string inner = text.substr(start + 3, end - start - 3);
        const size_t comma = inner.find(',');
        const std::string name = inner.substr(0, comma);
        std::string shown = name;
        // A tag without a comma carries no data, so its plain name is used with no colour lookup.
        if (comma != std::string::npos) {
            const size_t next = inner.find(',', comma + 1);
            const std::string data = inner.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
            if (const auto colour = chatsystem::stChatItemMsgStr::linkColour(data))
                shown = chatsystem::stChatItemMsgStr::colouredName(*colour, name);
        }
        // The tag found is the first of its exact text: nothing before start opens a tag.
        text.replace(start, end + 4 - start, shown);
        ++converted;
    }
    return text;
}

std::string control::getRealName(std::string name) { return starling::utils::StringProcess::getRealName(name); }

void control::addchatsystem(const std::string& msg) { chatsystem::chatDialog::AddChat(3, "", msg, ""); }

void control::openChatWindow() {
    const auto chat = chatsystem::chatDialog::getme();
    // When the window is already open nothing happens, so msgtoEnd does not move a list the player
    // may be reading.
    if (chat->visible()) return;
    chat->setVisible(true);
    chat->msgtoEnd();
}

void control::onCseMsg(rt::Event&) { openChatWindow(); }

void control::getunderlineexp() { lua::LuaScript::sendLuaPack("lixianjingyanlingqu", "", 1, false, false); }

void control::queueNotice(std::deque<std::string>& queue, std::string text) {
    // The front entry is the notice on screen, and the tick handlers pop it when its turn ends. So
    // the oldest waiting entry, the second, makes room instead; dropping the front would make that
    // later pop discard a notice nobody saw. This needs kBannersKept to be at least 2.
    if (queue.size() >= kBannersKept) queue.erase(queue.begin() + 1);
    queue.push_back(std::move(text));
}

void control::showBanner(const std::string& text) {
    str = getRealName(setTipstr(text));
    queueNotice(m_cTipsmarqueeArr, str);
    MarqueeStar();
}

// ---- the marquee ----

namespace {

// An object without a parent counts as being in a space of width 0, so the marquee text would then
// start at x 0.
double parentWidth(const starling::display::DisplayObject& o) { return o.parent() ? o.parent()->width() : 0; }

}  // namespace

void control::MarqueeStar() {
    const auto label = getLabel(264);
    // While the tick is registered a text is already scrolling, so the label is left alone and the
    // newly queued notice waits for __marqueeFrame to reach it.
    if (!hasTimer(rt::fn(this, &control::__marqueeFrame))) {
        addTimer(rt::fn(this, &control::__marqueeFrame), kMarqueeMs, -1);
        if (label) {
            // Starts the text just past the parent's right edge, from where the tick moves it
            // left.
            label->setX(parentWidth(*label));
            label->setHtmlText(m_cTipsmarqueeArr.empty() ? std::string() : m_cTipsmarqueeArr.front());
        }
    }
    showIf(getPanel(242), true);
}

// Moves the text one unit to the left per tick. Once it has left the parent, its queue entry is
// popped and the next one starts from the right. In a parent 800 wide, a label 200 wide goes from
// x 800 to x -200, which takes 1000 ticks.
void control::__marqueeFrame() {
    const auto label = getLabel(264);
    if (!label) return;
    // The label is out of view when its right edge, x plus width, is at or left of 0.
    const bool gone = label->x() <= -label->width();
    if (!m_cTipsmarqueeArr.empty()) {
        if (gone) {
            // The entry is popped only after its whole pass, so until then the front of the queue
            // is the text on screen.
            m_cTipsmarqueeArr.pop_front();
            label->setX(parentWidth(*label));
            if (m_cTipsmarqueeArr.empty()) {
                MarqueeStop();
            } else {
                label->setHtmlText(m_cTipsmarqueeArr.front());
            }
        } else {
            label->setX(label->x() - 1);
        }
    } else if (gone) {
        // Reached when the queue is empty although the tick still runs: whatever is on screen
        // finishes its pass before the bar closes.
        MarqueeStop();
    } else {
        label->setX(label->x() - 1);
    }
    // The label's width is kept equal to that of its text field, because the test for a finished
    // pass depends on it and each notice has its own length.
    const double fieldWidth = label->m_TextField()->width();
    if (label->width() != fieldWidth) label->setWidth(fieldWidth);
}

// Removing the tick is what allows MarqueeStar to begin afresh. The queue is not touched here.
void control::MarqueeStop() {
    removeTimer(rt::fn(this, &control::__marqueeFrame));
    showIf(getPanel(242), false);
    if (const auto label = getLabel(264)) {
        label->setX(parentWidth(*label));
        label->setHtmlText("");
    }
}

// Lets the player hold the marquee and drag it sideways. m_nlabeltruct is 1 from touch-down to
// release; the tick is removed for that time, so the text moves only with the finger, and release
// registers the tick again.
void control::__labeltouch(rt::Event& e) {
    const auto* te = touchEventOf(e);
    const auto label = getLabel(264);
    if (!te || !label) return;
    const auto t = te->getTouch(label.get());
    if (!t) return;
    if (t->phase() == TouchPhase::BEGAN && m_nlabeltruct == 0) {
        m_nlabeltruct = 1;
        removeTimer(rt::fn(this, &control::__marqueeFrame));
    } else if (t->phase() == TouchPhase::MOVED && m_nlabeltruct == 1) {
        // Only a single moving finger drags the text; the movements of a second one are ignored.
        if (te->getTouches(label.get(), TouchPhase::MOVED).size() == 1)
            label->setX(label->x() + t->getMovement(label->parent()).x);
    } else if (t->phase() == TouchPhase::ENDED && m_nlabeltruct == 1) {
        addTimer(rt::fn(this, &control::__marqueeFrame), kMarqueeMs, -1);
        m_nlabeltruct = 0;
    }
}

// ---- the boss and median bars ----

void control::BossStart() {
    // A registered tick means a notice is showing. The new one stays queued until noticeBarTick
    // has ended the current one.
    if (hasTimer(rt::fn(this, &control::__BossFrame))) return;
    const auto label = getLabel(276);
    // A notice whose boss the monster table lacks is dropped; the next one shows.
    while (!m_cBosstipArr.empty()) {
        // The notice is split at "$", and parts 1 and 2 are the keys to the monster table, passed
        // in reverse order. For "text$a$b" the lookup is made with b, then a. Absent parts become
        // empty strings.
        const std::vector<std::string> parts = rt::split(m_cBosstipArr.front(), "$");
        const std::string f1 = parts.size() > 1 ? parts[1] : "";
        const std::string f2 = parts.size() > 2 ? parts[2] : "";
        const rt::Value info = mydb_gamecfg::mydb_monster_info_get(f2, f1);
        if (info.isNullish()) {
            m_cBosstipArr.pop_front();
            continue;
        }
        // The tick is registered only once a notice with a known boss is at the front, so a
        // dropped notice uses up no display time.
        addTimer(rt::fn(this, &control::__BossFrame), kBarTickMs, -1);
        if (label) label->setHtmlText(m_cBosstipArr.front());
        const rt::Value npc = info.get("findNpc");
        const std::string findNpc = npc.isNullish() ? "" : npc.toString();
        // Decides what a tap on button 294 does: with a findNpc value of 51 the command is
        // "findnpc`51", and without one it is the move command from the monster table. It is
        // stored on the button, where __bossmoveXfxmove reads it back.
        const std::string command =
            findNpc.empty() ? mydb_gamecfg::mydb_monster_xfxmove_get(f2, f1) : "findnpc`" + findNpc;
        if (const auto button = getButton(294)) {
            button->setExtendData(rt::Value(command));
            // Places the button 4 units after the end of the text, so this has to follow
            // setHtmlText: a text 300 wide puts it at x 304.
            if (label) button->setX(label->gettextBounds().width + 4);
        }
        showIf(getPanel(273), true);
        return;
    }
    // Every queued notice was dropped, or there was none, so the bar is closed.
    BossStop();
}

namespace {

// A tick of a notice bar: from the ticks-th call on, the notice shown goes and the next one, if
// any, starts a period of its own.
void noticeBarTick(control& hud, std::deque<std::string>& queue, const StageTimerData* e, int ticks,
                   void (control::*start)(), void (control::*stop)()) {
    // currentCount counts the calls since the tick was registered, so the notice stays up for
    // ticks times the bar's tick interval.
    if (!e || e->currentCount < ticks) return;
    if (!queue.empty()) queue.pop_front();
    (hud.*stop)();
    // The stop call has to come first. The start methods return at once while the tick is
    // registered, and registering it anew is what restarts the count for the next notice.
    if (!queue.empty()) (hud.*start)();
}

}  // namespace

void control::__BossFrame(const std::shared_ptr<StageTimerData>& e) {
    // TIP_BOSS_TIME is a number of ticks of kBarTickMs each, not a time in milliseconds.
    noticeBarTick(*this, m_cBosstipArr, e.get(), TIP_BOSS_TIME, &control::BossStart, &control::BossStop);
}

// Ends the display only: the queue keeps its entries, which noticeBarTick relies on when it starts
// the next notice straight after this call.
void control::BossStop() {
    removeTimer(rt::fn(this, &control::__BossFrame));
    showIf(getPanel(273), false);
}

// Runs the command BossStart left on the button. If none has been stored, an empty script is
// passed on.
void control::__bossmoveXfxmove(rt::Event&) {
    const auto button = getButton(294);
    if (!button) return;
    const rt::Value& command = button->getExtendData();
    lua::LuaScript::excuteScript(command.isNullish() ? std::string() : command.toString(), false);
}

// Works like BossStart but without a lookup, so every queued text is shown. While the tick is
// registered the new notice only waits in the queue.
void control::MedianStart() {
    if (hasTimer(rt::fn(this, &control::__MedianFrame))) return;
    addTimer(rt::fn(this, &control::__MedianFrame), kBarTickMs, -1);
    if (const auto label = getLabel(272)) label->setHtmlText(m_cMediantipArr.empty() ? "" : m_cMediantipArr.front());
    showIf(getPanel(271), true);
}

void control::__MedianFrame(const std::shared_ptr<StageTimerData>& e) {
    noticeBarTick(*this, m_cMediantipArr, e.get(), kMedianTicks, &control::MedianStart, &control::MedianStop);
}

void control::MedianStop() {
    removeTimer(rt::fn(this, &control::__MedianFrame));
    showIf(getPanel(271), false);
}

// ---- the event replies ----

namespace {

// Inserts the draw first, keeping the lists' bound.
void addDraw(std::vector<std::string>& list, const starling::utils::ReplyFields& r) {
    // Missing fields become empty, but both separators are kept: with fields 1 and 3 set to a and
    // c, the record is "a++c".
    treasure::treasureData::addRecord(list,
                                      r.text(1).value_or("") + "+" + r.text(2).value_or("") + "+" + r.text(3).value_or(""));
}

}  // namespace

// Field 0 selects the reply. The data behind a window is stored whether or not the window is open,
// and only an open window is redrawn. Numbers without a case of their own go to recordReply.
void control::eventReply(const starling::utils::ReplyFields& r) {
    const int number = r.int32(0);
    switch (number) {
        case 7:
            treasure::treasureData::getme()->setLst(&r.fields());
            if (isOpen<treasure::treasuredialog>()) treasure::treasuredialog::getme()->freshmytinfo();
            return;
        case 8:
            addDraw(treasure::treasureData::getme()->infolst, r);
            if (isOpen<treasure::treasuredialog>()) treasure::treasuredialog::getme()->showtreasureInfo();
            return;
        case 16:
            addDraw(treasure::treasureData::getme()->infolst2, r);
            if (isOpen<treasure::treasure2dialog>()) treasure::treasure2dialog::getme()->showtreasureInfo();
            return;
        case 17: {
            auto entry = rt::DynamicObject::make();
            // Field 1 decides the layout of the rest: "1" gives an entry of type 2 with its count
            // in field 4, and anything else gives type 1 with its count in field 3. The name is in
            // field 2 either way.
            const bool first = r.text(1).value_or("") == "1";
            entry->set("key", rt::Value(0));
            entry->set("onlyid", rt::Value(0));
            entry->set("type", rt::Value(first ? 2 : 1));
            entry->set("Name", rt::Value(r.text(2).value_or("")));
            entry->set("count", rt::Value(r.text(first ? 4 : 3).value_or("")));
            auto& log = *guild::myguildTemData::myguildHBGetinfos;
            // The oldest entry goes before the new one is added, so the log never grows past 60
            // here.
            if (log.length() >= 60) log.shift();
            log.push(rt::Value(entry));
            if (isOpen<guild::guildDialog>()) guild::guildDialog::getme()->showinfohbInfos();
            return;
        }
        case 18: {
            sethidetask();
            // Only a closed window needs to be shown, but setInfo runs in both cases, so a reply
            // that arrives while the window is open updates it.
            if (!isOpen<tongtiantar::tongtianinfoDailog>()) tongtiantar::tongtianinfoDailog::getme()->setVisible(true);
            tongtiantar::tongtianinfoDailog::getme()->setInfo(r.fields());
            return;
        }
        case 33: {
            const auto& mp = Game::mainPlayer();
            // The reply counts only while m_boIsColl is set. The flag is cleared just below, so a
            // repeated reply has no effect.
            if (!mp || !mp->m_boIsColl()) return;
            mp->set_m_boIsColl(false);
            if (isOpen<mining::miningExpDialog>()) {
                const auto d = mining::miningExpDialog::getme();
                d->setProgressbar(3000);
                d->stopColl();
                d->setVisible(false);
                mp->_collTime = 0;
            }
            return;
        }
        case 51: {
            // Field 2 is the download page's address, field 3 the gift.
            if (rt::parseIntLenient(r.text(1).value_or("")) == 1) {
                // Status 1 hides the window if there is one. With any other status, the branch
                // below acts only on a non-empty field 2, so a reply without it changes nothing.
                if (const auto w = active::downloadfullpackage::instance()) w->setVisible(false);
            } else if (const auto text = r.text(2); text && !text->empty()) {
                if (const auto w = active::downloadfullpackage::ifLaidOut()) w->showlog(*text, r.text(3).value_or(""));
            }
            return;
        }
        case 99:
            noticeReply(r);
            return;
        default:
            recordReply("events", r.fields());
            return;
    }
}

// Field 1 is the kind of notice. Kinds 1 to 3 each format the text, queue it and then call the
// start method of their bar, which does nothing new if a notice is already showing. Kind 4 is a
// short tip, kind 5 a chat line.
void control::noticeReply(const starling::utils::ReplyFields& r) {
    switch (rt::parseIntLenient(r.text(1).value_or(""))) {
        case 1:
            // The order matters: the text is first joined from all its fields, since a tag may
            // span several of them, then its tags are replaced, and getRealName works on the
            // result.
            str = getRealName(setTipstr(getTreasureStr(r.fields())));
            queueNotice(m_cTipsmarqueeArr, str);
            MarqueeStar();
            // The search runs on the finished text. The flag is only ever set here: a later notice
            // without these words does not clear it.
            if (str.find("\xE7\xBB\xB4\xE6\x8A\xA4\xE5\x8E\x9F\xE5\x9B\xA0") != std::string::npos)  // "维护原因"
                wh_no_reconnect = true;
            return;
        case 2:
            str = setTipstr(r.text(2).value_or(""));
            queueNotice(m_cBosstipArr, str);
            BossStart();
            // The chat gets the field as it arrived, not str, because setTipstr has already
            // removed the item tags from str.
            addchatsystem(r.text(2).value_or(""));
            return;
        case 3:
            str = setTipstr(r.text(2).value_or(""));
            queueNotice(m_cMediantipArr, str);
            MedianStart();
            addchatsystem(r.text(2).value_or(""));
            return;
        case 4: {
            const std::string id = r.text(2).value_or("");
            // Three ids announce a change of an amount, given in field 3, and are shown by
            // GoldandExpShowChange under their own type number. Type 0 marks all other ids, which
            // are shown as ordinary tips.
            const int type = id == "20010" ? 5 : id == "20013" ? 4 : id == "20014" ? 6 : 0;
            if (type == 0) {
                tipmsg::setServerGlobalStringMsg(id, 6);
                return;
            }
            GoldandExpShowChange(type, r.int32(3));
            return;
        }
        case 5:
            addchatsystem(getTreasureStr(r.fields()));
            return;
        default:
            return;
    }
}

// ---- map status and count-downs ----

int control::mapNameFontSize(std::string_view name) {
    // Counts UTF-16 units, not bytes: a name of four common Chinese characters takes 12 bytes in
    // UTF-8 but counts as 4 and gets size 25. From nine units on the size stays at 17.
    const size_t n = rt::utf16Length(name);
    if (n < 6) return 25;
    if (n == 6) return 23;
    if (n == 7) return 21;
    if (n == 8) return 19;
    return 17;
}

void control::setMapName(const std::string& name) {
    // The name is kept even when the label does not exist. The label's setters below run only for
    // values that really changed.
    m_strMapName = name;
    const auto label = getLabel(328);
    if (!label) return;
    const auto size = static_cast<uint32_t>(mapNameFontSize(name));
    if (label->fontsize() != size) label->setFontsize(size);
    if (label->text() != name) label->setText(name);
}

// The first argument is not used. For x 12 and y 7 the label reads "X:12  Y:7", with two spaces,
// while the mini-map gets the same values with one.
void control::setMapLocation(const std::string&, int x, int y) {
    const std::string text = "X:" + std::to_string(x) + "  Y:" + std::to_string(y);
    if (text != m_strMapLocation) {
        m_strMapLocation = text;
        if (m_cmapLabel) m_cmapLabel->setText(text);
    }
    // Kept outside the comparison above, because the mini-map may have been opened since the last
    // move and then needs the position although it has not changed.
    if (const auto mini = minimap::minimapDialog::instance(); mini && mini->visible())
        mini->setXYnow("X:" + std::to_string(x) + " Y:" + std::to_string(y));
}

std::string control::formatTime(double time) {
    return starling::utils::TimeText::clock(starling::utils::TimeText::wholeSeconds(time));
}

void control::showCountDown(const std::vector<std::string>& res) {
    // The old count-down ends before the reply is examined, so a reply with a missing or empty
    // field 1 serves to cancel it.
    hideCountDown();
    if (res.size() < 2 || res[1].empty()) return;
    m_residue = rt::stringToNumber(res[1]);
    m_countDown.start(starling::utils::TimeText::wholeSeconds(m_residue));
    // The panel has to be visible before the first tick, because onCuntDownFrame ends the
    // count-down as soon as it finds the panel hidden.
    showIf(getPanel(kZSPanel), true);
    addTimer(rt::fn(this, &control::onCuntDownFrame), 0, -1);
}

void control::onCuntDownFrame() {
    // The time left is read from m_countDown rather than counted down per call, so the number of
    // ticks does not affect it.
    const int64_t left = m_countDown.left();
    const auto box = getPanel(kZSPanel);
    // Closing the panel from anywhere else also ends the count-down. The same panel and label 401
    // serve onZSEnterFrame, which follows the same rule.
    if (left > 0 && box && box->visible()) {
        const std::string text = formatTime(static_cast<double>(left));
        if (const auto label = getLabel(401); label && label->text() != text) label->setText(text);
    } else {
        hideCountDown();
    }
}

void control::hideCountDown() {
    showIf(getPanel(kZSPanel), false);
    removeCountDown();
}

// Stops the clock and its tick without touching the panel; hideCountDown is the variant that also
// hides it.
void control::removeCountDown() {
    m_residue = 0;
    m_countDown.stop();
    removeTimer(rt::fn(this, &control::onCuntDownFrame));
}

// Each field from 1 on has the form boss=seconds=map, and the first one that fits the current map
// is used. On map 5, with "12=90=3" and "12=90=5", the first is skipped and the second starts 90
// seconds, provided isZSMap accepts map 5 with boss 12.
void control::showZSRefresh(const std::vector<std::string>& res) {
    hideZSRefresh();
    if (res.size() < 2 || res[1].empty()) return;
    const auto map = gamemap::ins();
    if (!map) return;
    for (size_t i = 1; i < res.size(); ++i) {
        const auto parts = rt::split(res[i], "=");
        if (parts.size() < 3) continue;
        const int boss = rt::parseIntLenient(parts[0]);
        const int seconds = starling::utils::ReplyFields::readAmount(parts[1], starling::utils::ReplyFields::Rule::Lenient);
        const int mapId = rt::parseIntLenient(parts[2]);
        // An entry is passed over if its boss does not belong to that map, if the player is on
        // another map, or if no whole second is left.
        if (!map->isZSMap(mapId, boss) || mapId != map->m_nMapID || seconds < 1) continue;
        m_zsResidue = seconds;
        m_zsCountDown.start(seconds);
        showIf(getPanel(kZSPanel), true);
        addTimer(rt::fn(this, &control::onZSEnterFrame), 0, -1);
        return;
    }
}

void control::onZSEnterFrame() {
    const int64_t left = m_zsCountDown.left();
    const auto box = getPanel(kZSPanel);
    if (left > 0 && box && box->visible()) {
        // The time is put into the text at its mark, unlike onCuntDownFrame, which shows the bare
        // time in the same label.
        const std::string text = sprintf1(globalText("system", 225), formatTime(static_cast<double>(left)));
        if (const auto label = getLabel(401); label && label->text() != text) label->setText(text);
    } else {
        hideZSRefresh();
    }
}

void control::hideZSRefresh() {
    showIf(getPanel(kZSPanel), false);
    removeZSEnterFrame();
}

void control::removeZSEnterFrame() {
    removeTimer(rt::fn(this, &control::onZSEnterFrame));
    m_zsResidue = 0;
    m_zsCountDown.stop();
}

void control::pingshow() { showIf(getPanel(kPingPanel), true); }

// ---- image alerts and the coming-soon panel ----

void control::createImgalertTexs() {
    // With the atlas in hand there is nothing to do. Otherwise it is taken from the asset manager
    // if already loaded there, and only then queued for loading. Until it arrives, both alert
    // methods return early.
    if (imgalert_alter) return;
    const auto assets = starling::utils::AssetManager::getme();
    if (const auto atlas = assets->getTextureAtlas("main_taskAlertImg")) {
        m_needImgAlert = true;
        imgalert_alter = atlas;
        return;
    }
    rt::trail::note(kCountTrail, kImgalertLoad);
    if (!Starling::current()) return;  // no display to load it on
    assets->enqueue(std::string("assets/") + starling::utils::SystemUtil::platDir() + "/uishow/main_taskAlertImg.vmpk");
    assets->loadQueue(rt::fn(this, [this](double progress) {
        // The callback reports progress along the way, and the atlas can be fetched only when
        // progress reaches 1. This object may have been disposed of in the meantime, hence the
        // second test.
        if (progress < 1 || isDisposed()) return;
        imgalert_alter = starling::utils::AssetManager::getme()->getTextureAtlas("main_taskAlertImg");
        m_needImgAlert = imgalert_alter != nullptr;
    }));
}

void control::hideAlertLater(int ms) {
    // A new alert cancels the pending hide of the previous one, which would otherwise take the new
    // picture away too early.
    if (m_alertHideTimer) rt::clearTimeout(m_alertHideTimer);
    m_alertHideTimer = rt::setTimeout(rt::fn(this, [this] {
        // The id is cleared as soon as the timeout has fired, so the next call does not try to
        // cancel a timer that is already spent.
        m_alertHideTimer = 0;
        showIf(getPanel(kAlertPanel), false);
    }), ms);
}

namespace {

// The row's picture in panel 341 at x from its width; false when the atlas lacks it.
bool showAlertPicture(control& hud, const mydb_gamecfg::Row& row, bool centred) {
    const auto panel = hud.getPanel(control::kAlertPanel);
    if (!panel || !hud.imgalert_alter) return false;
    const std::string name = row->get("img").toString() + "_1";
    const auto texture = hud.imgalert_alter->getTexture(name);
    if (!texture) {
        // A missing picture is logged once per name, however often its alert comes up.
        auto& missing = hud.m_missingAlertPictures;
        if (std::find(missing.begin(), missing.end(), name) == missing.end()) {
            missing.push_back(name);
            starling::utils::SystemUtil::filelog("imgalert", "no picture", name);
        }
        // Leaves before the panel is emptied, so an earlier picture stays, and the caller sets no
        // new hide timer.
        return false;
    }
    removeAllChildren(*panel);
    auto image = std::make_shared<starling::display::Image>(texture);
    const double room = centred ? panel->width() : 780;
    // Half of the free room, as a whole number rounded down: a picture 300 wide in 780 gets x 240,
    // and so does one 299 wide. A picture wider than the room gets a negative x and sticks out on
    // both sides.
    image->setX(static_cast<double>(static_cast<int>(std::trunc(room - image->width())) >> 1));
    panel->addChild(image);
    panel->setVisible(true);
    return true;
}

// A null row, meaning the table has no entry, matches no type.
bool rowOfType(const mydb_gamecfg::Row& row, std::initializer_list<const char*> types) {
    if (!row) return false;
    const std::string type = row->get("alerttype").toString();
    return std::any_of(types.begin(), types.end(), [&](const char* t) { return type == t; });
}

}  // namespace

void control::showtaskimgalerte_bymap(int tid, int mapid) {
    if (!m_needImgAlert || !imgalert_alter) return;
    const auto row = mydb_gamecfg::mydb_imgAlertdata_get(tid, mapid);
    // Map ids and task states are both used as the second key of one table. Checking the row's
    // type keeps a map alert from being shown for a task state with the same number, and the
    // reverse.
    if (!rowOfType(row, {"map", "mapXY"})) return;
    if (showAlertPicture(*this, row, false)) hideAlertLater(kMapAlertMs);
}

void control::showtaskimgalerte_bytask(int tid, int statues) {
    if (!m_needImgAlert || !imgalert_alter) return;
    const auto row = mydb_gamecfg::mydb_imgAlertdata_get(tid, statues);
    if (!rowOfType(row, {"task"})) return;
    if (showAlertPicture(*this, row, true)) hideAlertLater(kTaskAlertMs);
}

// The level is remembered even when it has no row. A level without a row hides both panels, the
// same ones onCloseComingsoon hides.
void control::setcomingsoon(int level) {
    m_nComingSoonLevel = level;
    const auto row = leveUpGift::comingsoonManager::getLvData(level);
    if (!row) {
        showIf(getPanel(287), false);
        showIf(getPanel(325), false);
        return;
    }
    showIf(getPanel(287), true);
    // The picture's name is built from the row: a clvl of 30 gives "main_openLevel30".
    if (const auto p = getPanel(356)) p->setBgImage("main_openLevel" + row->get("clvl").toString(), "1", false);
    if (const auto p = getPanel(290)) p->setBgImage("main_comingicon" + row->get("oc").toString(), "1", false);
}

void control::onOpenComingsoon(rt::Event&) {
    guardedOpen([this] {
        setBGpanelVisible(true, 1);
        leveUpGift::comingsoondialog::getme()->setVisible(true);
    });
}

void control::onCloseComingsoon(rt::Event&) {
    showIf(getPanel(287), false);
    showIf(getPanel(325), false);
}

// ---- the better-equipment prompt ----

namespace {

void offerBag(const std::function<bool(const StructDefines::stItemBase&, const creatures::MainPlayer&)>& fits,
              int level) {
    // The limit applies to whatever level the caller passes, which is the character level in one
    // case and the ZS level in the other.
    if (level > 80) return;
    const auto& mp = Game::mainPlayer();
    if (!mp) return;
    // A copy: the manager may show a proposal, and nothing here should see the bag change.
    const auto items = bag::m_cAllItemMap->items();
    for (const auto& item : items) {
        if (!item || !item->ItemBase) continue;
        // An item must be for exactly the player's job and meet the caller's level rule. Whether
        // it is better than what is worn is not decided here; each match goes to the manager.
        if (item->ItemBase->job == mp->m_nJob && fits(*item->ItemBase, *mp)) StrongEqManager::Instance()->AddNewitem(item);
    }
}

}  // namespace

// The character level comes from the argument and the ZS level from the player, and an item must
// meet both. At level 40 an item with wearlvl 40 is offered and one with 41 is not.
// zslvlupCheckBagEqStrong does the same with the roles swapped.
void control::lvlupCheckBagEqStrong(int level) {
    m_nEqStrongCheckLevel = level;
    offerBag([level](const StructDefines::stItemBase& b, const creatures::MainPlayer& mp) {
        return b.wearlvl <= level && b.m_nReviveLv <= mp.ZSlevel();
    }, level);
}

void control::zslvlupCheckBagEqStrong(int zslevel) {
    m_nZsEqStrongCheckLevel = zslevel;
    offerBag([zslevel](const StructDefines::stItemBase& b, const creatures::MainPlayer& mp) {
        return b.m_nReviveLv <= zslevel && b.wearlvl <= mp.m_nLevel();
    }, zslevel);
}

// Stores the item, handler and index for oneqStrongerEq, fills the prompt and starts its clock.
// The handler does not run here: it runs when the player accepts or when onEnter_test finds the
// time is up.
void control::hasStrongerEqUI(const std::shared_ptr<StructDefines::stItem>& item, const rt::Function& handler,
                              int index) {
    m_strongerEqItem = item;
    m_strongerEqHandler = handler;
    m_strongerEqIndex = index;
    rt::trail::note(kCountTrail, kStrongerEqShown);
    if (!StrongerEqUI) return;
    StrongerEqUI->setVisible(true);
    // The last child is drawn on top, so this brings the prompt in front of its siblings.
    if (auto* parent = StrongerEqUI->parent()) parent->setChildIndex(StrongerEqUI, parent->numChildren() - 1);
    if (!item || !item->ItemBase) rt::throwNullReference();
    auto cell = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    cell->isShowTip = false;
    cell->setBaseItiemMsg(item->ItemBase->id);
    if (const auto holder = getPanel(104)) {
        removeAllChildren(*holder);
        holder->addChild(cell);
    }
    if (const auto name = getLabel(179)) {
        name->setHtmlText(item->ItemBase->name);
        name->setTextColor(item->ItemBase->namecolor);
    }
    // The time of display, from which onEnter_test measures how long the prompt has been up.
    m_strongshowtime = rt::getTimer();
    if (const auto holder = getPanel(178)) {
        removeAllChildren(*holder);
        if (const auto contrast = StrongEqManager::EquipContrast(item, index)) {
            contrast->setPosition(0, 0);
            holder->addChild(contrast);
        }
    }
    addTimer(rt::fn(this, &control::onEnter_test), 0, -1);
}

void control::onEnter_test() {
    // The clock is looked at only when step has reached 0, and step then returns to 60, so that is
    // once in 61 calls. The prompt can therefore stay a little longer than kPromptAcceptMs before
    // it accepts itself.
    if (step > 0) {
        --step;
        return;
    }
    step = 60;
    if (rt::msSince(m_strongshowtime) >= kPromptAcceptMs) oneqStrongerEq(0);
}

void control::oneqStrongerEq(rt::Event&) { oneqStrongerEq(0); }

// The one way to accept a prompt, used by both the button and the timer: it hides the window,
// stops the tick, runs the handler with its index and then tells the manager.
void control::oneqStrongerEq(int) {
    if (StrongerEqUI) StrongerEqUI->setVisible(false);
    step = 60;
    m_strongshowtime = 0;
    removeAutoOn();
    // The handler and index are taken out and the fields reset before the call. A handler that
    // brings up another prompt through hasStrongerEqUI would otherwise have its new values wiped
    // afterwards. It also means each handler runs only once.
    const rt::Function handler = std::exchange(m_strongerEqHandler, rt::Function());
    const int index = std::exchange(m_strongerEqIndex, -1);
    m_strongerEqItem = nullptr;
    if (handler) handler(index);
    StrongEqManager::Instance()->serverDelHandle();
}

void control::removeAutoOn() {
    rt::trail::note(kCountTrail, kAutoOnRemoved);
    removeTimer(rt::fn(this, &control::onEnter_test));
}

void control::showtaskalter(int tid) {
    // Only the tasks listed in dresstaskids have this banner; for others nothing is shown.
    if (std::find(dresstaskids.begin(), dresstaskids.end(), tid) == dresstaskids.end()) return;
    const auto panel = getPanel(kStartBanner);
    if (!panel) return;
    panel->setBgImage("main_alert_zb", "1", false);
    panel->setVisible(true);
    rt::setTimeout(rt::fn(this, [this] { showIf(getPanel(kStartBanner), false); }), kStartBannerMs);
}

// ---- the chat strip ----

std::pair<std::string, std::string> control::chatLinks(const std::string& text) {
    std::string out;
    std::string id;
    bool first = true;
    size_t from = 0;
    for (;;) {
        const size_t open = findIgnoreCase(text, "<i>", from);
        if (open == std::string::npos) break;
        // The closing tag is searched for after the opening one, so a stray "</i>" earlier in the
        // text does no harm.
        const size_t close = findIgnoreCase(text, "</i>", open + 3);
        if (close == std::string::npos) break;
        const std::string inner = text.substr(open + 3, close - open - 3);
        const size_t comma = inner.find(',');
        out += text.substr(from, open - from);
        if (comma == std::string::npos) {
            out += text.substr(open, close + 4 - open);  // left as it came
        } else {
            out += "<i>" + inner.substr(0, comma) + "</i>";
            if (first) {
                const size_t next = inner.find(',', comma + 1);
                id = inner.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
            }
        }
        // Cleared by any complete tag, even one without data. If the first tag has no comma the id
        // stays empty, whatever later tags hold.
        first = false;
        from = close + 4;
    }
    // Copies what follows the last complete tag, including an opening tag that is never closed.
    out += text.substr(from);
    return {out, id};
}

void control::onsetChatTip(const std::string& text) {
    if (!m_cChatListbox) return;
    while (m_cChatListbox->comCount() > kChatRows - 1) m_cChatListbox->removeComAt(0);
    // Rows have been removed from the top before this, so that with the new one there are at most
    // kChatRows.
    const auto [shown, id] = chatLinks(text);
    const auto row = std::dynamic_pointer_cast<chatsystem::chatControlPanel>(m_cChatListbox->Addcom());
    if (!row) return;
    row->setword(shown);
    // Only the leading digits form the item id: "12abc" gives 12. With none, as for an empty id,
    // setItemID is not called.
    size_t digits = 0;
    while (digits < id.size() && id[digits] >= '0' && id[digits] <= '9') ++digits;
    if (digits > 0) row->setItemID(rt::parseIntLenient(id.substr(0, digits)));
    row->setPosition(0, 0);
}

void control::clearChat() {
    if (m_cChatListbox) m_cChatListbox->Clear(true);
}

void control::ondeformation(rt::Event&) {
    m_bDefor = !m_bDefor;
    changeChatsize(m_bDefor);
}

void control::changeChatsize(bool big) {
    rt::trail::note(kChatSizeTrail, big ? "big" : "small");
    const auto strip = getPanel(274);
    const auto list = m_cChatListbox;
    if (!strip || !list) return;
    for (int id : {408, 409, 410}) {
        const auto b = getButton(id);
        if (!b) continue;
        if (big) {
            // In the large strip the three buttons stand one below the other, 74 apart.
            b->setPosition(1, id == 408 ? 37 : id == 409 ? 111 : 185);
        } else {
            // In the small strip the button used last takes the visible place. The other two go to
            // y 111, just beyond the 110 that the small strip leaves on the stage.
            b->setPosition(1, id == lastbuttonID ? 37 : 111);
        }
    }
    // The list gets its new size before the strip's height is taken, because that height includes
    // the list.
    list->setWidth(362);
    list->setHeight(big ? 257 : 108);
    // The strip's height with the list it holds.
    const double height = std::max(strip->height(), list->y() + list->height());
    // On a stage 640 high, a large strip of height 300 goes to y 343, with 3 units below the edge,
    // and the small one goes to y 530.
    const int y = big ? static_cast<int>(Kelb_Main::StageHeight - height + 3) : Kelb_Main::StageHeight - 110;
    if (strip->y() != y) strip->moveto(0, y, 250);
    if (const auto arrow = getButton(407)) arrow->setBgImage(big ? "main_chat_arrowdown" : "main_chat_arrowup", "1", false);
    // A changed height moves the visible part of the list, so it is scrolled back to the newest
    // line.
    list->ScrollToEnd();
}

void control::onListContextSize(rt::Event&) {
    if (m_cChatListbox) m_cChatListbox->ScrollToEnd();
}

// Tells a tap from a drag: the chat window opens only if the finger is lifted at most 10 units, on
// each axis, from where it went down. listboxIndex is 1 while the touch still counts as a tap.
void control::__listboxonTouch1(rt::Event& e) {
    const auto* te = touchEventOf(e);
    const auto t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    const std::string& phase = t->phase();
    const int dx = static_cast<int>(std::abs(t->globalX() - nBegenX));
    const int dy = static_cast<int>(std::abs(t->globalY() - nBegenY));
    if (phase == TouchPhase::BEGAN && listboxIndex == 0) {
        listboxIndex = 1;
        nBegenX = static_cast<int>(t->previousGlobalX());
        nBegenY = static_cast<int>(t->previousGlobalY());
    } else if (phase == TouchPhase::HOVER) {
        listboxIndex = 0;
    } else if (phase == TouchPhase::MOVED) {
        // Judged anew at each move from the starting point, so a finger that strays and comes back
        // within range counts as a tap again.
        listboxIndex = dx < 11 && dy < 11 ? 1 : 0;
    } else if (phase == TouchPhase::ENDED && listboxIndex == 1) {
        listboxIndex = 0;
        // The distance is checked once more at release, since the last step may not have come with
        // a move of its own.
        if (dx > 10 || dy > 10) return;
        openChatWindow();
    }
}

// ---- hold-to-talk ----

namespace {

// The channel numbers passed to yayasdk::record, chosen in onRecord by the button pressed.
constexpr int kChatClan = 5;
constexpr int kChatGroup = 4;
constexpr int kChatWorld = 8;
constexpr int kRecordSeconds = 60;

}  // namespace

std::string control::recordSecondsText(int seconds) { return sprintf1(globalText("system", 86), std::to_string(seconds)); }

// Runs hold-to-talk for the three channel buttons: pressing starts a recording and lifting ends
// it. nstatus is 1 only while one is running, so a second press in that time is ignored.
void control::onRecord(rt::Event& e) {
    const auto* te = touchEventOf(e);
    const auto t = te ? te->getTouch(this) : nullptr;
    if (!t) return;
    const auto button = e.currentTargetAs<component::K3Button>();
    const int id = button ? button->ID() : 0;
    if (id == 408) m_nNowType = kChatClan;
    if (id == 409) m_nNowType = kChatGroup;
    if (id == 410) m_nNowType = kChatWorld;
    const std::string& phase = t->phase();
    if (phase == TouchPhase::HOVER) {
        nstatus = 2;
        return;
    }
    if (phase == TouchPhase::BEGAN && nstatus != 1) {
        // Noted before the checks, so even a refused channel becomes the button changeChatsize
        // keeps in view.
        lastbuttonID = id;
        const auto& mp = Game::mainPlayer();
        // Each channel has its own condition: level 80 for world, a group for group chat, a guild
        // for guild chat. With no player, all three refuse.
        const char* refusal = nullptr;
        if (id == 410 && (!mp || mp->m_nLevel() < 80)) refusal = "您未达到80级,无法使用世界聊天频道";
        if (id == 409 && (!mp || mp->m_nGroupID == 0)) refusal = "您当前没有队伍,无法使用组队聊天频道";
        if (id == 408 && (!mp || mp->m_nGuildID == 0)) refusal = "您当前没有行会,无法使用行会聊天频道";
        if (refusal) {
            tipmsg::setServerGlobalStringMsg(refusal, 6);
            // Keeps nstatus away from 1, so the release that follows this press does not try to
            // stop a recording that never began.
            nstatus = 0;
            return;
        }
        nstatus = 1;
        if (sdk::yaya::yayasdk::logined) sdk::yaya::yayasdk::record(m_nNowType);
        showIf(getPanel(415), true);
        if (const auto ani = getAnimation(418)) ani->start();
        if (const auto label = getLabel(419)) label->setText(recordSecondsText(kRecordSeconds));
        // The label already shows 60, and 59 calls one second apart take it from 59 down to 1. The
        // timer drives only the label; the recording is stopped by the release below.
        addTimer(rt::fn(this, &control::onRecordTimer), 1000, kRecordSeconds - 1);
        return;
    }
    if (phase == TouchPhase::ENDED && nstatus == 1) {
        nstatus = 0;
        if (sdk::yaya::yayasdk::logined) sdk::yaya::yayasdk::stoprecord();
        showIf(getPanel(415), false);
        if (const auto ani = getAnimation(418)) ani->stop();
        removeTimer(rt::fn(this, &control::onRecordTimer));
    }
}

void control::onRecordTimer(const std::shared_ptr<StageTimerData>& t) {
    if (!t) return;
    // currentCount is 1 at the first call, which gives 59.
    if (const auto label = getLabel(419)) label->setText(recordSecondsText(kRecordSeconds - t->currentCount));
}

}  // namespace ui
