// The main screen's function icons from the server's configuration and open lists, their red
// dots and attention animations, the event summaries, the tip icon row with its glow, the
// alert icons of other players' requests, the online-reward count-down and the indicator icons
// other windows switch.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "anes/deviceInfo/deviceInfo.h"
#include "Kelb_Main.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/LabelFit.h"
#include "network/Struct.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "ui/IconVO.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/active/active_duobaoinfo.h"
#include "ui/active/active_jianianhuainfo.h"
#include "ui/active/active_zhengfenginfo.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/control.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/guild/guildalertDialog.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mainiconalertdialog.h"
#include "ui/sbk/KfyzFighting.h"
#include "ui/sbk/kf_sbkdialog.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/team/asktointvGroup.h"
#include "ui/tongtiantar/weizhibossinfoDialog.h"
#include "ui/topup/DailyTopUpDialog.h"

namespace ui {

namespace {

// Keeps the main screen's function icons, request alerts and reward count-down in step with the
// server's replies. The configuration fills a table of entry texts by icon id, and an open list
// then picks entries from it to make records and buttons; a list that comes first is parked until
// the configuration arrives. A change of the records ends in a new layout, which also moves the
// dots and animations tied to the buttons by icon id. Apart from that, the pending request lists
// drive the alert buttons and the packed tip row, whose glow runs on a stage frame listener.
constexpr int kIconHolder = 280;
constexpr int kAniHolder = 281;
constexpr int kDotHolder = 368;
constexpr int kDotTemplate = 195;
// This panel is resized and centred to fit the visible tips, while the kTipBar panel is merely
// switched on or off with them.
constexpr int kTipRow = 196;
constexpr int kTipBar = 370;
constexpr int kMailIcon = 375;
constexpr int kDealIcon = 387;
constexpr int kBattleTeamIcon = 441;

bool listed(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int intOf(std::string_view text) { return starling::utils::ReplyFields::read32(text); }

// Takes a null control without complaint, so a finder's result can be passed straight in; on a
// screen built without its layout the finders answer none and the call does nothing.
void show(const std::shared_ptr<component::K3Component>& c, bool on) {
    if (c) c->setVisible(on);
}

}  // namespace

// ---- the configuration and the open lists ----

bool control::isGameCenterApp(const std::string& appId) {
    return appId == "com.qelto.ustel" || appId == "com.sunderquill.ustel";
}

// Field 1 holds the layout numbers joined by "&", fields 2 and 3 the lengths of the first two
// rows, and from field 4 on there is one entry per icon. The entry table is replaced as a whole,
// but records already made stay until an open list or deleticon changes them.
void control::setIconConfig(const std::vector<std::string>& fields) {
    Icon_data.emplace();
    // A reply shorter than expected reads as empty fields here instead of running past the end of
    // the vector.
    const auto at = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    Icon_row1 = intOf(at(2));
    Icon_row2 = intOf(at(3));
    const auto layout = rt::split(at(1), "&");
    // The numbers are taken over only when their count fits Icon_Config exactly; otherwise the
    // former layout stays, so showicons never works with a half-filled one.
    if (layout.size() == Icon_Config.size())
        for (size_t i = 0; i < layout.size(); ++i) Icon_Config[i] = intOf(layout[i]);
    // The key is the text before the first "=", yet the field is stored whole, because the record
    // reads its id from the start of the entry. "31=a=b" is kept complete under "31", and a later
    // field with the same key replaces it.
    for (size_t i = 4; i < fields.size(); ++i) {
        const size_t eq = fields[i].find('=');
        (*Icon_data)[eq == std::string::npos ? std::string() : fields[i].substr(0, eq)] = fields[i];
    }
    // An open list that came before the configuration is worked off now, in the same three steps
    // as setOpenIcons. It is moved out and the slot emptied first, so that the next configuration
    // does not replay it.
    if (cur_tmplstAsynMsg && !cur_tmplstAsynMsg->empty()) {
        std::vector<std::string> list = std::move(*cur_tmplstAsynMsg);
        cur_tmplstAsynMsg.reset();
        updateIcons(list);
        testdelete(list);
        setBtns(list);
    }
}

// Without a configuration there are no entries to build icons from, so the list waits in
// cur_tmplstAsynMsg. There is one slot: a second early list replaces the first.
void control::setOpenIcons(const std::vector<std::string>& fields) {
    if (!Icon_data) {
        cur_tmplstAsynMsg = fields;
        return;
    }
    // A copy is needed because updateIcons erases the first field of the list it is given.
    std::vector<std::string> list = fields;
    // The order matters: updateIcons leaves only keys in the list, testdelete compares them with
    // the previous list still in openBtnindexLst, and setBtns then overwrites that list. With
    // setBtns before testdelete no icon would ever be found gone.
    updateIcons(list);
    testdelete(list);
    setBtns(list);
}

std::shared_ptr<IconVO> control::iconRecord(int id) const {
    for (const auto& r : cur_iconLst)
        if (r->id == id) return r;
    return nullptr;
}

// Looks only among the buttons in use. One that deleticon has put into cur_idleIcons is not found,
// which is how the dot and animation methods notice that an icon has gone.
std::shared_ptr<component::K3Button> control::getIcon(int value) const {
    const auto it = cur_showIconBtns.find(value);
    return it == cur_showIconBtns.end() ? nullptr : it->second;
}

// Adds and refreshes records but removes none; that is left to testdelete. The list is changed on
// purpose: it comes in with a leading field that is no key and goes out holding keys alone.
void control::updateIcons(std::vector<std::string>& list) {
    std::vector<std::string> texts;
    // A key the configuration has no entry for, or an empty one, is passed over silently and gets
    // no icon.
    const auto entry = [&](const std::string& key) {
        if (!Icon_data) return;
        const auto it = Icon_data->find(key);
        if (it != Icon_data->end() && !it->second.empty()) texts.push_back(it->second);
    };
    for (size_t i = 1; i < list.size(); ++i) entry(list[i]);
    // These two entries go into the texts but not into the list. So setBtns does not record them,
    // and testdelete leaves them alone unless a server list had named them too.
    if (login::NewselectserverDialog::yybPlatForm == 1) entry("38");
    if (isGameCenterApp(anes::deviceInfo::deviceInfo::getAppID())) entry("39");

    // While this object lives syncBtnAnis returns at once, so the showBtnAni calls further down do
    // not each restart the running animations. The destructor clears the flag even when an
    // exception leaves the method.
    struct Updating {
        bool& on;
        explicit Updating(bool& f) : on(f) { on = true; }
        ~Updating() { on = false; }
    };
    // Held in an optional so that it can be ended by hand before the rows are laid out.
    std::optional<Updating> updating(std::in_place, m_iconsUpdating);
    // The records by the entry last read into them (an entry starts with its record's id, and a
    // record is kept per id, so no two records share one).
    std::unordered_map<std::string_view, IconVO*> byEntry;
    // The keys are views into the records' own entry strings, so a key holds only as long as its
    // record's entry is unchanged. Growth of cur_iconLst does no harm, since the records are held
    // by pointer and do not move.
    byEntry.reserve(cur_iconLst.size() + texts.size());
    for (const auto& r : cur_iconLst) byEntry.emplace(r->entry, r.get());
    for (const std::string& text : texts) {
        // An entry read before, unchanged, with its button showing its picture: nothing to do.
        if (const auto same = byEntry.find(text); same != byEntry.end())
            if (const auto btn = getIcon(same->second->id); !btn || btn->m_BgName == same->second->pic) continue;
        auto record = std::make_shared<IconVO>();
        const bool read = record->setvalues(text);
        if (const auto existing = iconRecord(record->id)) {
            // Remembered before the entry is read in, to tell afterwards whether the picture
            // changed.
            const std::string shown = existing->pic;
            // The entry read into the existing record: the fields just read, or unchanged.
            if (read) {
                // The key must go before the assignment, because it views the very string about to
                // be overwritten; it is entered again from the new text. The record is overwritten
                // in place, so the button that carries it sees the new fields without being told.
                byEntry.erase(existing->entry);
                *existing = *record;
                byEntry.emplace(existing->entry, existing.get());
            }
            // The same picture again changes nothing: the button keeps its look.
            if (const auto btn = getIcon(existing->id); btn && (existing->pic != shown || btn->m_BgName != shown))
                btn->setBgImage(existing->pic, "1");
            record->dispose();
            continue;
        }
        cur_iconLst.push_back(record);
        // Entered at once, so a key listed twice meets this record the second time and does not
        // get a second button.
        byEntry.emplace(record->entry, record.get());
        std::shared_ptr<component::K3Button> btn;
        // Buttons given back by deleticon are used again, longest idle first. The click listener
        // is added only when a button is made, because a reused one still has it.
        if (!cur_idleIcons.empty()) {
            btn = cur_idleIcons.front();
            cur_idleIcons.pop_front();
        } else {
            btn = std::make_shared<component::K3Button>(nullptr, "", "atlas");
            btn->addActionListener(rt::fn(this, &control::onClickIcons), 0);
        }
        btn->setBgImage(record->pic, "1");
        // The record travels on the button: onClickIcons reads from it which script to run. The
        // button has no place on the screen yet; showicons gives it one.
        btn->setExtendData(rt::Value(record));
        cur_showIconBtns[record->id] = btn;
    }
    // From here on the list holds keys alone. The searches below, testdelete and setBtns rely on
    // that, as the leading field could otherwise be taken for an icon id.
    if (!list.empty()) list.erase(list.begin());

    // As long as 18 has its animation in m_btnAnis, a repeated list does not send the request
    // again; 19 works the same way. Icons 23 and 27 have no such test and ask with each list that
    // holds them.
    if (listed(list, "18") && !m_btnAnis.contains(18)) {
        showBtnAni(18, true, BTNANI_ID1);
        lua::LuaScript::sendLuaPack("shouchong_sys", "control`25,0");
    }
    if (listed(list, "19") && !m_btnAnis.contains(19)) {
        showBtnAni(19, true, BTNANI_ID1);
        lua::LuaScript::sendLuaPack("meirichongzhi_sys", "control`26,0");
    }
    if (!listed(list, "19"))
        if (const auto daily = topup::DailyTopUpDialog::instance()) ClosethisDialog(daily);
    if (listed(list, "23")) {
        showBtnAni(23, true, BTNANI_ID1);
        lua::LuaScript::sendLuaPack("kaifuqingdian_kelingqujiangli", "");
    }
    if (listed(list, "27")) {
        showBtnAni(27, true, BTNANI_ID1);
        lua::LuaScript::sendLuaPack("hefuqingdian_kelingqujiangli", "");
    }
    // The restarts held back so far are made up for in one go by refreshBtnAnis, which showicons
    // calls.
    updating.reset();
    showicons();
}

// Finds the keys of the previous open list that the new one lacks: with 18, 19 and 23 before and
// 18 and 23 now, 19 is removed. It must run while openBtnindexLst still holds the previous list.
void control::testdelete(const std::vector<std::string>& list) {
    const std::unordered_set<std::string_view> keys(list.begin(), list.end());
    std::vector<std::string> gone;
    for (const auto& key : openBtnindexLst)
        if (!keys.contains(key)) gone.push_back(key);
    deleticon(gone);
}

void control::setBtns(const std::vector<std::string>& list) { openBtnindexLst = list; }

void control::deleticon(const std::vector<std::string>& ids) {
    bool removed = false;
    for (const std::string& id : ids) {
        // Ids are keys: compared as the record's id written out.
        const auto it = std::find_if(cur_iconLst.begin(), cur_iconLst.end(),
                                     [&](const auto& r) { return std::to_string(r->id) == id; });
        if (it == cur_iconLst.end()) {
            rt::trace("没找到要删除的icon:" + id);
            continue;
        }
        // Copied out first, because the erase makes the iterator invalid and may free the record
        // it points to.
        const int key = (*it)->id;
        cur_iconLst.erase(it);
        removed = true;
        const auto btn = cur_showIconBtns.find(key);
        if (btn == cur_showIconBtns.end()) continue;
        btn->second->removeFromParent(false);
        // Letting go of the record also makes the idle button dumb: onClickIcons returns when it
        // finds no record on it.
        btn->second->setExtendData(rt::Value::null());
        cur_idleIcons.push_back(btn->second);
        cur_showIconBtns.erase(btn);
    }
    // Nothing gone leaves the rows as they were laid out.
    if (removed) showicons();
}

bool control::iconsort(const std::shared_ptr<IconVO>& a, const std::shared_ptr<IconVO>& b) {
    return a->index < b->index;
}

// Places the icons in up to three rows, sorted by index, each running from right to left. C[0] is
// the step between icons, and the pairs C[1] and C[2], C[3] and C[4], C[5] and C[6] are the y and
// the starting x of the rows. The third row takes whatever the first two leave over.
void control::showicons() {
    tmp_sortlst = cur_iconLst;
    std::stable_sort(tmp_sortlst.begin(), tmp_sortlst.end(), iconsort);
    const auto holder = getPanel(kIconHolder);
    const auto& C = Icon_Config;
    const int r1 = Icon_row1, r2 = Icon_row2;
    for (size_t n = 0; n < tmp_sortlst.size(); ++n) {
        const auto btn = getIcon(tmp_sortlst[n]->id);
        // The place comes from n, not from a count of placed buttons, so a record without a button
        // leaves a gap.
        if (!btn) continue;
        // The layout numbers are the server's: places are worked out in 64 bits.
        const int64_t i = static_cast<int64_t>(n);
        int64_t x = 0, y = 0;
        // With r1 = 5, r2 = 4 and a step of 70, icon 2 stands at C[2] - 140, icon 6 is the second
        // of the middle row at C[4] - 70, and icon 9 opens the third row at C[6].
        if (i < r1) {
            y = C[1];
            x = C[2] - i * C[0];
        } else if (i < int64_t{r1} + r2) {
            y = C[3];
            x = C[4] - (i - r1) * C[0];
        } else {
            y = C[5];
            x = C[6] - (i - r1 - r2) * C[0];
        }
        if (btn->x() != x) btn->setX(x);
        if (btn->y() != y) btn->setY(y);
        if (!btn->visible()) btn->setVisible(true);
        // Toolkit components keep their order among themselves: a button already in the holder
        // stays where it is.
        if (holder && btn->parent() != holder.get()) holder->addChild(btn);
    }
    // Both come after the buttons are placed, as animations and dots take their positions from the
    // buttons.
    refreshBtnAnis();
    refreshBtnRedTips();
}

void control::onClickIcons(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) return;
    const auto record = btn->getExtendData().instanceAs<IconVO>();
    if (!record) return;
    lua::LuaScript::script(record->lua, nullptr, nullptr, 0);
}

// ---- red dots and attention animations ----

void control::showBtnRedTip(int btnId, bool isShow) {
    // A dot asked for while its icon is not open is not remembered; the caller has to ask again
    // once the icon is there. Id 0 stands for no icon.
    const auto btn = btnId == 0 ? nullptr : getIcon(btnId);
    if (!btn) return;
    if (!btn->isVisible()) {
        removeBtnRedTip(btnId);
        return;
    }
    auto it = m_btnRedTips.find(btnId);
    if (it == m_btnRedTips.end()) {
        const auto tpl = getPanel(kDotTemplate);
        if (!tpl) return;
        auto dot = std::make_shared<component::K3Panel>();
        dot->clone(tpl);
        dot->setVisible(false);
        it = m_btnRedTips.emplace(btnId, dot).first;
        // The dot must be in the map by now, since setBtnRedTipPos looks it up there by id.
        setBtnRedTipPos(btnId);
    }
    it->second->setVisible(isShow);
}

bool control::isBtnShowRedTip(int btnId) const {
    if (btnId == 0 || !getIcon(btnId)) return false;
    const auto it = m_btnRedTips.find(btnId);
    return it != m_btnRedTips.end() && it->second && it->second->isVisible();
}

void control::setBtnRedTipPos(int btnId) {
    const auto btn = btnId == 0 ? nullptr : getIcon(btnId);
    const auto it = m_btnRedTips.find(btnId);
    if (!btn || it == m_btnRedTips.end()) return;
    const auto& dot = it->second;
    // The dot sits 10 inside the button's top right corner: a button at x 100, 80 wide, with a dot
    // 20 wide puts it at 150. Button coordinates serve unchanged because LoadokInit gives the
    // holders of icons, animations and dots the same position.
    dot->setX(btn->x() + btn->width() - dot->width() - 10);
    dot->setY(btn->y() + 10);
    if (const auto holder = getPanel(kDotHolder); holder && dot->parent() != holder.get()) holder->addChild(dot);
}

namespace {

// The ids are copied out first so that the refresh loops can remove marks without upsetting a walk
// over the map itself.
template <class M>
std::vector<int> keysOf(const M& marks) {
    std::vector<int> keys;
    keys.reserve(marks.size());
    for (const auto& [id, mark] : marks) keys.push_back(id);
    return keys;
}

}  // namespace

void control::refreshBtnRedTips() {
    for (int id : keysOf(m_btnRedTips)) {
        const auto btn = getIcon(id);
        if (btn && btn->isVisible())
            setBtnRedTipPos(id);
        else
            removeBtnRedTip(id);
    }
}

void control::showBtnAni(int btnId, bool isShow, int aniId) {
    const auto btn = btnId == 0 ? nullptr : getIcon(btnId);
    if (!btn) return;
    if (!btn->isVisible()) {
        removeBtnAni(btnId);
        return;
    }
    auto it = m_btnAnis.find(btnId);
    if (it == m_btnAnis.end()) {
        // The template counts only when the animation is made. A later call with another aniId for
        // the same icon shows the one already there.
        const auto tpl = getAnimation(aniId);
        if (!tpl) return;
        auto ani = std::make_shared<component::K3Animation>();
        ani->clone(tpl);
        ani->setTouchable(false);
        it = m_btnAnis.emplace(btnId, ani).first;
        setBtnAniPos(btnId);
    }
    const auto ani = it->second;
    ani->setVisible(isShow);
    // The other running animations are restarted along with this one, which keeps them in step.
    if (isShow) {
        ani->start();
        syncBtnAnis();
    } else if (ani->running()) {
        ani->stop();
    }
}

bool control::isBtnShowAni(int btnId) const {
    if (btnId == 0 || !getIcon(btnId)) return false;
    const auto it = m_btnAnis.find(btnId);
    return it != m_btnAnis.end() && it->second && it->second->isVisible();
}

void control::setBtnAniPos(int btnId) {
    const auto btn = btnId == 0 ? nullptr : getIcon(btnId);
    const auto it = m_btnAnis.find(btnId);
    if (!btn || it == m_btnAnis.end()) return;
    const auto& ani = it->second;
    // Centred on the button, also when it is the larger of the two: 120 wide over a button 80 wide
    // at x 100 starts at 80.
    ani->setX(btn->x() + (btn->width() - ani->width()) * 0.5);
    ani->setY(btn->y() + (btn->height() - ani->height()) * 0.5);
    if (const auto holder = getPanel(kAniHolder); holder && ani->parent() != holder.get()) holder->addChild(ani);
}

// Stops and starts the running animations in a single pass, so after a layout they are in step
// again. Those whose icon is gone or hidden are removed.
void control::refreshBtnAnis() {
    for (int id : keysOf(m_btnAnis)) {
        const auto btn = getIcon(id);
        if (!btn || !btn->isVisible()) {
            removeBtnAni(id);
            continue;
        }
        const auto ani = m_btnAnis[id];
        if (!ani) continue;
        setBtnAniPos(id);
        if (ani->running()) {
            ani->stop();
            ani->start();
        }
    }
}

void control::syncBtnAnis() {
    // An open list restarts every running animation once, when it lays the rows out.
    if (m_iconsUpdating) return;
    for (const auto& [id, ani] : m_btnAnis) {
        if (!ani || !getButton(id)) continue;
        if (ani->running()) {
            ani->stop();
            ani->start();
        }
    }
}

// ---- the event summaries ----

bool control::summaryWanted(const std::vector<std::string>& fields) {
    // Field 0 is no summary entry. One positive count is enough: "1=0" followed by "2=3" answers
    // true at the second, and a field without "=" has no count and is passed over.
    for (size_t i = 1; i < fields.size(); ++i) {
        const auto parts = rt::split(fields[i], "=");
        if (parts.size() > 1 && intOf(parts[1]) > 0) return true;
    }
    return false;
}

namespace {

// The icon's dot follows the reply even with the window closed; the window itself is told only
// while it is visible.
template <class W>
void summary(control& hud, int icon, const std::vector<std::string>& fields) {
    hud.showBtnRedTip(icon, control::summaryWanted(fields));
    if (const auto w = W::instance(); w && w->visible()) w->showRedTip(fields);
}

}  // namespace

void control::showHundredSer(const std::vector<std::string>& f) { summary<active::YunHundredSerDialog>(*this, 34, f); }
void control::showWonderful(const std::vector<std::string>& f) { summary<active::YunWonderfulDailog>(*this, 31, f); }
void control::showFestival(const std::vector<std::string>& f) { summary<active::YunFestivalDialog>(*this, 30, f); }
void control::showMergeSer(const std::vector<std::string>& f) { summary<active::YunMergeSerDialog>(*this, 27, f); }
void control::showCelebration(const std::vector<std::string>& f) { summary<active::YunCelebrationDialog>(*this, 23, f); }

void control::showAlliance(const std::vector<std::string>& fields) {
    const bool on = fields.size() > 1 && intOf(fields[1]) > 0;
    show(getPanel(kAlliancePanel), on);
    if (const auto w = alliance::allianceDialog::instance()) w->showRed(on);
}

// ---- the tip icon row ----

void control::rushButton() {
    // Packs the visible tips from the left without gaps: three of them stand at 0, 1 and 2 times
    // TIP_ICON_WIDTH in a row three widths wide. The list rebuilt here is the one the glow walks.
    m_showAniTips.clear();
    int x = 0, count = 0;
    for (const auto& tip : m_cTIPGroug) {
        if (!tip || !tip->visible()) continue;
        tip->setX(x);
        m_showAniTips.push_back(tip);
        ++count;
        x += TIP_ICON_WIDTH;
    }
    show(getPanel(kTipBar), count > 0);
    if (count > 0)
        if (const auto row = getPanel(kTipRow)) {
            row->setWidth(count * TIP_ICON_WIDTH);
            if (const auto* parent = row->parent()) component::centreIn(*row, parent->width());
        }
    showTipAni(count);
}

void control::showTipAni(int count) {
    // Removing first means that repeated calls leave one listener, not several, and that the glow
    // starts again from alpha 0. With a count of 0 this is all that happens.
    removeTipAniEnterFrame();
    if (count < 1) return;
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &control::onTipAniEnterFrame), 0, -1);
}

