/*
 * Finds the page's widgets once by numeric path, wires their events, then copies soul records into
 * labels and markers on request. Replies are filed through soulOfReply and setdata, after which
 * setinfo redraws levels, property values and the selected soul; upfresh and maichange draw their
 * own parts separately. The selection in curtype links the parts: it decides which record is
 * displayed and which soul a raise request names. Nothing here changes a level or experience
 * figure itself.
 */
#include "ui/character/wuhunpanel.h"

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/character/pagePath.h"
#include "ui/lua/LuaScript.h"

namespace ui::character {

using component::K3Label;
using component::K3Panel;
using starling::events::Event;

namespace {

// Text colours for the experience label: enough for the next level, or too little.
constexpr uint32_t kEnough = 0xFFCC00, kShort = 0xCC2222;

std::string cell(const rt::Value& row, const char* column) { return row.get(column).toString(); }
std::string range(const rt::Value& row, const char* min, const char* max) { return cell(row, min) + "-" + cell(row, max); }

// Accepts a null label, so callers can pass lookup results unchecked.
void show(const std::shared_ptr<K3Label>& l, const std::string& text) {
    if (l) l->setText(text);
}

}  // namespace

wuhunpanel::wuhunpanel(const std::shared_ptr<K3Panel>& t) : tmp(t) {}

// The widget lookup and listeners wait until a shared_ptr owns the object; the constructor only
// stores tmp.
std::shared_ptr<wuhunpanel> wuhunpanel::make(const std::shared_ptr<K3Panel>& tmp) {
    auto p = std::make_shared<wuhunpanel>(tmp);
    p->init();
    return p;
}

void wuhunpanel::init() {
    // Without a root panel every widget member stays null. The drawing methods test for that, so
    // they remain callable.
    if (!tmp) return;
    auto label = [&](std::initializer_list<int> path) { return childAt<K3Label>(tmp, path); };
    auto panel = [&](std::initializer_list<int> path) { return childAt<K3Panel>(tmp, path); };
    auto anim = [&](std::initializer_list<int> path) { return childAt<component::K3Animation>(tmp, path); };
    auto button = [&](std::initializer_list<int> path) { return childAt<component::K3Button>(tmp, path); };
    locp1 = panel({390});
    locp2 = panel({391});
    locp3 = panel({392});
    locp4 = panel({393});
    if (locp1) locp1->addEventListener(Event::TRIGGERED, rt::fn(this, &wuhunpanel::ontouch1));
    if (locp2) locp2->addEventListener(Event::TRIGGERED, rt::fn(this, &wuhunpanel::ontouch2));
    if (locp3) locp3->addEventListener(Event::TRIGGERED, rt::fn(this, &wuhunpanel::ontouch3));
    if (locp4) locp4->addEventListener(Event::TRIGGERED, rt::fn(this, &wuhunpanel::ontouch4));
    ani1 = anim({390, 395});
    ani2 = anim({391, 396});
    ani3 = anim({392, 397});
    ani4 = anim({393, 398});
    up1 = panel({390, 403});
    up2 = panel({391, 404});
    up3 = panel({392, 405});
    up4 = panel({393, 406});
    select = panel({394});
    if (select) {
        select->setVisible(true);
        // The marker starts on the first slot because curtype starts as TYPE_GONGJI; the two must
        // agree.
        if (locp1) select->setPosition(locp1->x(), locp1->y());
    }
    lab1 = label({383, 388});
    lab2 = label({384, 389});
    lab3 = label({375, 414});
    lab4 = label({375, 415});
    lab5 = label({375, 416});
    lab6 = label({375, 417});
    lab7 = label({375, 418});
    lab8 = label({375, 419});
    lab9 = label({375, 420});
    lab10 = label({375, 426});
    lab11 = label({375, 427});
    lab12 = label({375, 428});
    lab13 = label({375, 429});
    lab14 = label({431});
    lab15 = label({432});
    lab16 = label({433});
    lab17 = label({434});
    m_Anim = anim({435});
    if (m_Anim) {
        m_Anim->setUseNativeStageEnterFrame(true);
        m_Anim->setVisible(false);
        // The animation must not take touches meant for the widgets beneath it.
        m_Anim->setTouchable(false);
        m_Anim->playOnce(true, {});
    }
    uplvl = button({385});
    // The three buttons that send requests pass the press gap of 1500 ms; the description button,
    // which only toggles a local panel, does not.
    if (uplvl) uplvl->addActionListener(rt::fn(this, &wuhunpanel::onUp), kPressGapMs);
    goldup = button({375, 381});
    if (goldup) goldup->addActionListener(rt::fn(this, &wuhunpanel::onGold), kPressGapMs);
    rmbup = button({375, 382});
    if (rmbup) rmbup->addActionListener(rt::fn(this, &wuhunpanel::onRmb), kPressGapMs);
    desbut = button({421});
    if (desbut) desbut->addActionListener(rt::fn(this, &wuhunpanel::onDes));
    despan = panel({422});
    deslab = label({422, 423});
    if (deslab) {
        deslab->setHVAlign("topleft");
        deslab->setAutoSize("horizontal");
        deslab->setHtmlText(starling::utils::BdfManager::globalText("uidescript", 949));
    }
    // Listens on the root so that a trigger elsewhere on the page closes the description.
    tmp->addEventListener(Event::TRIGGERED, rt::fn(this, &wuhunpanel::onHidedescription));
}

// Replies follow the type order, reply = type + 8, so 22 is TYPE_FANGYU (14). Unknown numbers give
// null, which the caller must check.
yuan_infodate* wuhunpanel::soulOfReply(int reply) {
    switch (reply) {
        case 21: return &mgongji;
        case 22: return &mfangyu;
        case 23: return &mshengming;
        case 24: return &mneigong;
        default: return nullptr;
    }
}

void wuhunpanel::setinfo() {
    artsoulinfo();
    show(lab14, "Lv." + std::to_string(mgongji.yuan_lvl));
    show(lab15, "Lv." + std::to_string(mshengming.yuan_lvl));
    show(lab16, "Lv." + std::to_string(mfangyu.yuan_lvl));
    show(lab17, "Lv." + std::to_string(mneigong.yuan_lvl));
    // Selecting the current soul again refreshes its experience figures and colour from the new
    // record.
    ontouch(curtype);
}

void wuhunpanel::artsoulinfo() {
    // Job 0 is used for the lookups while there is no main player.
    const int job = [] {
        const auto& p = Game::mainPlayer();
        return p ? p->nJob() : 0;
    }();
    // Each soul has its own level and so its own table row. If the lookup gives no row, the labels
    // keep their earlier text. A row with MinDC 3 and MaxDC 7 shows "3-7".
    if (const rt::Value r = mydb_gamecfg::mydb_artsoul_get(mgongji.yuan_lvl, job); r.isObject()) {
        show(lab3, range(r, "MinDC", "MaxDC"));
        show(lab4, range(r, "MinMC", "MaxMC"));
        show(lab5, range(r, "MinSC", "MaxSC"));
    }
    if (const rt::Value r = mydb_gamecfg::mydb_artsoul_get(mfangyu.yuan_lvl, job); r.isObject()) {
        show(lab6, range(r, "MinAC", "MaxAC"));
        show(lab7, range(r, "MinMAC", "MaxMAC"));
    }
    if (const rt::Value r = mydb_gamecfg::mydb_artsoul_get(mshengming.yuan_lvl, job); r.isObject()) show(lab8, cell(r, "HP"));
    if (const rt::Value r = mydb_gamecfg::mydb_artsoul_get(mneigong.yuan_lvl, job); r.isObject()) show(lab9, cell(r, "Neigong"));
}

// Slots are not in type order: the second is life (15) and the third defence (14). Any type other
// than the first three falls to inner power, yet curtype keeps the number as given.
void wuhunpanel::ontouch(int type) {
    curtype = type;
    const std::shared_ptr<K3Panel> target = type == TYPE_GONGJI  ? locp1
                                            : type == TYPE_SHENGMING ? locp2
                                            : type == TYPE_FANGYU    ? locp3
                                                                     : locp4;
    const yuan_infodate& soul = type == TYPE_GONGJI  ? mgongji
                                : type == TYPE_SHENGMING ? mshengming
                                : type == TYPE_FANGYU    ? mfangyu
                                                         : mneigong;
    if (select && target) select->setPosition(target->x(), target->y());
    colorcontral(soul.yuan_exp, soul.yuan_needexp);
    if (lab1) lab1->setHtmlText(rt::toFixed(soul.yuan_exp, 0));
    if (lab2) lab2->setHtmlText(rt::toFixed(soul.yuan_needexp, 0));
}

void wuhunpanel::colorcontral(double exp, double needexp) {
    // Equality counts as enough, so 100 of 100 is gold and 99 of 100 red; a record still at 0 of 0
    // is gold too.
    if (lab1) lab1->setTextColor(exp >= needexp ? kEnough : kShort);
}

// Clears only the reported flags. Levels and experience stay, so the page can show the old figures
// until setdata replaces them.
void wuhunpanel::resetReported() {
    for (yuan_infodate* s : {&mgongji, &mfangyu, &mshengming, &mneigong}) s->yuan_type = false;
}

void wuhunpanel::expchange() {
    resetReported();
    // Each request pairs the reply number with the soul's type, n - 8: 21 goes with 13, and 24
    // with 16.
    for (int n = 21; n <= 24; ++n)
        askServer("shuxingxitong_minabandakai", "characterDialog`" + std::to_string(n) + "," + std::to_string(n - 8));
}

// Copies the up_ flags to the markers, so set the flags first. Like the slots, the second marker
// is life and the third defence.
void wuhunpanel::upfresh() {
    if (up1) up1->setVisible(up_gongji);
    if (up2) up2->setVisible(up_shengming);
    if (up3) up3->setVisible(up_fangyu);
    if (up4) up4->setVisible(up_neigong);
}

void wuhunpanel::maichange(int a, int b, int c, int d) {
    // The second and third values go to lab12 and lab11, crosswise. The text number follows the
    // argument's position, not the label: c = 7 puts text 3 with 7 into lab11.
    const std::pair<int, std::shared_ptr<K3Label>> shown[] = {{a, lab10}, {b, lab12}, {c, lab11}, {d, lab13}};
    for (int i = 0; i < 4; ++i) {
        const auto& [value, label] = shown[i];
        // A negative value leaves that label as it was, so a caller can update some of the four.
        if (value < 0 || !label) continue;
        label->setText(starling::utils::sprintf(starling::utils::BdfManager::globalText("artsoulstr", i + 1), value));
    }
}

void wuhunpanel::lvlupanim() {
    // A call during playback is ignored rather than restarting the animation.
    if (m_Anim && !m_Anim->running()) m_Anim->start();
}

void wuhunpanel::stopMvs() {
    if (m_Anim) m_Anim->stop();
}

void wuhunpanel::showdescription() {
    if (despan) despan->setVisible(!despan->visible());
}

void wuhunpanel::onHidedescription(rt::Event& e) {
    if (!despan) return;
    const auto target = e.target();
    // The description button is left out because its own handler toggles the panel; hiding here as
    // well would undo an opening press.
    if (desbut && target.get() == static_cast<rt::Object*>(desbut.get())) return;
    despan->setVisible(false);
}

// Sends the soul selected at the moment of the press; with life selected the argument is
// "characterDialog`25,15".
void wuhunpanel::lvlupe() { askServer("shuxingxitong_shengji", "characterDialog`25," + std::to_string(curtype)); }
void wuhunpanel::goldupe() { askServer("WuHunSys_goumai,characterDialog`26,1", ""); }
void wuhunpanel::rmbupe() { askServer("WuHunSys_goumai,characterDialog`26,2", ""); }

}  // namespace ui::character
