/*
 * Waits for pictures with two timer callbacks, a hook for subclasses and a counter that ends the
 * wait. params_ doubles as the running flag: starting fills it, even with an empty list, and
 * stopping clears it.
 */
#include "starling/display/Sprite.h"

#include "rt/Error.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"

namespace starling::display {

namespace {

constexpr int kCheckDelay = 30;
constexpr int kCheckGiveUpCount = 100;

}  // namespace

void Sprite::startCheckImage(std::vector<rt::Value> rest) {
    auto& s = core::Starling::currentOrThrow();
    s.addStageEnterFrameListener(rt::fn(this, &Sprite::onCheckImage), kCheckDelay, -1);
    s.addStageEnterFrameListener(rt::fn(this, &Sprite::checkImageGiveUp), kCheckDelay, -1);
    // Set after the lookup above, which can throw, so a start that fails there leaves params_
    // unchanged.
    params_ = std::move(rest);
}

void Sprite::stopCheckImage() {
    // Without a current Starling there is nothing to unregister from, but the flag is still
    // cleared below.
    if (auto* s = core::Starling::current()) {
        s->removeStageEnterFrameListener(rt::fn(this, &Sprite::onCheckImage));
        s->removeStageEnterFrameListener(rt::fn(this, &Sprite::checkImageGiveUp));
    }
    params_.reset();
}

void Sprite::dispose() {
    if (isDisposed()) return;
    // A disposed sprite waits for nothing.
    if (isCheckingImage()) stopCheckImage();
    DisplayObjectContainer::dispose();
}

void Sprite::onCheckImage(const std::shared_ptr<core::StageTimerData>& event) { (void)event; }

const std::vector<rt::Value>& Sprite::CheckImageParams() const {
    static const std::vector<rt::Value> none;
    return params_ ? *params_ : none;
}

void Sprite::checkImageGiveUp(const std::shared_ptr<core::StageTimerData>& event) {
    if (!event || event->currentCount < kCheckGiveUpCount) return;
    // Stopping first means an ioError listener can start a new check that stays running.
    stopCheckImage();
    dispatchEventWith(events::Event::IO_ERROR);
}

}  // namespace starling::display