void control::removeTipAniEnterFrame() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &control::onTipAniEnterFrame));
    m_nAlpha = 0;
    m_isAdd = true;
}

void control::onTipAniEnterFrame() {
    if (m_showAniTips.empty()) {
        removeTipAniEnterFrame();
        return;
    }
    for (const auto& tip : m_showAniTips) {
        if (!tip || !tip->isVisible()) continue;
        const std::string key = std::to_string(tip->ID());
        for (const auto& [icon, glow] : TIP_ANI_TBL()) {
            if (icon != key || glow == 0) continue;
            if (const auto child = std::dynamic_pointer_cast<component::K3Panel>(tip->getComponent(glow)))
                child->setAlpha(m_nAlpha);
        }
    }
    // The alpha swings between 0 and 1. The frame that finds a limit reached only turns the
    // direction, so the end value is drawn twice; testing with >= and <= also catches a step that
    // goes past the limit.
    if (m_isAdd) {
        if (m_nAlpha >= 1)
            m_isAdd = false;
        else
            m_nAlpha += ALPHA_OFFSET;
    } else {
        if (m_nAlpha <= 0)
            m_isAdd = true;
        else
            m_nAlpha -= ALPHA_OFFSET;
    }
}

void control::clearTipAni() {
    removeTipAniEnterFrame();
    m_showAniTips.clear();
}

