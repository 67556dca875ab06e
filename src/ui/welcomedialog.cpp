/*
 * Greets the player with a picture and a single button that leads on into the game. LoadokInit
 * wires the button and then picks the picture: a logo is set at once, while the full image is
 * added by showPicture after it has loaded. Server messages only switch visibility; the button is
 * what closes the window.
 */
#include "ui/welcomedialog.h"

#include "anes/deviceInfo/deviceInfo.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/File.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/DialogPicture.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace ui {

namespace {

constexpr int kName = 1;
constexpr int kGreeting = 2;
constexpr int kGlow = 4;

}  // namespace

welcomedialog::welcomedialog() : SingletonDialog("welcomedialog", kFromLayout) {}

void welcomedialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    requireControl<component::K3Button>(kGreeting, "button")
        ->addActionListener(rt::fn(this, &welcomedialog::onGreeting));
    const auto name = requireControl<component::K3Label>(kName, "label");
    name->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
    // The glow is optional, unlike the button and the name, and must not take taps itself.
    if (const auto glow = getComponent(kGlow)) glow->setTouchable(false);
    loadPicture();
}

void welcomedialog::loadPicture() {
    if (rt::File::applicationDirectory().resolvePath(kPictureFile).exists()) {
        // Returning here keeps the name label where the layout put it; only the logos move it.
        showPictureWhenLoaded(this, kPictureFile, kPicture, &welcomedialog::showPicture);
        return;
    }
    const std::string app = anes::deviceInfo::deviceInfo::getAppID();
    const bool second = app == "com.gowt.brimo" || app == "com.vomira.kelb.boltra";
    setBgImage(second ? "welcom_wcl1" : "welcom_wcl", "1");
    // Each logo has its own place for the name: 314, 352 with the second one and 268, 360 with the
    // first.
    if (const auto name = getLabel(kName)) name->setPosition(second ? 314 : 268, second ? 352 : 360);
}

void welcomedialog::showPicture() {
    const auto texture = starling::utils::AssetManager::getme()->getTexture(kPicture);
    // Without a texture nothing is added, and a repeated call does not add a second image.
    if (!texture || bgimg) return;
    bgimg = std::make_shared<starling::display::Image>(texture);
    // Index 0 puts the image behind the children already there.
    addChildAt(bgimg, 0);
}

void welcomedialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    const auto piece = rt::split(arr[0], ",");
    switch (rt::parseIntLenient(piece.empty() ? std::string() : piece[0])) {
        case 1:
            setVisible(true);
            break;
        case 2:
            setVisible(false);
            break;
        default:
            break;
    }
}

void welcomedialog::onGreeting(rt::Event&) {
    lua::LuaScript::sendLuaPack("HuangYingJieMian_QianDuan", "");
    lua::LuaScript::script("findnpc`4`22`22");
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<welcomedialog>()));
}

}  // namespace ui
