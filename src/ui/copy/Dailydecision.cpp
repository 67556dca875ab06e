/*
 * Runs a confirmation window for one daily dungeon, chosen by an id and a type. A script calls
 * setMsg, which stores both, fills the labels from a text table and shows the window; the sweep
 * and challenge buttons then send that pair to the server. The controls are bound in LoadokInit,
 * so the setters check for them before use. The background pictures come from a separate package
 * and may arrive after the window is already open.
 */
#include "ui/copy/Dailydecision.h"

#include <span>
#include <string>
#include <vector>

#include "ascript/parser/Script.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui::copy {

namespace {

constexpr int kBackPicture = 2;
constexpr int kFrontPicture = 3;
constexpr int kDescription = 5;
constexpr int kSweep = 6;
constexpr int kChallenge = 7;
constexpr int kLevel = 9;
constexpr int kName = 12;
constexpr int kCloseButton = 13;
// Serves as the package's file name, as the atlas prefix in the picture names, and as the name the
// loading event is compared with, so all three must agree.
constexpr const char* kPictures = "ui_bigpic";

void send(const std::string& function, const std::string& args) { lua::LuaScript::sendLuaPack(function, args, 1, false, false); }

}  // namespace

Dailydecision::Dailydecision() : SingletonDialog("dailysure", kFromLayout) {}

void Dailydecision::LoadokInit() {
    // The base class goes first, as the controls fetched below belong to the loaded layout.
    K3Dialog::LoadokInit();
    m_csdBtn = requireControl<component::K3Button>(kSweep, "button");
    m_csdBtn->addActionListener(rt::fn(this, &Dailydecision::onsdTap), 0);
    m_ctzBtn = requireControl<component::K3Button>(kChallenge, "button");
    m_ctzBtn->addActionListener(rt::fn(this, &Dailydecision::ontzTap), 0);
    m_cName = requireControl<component::K3Label>(kName, "label");
    m_cName->setText("");
    m_cLeve = requireControl<component::K3Label>(kLevel, "label");
    m_cLeve->setText("");
    m_cDis = requireControl<component::K3Label>(kDescription, "label");
    m_cDis->setHVAlign("topleft");
    m_cClosebtn = requireControl<component::K3Button>(kCloseButton, "button");
    m_cClosebtn->addActionListener(rt::fn(this, &Dailydecision::onCloseTap), 0);
    requireControl<component::K3Panel>(kBackPicture, "panel")->setBgImage("ui_bigpic:char_boss_bgfb", "1", false);
    requireControl<component::K3Panel>(kFrontPicture, "panel")->setBgImage("ui_bigpic:char_boss_ytbg", "1", false);
    // The panels already have their picture names by now, so when the package arrives they only
    // need to fetch the textures.
    loadPictures();
}

void Dailydecision::loadPictures() {
    // The pictures' package is not the window's own atlas: it is loaded once, and the pictures
    // are drawn again when it has come.
    auto assets = starling::utils::AssetManager::getme();
    // Nothing is loaded when the atlas is already there, when packages are not in use, or when no
    // Starling instance is running.
    if (assets->getTextureAtlas(kPictures) || !useVMPK || !starling::core::Starling::current()) return;
    const std::string dir = srespath + "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
    // Registered before the queue starts, so that the arrival cannot be missed.
    assets->addEventListener(starling::events::Event::TEXTURE_ADDED, rt::fn(this, &Dailydecision::onPicturesAdded));
    assets->enqueue(std::vector<starling::utils::AssetManager::RawAsset>{dir + kPictures + ".vmpk"});
    assets->loadQueue(rt::fn(this, &Dailydecision::onPicturesProgress));
}

// Empty because the progress is of no use here; the arrival is learned from the event.
void Dailydecision::onPicturesProgress(double) {}