// Puts each glow at child index 0, behind the tip's other children, so that it does not cover the
// picture.
void control::setTipAniIndex() {
    for (const auto& [icon, glow] : TIP_ANI_TBL()) {
        const auto tip = getPanel(intOf(icon));
        if (!tip || glow == 0) continue;
        if (const auto child = std::dynamic_pointer_cast<component::K3Panel>(tip->getComponent(glow)))
            tip->setChildIndex(child, 0);
    }
}

// ---- the alert icons of other players' requests ----

std::vector<control::Request>* control::alertList(int type) {
    // The type numbers are shared with delinfosingle and with the list window that oninfs opens.
    // The pointer leads to the screen's own member, so changes through it are changes to the
    // pending requests.
    switch (type) {
        case 0: return &friendsinfos;
        case 1: return &guildinfos;
        case 2: return &teaminviteinfos;
        case 3: return &teamapplyinfos;
        default: return nullptr;
    }
}

// An unknown type or an index out of range removes nothing, but the alert icons are still brought
// up to date.
void control::delinfosingle(int type, int index) {
    if (auto* list = alertList(type); list && index >= 0 && static_cast<size_t>(index) < list->size())
        list->erase(list->begin() + index);
    RefIconNums();
}

void control::RefIconNums() {
    ++m_nIconRefreshes;
    struct Row {
        bool pending;
        int button, badge, label, tip;
    };
    const Row rows[] = {{!friendsinfos.empty(), 199, 200, 201, 371},
                        {!guildinfos.empty(), 198, 202, 203, 372},
                        {!teaminviteinfos.empty() || !teamapplyinfos.empty(), 197, 206, 207, 373}};
    for (const Row& r : rows) {
        show(getButton(r.button), r.pending);
        show(getPanel(r.badge), r.pending);
        show(getPanel(r.tip), r.pending);
        if (!r.pending)
            if (const auto label = getLabel(r.label)) label->setText("");
    }
    // Comes last, because rushButton packs only the tips that are visible by now. For the same
    // reason the mail, deal and battle team icons call this method after switching their panel.
    rushButton();
}

