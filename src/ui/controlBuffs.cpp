// The HUD's buff list (one row per buff type) and the wine buff.
#include <algorithm>

#include "Game.h"
#include "StructDefines/stBuffInfo.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/BuffListCell.h"
#include "ui/control.h"

namespace ui {

namespace {

constexpr int kBuffListBox = 392;
constexpr int kWineBox = 376;
constexpr int kWineIconArea = 351;
constexpr int kWineTime = 352;
constexpr int kWineRefreshCalls = 60;
const char* const kAddTex = "ui_control_addtex";

// The buff's table row when the buff is listed (its `show` is "0"), else null.
rt::Value listedRow(int buffId) {
    rt::Value row = mydb_gamecfg::mydb_drugbuff_get(std::to_string(buffId));
    if (row.isNullish()) return rt::Value::null();
    const rt::Value show = row.get("show");
    if (show.isNullish() || show.toString() != "0") return rt::Value::null();
    return row;
}

}  // namespace

// Scans the pairs in order. A null result makes addBuff create a row, while refreshBuff just skips
// the update.
std::shared_ptr<BuffListCell> control::buffRow(const std::string& type) const {
    for (const auto& [key, cell] : m_buffListCells)
        if (key == type) return cell;
    return nullptr;
}

// Rows are keyed by `bufftype`, not by buff id. If ids 7 and 8 share a type, adding 8 while 7 is
// shown finds the same cell and refills it, so no second row appears.
void control::addBuff(int buffId, double time, int residue) {
    const rt::Value row = listedRow(buffId);
    if (row.isNullish()) return;
    const std::string type = row.get("bufftype").toString();
    auto cell = buffRow(type);
    if (!cell) {
        const auto list = getListBox(kBuffListBox);
        if (!list) return;
        cell = std::dynamic_pointer_cast<BuffListCell>(list->Addcom(std::nullopt));
        if (!cell) return;
        // Recorded only after the cast succeeded, so no null cell gets in here and later calls can
        // find the row by type.
        m_buffListCells.emplace_back(type, cell);
    }
    cell->setInfo(row, time, residue);
    cell->setX(0);
}

// Never creates a row: a buff whose type has no cell yet is ignored.
void control::refreshBuff(int buffId, double time, int residue) {
    const rt::Value row = listedRow(buffId);
    if (row.isNullish()) return;
    if (const auto cell = buffRow(row.get("bufftype").toString())) cell->setInfo(row, time, residue);
}

void control::removeBuff(int buffId) {
    const rt::Value row = listedRow(buffId);
    if (row.isNullish()) return;
    const std::string type = row.get("bufftype").toString();
    const auto it = std::find_if(m_buffListCells.begin(), m_buffListCells.end(),
                                 [&](const auto& entry) { return entry.first == type; });
    if (it == m_buffListCells.end()) return;
    // This copy keeps the cell reachable: `it` is invalid after the erase, yet the cell must still
    // leave the list box and be disposed.
    const auto cell = it->second;
    m_buffListCells.erase(it);
    if (const auto list = getListBox(kBuffListBox)) {
        const auto& rows = list->getAllChild();
        // The cell's place among the list's children need not match its place in m_buffListCells,
        // so the index is searched by pointer. The third child gives 2.
        const auto at = std::find(rows.begin(), rows.end(), std::static_pointer_cast<component::K3Component>(cell));
        if (at != rows.end()) list->removeComAt(static_cast<int>(at - rows.begin()));
    }
    cell->dispose();
}

void control::onBuffList(rt::Event&) {
    if (auto list = getPanel(kBuffList)) list->setVisible(!list->visible());
    if (auto menu = getPanel(162)) menu->setVisible(false);
}

void control::checkOnBuffList(const std::shared_ptr<component::K3ListBox>& listBox) {
    // Without the leading null test, a null argument would equal a missing list box and leave the
    // list open.
    if (listBox && listBox == getListBox(kBuffListBox)) return;
    hideBuffList();
}

// ---- the wine buff ----

void control::placeWineIcon(int buffid) {
    if (!addtexalter || !winebuff_icon) return;
    winebuff_icon->setTexture(addtexalter->getTexture("main_winebuff_" + std::to_string(buffid) + "_1"));
    const auto area = getPanel(kWineIconArea);
    // Centres the icon: an area 60 wide and an icon 40 wide leave 20, so x is 10. With no area, x
    // is 0.
    const int w = area ? rt::Value(area->width() - winebuff_icon->width()).toInt() : 0;
    winebuff_icon->setX(w >> 1);
    winebuff_icon->setY(-2);
}

// Both 0 and 1 for `active` show the buff; any other value switches it off.
void control::showWineBuff(int buffid, int active) {
    auto* stage = starling::core::Starling::current();
    if (active != 0 && active != 1) {
        // Besides marking the buff as off, -1 makes a texture load still under way skip its icon,
        // as the callback wants an id above zero.
        cur_winbuffid = -1;
        if (auto box = getPanel(kWineBox)) box->setVisible(false);
        if (winebuff_icon) winebuff_icon->setTexture(nullptr);
        if (stage) stage->removeStageEnterFrameListener(rt::fn(this, &control::winebufftimefresh));
        RefIconNums();
        return;
    }
    cur_winbuffid = buffid;
    if (auto box = getPanel(kWineBox)) box->setVisible(true);
    const auto assets = starling::utils::AssetManager::getme();
    if (!addtexalter) addtexalter = assets->getTextureAtlas(kAddTex);
    if (addtexalter) {
        placeWineIcon(buffid);
    } else if (stage) {
        assets->enqueue(std::string("assets/") + starling::utils::SystemUtil::platDir() + "/textures/" + kAddTex + ".vmpk");
        // The icon of the call that started the load, once it is in and a wine buff is on.
        assets->loadQueue(rt::fn(this, [this, buffid](double progress) {
            // Progress below 1 means the atlas is not complete yet. The control may also have been
            // disposed while the load ran.
            if (progress < 1 || isDisposed() || cur_winbuffid <= 0) return;
            addtexalter = starling::utils::AssetManager::getme()->getTextureAtlas(kAddTex);
            placeWineIcon(buffid);
        }));
    }
    if (stage) stage->addStageEnterFrameListener(rt::fn(this, &control::winebufftimefresh), 0, -1);
    RefIconNums();
}

void control::winebufftimefresh() {
    // 59 calls only count; the 60th resets the counter and goes on to update the label.
    if (++winebufftimefreshstep < kWineRefreshCalls) return;
    winebufftimefreshstep = 0;
    const auto& p = Game::mainPlayer();
    if (!p) return;
    const auto buff = p->m_BuffMap->get(rt::Value(cur_winbuffid)).instanceAs<StructDefines::stBuffInfo>();
    if (!buff) return;
    // Seconds become milliseconds: a buff of 90 seconds that began 30,000 ms ago has 60,000 left,
    // shown as "01:00".
    const double left = double(buff->nBuffTime) * 1000 - rt::msSince(buff->nBuffStartTime);
    if (auto label = getLabel(kWineTime)) label->setText(showtimeformate2(rt::Value(left).toInt()));
}

// Takes milliseconds and drops the fraction: 125,999 gives 125 seconds, so "02:05". Minutes do not
// roll over into hours, so 3,600,000 gives "60:00".
std::string control::showtimeformate2(int value) {
    const int seconds = value / 1000;
    if (seconds == 0) return "00:00";
    const auto two = [](int v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

}  // namespace ui
