/*
 * Offers the experience of a tower run at six multiples and sends the player's pick to the server.
 * LoadokInit gives each button its choice number and lays the cover; setInfo stores the experience
 * in m_sExp, from which the captions are worked out and which onGetBtn tests. A tap then either
 * leaves the tower, when there is no experience, or sends the choice number under the m_claim
 * latch.
 */
#include "ui/tongtiantar/TongGetDialog.h"

#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/LabelFit.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "starling/display/Canvas.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/sprintf.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"

namespace ui::tongtiantar {

namespace {

constexpr int kHeader = 27;
// The multiple of the experience each choice shows: the sixth takes 8 times.
constexpr int kMultiples[] = {1, 2, 3, 4, 5, 8};

// Text 0 is the header's format, 1 to 6 are those of the choices.
std::string text(int id) { return starling::utils::BdfManager::globalText("tongGet", id); }

}  // namespace

TongGetDialog::TongGetDialog() : SingletonDialog("tongGetDialog", kFromLayout) {}

void TongGetDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    for (int i = 0; i < 6; ++i) {
        const auto b = requireControl<component::K3Button>(kChoiceButtons[i], "button");
        b->addActionListener(rt::fn(this, &TongGetDialog::onGetBtn), 0);
        // The button carries its choice number, not its multiple: the sixth holds "6" though its
        // caption shows 8 times the experience.
        b->setExtendData(rt::Value(std::to_string(i + 1)));
    }
    initCanvas();
    for (int id : kChoiceLabels) {
        const auto l = requireControl<component::K3Label>(id, "label");
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
        // The caption lies over its choice's button: a tap on it is the button's.
        l->setTouchable(false);
    }
    requireControl<component::K3Label>(kHeader, "label")->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

void TongGetDialog::initCanvas() {
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    // The offset moves the cover back to the stage's corner when the window is centred: a window
    // 400 wide on a stage of 1000 gives x -300. It needs the window's size, hence the call after
    // the base's LoadokInit.
    m_cCoverCanvas->setPosition((Kelb_Main::StageWidth - width()) * -0.5, (Kelb_Main::StageHeight - height()) * -0.5);
    m_cCoverCanvas->beginFill(0x000000, 0);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    // Index 0 puts the cover behind the window's own controls, which keep their taps.
    addChildAt(m_cCoverCanvas, 0);
}

void TongGetDialog::setInfo(const std::string& num, const std::string& exp, int type) {
    if (const auto close = getCloseBtn()) close->setVisible(type == TYPE_EXIT);
    if (const auto header = getLabel(kHeader)) header->setHtmlText(starling::utils::sprintf(text(0), rt::Value(num), rt::Value(exp)));
    // Must be set before showExp, which ignores its argument: setBtnExp reads m_sExp.
    m_sExp = exp;
    showExp(exp);
}

void TongGetDialog::showExp(const std::string& exp) {
    (void)exp;
    for (int i = 0; i < 6; ++i) setBtnExp(i + 1, kChoiceLabels[i], kMultiples[i]);
}

void TongGetDialog::setBtnExp(int index, int id, int mul) {
    const auto label = getLabel(id);
    if (!label) return;
    // The product is a double, so it may pass 32 bits: 600000000 at 8 times shows 4800000000.
    const double amount = mul * static_cast<double>(rt::toUint32(rt::Value(m_sExp).toNumber()));
    label->setHtmlText(starling::utils::sprintf(text(index), rt::Value(rt::numberToString(amount))));
    component::fitToText(*label);
    if (const auto parent = label->parent()) component::centreIn(*label, parent->width());
}

void TongGetDialog::onGetBtn(rt::Event& e) {
    if (m_sExp.empty() || m_sExp == "0") {
        // Nothing to take: the tower is left at once.
        if (tongtianinfoDailog::instance()) {
            tongtianinfoDailog::getme()->leave();
        } else {
            onClose();
        }
        return;
    }
    const auto b = e.currentTargetAs<component::K3Button>();
    // The latch is tried last, so a tap without a button does not occupy it; while a choice is
    // pending, begin() refuses and nothing is sent.
    if (!b || !m_claim.begin()) return;
    // The third choice sends "3,tongtianinfoDailog`2".
    lua::LuaScript::sendLuaPack("wujingchiyan_jianglilingqu", b->getExtendData().toString() + ",tongtianinfoDailog`2", 1, false,
                                false);
}

void TongGetDialog::onClose() {
    if (const auto hud = control::instance()) {
        hud->ClosethisDialog(sharedAs<component::K3Dialog>());
    } else {
        Close();
    }
}

void TongGetDialog::dispose() {
    if (isDisposed()) return;
    // The cover goes before the base is disposed; a second dispose has already returned above.
    if (m_cCoverCanvas) {
        m_cCoverCanvas->removeFromParent(true);
        m_cCoverCanvas.reset();
    }
    SingletonDialog::dispose();
}

}  // namespace ui::tongtiantar