namespace {

template <class D>
std::shared_ptr<D> prompt(control& hud) {
    hud.setBGpanelVisible(true, 1);
    auto d = D::getme();
    d->setVisible(true);
    return d;
}

std::string nameOf(const control::Request& r, const char* key) { return r ? r->get(key).toString() : std::string(); }

}  // namespace

// Serves the three alert buttons. A single request is put to the player at once and dropped from
// its list; several open the list window and stay pending.
void control::oninfs(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) return;
    const auto list = [this](int type) {
        setBGpanelVisible(true, 1);
        const auto d = mainiconalertdialog::getme();
        d->setVisible(true);
        d->setInfo(type);
    };
    switch (btn->ID()) {
        case 199:
            guardedOpen([&] {
                if (friendsinfos.size() == 1) {
                    prompt<friend_::friendsBeAddDialog>(*this)->showinfo(nameOf(friendsinfos[0], "name1"));
                    // Dropped only after its name has been read, since the erase takes away the
                    // element the prompt was filled from.
                    delinfosingle(0, 0);
                } else if (friendsinfos.size() > 1) {
                    list(0);
                }
            });
            break;
        case 198:
            guardedOpen([&] {
                if (guildinfos.size() == 1) {
                    prompt<guild::guildalertDialog>(*this)->setinfo(nameOf(guildinfos[0], "name1"),
                                                                    nameOf(guildinfos[0], "name2"));
                    delinfosingle(1, 0);
                } else if (guildinfos.size() > 1) {
                    list(1);
                }
            });
            break;
        case 197:
            guardedOpen([&] {
                // Applications go before invitations and are shown one per click, however many
                // wait. The last argument tells the two apart: 0 for an application, 1 for an
                // invitation.
                if (!teamapplyinfos.empty()) {
                    prompt<team::asktointvGroup>(*this)->showInfo(nameOf(teamapplyinfos[0], "name1"), 0);
                    delinfosingle(3, 0);
                } else if (teaminviteinfos.size() == 1) {
                    prompt<team::asktointvGroup>(*this)->showInfo(nameOf(teaminviteinfos[0], "name1"), 1);
                    delinfosingle(2, 0);
                } else if (teaminviteinfos.size() > 1) {
                    list(2);
                }
            });
            break;
        default:
            break;
    }
}

