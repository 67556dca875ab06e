#include "starling/display/Stage.h"

#include <algorithm>

#include "starling/events/Event.h"

namespace starling::display {

Stage::Stage(int width, int height, uint32_t color) : width_(width), height_(height), color_(color) {
    declareWidgetKind(kStageKind);
}

void Stage::addEnterFrameListener(DisplayObject* o) {
    if (!o) return;
    if (std::find(enterFrameRaw_.begin(), enterFrameRaw_.end(), o) != enterFrameRaw_.end()) {
        // The same address may be a new object after the old one went away.
        size_t i = static_cast<size_t>(
            std::find(enterFrameRaw_.begin(), enterFrameRaw_.end(), o) - enterFrameRaw_.begin());
        if (!enterFrame_[i].expired()) return;
        enterFrame_.erase(enterFrame_.begin() + static_cast<long>(i));
        enterFrameRaw_.erase(enterFrameRaw_.begin() + static_cast<long>(i));
    }
    auto p = o->self();
    if (!p) return;  // only shared-owned objects take part
    enterFrame_.push_back(p);
    enterFrameRaw_.push_back(o);
}

std::vector<std::shared_ptr<DisplayObject>> Stage::enterFrameListeners() {
    std::vector<std::shared_ptr<DisplayObject>> out;
    enterFrameListeners(out);
    return out;
}

void Stage::enterFrameListeners(std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.clear();
    size_t keep = 0;
    for (size_t i = 0; i < enterFrame_.size(); ++i) {
        auto p = enterFrame_[i].lock();
        if (!p || p->stage() != this || !p->hasEventListener(events::Event::ENTER_FRAME)) continue;
        enterFrame_[keep] = enterFrame_[i];
        enterFrameRaw_[keep] = enterFrameRaw_[i];
        ++keep;
        out.push_back(std::move(p));
    }
    enterFrame_.resize(keep);
    enterFrameRaw_.resize(keep);
}

void Stage::advanceTime(double passedTime) {
    // A nested call finds the spare list taken and makes its own.
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    listeners.swap(frameReceivers_);
    enterFrameListeners(listeners);
    for (auto& o : listeners) {
        // Only objects still on the stage when the event reaches them.
        if (o->stage() != this) continue;
        if (frameEvent_ && frameEvent_.use_count() == 1) {
            frameEvent_->rearm();
            frameEvent_->setPassedTime(passedTime);
        } else {
            // First frame, or a receiver kept the last one: that one stays as it is.
            frameEvent_ = std::make_shared<events::EnterFrameEvent>(events::Event::ENTER_FRAME, passedTime);
        }
        o->dispatch(frameEvent_, rt::EventDispatcher::Mode::Guarded);
    }
    listeners.clear();
    if (listeners.capacity() >= frameReceivers_.capacity()) frameReceivers_.swap(listeners);
}

std::shared_ptr<DisplayObject> Stage::hitTest(const geom::Point& p) {
    if (!visible() || !touchable()) return nullptr;
    if (p.x < 0 || p.x > width_ || p.y < 0 || p.y > height_) return nullptr;
    auto hit = DisplayObjectContainer::hitTest(p);
    return hit ? hit : self();
}

geom::Rectangle Stage::getBounds(const DisplayObject* targetSpace) const {
    geom::Matrix m = getTransformationMatrix(targetSpace);
    return m.transformRect(geom::Rectangle(0, 0, width_, height_));
}

}  // namespace starling::display
