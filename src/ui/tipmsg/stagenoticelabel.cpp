/*
 * Keeps a single notice label and drives it from a stage timer. setValue resets the alpha and the
 * height, registers __onTimer for kSteps steps and puts the label on the game's OverUIRoot; each
 * step then changes m_nAlpha and the y, and the last one takes the label off again. The object
 * itself stays in slot() between notices, so setValue has to reset whatever an interrupted notice
 * left behind.
 */
#include "ui/tipmsg/stagenoticelabel.h"

#include <cmath>
#include <utility>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Label.h"
#include "component/SessionScope.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Trail.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/chatsystem/chatDialog.h"

namespace ui::tipmsg {

namespace {

// Null without a running Starling or its timer service; callers test the result before they
// register or remove a listener.
starling::core::Starling* timers() {
    auto* s = starling::core::Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

std::shared_ptr<stagenoticelabel>& slot() {
    static std::shared_ptr<stagenoticelabel> label;
    return label;
}

}  // namespace

stagenoticelabel::stagenoticelabel()
    : m_cImage(std::make_shared<starling::display::Image>()), m_cText(std::make_shared<component::K3Label>()) {
    setWidth(kWidth);
    setHeight(kHeight);
    // On a stage 1000 wide this gives trunc((1000 - 346) * 0.5) = 327.
    setX(std::trunc((Kelb_Main::StageWidth - width()) * 0.5));
    setY(kTop);
    m_cText->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    m_cText->setFontName("msyh");
    m_cText->setFontsize(25);
    m_cText->setTextColor(0xFDBA38);
    m_cText->setWidth(546);
    m_cText->setHeight(kHeight);
    m_cText->setPosition(0, 0);
    m_cText->setHVAlign("left");
    m_cText->setAutoSize("horizontal");
    // The image is added before the text, so the text is drawn over it.
    addChild(m_cImage);
    addChild(m_cText);
    setTouchable(false);
}

const std::shared_ptr<stagenoticelabel>& stagenoticelabel::getMe() {
    if (!slot()) {
        slot() = std::make_shared<stagenoticelabel>();
        // The label shows on the run's root: a run that starts over (its root made anew) finds no
        // notice under way and makes the label again.
        component::SessionScope::join(component::Lifetime::Process, "ui.tipmsg::stagenoticelabel", [] {
            // The slot is emptied before the old label is taken apart, so a getMe() from here on
            // makes a new one. The listener removed must name the same object and method as the
            // one setValue registered.
            const auto label = std::exchange(slot(), nullptr);
            if (!label) return;
            if (auto* t = timers()) t->removeStageEnterFrameListener(rt::fn(label.get(), &stagenoticelabel::__onTimer));
            label->removeFromParent(true);
        });
    }
    return slot();
}

std::string stagenoticelabel::getRealName(const std::string& name) { return chatsystem::chatDialog::getRealName(name); }

void stagenoticelabel::setValue(const std::string& s) {
    rt::trail::note(kTrail, s);
    rt::verbose("notice:", s);
    m_nAlpha = 0;
    setY(kTop);
    setVisible(true);
    setAlpha(0);
    setBgpng();
    // One registration per function: a notice while one shows starts the steps again.
    if (auto* t = timers()) t->addStageEnterFrameListener(rt::fn(this, &stagenoticelabel::__onTimer), kStepMs, kSteps);
    // The text goes into the markup as it stands, so a caller must have escaped outside values
    // already, as setServerGlobalStringMsg does.
    m_cText->setHtmlText("<font color='#fdba38'><b>" + getRealName(s) + "</b></font>");
    // Measured after the new text is set. A text 400 wide gives (346 - 400) * 0.5 = -27 and so
    // overhangs the label equally on both sides.
    m_cText->setPosition(std::trunc((width() - m_cText->m_TextField()->width()) * 0.5), 0);
    if (const auto& game = Game::getme(); game && game->OverUIRoot) game->OverUIRoot->addChild(sharedAs<stagenoticelabel>());
}

void stagenoticelabel::setBgpng() {
    const auto assets = starling::utils::AssetManager::getme();
    if (const auto texture = assets->getTexture(kTexture)) {
        m_cImage->setTexture(texture);
        m_cImage->readjustSize();
        return;
    }
    if (!starling::core::Starling::current()) return;  // no display to load it on
    // Without a ready display (its context lost) the text shows without its background.
    try {
        assets->enqueue(std::string("assets/icon/") + kTexture + ".png");
        // The callback acts only at full progress and looks the texture up again by name.
        assets->loadQueue(rt::fn(this, [this](double progress) {
            if (progress < 1) return;
            if (const auto texture = starling::utils::AssetManager::getme()->getTexture(kTexture)) {
                m_cImage->setTexture(texture);
                m_cImage->readjustSize();
            }
        }));
    } catch (const rt::Error& e) {
        rt::trace("notice: the background cannot be loaded:", e.message());
    }
}

void stagenoticelabel::__onTimer(const std::shared_ptr<starling::core::StageTimerData>& e) {
    if (!e) return;
    const int step = e->currentCount;
    // m_nAlpha is not clamped here: counts 1 to 9 raise it to 1.35, count 10 holds it, and from
    // count 11 it falls by 0.15, passing below 1 at count 13 (0.90).
    if (step <= 9) {
        m_nAlpha += kAlphaStep;
        setAlpha(m_nAlpha);
    } else if (step >= 11) {
        m_nAlpha -= kAlphaStep;
        setAlpha(m_nAlpha);
    }
    // Forty steps lift the label by 60, from 190 to 130.
    setY(y() - 1.5);
    if (step == e->repeatCount) {
        if (auto* t = timers()) t->removeStageEnterFrameListener(rt::fn(this, &stagenoticelabel::__onTimer));
        setY(kTop);
        // Removed with false, unlike at a restart, because getMe() hands the same label out for
        // the next notice.
        removeFromParent(false);
        if (m_cImage->texture()) m_cImage->setTexture(nullptr);
    }
}

}  // namespace ui::tipmsg
