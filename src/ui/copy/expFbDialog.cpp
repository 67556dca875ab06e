/*
 * Runs the five-tab window of solo dungeons from one table of calls. Choosing a tab sends its open
 * call; the reply arrives in OnScriptMsg, and showDungeon joins it with the static descriptions
 * and the bag's count of entry items. uitype ties the steps together: chooseTab sets it, replies 2
 * to 4 set it again, and onEnterFB uses it to pick the enter call and the dungeon type to record.
 */
#include "ui/copy/expFbDialog.h"

#include <algorithm>
#include <cstdint>

#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/LabelFit.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui::copy {

namespace {

constexpr int kCountLabel = 29;
constexpr int kEnter = 32;
constexpr int kLengthLabel = 37;
constexpr int kItemsLabel = 38;
constexpr int kAwardStrip = 94;
constexpr int kStill = 95;
constexpr int kEntryItem = 64;

// Whoever uses these two openings has to add the closing font tag after the text.
constexpr const char* kRed = "<font color=\"#ff3300\">";
constexpr const char* kPale = "<font color=\"#ffffcc\">";

// A row is found by tab number minus 1. Tabs 1 and 5 use the same two calls and are told apart by
// their arguments and by the recorded types 31 and 35.
struct Tab {
    const char* open;
    const char* openArgs;
    const char* enter;
    const char* enterArgs;
    int copyType;
};

// Tabs 1 to 5: the open call, the enter call and the dungeon type recorded.
constexpr Tab kTabs[5] = {
    {"jingyanfuben_mianbandakai", "expFbDialog`1,1", "jingyanfuben_jinru", "1", 31},
    {"shengjiafuben_mianbandakai", "expFbDialog`2", "shengjiafuben_jinru", "", 32},
    {"chongxingfuben_mianbandakai", "expFbDialog`3", "chongxingfuben_jinru", "", 33},
    {"qianghuafuben_mianbandakai", "expFbDialog`4", "qianghuafuben_jinru", "", 34},
    {"jingyanfuben_mianbandakai", "expFbDialog`1,2", "jingyanfuben_jinru", "2", 35},
};

void send(const std::string& function, const std::string& args) { lua::LuaScript::sendLuaPack(function, args, 1, false, false); }

std::string at(const std::vector<std::string>& a, size_t i) { return i < a.size() ? a[i] : std::string(); }

std::string text(int id) { return starling::utils::BdfManager::globalText("system", id); }

}  // namespace

expFbDialog::expFbDialog() : SingletonDialog("fbexpdialog", kFromLayout) {}

void expFbDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    countLab = requireControl<component::K3Label>(kCountLabel, "label");
    enterBtn = requireControl<component::K3Button>(kEnter, "button");
    enterBtn->addActionListener(rt::fn(this, &expFbDialog::onEnterTap), 0);
    const rt::Function listeners[5] = {rt::fn(this, &expFbDialog::_ontouch1), rt::fn(this, &expFbDialog::_ontouch2),
                                       rt::fn(this, &expFbDialog::_ontouch3), rt::fn(this, &expFbDialog::_ontouch4),
                                       rt::fn(this, &expFbDialog::_ontouch5)};
    // Button, listener and tab number are matched by position, so kTabButtons, the listeners above
    // and kTabs must keep the same order.
    for (int i = 0; i < 5; ++i) {
        const auto b = requireControl<component::K3Button>(kTabButtons[i], "button");
        b->addActionListener(listeners[i], 0);
        b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    }
    for (int id : {kLengthLabel, kItemsLabel}) (void)requireControl<component::K3Label>(id, "label");
    (void)requireControl<component::K3Panel>(kAwardStrip, "panel");
    // This comes after the loop, when the button already has its listener.
    getButton(kTabButtons[0])->onClick();
    // Entries 0 to 3 are the descriptions that OnScriptMsg picks by index. Until this is filled,
    // showDungeon finds no description and leaves labels 37 and 38 as they are.
    fbinfo = rt::split(starling::utils::BdfManager::globalText("copy", 5), "+");
    send("jingyanfuben_mianbandakai", "expFbDialog`1");
    // An untouchable panel is passed over when a tap looks for its target, so it can't catch taps
    // meant for controls beneath it.
    requireControl<component::K3Panel>(kStill, "panel")->setTouchable(false);
    initNativeLabels({36, 35});
}

void expFbDialog::_ontouch1(rt::Event&) { chooseTab(1); }
void expFbDialog::_ontouch2(rt::Event&) { chooseTab(2); }
void expFbDialog::_ontouch3(rt::Event&) { chooseTab(3); }
void expFbDialog::_ontouch4(rt::Event&) { chooseTab(4); }
void expFbDialog::_ontouch5(rt::Event&) { chooseTab(5); }

void expFbDialog::chooseTab(int tab) {
    if (isDisposed()) return;  // a closed window has no controls
    if (tab < 1 || tab > 5) return;
    for (int i = 0; i < 5; ++i)
        if (const auto b = getButton(kTabButtons[i])) b->setSelected(i == tab - 1);
    // Set before the call because reply 1 serves tabs 1 and 5 alike and doesn't say which was
    // chosen. Tab 5, for example, sends "expFbDialog`1,2" and is answered with 1.
    uitype = tab;
    const Tab& t = kTabs[tab - 1];
    send(t.open, t.openArgs);
}

