/*
 * Shows the death message with its revive buttons and counts down the seconds to a revival. A
 * script message starting with 1 arranges the buttons, builds the text, starts a tick of one
 * second and shows the window, which closes most other windows; one starting with 2 hides it and
 * stops the tick. A button or the end of the countdown sends a revive request, and the window
 * stays up until the answer 2 arrives. The chosen kind of revival is kept in m_sReviveType,
 * because the answer needs it to decide about leaving the instance screen.
 */
#include "ui/reviveDialog.h"

#include <algorithm>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/display/Canvas.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/Markup.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

using starling::utils::BdfManager;

namespace ui {

namespace {

// The revival in town leaves an instance's screen: the main screen takes the current map's
// layout again. Mostly a map change follows and lays the screen out once more; a hero revived on
// the map it died on gets no map change, so the screen must not wait for one (an empty layout
// would leave it without its quest tracker, its function icons and their switch).
void leaveInstanceScreen() {
    const auto hud = control::getme();
    hud->isCopy = false;
    hud->special_mapUI_Fun(rt::Value::null());
}

constexpr int kMessage = 4;
constexpr int kPriced = 5;
constexpr int kInTown = 6;
constexpr int kPrice = 8;
constexpr int kTickMs = 1000;
constexpr const char* kRevive = "FuHuoQianDuan";

std::string text(int id) { return BdfManager::globalText("system", id); }

// A hidden control keeps its old position, so the zeros passed for one have no effect.
void place(const std::shared_ptr<component::K3Component>& c, bool shown, int x, int y) {
    if (!c) return;
    c->setVisible(shown);
    if (shown) c->setPosition(x, y);
}

}  // namespace

reviveDialog::reviveDialog() : SingletonDialog("revive", kFromLayout) {}

void reviveDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    m_cDislabel = requireControl<component::K3Label>(kMessage, "label");
    m_cDislabel->setFontsize(28);
    m_cDislabel->setHVAlign("center");
    m_cDislabel->setHtmlText("");
    // Both buttons share one handler, which tells them apart by the event's target.
    for (int id : {kPriced, kInTown})
        requireControl<component::K3Button>(id, "button")->addActionListener(rt::fn(this, &reviveDialog::__onRevive));
    requireControl<component::K3Label>(kPrice, "label");
    // Map ids kept as text; setLabelMSG looks the current map up among them.
    m_autoResurgence = rt::split(BdfManager::globalText("autoRes", 0), ",");
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    m_cCoverCanvas->beginFill(0x000000, 0.7);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    // The cover is as large as the stage, while its origin is the window's. For a window centred
    // on the stage the offset brings it to the stage's corner: a stage 1000 wide and a window 400
    // wide give x = -300.
    m_cCoverCanvas->setPosition(-(Kelb_Main::StageWidth - width()) / 2, -(Kelb_Main::StageHeight - height()) / 2);
    // Index 0 puts the cover beneath the window's own controls.
    addChildAt(m_cCoverCanvas, 0);
}

void reviveDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    using Rule = starling::utils::ReplyFields::Rule;
    const starling::utils::ReplyFields piece(arr[0]);
    switch (piece.int32(0, Rule::Lenient)) {
        case 1: {
            // The buttons come before the text because both calls set the price label's
            // visibility, and setLabelMSG has the last word: an amount below 1 hides the label
            // even in a layout that shows it.
            setButtonLayout(piece.int32(4, Rule::Lenient));
            // Field 1 is the killer's name, field 2 the seconds and field 3 the price, so the last
            // two are passed in swapped order. With only one field the name is null, which selects
            // the message without a killer.
            setLabelMSG(piece.size() > 1 ? &piece.raw(1) : nullptr, piece.amount(3, Rule::Lenient), piece.amount(2, Rule::Lenient));
            setVisible(true);
            if (const auto& player = Game::mainPlayer()) player->set_m_boAutoHoot(false);
            control::getme()->StopautoRoad();
            break;
        }
        case 2: {
            setVisible(false);
            stop();
            // Kind "2", the priced revival, keeps the instance screen. After the in-town button
            // isCopy is already false, so the screen is not left a second time.
            if (control::getme()->isCopy && m_sReviveType != "2") leaveInstanceScreen();
            break;
        }
        default:
            break;
    }
}

// Layout 1 shows both buttons, 2 only the one in town, 3 only the priced one and 4 neither. The
// price label follows the priced button in x. An unknown number leaves the controls as they are.
void reviveDialog::setButtonLayout(int layout) {
    const auto priced = getButton(kPriced);
    const auto price = getLabel(kPrice);
    const auto inTown = getButton(kInTown);
    switch (layout) {
        case 1:
            place(priced, true, 40, 226);
            if (price) price->setVisible(true), price->setX(40);
            place(inTown, true, 234, 226);
            break;
        case 2:
            place(priced, false, 0, 0);
            if (price) price->setVisible(false);
            place(inTown, true, 137, 225);
            break;
        case 3:
            place(priced, true, 137, 225);
            if (price) price->setVisible(true), price->setX(137);
            place(inTown, false, 0, 0);
            break;
        case 4:
            place(priced, false, 0, 0);
            if (price) price->setVisible(false);
            place(inTown, false, 0, 0);
            break;
        default:
            break;
    }
}