// ---- the online-reward count-down ----

void control::startOnlineReward(int64_t seconds) {
    // A count beyond 32 bits is held at the limit instead of wrapping round, and the timer is
    // started with the same clamped value.
    cur_doingtimer = starling::utils::clampToInt32(seconds);
    cur_starttime = rt::toInt32(rt::nowMs64() / 1000);
    m_onlineReward.start(cur_doingtimer);
    m_onlineReward.tickEachFrame(rt::fn(this, &control::onactivesetp));
}

void control::onactivesetp() {
    if (m_onlineReward.left() > 0) return;
    // Stopped before sending, so that the two requests go out once and not again on the next
    // frame.
    m_onlineReward.stop();
    lua::LuaScript::sendLuaPack("zaixian_fasongdaojishi", "control`15", 1, false, false);
    lua::LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1", 1, false, false);
}

void control::activesetptimerstop() {
    m_onlineReward.stop();
    cur_doingtimer = 0;
    cur_starttime = 0;
}

// Minutes and seconds, without hours: 125 gives "02:05" and 6000 gives "100:00". It does more than
// format: a value of 0 also sends a request to the server.
std::string control::showtimeformate(int value) {
    if (value == 0) lua::LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1", 1, false, false);
    const auto two = [](long long n) {
        std::string t = std::to_string(n);
        return t.size() < 2 ? "0" + t : t;
    };
    const long long v = value;
    return two(v / 60) + ":" + two(v % 60);
}