void Dailydecision::onPicturesAdded(rt::Event& e) {
    // The asset manager is shared, so the event can also tell of other packages; the name picks
    // out this one.
    if (e.data.toString() != kPictures || isDisposed()) return;
    starling::utils::AssetManager::getme()->removeEventListener(starling::events::Event::TEXTURE_ADDED,
                                                                rt::fn(this, &Dailydecision::onPicturesAdded));
    for (int id : {kBackPicture, kFrontPicture})
        if (const auto p = getPanel(id)) p->addtexture();
}

// The text is a list of entries divided by '#', each with id, name, level and description divided
// by commas. For id 3, "3,Cave,40,Dark" shows "Cave", level 40 and "Dark". A description therefore
// cannot contain either sign, as it would be cut there.
void Dailydecision::setMsg(int id, int ntype) {
    m_nID = id;
    m_nType = ntype;
    if (isDisposed()) return;  // a closed window has no controls
    // Every entry of the id is shown in turn: the last one stays.
    for (const auto& entry : rt::split(starling::utils::BdfManager::globalText("copy", 1), "#")) {
        const std::vector<std::string> f = rt::split(entry, ",");
        const double entryId = rt::parseInt(f[0]);
        if (entryId != static_cast<double>(m_nID)) continue;
        // An entry with too few fields shows empty text instead of reading past the end.
        const auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
        if (m_cName) m_cName->setText(field(1));
        if (m_cLeve) m_cLeve->setText("开放等级:" + field(2));
        if (m_cDis) m_cDis->setHtmlText(f.size() > 3 ? f[3] : std::string());
    }
    if (!visible()) setVisible(true);
}

// Type 2 alone locks the sweep button; any other value, also the 0 of a missing script argument,
// unlocks it.
void Dailydecision::setsdButtonState(int type) {
    if (m_csdBtn) m_csdBtn->setTouchable(type != 2);
}

void Dailydecision::onsdTap(rt::Event&) { onsdClick(); }
void Dailydecision::ontzTap(rt::Event&) { ontzClick(); }
void Dailydecision::onCloseTap(rt::Event&) { onCloseClick(); }

void Dailydecision::onsdClick() {
    // An untouchable sweep button takes no taps, whoever presses it.
    if (m_csdBtn && !m_csdBtn->touchable()) return;
    send("richangfuben_daodang", std::to_string(m_nID) + "," + std::to_string(m_nType));
}

void Dailydecision::ontzClick() {
    send("richangfuben_jinru", std::to_string(m_nID) + "," + std::to_string(m_nType));
    const auto hud = control::getme();
    hud->Cur_CopyType = 1;
    // Noted before onBack, so that the id and type of the dungeon being entered are already in
    // place when the main screen takes over.
    control::DailyCopyID = m_nID;
    control::DailyCopyType = m_nType;
    hud->onBack();
}

void Dailydecision::onCloseClick() {
    setVisible(false);
    control::getme()->onBack();
}

void Dailydecision::registerScriptNames() {
    // A missing argument reads as 0, so a script may leave out the type.
    const auto intAt = [](std::span<const rt::Value> a, size_t i) { return i < a.size() ? rt::toInt32(a[i].toNumber()) : 0; };
    auto api = std::make_shared<rt::DynamicObject>();
    // Each call from a script makes a new small object. Its functions look the window up again
    // when they are called instead of holding on to it, so a script may keep the object without
    // keeping a window alive.
    api->set("getme", rt::Value(rt::fn([intAt](std::span<const rt::Value>) {
                 auto window = std::make_shared<rt::DynamicObject>();
                 window->set("setMsg", rt::Value(rt::fn([intAt](std::span<const rt::Value> a) {
                                 getme()->setMsg(intAt(a, 0), intAt(a, 1));
                                 return rt::Value();
                             })));
                 window->set("setsdButtonState", rt::Value(rt::fn([intAt](std::span<const rt::Value> a) {
                                 getme()->setsdButtonState(intAt(a, 0));
                                 return rt::Value();
                             })));
                 return rt::Value(window);
             })));
    ascript::parser::Script::addAPI("Dailydecision", rt::Value(api));
}

}  // namespace ui::copy