void reviveDialog::setLabelMSG(const std::string* killname, int money, int t) {
    m_nCount = t;
    if (killname) {
        // A player's name: shown as text, never read as markup.
        using starling::utils::Markup;
        // With isDBQB set the name is left empty, and the rest of the sentence stays the same.
        const Markup name = control::getme()->isDBQB ? Markup() : Markup::text(*killname);
        m_strL = (Markup::trusted("<font size='28' color='#ffffff'>" + text(177) + "<font size='28' color='#00ffff'>") + name +
                  Markup::trusted("</font>" + text(180) + "</font><br>"))
                     .str();
    } else {
        m_strL = "<font size='28' color='#ffffff'>" + text(178) + "</font><br>";
    }
    suffix = text(179);
    const auto map = gamemap::ins();
    // Without a map the id looked up is "0".
    const std::string mapId = std::to_string(map ? map->m_nMapID : 0);
    // A map from the autoRes list gets another closing text; the countdown itself runs the same.
    if (std::find(m_autoResurgence.begin(), m_autoResurgence.end(), mapId) != m_autoResurgence.end()) suffix = text(265);
    showMessage();
    if (const auto price = getLabel(kPrice)) {
        if (money < 1) {
            price->setVisible(false);
        } else {
            price->setVisible(true);
            price->setText(text(181) + std::to_string(money) + text(22));
        }
    }
    start();
}

// Joins the fixed first part, the count in red and the closing text in white. Between ticks only
// the count changes, which is why the other two are kept in fields.
std::string reviveDialog::message() const {
    // Built once a second: appended in place rather than through temporaries.
    static constexpr std::string_view kCount = "<font size='30' color='#ff0000'>";
    static constexpr std::string_view kSuffix = "<font size='28' color='#ffffff'>";
    static constexpr std::string_view kEnd = "</font>";
    const std::string count = std::to_string(m_nCount);
    std::string out;
    out.reserve(m_strL.size() + kCount.size() + count.size() + kSuffix.size() + suffix.size() + kEnd.size());
    out.append(m_strL).append(kCount).append(count).append(kSuffix).append(suffix).append(kEnd);
    return out;
}

void reviveDialog::showMessage() {
    if (m_cDislabel) m_cDislabel->setHtmlText(message());
}

void reviveDialog::start() {
    if (auto* s = starling::core::Starling::current())
        s->addStageEnterFrameListener(rt::fn(this, &reviveDialog::__onClick), kTickMs, -1);
}

void reviveDialog::stop() {
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &reviveDialog::__onClick));
    m_nCount = 0;
}

// From a count of 3, two ticks show 2 and 1, and the third sends the request without drawing a 0.
// The listener stays on, so the request is repeated with each further tick until stop is called.
void reviveDialog::__onClick() {
    // Counted down to 0 at most: a count from the server at the int's lower end stays there.
    if (m_nCount > 0) --m_nCount;
    if (m_nCount > 0) {
        showMessage();
    } else {
        lua::LuaScript::sendLuaPack(kRevive, "1");
    }
}

void reviveDialog::__onRevive(rt::Event& e) {
    const auto target = e.currentTargetAs<component::K3Button>();
    if (!target) return;
    // "1" is the same request that the countdown sends; "2" is sent by the priced button alone.
    m_sReviveType = target == getButton(kPriced) ? "2" : "1";
    // The instance screen is left at the touch, before the server has answered.
    if (m_sReviveType == "1") leaveInstanceScreen();
    lua::LuaScript::sendLuaPack(kRevive, m_sReviveType);
}

void reviveDialog::setVisible(bool value) {
    SingletonDialog::setVisible(value);
    // Other windows are cleared only when this one is shown, so hiding it does not bring them back
    // or close more.
    if (value && !isDisposed()) closeUnusedDialogs();
}

void reviveDialog::closeUnusedDialogs() {
    const auto root = component::K3UIManager::UIRoot();
    if (!root) return;
    const std::vector<std::string> keep = rt::split(BdfManager::globalText("revive", 0), ",");
    const auto hud = control::getme();
    // A snapshot: closing takes the windows off the root.
    const auto children = root->children();
    for (const auto& child : children) {
        const auto dialog = std::dynamic_pointer_cast<component::K3Dialog>(child);
        // The snapshot holds the windows alive but not open: closing one may dispose another, so
        // each is tested again when its turn comes.
        if (!dialog || dialog.get() == this || dialog->isDisposed()) continue;
        const std::string& name = dialog->DialogName();
        // These two stay open whatever the keep list says.
        if (name == "KfyzFighting" || name == "YanmoYu") continue;
        if (dialog->visible() && std::find(keep.begin(), keep.end(), name) == keep.end()) hud->ClosethisDialog(dialog);
    }
    // A chat window that the keep list spared is hidden here rather than closed.
    for (const auto& child : children) {
        const auto dialog = std::dynamic_pointer_cast<component::K3Dialog>(child);
        if (dialog && !dialog->isDisposed() && dialog->DialogName() == "chatDialog" && dialog->visible())
            dialog->setVisible(false);
    }
}

void reviveDialog::dispose() {
    if (isDisposed()) return;
    if (m_cCoverCanvas) {
        m_cCoverCanvas->dispose();
        m_cCoverCanvas = nullptr;
    }
    // The tick has to end before the window goes, or it would still call __onClick on it.
    stop();
    if (m_cDislabel) {
        m_cDislabel->dispose();
        // Set to null because showMessage tests the pointer before it writes to the label.
        m_cDislabel = nullptr;
    }
    SingletonDialog::dispose();
}

}  // namespace ui
