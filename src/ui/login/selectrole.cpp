/*
 * Keeps the account's roles in a map, turns them into a column of tappable rows and sends the
 * chosen one to the server. clearUser and pushUser change the map and call RefreshPlayers, which
 * throws the old rows away and builds new ones. A tap and a selection made by code both reach
 * onSelectRole as a TRIGGERED event; it stores index and name here and in Kelb_Main, then changes
 * the hero picture and its magic. The magic's atlas loads separately, so a request made too early
 * is kept and repeated when the load completes.
 */
#include "ui/login/selectrole.h"

#include <string_view>

#include "Kelb_Main.h"
#include "MsgDefines/SelectAvaterEncoder.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/filters/GlowFilter.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/SystemUtil.h"
#include "ui/login/createhero.h"
#include "ui/login/heroMagic.h"

namespace ui::login {

using component::K3Component;
using component::K3Label;
using component::K3Panel;
using starling::events::Event;
using starling::utils::AssetManager;

namespace {

constexpr int kEnterBtn = 1;
constexpr int kBackBtn = 10;
constexpr int kEmptyTemplate = 2;
constexpr int kRoleTemplate = 4;
constexpr int kHeroPanel = 12;
constexpr int kMagic1 = 13;
constexpr int kMagic2 = 14;
constexpr int kWeaponMs = 100;
constexpr int kWeaponFrames = 12;

// A job outside 1 to 3 keeps the label's present colour, which the caller passes as own.
uint32_t jobColour(int job, uint32_t own) {
    switch (job) {
        case 1: return 0xFF0000;
        case 2: return 0x00CCFF;
        case 3: return 0x66CC00;
        default: return own;
    }
}

// Takes the glow off before the row is disposed, since onSelectRole may have put a GlowFilter on
// it.
void dropRow(const std::shared_ptr<K3Panel>& row) {
    row->DisplayObject::setFilter(nullptr);
    row->removeFromParent(true);
}

}  // namespace

// ---- rows ----

std::shared_ptr<rolepanel> rolepanel::make(const std::shared_ptr<K3Component>& tpl) {
    auto row = std::make_shared<rolepanel>();
    row->clone(tpl);
    auto frame = row->getPanel(5);
    auto plate = row->getPanel(6);
    // Panels 5 and 6 contain the remaining controls, so a template without them fails here, before
    // the lookups inside them.
    if (!frame || !plate) rt::throwNullReference();
    row->faceBox = frame->getPanel(11);
    row->namelb = std::dynamic_pointer_cast<K3Label>(plate->getComponent(7));
    row->levellb = std::dynamic_pointer_cast<K3Label>(plate->getComponent(8));
    row->joblb = std::dynamic_pointer_cast<K3Label>(plate->getComponent(9));
    if (!row->faceBox || !row->namelb || !row->levellb || !row->joblb) rt::throwNullReference();
    row->faceBox->setPosition(11, 12);
    const starling::utils::K3Filter::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    for (const auto& l : {row->namelb, row->levellb}) {
        l->setHAlign("left");
        l->setAutoSize("horizontal");
        l->setNativeFilter(glow);
    }
    row->joblb->setNativeFilter(glow);
    // Moves the face from panel 5 to the row itself, because adding a child takes it from its
    // former parent. It then draws above the row's other children, and its position 11, 12 counts
    // from the row's corner.
    row->addChild(row->faceBox);
    return row;
}

void rolepanel::setInfo(const std::string& name, int level, int job, int sex) {
    mjob = job;
    msex = sex;
    namelb->setText(name);
    levellb->setText("LV." + std::to_string(level));
    joblb->setText(starling::utils::BdfManager::globalText("system", job + 1));
    joblb->setTextColor(jobColour(job, joblb->textColor()));
    // Job 2 with sex 1 gives "login_sel_man_2"; any sex other than 1 takes the woman's picture.
    faceBox->setBgImage(std::string("login_sel_") + (sex == 1 ? "man_" : "woman_") + std::to_string(job), "1");
}

// Swaps only the backgrounds of face and name plate; the yellow glow is handled in onSelectRole.
void rolepanel::setIsSelected(bool v) {
    m_bIsSelected = v;
    if (auto frame = getPanel(5)) frame->setBgImage(v ? "login_sel_face2" : "login_sel_face", "1");
    if (auto plate = getPanel(6)) plate->setBgImage(v ? "login_sel_name" : "login_sel_name1", "1");
}

std::shared_ptr<emptyrolepanel> emptyrolepanel::make(const std::shared_ptr<K3Component>& tpl) {
    auto row = std::make_shared<emptyrolepanel>();
    row->clone(tpl);
    row->addbtn = std::dynamic_pointer_cast<component::K3Button>(row->getComponent(3));
    row->addEventListener(Event::TRIGGERED, rt::fn(row.get(), &emptyrolepanel::onAddChar));
    return row;
}

void emptyrolepanel::onAddChar(rt::Event&) {
    if (auto roles = selectrole::instance()) roles->openCreation();
}

// ---- the screen ----

selectrole::selectrole()
    : SingletonDialog("selectrole", kFromLayout), m_cWeaponImage(std::make_shared<starling::display::Image>()) {}

// For controls the screen cannot do without: a missing id throws instead of returning null.
std::shared_ptr<K3Component> selectrole::control(int id) const {
    auto c = getComponent(id);
    if (!c) rt::throwNullReference();
    return c;
}

void selectrole::LoadokInit() {
    SingletonDialog::LoadokInit();
    control(kEmptyTemplate)->setVisible(false);
    control(kRoleTemplate)->setVisible(false);
    control(kHeroPanel)->setTouchable(false);
    if (auto b = getButton(kEnterBtn)) b->addActionListener(rt::fn(this, [this](rt::Event&) { onEnter(nullptr); }));
    if (auto b = getButton(kBackBtn)) b->addActionListener(rt::fn(this, [this](rt::Event&) { onBack(nullptr); }));
    m_cAni1 = getAnimation(kMagic1);
    m_cAni2 = getAnimation(kMagic2);
    // The layers must be prepared before the load starts, since its progress handler may play the
    // magic on them.
    heroMagic::prepareLayers(m_cAni1, m_cAni2);
    loadHeroMagic();
}

void selectrole::clearRows() {
    for (const auto& row : playerPanels) dropRow(row);
    playerPanels.clear();
}

void selectrole::clearUser() {
    Players.clear();
    RefreshPlayers();
    // Job 0 makes the next RefreshPlayers that finds a role select one by itself.
    m_nJob = 0;
    if (auto hero = getPanel(kHeroPanel)) hero->setBgImage("", "");
}

void selectrole::pushUser(const std::shared_ptr<StructDefines::stSelectPlayerInfo>& info, int nIdx) {
    if (!info) return;
    auto bytes = info->data();
    // Rewinds the record so that the copy is read from its first byte, wherever an earlier reader
    // stopped.
    bytes->setPosition(0);
    // An index already present is replaced, so pushing it again does not add a second row.
    Players[nIdx] = std::make_shared<StructDefines::stSelectPlayerInfo>(bytes);
    RefreshPlayers();
}

void selectrole::RefreshPlayers() {
    clearRows();
    auto roleTpl = getComponent(kRoleTemplate);
    auto emptyTpl = getComponent(kEmptyTemplate);
    if (!roleTpl || !emptyTpl) return;  // disposed
    // The map iterates by ascending index, so the rows do not depend on the order of the pushes.
    for (const auto& [index, info] : Players) {
        auto row = rolepanel::make(roleTpl);
        row->setInfo(info->GetValue("szName").toString(), info->GetValue("nlevel").toInt(),
                     info->feature->GetValue("job").toInt(), info->feature->GetValue("sex").toInt());
        row->data = rt::Value(index);
        playerPanels.push_back(row);
    }
    while (playerPanels.size() < 4) playerPanels.push_back(emptyrolepanel::make(emptyTpl));
    const int x0 = static_cast<int>(roleTpl->x());
    const double y0 = roleTpl->y();
    const int emptyX = static_cast<int>(emptyTpl->x());
    int k = 0;
    for (const auto& row : playerPanels) {
        addChild(row);
        // With a step of 134, the third row (k = 2) sits 268 below the template's y, filled or
        // empty.
        const int y = static_cast<int>(k * kRowStep + y0);
        if (auto role = std::dynamic_pointer_cast<rolepanel>(row)) {
            role->setPosition(x0, y);
            role->data = rt::Value(k);
            role->addEventListener(Event::TRIGGERED, rt::fn(this, &selectrole::onSelectRole));
            // While no hero is shown, a role row is selected as if tapped, so its listener must
            // already be attached. onSelectRole sets m_nJob through setHeroImage, and a non-zero
            // job there keeps the later rows from being triggered.
            if (m_nJob == 0) role->dispatchEventWith(Event::TRIGGERED, false);
        } else {
            row->setPosition(emptyX, y);
        }
        ++k;
    }
}

// Uses the same event as a tap, so highlight, stored choice and hero picture change together.
void selectrole::setSelect(int index) {
    for (const auto& row : playerPanels) {
        auto role = std::dynamic_pointer_cast<rolepanel>(row);
        if (role && role->data.toInt() == index) {
            role->dispatchEventWith(Event::TRIGGERED, false);
            return;
        }
    }
}

void selectrole::onSelectRole(rt::Event& e) {
    auto target = e.currentTargetAs<rolepanel>();
    if (!target) return;
    for (const auto& row : playerPanels) {
        auto role = std::dynamic_pointer_cast<rolepanel>(row);
        // Empty rows fail the cast; the chosen row is left out so that its glow is not removed and
        // built again.
        if (!role || role == target) continue;
        role->DisplayObject::setFilter(nullptr);
        role->setIsSelected(false);
    }
    if (!target->filter()) target->DisplayObject::setFilter(std::make_shared<starling::filters::GlowFilter>(0xFFFF00, 1, 1, 0.5));
    target->setIsSelected(true);
    const std::string name = target->namelb->text();
    const int index = target->data.toInt();
    // Every selection, a tap or code, writes the index and the name together, so Enter sends one
    // row's index and name.
    Kelb_Main::selectrolename = name;
    Kelb_Main::selectroleid = index;
    sdk::ljSdk::ljObj()->set("rolepos", rt::Value(index));
    anes::deviceInfo::deviceInfo::roleData()->set("rolepos", rt::Value(index));
    m_strSelectName = name;
    m_nSelectID = index;
    setHeroImage(target->msex, target->mjob);
}

// ---- hero picture and magic ----

void selectrole::setHeroImage(int sex, int job) {
    // Two roles of the same sex and job share a picture, so switching between them changes the
    // stored choice but leaves picture and magic untouched.
    if (sex == m_nSex && job == m_nJob) return;
    // Both fields are needed later by weaponStep and setweaponXY, which build the texture name and
    // position from them.
    m_nSex = sex;
    m_nJob = job;
    stopWeaponAni();
    auto hero = getPanel(kHeroPanel);
    if (!hero) return;
    if (hero->x() != HEROIMAGEX || hero->y() != HEROIMAGEY) hero->setPosition(HEROIMAGEX, HEROIMAGEY);
    // Sex 1 and job 3 give "login_hero13".
    hero->setBgImage("login_hero" + std::to_string(sex) + std::to_string(job), "1");
    showHeroMagic(job, sex);
}

void selectrole::loadHeroMagic() {
    // The atlas may still be null here, which showHeroMagic allows for; onHeroMagicProgress
    // fetches it again at ratio 1.
    m_cHeroAtlas = heroMagic::load(rt::fn(this, &selectrole::onHeroMagicProgress));
}

void selectrole::onHeroMagicProgress(double ratio) {
    if (ratio < 1) return;
    m_cHeroAtlas = AssetManager::getme()->getTextureAtlas(heroMagic::kAtlas);
    // Repeats the request that showHeroMagic recorded but could not play; -1 means no hero was
    // asked for yet.
    if (!m_bIsLoaded && m_job != -1 && m_sex != -1) showHeroMagic(m_job, m_sex);
    if (auto create = createhero::instance(); create && create->isVisible()) create->loadweaponMagic();
}

void selectrole::showHeroMagic(int job, int sex) {
    m_job = job;
    m_sex = sex;
    m_bIsLoaded = heroMagic::show(m_cHeroAtlas != nullptr, m_cAni1, m_cAni2, job, sex);
}

void selectrole::clearHeroMagic() {
    heroMagic::clear();
    m_cHeroAtlas.reset();
}

// ---- weapon animation ----

std::string selectrole::weaponXY(int sex, int job) {
    // Each result is a pair that weaponStep splits again, so it must stay two integers joined by a
    // comma.
    const bool male = sex == 1;
    switch (job) {
        case 1: return male ? "146,33" : "61,227";
        case 2: return male ? "290,50" : "155,106";
        case 3: return male ? "140,55" : "157,89";
        default: return "";
    }
}

std::string selectrole::setweaponXY() const { return weaponXY(m_nSex, m_nJob); }

void selectrole::startWeaponAni() {
    weaponInterval = 1;
    auto hero = getPanel(kHeroPanel);
    // stopWeaponAni leaves the image in the panel, so a restart must not add it a second time.
    if (hero && !m_cWeaponImage->parent()) hero->addChild(m_cWeaponImage);
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &selectrole::weaponStep), kWeaponMs, -1);
}