// A reply is "number+used/allowed+awards". "2+1/3+..." sets uitype to 2 and shows description
// entry 1 with the count "1/3". An unknown number changes nothing.
void expFbDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    const std::vector<std::string> f = rt::split(at(arr, 0), "+");
    int entry = 0;
    switch (rt::parseIntLenient(at(f, 0), 10)) {
    case 1:
        entry = 0;  // both experience tabs: the chosen one stays
        break;
    case 2:
        uitype = 2;
        entry = 1;
        break;
    case 3:
        uitype = 3;
        entry = 2;
        break;
    case 4:
        uitype = 4;
        entry = 3;
        break;
    default:
        return;
    }
    // A reply without its award field empties the strip.
    showDungeon(at(f, 1), f.size() > 2 ? &f[2] : nullptr, entry);
}

int expFbDialog::heldEntryItems() {
    // The stacks are added up in 64 bits and the sum is then held to the range of int, so a large
    // total can't wrap to a negative number. Stacks of 5 and 3 give 8.
    int64_t held = 0;
    for (const auto& item : bag::m_cAllItemMap->items())
        if (item && item->ItemBase && item->ItemBase->id == kEntryItem) held += item->count();
    return static_cast<int>(std::clamp<int64_t>(held, INT32_MIN, INT32_MAX));
}

// The third argument is ignored. The awards are passed even when empty, so this way always goes
// through showAwards.
void expFbDialog::setshowInfo(const std::string& count, const std::string& items, const std::string&, int index) {
    showDungeon(count, &items, index);
}

// A null items clears the strip, while any text, even empty, is handed to showAwards. The pointer
// is used only during the call.
void expFbDialog::showDungeon(const std::string& count, const std::string* items, int index) {
    if (isDisposed()) return;  // a closed window has no controls
    const std::vector<std::string> d = rt::split(index >= 0 ? at(fbinfo, static_cast<size_t>(index)) : std::string(), "#");
    const int held = heldEntryItems();
    // A description must have exactly four fields, or both labels keep their text. With "2" and
    // "900" as the last two and 1 item held, the need of 2 is shown in red and the length as 900 /
    // 60 = 15. A need of "0" leaves the item label alone.
    if (d.size() == 4) {
        if (d[2] != "0") {
            if (const auto l = getLabel(kItemsLabel))
                l->setHtmlText(std::string(held < rt::parseIntLenient(d[2], 10) ? kRed : kPale) + d[2] + "</font>" + "（" + text(92) +
                               std::to_string(held) + text(93) + "）");
        }
        if (const auto l = getLabel(kLengthLabel))
            l->setText(rt::numberToString(rt::parseIntLenient(d[3], 10) / 60.0) + text(26));
    }
    const std::vector<std::string> used = rt::split(count, "/");
    if (used.size() == 2 && countLab) {
        // "1/3" leaves 2, in the pale colour; "3/3" leaves 0, in red. One side is widened to 64
        // bits so that the subtraction can't overflow. A count without exactly one "/" leaves the
        // label unchanged.
        const int64_t left = int64_t{rt::parseIntLenient(used[1], 10)} - rt::parseIntLenient(used[0], 10);
        countLab->setHtmlText(std::string(left <= 0 ? kRed : kPale) + std::to_string(left) + "</font>");
    }
    if (items) {
        showAwards(*items);
    } else if (const auto strip = getPanel(kAwardStrip)) {
        strip->removeChildren(0, -1, true);
    }
}

void expFbDialog::showAwards(const std::string& items) {
    if (isDisposed()) return;  // a closed window has no controls
    const auto strip = getPanel(kAwardStrip);
    if (!strip) return;
    strip->removeChildren(0, -1, true);
    const std::vector<std::string> entries = rt::split(items, "-");
    for (size_t i = 0; i < entries.size(); ++i) {
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        cell->setNonpareilByXml(entries[i]);
        cell->setX(static_cast<double>(i) * (item::itembox::ITEM_WIDTH + ITEM_GAP));
        cell->setY(0);
        strip->addChild(cell);
    }
    const double n = static_cast<double>(entries.size());
    // The width counts a gap only between cells: three cells take three widths plus 2 * 25 = 50.
    // It is set before centring, which has to work with the new width.
    strip->setWidth(n * item::itembox::ITEM_WIDTH + (n - 1) * ITEM_GAP);
    if (const auto parent = strip->parent()) component::centreIn(*strip, parent->width());
}

void expFbDialog::onEnterTap(rt::Event&) { onEnterFB(); }

void expFbDialog::onEnterFB() {
    const auto hud = control::getme();
    // uitype is public, so its range is checked before it indexes the table. Outside 1 to 5
    // nothing is sent or recorded, but the main view still comes back.
    if (uitype >= 1 && uitype <= 5) {
        const Tab& t = kTabs[uitype - 1];
        send(t.enter, t.enterArgs);
        // FBInfoDialog later reads this type to choose its claim and leave calls, so each type in
        // kTabs needs a row in that panel's table too.
        hud->Cur_CopyType = t.copyType;
    }
    hud->Back2main();
}

// The window doesn't close itself here; it hands itself to the main screen, which is asked to
// close it.
void expFbDialog::onClose() { control::getme()->ClosethisDialog(sharedAs<component::K3Dialog>()); }

}  // namespace ui::copy