// ---- indicator icons and the top icon panel ----

void control::setNewMailCount(int n) {
    m_nNewMailCount = n;
    m_boMailMarkShown = n > 0;
    show(getPanel(kMailIcon), n > 0);
    RefIconNums();
}

void control::showDeal(bool isShow) {
    m_boShowDeal = isShow;
    show(getPanel(kDealIcon), isShow);
    RefIconNums();
}

void control::showBattelTeam(const std::shared_ptr<network::Struct>& ret) {
    const auto icon = getPanel(kBattleTeamIcon);
    // While the icon is showing, a further reply is ignored, so the names kept are those the icon
    // was raised for.
    if (!ret || (icon && icon->visible())) return;
    m_sFriendName = ret->GetValue("szName").toString();
    m_sTeamName = ret->GetValue("szGuildName").toString();
    show(icon, true);
    RefIconNums();
}

void control::showMatching(const std::vector<std::string>& res) {
    if (res.size() > 1) sbk::kf_sbkdialog::setMatching(res);
}

// Works everything out from whether the activity panel is visible now, so callers must switch the
// panel first. The boss window and the top icons take the opposite state, and are touched only
// when that window exists.
void control::syncActivityPanel() {
    const auto panel = getPanel(kActivityPanel);
    const bool open = panel && panel->visible();
    if (const auto btn = getButton(kActivityBtn)) btn->setBgImage(open ? "main_actbtnl" : "main_actbtnr", "1");
    const auto boss = tongtiantar::weizhibossinfoDialog::instance();
    if (!boss) return;
    boss->setIsShow(!open);
    show(getPanel(kTopIcons), !open);
}

void control::MustShowtopicons() {
    show(getPanel(kActivityPanel), true);
    syncActivityPanel();
}

void control::__onActivityMove(rt::Event&) {
    const auto panel = getPanel(kActivityPanel);
    if (panel) panel->setVisible(!panel->visible());
    syncActivityPanel();
}

void control::closeActiveWicket() {
    // Generic because the windows share no type here, only a Close method; one that does not exist
    // is passed over.
    const auto close = [](const auto& d) {
        if (d) d->Close();
    };
    close(active::active_duobaoinfo::instance());
    close(active::active_zhengfenginfo::instance());
    close(active::active_jianianhuainfo::instance());
    close(copy::FBInfoDialog::instance());
    close(active::ActRankInfoDialog::instance());
    close(seafantasy::CanghaiDialog::instance());
    close(sbk::KfyzFighting::instance());
    close(tongtiantar::weizhibossinfoDialog::instance());
}

}  // namespace ui
