/*
 * Runs a gift window whose single action button has two meanings, chosen by statBut. showlog
 * places the window, stores the address, reads the package state again and fills both reward
 * cells; a later tap acts on that stored state without a new read. The caption is written when the
 * layout arrives and again when the state is read, so the two can come in either order. Scripts
 * get a small wrapper object in place of the window itself.
 */
#include "ui/active/downloadfullpackage.h"

#include <cmath>
#include <exception>

#include "anes/deviceInfo/deviceInfo.h"
#include "ascript/parser/Script.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "rt/DynamicObject.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/NavigateToURL.h"
#include "rt/Text.h"
#include "rt/URLRequest.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

namespace {

constexpr const char* kClaim = "点击领取";
constexpr const char* kDownload = "立即下载";

// A panel the main screen lacks counts as offset 0, so showlog still gets a position.
double xOf(const std::shared_ptr<component::K3Panel>& p) { return p ? p->x() : 0; }
double yOf(const std::shared_ptr<component::K3Panel>& p) { return p ? p->y() : 0; }

}  // namespace

downloadfullpackage::downloadfullpackage()
    : SingletonDialog(kLayout, kFromLayout),
      itembox1(std::make_shared<item::itembox>(kCellType)),
      itembox2(std::make_shared<item::itembox>(kCellType)) {}

void downloadfullpackage::LoadokInit() {
    SingletonDialog::LoadokInit();
    auto info = requireControl<component::K3Panel>(kInfoPanel, "panel");
    info->setVisible(false);
    info->setPosition(kInfoX, kInfoY);
    requireControl<component::K3Button>(kShowBtn, "button")
        ->addActionListener(rt::fn(this, &downloadfullpackage::__onSHOWClick));
    requireControl<component::K3Button>(kCloseInfoBtn, "button")
        ->addActionListener(rt::fn(this, &downloadfullpackage::__oncloseClick));
    requireControl<component::K3Button>(kActionBtn, "button")
        ->addActionListener(rt::fn(this, &downloadfullpackage::__onClick));
    auto items = requireControl<component::K3Panel>(kItemsPanel, "panel");
    itembox1->setPosition(kItem1X, kItemY);
    itembox2->setPosition(kItem2X, kItemY);
    items->addChild(itembox1);
    items->addChild(itembox2);
    // A showlog before the layout was in chose the caption already.
    showCaption();
}

void downloadfullpackage::showlog(const std::string& url, const std::string& awards) {
    const auto hud = control::getme();
    const auto p1 = hud->getPanel(1), p5 = hud->getPanel(5);
    const double width = p5 ? p5->width() : 0;
    // The offsets of the main screen, panel 1 and panel 5 are added up, then 10 is left after
    // panel 5's right edge. With 0, 100, 20.5 and a width of 60 the sum is 190.5, cut to 190.
    setX(static_cast<int>(std::trunc(hud->x() + xOf(p1) + xOf(p5) + width + 10)));
    setY(static_cast<int>(std::trunc(hud->y() + yOf(p1) + yOf(p5))));
    uarl = url;
    setbutton();
    const auto gifts = rt::split(awards, "-");
    // Both cells are written on each call, a missing half as empty text; pieces after the second
    // are ignored.
    itembox1->setNonpareilByXml(gifts.empty() ? std::string() : gifts[0]);
    itembox2->setNonpareilByXml(gifts.size() > 1 ? gifts[1] : std::string());
    getme()->setVisible(true);
}

void downloadfullpackage::setbutton() {
    std::string value;
    try {
        value = anes::deviceInfo::deviceInfo::getBundleInfo("ISFULLPACKAGE");
    } catch (const std::exception&) {
        rt::trace("ISFULLPACKAGEERROR");
        value.clear();
    }
    // Exactly "1" means claim. Any other value, and a failed read, means download.
    statBut = value == "1" ? 1 : 0;
    showCaption();
}

void downloadfullpackage::showCaption() {
    // The button is null until the layout is in; statBut keeps the choice for LoadokInit to show.
    if (auto b = getButton(kActionBtn)) b->setText(statBut == 1 ? kClaim : kDownload);
}

void downloadfullpackage::__onSHOWClick(rt::Event&) {
    if (auto p = getPanel(kInfoPanel)) p->setVisible(!p->visible());
}

void downloadfullpackage::__oncloseClick(rt::Event&) {
    if (auto p = getPanel(kInfoPanel)) p->setVisible(false);
}

void downloadfullpackage::__onClick(rt::Event&) {
    if (statBut == 1) {
        lua::LuaScript::sendLuaPack("download_gift", "", 1, false, false);
        return;
    }
    // The address is tested at the tap, not when showlog stores it, so the window opens even with
    // one that is refused here.
    if (!rt::isWebAddress(uarl)) {
        rt::trace("download page refused:", rt::substring(uarl, 0, 64));
        return;
    }
    rt::navigateToURL(rt::URLRequest::make(uarl), "_blank");
}

void downloadfullpackage::dispose() {
    if (isDisposed()) return;
    SingletonDialog::dispose();
}

void downloadfullpackage::registerScriptNames() {
    auto api = std::make_shared<rt::DynamicObject>();
    api->set("getme", rt::Value(rt::fn([](std::span<const rt::Value>) {
                 auto window = std::make_shared<rt::DynamicObject>();
                 window->set("showlog", rt::Value(rt::fn([](std::span<const rt::Value> a) {
                                 // A script may pass fewer arguments; a missing one reads as empty
                                 // text and the span is not overrun.
                                 const auto text = [&](size_t i) { return i < a.size() ? a[i].toString() : std::string(); };
                                 // The window is looked up at each call, so the wrapper holds no
                                 // instance of its own.
                                 getme()->showlog(text(0), text(1));
                                 return rt::Value();
                             })));
                 return rt::Value(window);
             })));
    ascript::parser::Script::addAPI("downloadfullpackage", rt::Value(api));
}

}  // namespace ui::active
