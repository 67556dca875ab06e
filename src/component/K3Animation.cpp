/*
 * Plays the frame names as a queue: refill copies them from m_BgNames, tick takes one off the
 * front once the delay has passed, and addtexture puts its texture on the image. A queue found
 * empty at a tick marks the end of a pass. _running records the wish to play and outlives removal
 * from the stage, while the listeners come and go through attachDriver and detachDrivers; changing
 * the names or the driver flag therefore reattaches while _running is set.
 */
#include "component/K3Animation.h"

#include <string>

#include "component/EditorPlaceholder.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Value.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"

namespace component {

namespace {
using starling::events::Event;
}  // namespace

K3Animation::K3Animation() : m_image(std::make_shared<starling::display::Image>()) {
    addChildAt(m_image, 0);
    Sprite::addEventListener(Event::ADDED_TO_STAGE, rt::fn(this, &K3Animation::onAddedToStage));
    Sprite::addEventListener(Event::REMOVED_FROM_STAGE, rt::fn(this, &K3Animation::onRemovedFromStage));
}

void K3Animation::setBgImage(std::string_view bgname, std::string_view star, bool boautosize) {
    const double n = rt::parseInt(star, 10);
    // A text is a plain count if it survives the trip through a number: "4" gives 4 and "4" again,
    // whereas "1,3" parses to 1, which prints as "1", so it goes to the base as a list.
    if (star.empty() || rt::Value(n).toString() != star) {
        K3Component::setBgImage(bgname, star, boautosize);
        if (_running) attachDriver();
        return;
    }
    // A plain count stands for its frame list; the list of the last count is kept.
    const int count = n > kMaxFrames ? kMaxFrames : int(n);
    if (n > kMaxFrames)
        rt::logError("animation \"" + std::string(bgname) + "\" asks for " + std::string(star) + " frames; " +
                     std::to_string(kMaxFrames) + " are shown");
    static thread_local int keptCount = 0;
    static thread_local std::string keptFrames;
    // A count of 0 gives an empty list, which is also what the starting pair holds; 3 builds
    // "1,2,3".
    if (count != keptCount) {
        keptCount = count;
        keptFrames.clear();
        for (int i = 1; i <= count; ++i) {
            if (i > 1) keptFrames += ',';
            keptFrames += std::to_string(i);
        }
    }
    K3Component::setBgImage(bgname, keptFrames, boautosize);
    if (_running) attachDriver();
}

void K3Animation::refill() {
    m_nowframe.clear();
    if (m_BgNames)
        for (const auto& [key, name] : *m_BgNames) m_nowframe.push_back(name);
}

void K3Animation::start() {
    if (isDisposed()) return;
    _running = true;
    if (!visible()) setVisible(true);
    if (m_BgNames) refill();
    m_nlasttime = 0;
    // The first frame shows at once, however early in the run.
    startTick_ = true;
    tick();
    // With playOnce and an empty name list the tick above has already finished and stopped the
    // run.
    if (_running) attachDriver();
}

void K3Animation::tick() {
    if (isDisposed()) return;
    const int32_t now = rt::getTimer();
    // With delay 100 and the last frame at 1000, a tick at 1060 leaves and one at 1100 goes on.
    // The next wait counts from this tick, so lost time is not caught up.
    if (!startTick_ && rt::timerSpan(static_cast<int32_t>(m_nlasttime), now) < _delay) return;
    startTick_ = false;
    m_nlasttime = uint32_t(now);
    // The last frame has had its full delay by now: three frames at delay 100 show at 0, 100 and
    // 200, and the completion function runs at 300.
    if (m_BgNames && m_nowframe.empty()) {
        if (_once) {
            if (m_completeHandle) m_completeHandle();
            // The completion function may have disposed this animation.
            if (isDisposed()) return;
            stop();
            setVisible(false);
        }
        refill();
    }
    if (m_nowframe.empty()) return;
    m_sNowFrameName = m_nowframe.front();
    m_nowframe.pop_front();
    addtexture();
}

void K3Animation::stop() {
    _running = false;
    detachDrivers();
    if (m_image) m_image->setTexture(nullptr);
    m_nowframe.clear();
    m_sNowFrameName.clear();
}

void K3Animation::playOnce(bool v, const rt::Function& completeHandle) {
    _once = v;
    if (completeHandle) m_completeHandle = completeHandle;
}

void K3Animation::setUseNativeStageEnterFrame(bool v) {
    _UseNativeStageEnterFrame = v;
    if (_running) attachDriver();
}

// The function is built afresh here and in detachDrivers; removal relies on two made from the same
// object and method comparing equal.
void K3Animation::attachDriver() {
    auto* st = starling::core::Starling::current();
    const auto f = rt::fn(this, &K3Animation::tick);
    // An animation without frames has nothing to tick: it is driven once it gets them.
    if (!m_BgNames || m_BgNames->empty()) {
        removeEventListener(Event::ENTER_FRAME, f);
        if (st) st->removeStageEnterFrameListener(f);
        return;
    }
    if (_UseNativeStageEnterFrame) {
        addEventListener(Event::ENTER_FRAME, f);
        if (st) st->removeStageEnterFrameListener(f);
    } else {
        if (st) st->addStageEnterFrameListener(f, 0, -1);
        removeEventListener(Event::ENTER_FRAME, f);
    }
}

void K3Animation::detachDrivers() {
    const auto f = rt::fn(this, &K3Animation::tick);
    removeEventListener(Event::ENTER_FRAME, f);
    if (auto* st = starling::core::Starling::current()) st->removeStageEnterFrameListener(f);
}

void K3Animation::onAddedToStage() {
    if (_running) attachDriver();
}

// _running stays set, which is what lets onAddedToStage resume the run.
void K3Animation::onRemovedFromStage() { detachDrivers(); }

void K3Animation::setMask(std::shared_ptr<starling::display::DisplayObject> mask) {
    if (m_image) m_image->setMask(std::move(mask));
}

void K3Animation::addtexture() {
    if (isDisposed()) return;
    auto assets = starling::utils::AssetManager::getme();
    auto atlas = assets->getTextureAtlas(m_AtlasName);
    bool first = false;
    // The first frame stands in while the animation waits for its start.
    if (m_bosetImageAutosize && m_BgNames && m_nowframe.empty() && !_running) {
        refill();
        if (!m_nowframe.empty()) {
            m_sNowFrameName = m_nowframe.front();
            m_nowframe.pop_front();
            first = true;
        }
    }
    if (!atlas || !m_BgNames || m_sNowFrameName.empty()) return;
    auto tex = atlas->getTexture(m_sNowFrameName);
    if (!tex) tex = editorPlaceholder();
    m_image->setTexture(tex);
    if (first && tex) setSize(int(tex->width()), int(tex->height()));
}

void K3Animation::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto a = std::dynamic_pointer_cast<K3Animation>(tpl);
    if (!a) return;
    // The delay goes in before start. The playOnce setting, completion function and driver flag
    // are not copied here.
    setDelay(a->delay());
    if (a->running()) start();
}

void K3Animation::dispose() {
    if (isDisposed()) return;
    _running = false;
    detachDrivers();
    m_completeHandle = rt::Function();
    K3Component::dispose();
}

}  // namespace component