void selectrole::weaponStep(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (!m_cWeaponImage->parent()) return;
    m_cWeaponImage->setVisible(true);
    // Frames run from 1 to 12; at 100 ms a step, one cycle takes about 1.2 seconds.
    if (weaponInterval > kWeaponFrames) weaponInterval = 1;
    // Sex 1, job 2 and frame 5 give "login_weapon_1_2_5_1".
    const std::string name = "login_weapon_" + std::to_string(m_nSex) + "_" + std::to_string(m_nJob) + "_" +
                             std::to_string(weaponInterval) + "_1";
    auto texture = AssetManager::getme()->getTexture(name);
    if (!texture) {
        // A missing frame is passed over and the previous picture stays, so one absent texture
        // does not halt the animation.
        ++weaponInterval;
        return;
    }
    m_cWeaponImage->setTexture(texture);
    // An Image keeps its old dimensions when its texture changes, so a frame of another size would
    // be stretched without this.
    m_cWeaponImage->readjustSize();
    const auto parts = rt::split(setweaponXY(), ",");
    // A job outside 1 to 3 gives no pair, and the image keeps its place.
    if (parts.size() >= 2) {
        m_cWeaponImage->setX(rt::parseIntLenient(parts[0], 10));
        m_cWeaponImage->setY(rt::parseIntLenient(parts[1], 10));
    }
    ++weaponInterval;
}

