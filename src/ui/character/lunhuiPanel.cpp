/*
 * Binds the controls of a layout panel to one page and turns a server reply into pictures, marks,
 * labels and a bar. make builds the page and runs init, which looks the controls up by id path,
 * hooks the three buttons and fills two item cells. A reply enters through setinfo, which passes
 * its figures to the smaller setters and reads the table rows of the current and the following
 * layer. The buttons change no figures themselves: two send script calls, and the third slides the
 * drawer.
 */
#include "ui/character/lunhuiPanel.h"

#include <algorithm>

#include "Game.h"
#include "StructDefines/stItem.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "starling/utils/K3Filter.h"
#include "ui/character/pagePath.h"
#include "ui/item/itembox.h"

namespace ui::character {

using component::K3Label;
using component::K3Panel;

namespace {

constexpr int kItemCellType = -999;

std::string cell(const rt::Value& row, const char* column) { return row.get(column).toString(); }

std::string range(const rt::Value& row) { return cell(row, "MinATK") + "-" + cell(row, "MaxATK") + "\n"; }

}  // namespace

lunhuiPanel::lunhuiPanel(const std::shared_ptr<K3Panel>& t) : tmp(t) {}

std::shared_ptr<lunhuiPanel> lunhuiPanel::make(const std::shared_ptr<K3Panel>& tmp) {
    auto p = std::make_shared<lunhuiPanel>(tmp);
    p->init();
    return p;
}

void lunhuiPanel::init() {
    if (tmp) {
        const K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
        auto label = [&](std::initializer_list<int> path) { return childAt<K3Label>(tmp, path); };
        xw_bar = childAt<component::K3ProgressBar>(tmp, {300, 306, 307});
        if (xw_bar) xw_bar->setShowtext(false);
        xw_lab = label({300, 306, 308});
        if (xw_lab) {
            xw_lab->setText("");
            xw_lab->setNativeFilter(glow);
        }
        // In cur_labs and next_labs the position counts, not the id: entry 0 takes the Neigong
        // value, the later ones the attack range. A control that is not found is stored as an
        // empty entry, so those after it keep their positions.
        for (int id : {312, 344, 345, 346}) cur_labs.push_back(label({300, id}));
        for (int id : {313, 349, 348, 347}) next_labs.push_back(label({300, id}));
        for (int id : {310, 340, 341, 343}) pur_labs.push_back(label({300, id}));
        por_full = childAt<K3Panel>(tmp, {300, 350});
        xiulian_btn = childAt<component::K3Button>(tmp, {300, 309});
        if (xiulian_btn) xiulian_btn->addActionListener(rt::fn(this, &lunhuiPanel::onAdvance), kAdvanceGapMs);
        arrow = childAt<K3Panel>(tmp, {300, 314});
        dao_pic = childAt<K3Panel>(tmp, {285});
        ceng_pic = childAt<K3Panel>(tmp, {299});
        move_p = childAt<K3Panel>(tmp, {315});
        huodexiuwei_btn = childAt<component::K3Button>(tmp, {315, 316});
        if (huodexiuwei_btn) huodexiuwei_btn->addActionListener(rt::fn(this, &lunhuiPanel::onDrawer));
        duihuan_btn = childAt<component::K3Button>(tmp, {315, 328});
        if (duihuan_btn) duihuan_btn->addActionListener(rt::fn(this, &lunhuiPanel::onExchange));
        cur_level = label({315, 323});
        next_level = label({315, 324});
        hs_xw = label({315, 326});
        icon_1 = childAt<K3Panel>(tmp, {315, 329, 331});
        item1_name_lab = label({315, 329, 333});
        item1_des_lab = label({315, 329, 334});
        icon_2 = childAt<K3Panel>(tmp, {315, 330, 332});
        item2_name_lab = label({315, 330, 335});
        item2_des_lab = label({315, 330, 336});
        // The marks light in the order of this list, so the third is 291 and the last 289; locks
        // runs parallel to it, entry for entry.
        for (int id : {287, 288, 291, 292, 290, 289}) anis.push_back(childAt<component::K3Animation>(tmp, {284, id}));
        for (int id : {293, 294, 295, 296, 297, 298}) locks.push_back(childAt<K3Panel>(tmp, {284, id}));
        // The visible area ends at y = -20 + 670 = 650, so the drawer is out of sight while it
        // stands at 656.
        tmp->setClipRect(starling::geom::Rectangle(-25, -20, 1100, 670));
    }
    // This part runs without a layout panel too: the boxes are then made and kept, but have no
    // host and no name label.
    const std::pair<int, std::shared_ptr<K3Panel>*> cells[] = {{174, &icon_1}, {175, &icon_2}};
    for (const auto& [id, host] : cells) {
        auto box = std::make_shared<item::itembox>(kItemCellType);
        box->setItemIdandCount(id, 1, 0, 0, 0);
        if (*host) (*host)->addChild(box);
        const auto& name = id == 174 ? item1_name_lab : item2_name_lab;
        if (name && box->getStitem()) name->setHtmlText(box->getStitem()->showname());
        (id == 174 ? m_cItem1 : m_cItem2) = box;
    }
    // Until the first reply all six marks are stopped and their locks shown.
    setdoudou(0);
}

// ---- reply 8 ----

void lunhuiPanel::setinfo(int road, int layer, int level, int levelAfter, int gain, int owned) {
    // These three need only the reply, so they are set before the table lookup that can end the
    // method.
    setdao(road);
    setceng(layer);
    setduihuaninfo(level, levelAfter, gain);
    const auto& player = Game::mainPlayer();
    const std::string job = std::to_string(player ? player->nJob() : 0);
    // The key is job, road and layer: job 2, road 1 and layer 3 read row "2#1#3". Without a main
    // player the job counts as 0.
    const rt::Value row = mydb_gamecfg::mydb_lunhuiobj_get(job + "#" + std::to_string(road) + "#" + std::to_string(layer));
    // Without a row the value labels and the points bar stay as they were.
    if (!row.isObject()) return;
    const std::string next = cell(row, "next");
    auto shown = [](const std::shared_ptr<K3Panel>& p, bool v) {
        if (p) p->setVisible(v);
    };
    // The last layer has this word in place of a following key. The needed points are then given
    // as 0, so 500 owned reads "500/0", and the remaining columns move to fixed positions.
    if (next == "mmmax") {
        shown(arrow, false);
        shown(por_full, true);
        for (const auto& l : next_labs)
            if (l) l->setText("");
        setxiuwei(owned, 0);
        for (const auto& l : cur_labs)
            if (l) l->setX(228);
        for (const auto& l : pur_labs)
            if (l) l->setX(100);
    } else {
        shown(arrow, true);
        shown(por_full, false);
        // The next column already holds road and layer, so only the job goes in front: job 2 and
        // "1#4" read "2#1#4". If that row is missing, the next labels and the bar keep what they
        // showed.
        const rt::Value after = mydb_gamecfg::mydb_lunhuiobj_get(job + "#" + next);
        if (after.isObject()) {
            if (next_labs[0]) next_labs[0]->setText(cell(after, "Neigong"));
            for (size_t i = 1; i < next_labs.size(); ++i)
                if (next_labs[i]) next_labs[i]->setText(range(after));
            setxiuwei(owned, after.get("xiuweizhi").toInt());
        }
    }
    if (!cur_labs.empty() && cur_labs[0]) cur_labs[0]->setHtmlText(cell(row, "Neigong"));
    for (size_t i = 1; i < cur_labs.size(); ++i)
        if (cur_labs[i]) cur_labs[i]->setText(range(row));
}

void lunhuiPanel::setdao(int road) {
    if (dao_pic) dao_pic->setBgImage("hero_lhtitle" + std::to_string(road <= 0 ? 1 : road), "1", false);
}

void lunhuiPanel::setceng(int layer) {
    // The marks get the raw layer, since setdoudou limits it itself; the picture only has its
    // lower end held at 0.
    setdoudou(layer);
    if (ceng_pic) ceng_pic->setBgImage("hero_lhceng" + std::to_string(layer < 0 ? 0 : layer), "1", false);
}

void lunhuiPanel::setdoudou(int count) {
    // Counts outside 0 to 6 are cut to that range: 8 lights all six, -1 none.
    const int n = std::clamp(count, 0, 6);
    for (int i = 0; i < 6; ++i) {
        const auto a = i < int(anis.size()) ? anis[i] : nullptr;
        const auto lock = i < int(locks.size()) ? locks[i] : nullptr;
        if (i < n) {
            if (a) {
                a->setVisible(true);
                a->start();
            }
            if (lock) lock->setVisible(false);
        } else {
            if (a) {
                a->stop();
                a->setVisible(false);
            }
            if (lock) lock->setVisible(true);
        }
    }
}

void lunhuiPanel::setduihuaninfo(int level, int levelAfter, int gain) {
    if (cur_level) cur_level->setText(std::to_string(level));
    if (next_level) next_level->setText(std::to_string(levelAfter));
    if (hs_xw) hs_xw->setText(std::to_string(gain));
}

void lunhuiPanel::setxiuwei(int owned, int needed) {
    if (xw_bar) {
        xw_bar->setMaxValue(needed);
        xw_bar->setValue(owned);
    }
    if (xw_lab) xw_lab->setText(std::to_string(owned) + "/" + std::to_string(needed));
}

// ---- buttons ----

void lunhuiPanel::onClicklua1() { askServer("shuxingxitong_shengji", "characterDialog`9,11"); }

void lunhuiPanel::onClickLua2() { askServer("LunhuiXiuWeiDuiHuan", "characterDialog`9"); }

void lunhuiPanel::onClickhuodexiuwei() {
    // An open drawer goes to y 656, a closed one to 52, and x is passed back unchanged. The flag
    // flips with the press, even without a drawer panel, and does not wait for the movement to
    // end.
    if (move_p) move_p->moveto(static_cast<int>(move_p->x()), issow ? 656 : 52, 250);
    issow = !issow;
}

void lunhuiPanel::dispose() {
    for (const auto& box : {m_cItem1, m_cItem2})
        if (box) box->dispose();
    K3Panel::dispose();
}

}  // namespace ui::character