void selectrole::stopWeaponAni() {
    if (m_cWeaponImage) m_cWeaponImage->setTexture(nullptr);
    // The listener is removed by the same object and method that startWeaponAni registered; the
    // two must stay alike.
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &selectrole::weaponStep));
    weaponInterval = 1;
}

// ---- buttons ----

void selectrole::openCreation() {
    const auto create = createhero::getme();
    create->initSelect();
    // Starts just beyond the right edge, so both screens slide left together. On a stage 1000
    // wide, a dialog of width 800 ends at x 100.
    create->setX(Kelb_Main::StageWidth);
    create->setVisible(true);
    moveto(-Kelb_Main::StageWidth, static_cast<int>(y()), 250);
    create->moveto(static_cast<int>((Kelb_Main::StageWidth - create->width()) * 0.5), static_cast<int>(create->y()),
                   250);
}

void selectrole::onBack(rt::Event*) {
    network::TcpSock::getMe()->close();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOGIN, false);
    moveto(Kelb_Main::StageWidth, static_cast<int>(y()), 250);
}

void selectrole::onEnter(rt::Event*) {
    if (m_strSelectName.empty()) {
        openCreation();
        return;
    }
    // With the rows gone, no other role can be tapped once the choice is sent.
    clearRows();
    // The pair in Kelb_Main wins over the screen's own fields, but only when both index and name
    // are set.
    if (Kelb_Main::selectroleid != -1 && !Kelb_Main::selectrolename.empty()) {
        m_nSelectID = Kelb_Main::selectroleid;
        m_strSelectName = Kelb_Main::selectrolename;
    }
    // Remembered for a reconnect, which enters again with the same role.
    Kelb_Main::selectroleid = m_nSelectID;
    Kelb_Main::selectrolename = m_strSelectName;
    sendSelection(m_nSelectID, m_strSelectName);
}

void selectrole::enterChosenRole() {
    if (const auto screen = ifLaidOut()) {
        screen->EnterGame();
    } else if (Kelb_Main::selectroleid >= 0 && !Kelb_Main::selectrolename.empty()) {
        // Index 0 is a valid role; a negative index or an empty name sends nothing.
        sendSelection(Kelb_Main::selectroleid, Kelb_Main::selectrolename);
    }
}

void selectrole::sendSelection(int index, const std::string& name) {
    auto msg = std::make_shared<MsgDefines::SelectAvaterEncoder>();
    msg->SetValue("nselectidx", index);
    msg->SetValue("szName", name);
    msg->SetValue("btmapsubline", Kelb_Main::btSubline);
    msg->send();
    msg->Clear();
}

void selectrole::dispose() {
    if (isDisposed()) return;
    Players.clear();
    clearRows();
    // The timer goes before the image, so that weaponStep cannot run on a disposed one.
    stopWeaponAni();
    if (m_cWeaponImage) m_cWeaponImage->dispose();
    clearHeroMagic();
    SingletonDialog::dispose();
}

}  // namespace ui::login
