/*
 * Holds shared pointers to animatables and passes each advance on to them, scaled by timeScale. An
 * object leaves through a direct remove or by dispatching REMOVE_FROM_JUGGLER, which onRemove
 * turns into the same remove. Removal only empties the slot, so the indexes of a running advance
 * stay valid; the empty slots are erased at its end.
 */
#include "starling/animation/Juggler.h"

#include <algorithm>

#include "rt/Guard.h"
#include "starling/animation/DelayedCall.h"
#include "starling/animation/Tween.h"
#include "starling/events/Event.h"

namespace starling::animation {

Juggler::Juggler() = default;
Juggler::~Juggler() = default;

void Juggler::add(const std::shared_ptr<IAnimatable>& object) {
    // A second entry for the same object would advance it twice per pass.
    if (!object || contains(object.get())) return;
    objects_.push_back(object);
    if (auto* d = dynamic_cast<events::EventDispatcher*>(object.get()))
        d->addEventListener(events::Event::REMOVE_FROM_JUGGLER, rt::fn(this, &Juggler::onRemove));
}

void Juggler::onRemove(rt::Event& e) {
    if (auto* o = dynamic_cast<IAnimatable*>(e.targetPtr())) remove(o);
}

void Juggler::remove(const IAnimatable* object) {
    for (auto& o : objects_)
        if (o.get() == object) {
            // Unsubscribes while the slot still owns the object, since clearing it may destroy the
            // object. This relies on rt::fn giving an equal function for the same object and
            // method as in add.
            if (auto* d = dynamic_cast<events::EventDispatcher*>(o.get()))
                d->removeEventListener(events::Event::REMOVE_FROM_JUGGLER,
                                       rt::fn(this, &Juggler::onRemove));
            o = nullptr;  // compacted by the next advance
        }
}

bool Juggler::contains(const IAnimatable* object) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const auto& o) { return o.get() == object; });
}

void Juggler::removeTweens(const display::DisplayObject* target) {
    for (auto& o : objects_) {
        // An empty slot casts to null and is passed over.
        auto* t = dynamic_cast<Tween*>(o.get());
        if (t && t->target().get() == target) remove(t);
    }
}

void Juggler::purge() {
    // The copy keeps the objects alive until the loop has finished.
    auto copy = objects_;
    for (auto& o : copy)
        if (o) remove(o.get());
}

size_t Juggler::size() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                              [](const auto& o) { return o != nullptr; }));
}

std::shared_ptr<DelayedCall> Juggler::delayCall(const rt::Function& fn, double delay,
                                                std::vector<rt::Value> args) {
    auto c = std::make_shared<DelayedCall>(fn, delay, std::move(args));
    add(c);
    return c;
}

std::shared_ptr<DelayedCall> Juggler::repeatCall(const rt::Function& fn, double interval,
                                                 int repeatCount, std::vector<rt::Value> args) {
    auto c = std::make_shared<DelayedCall>(fn, interval, std::move(args));
    c->repeatCount = repeatCount;
    add(c);
    return c;
}

std::shared_ptr<Tween> Juggler::tween(const std::shared_ptr<display::DisplayObject>& target,
                                      double time, const std::vector<Property>& properties,
                                      std::string_view transition) {
    auto t = std::make_shared<Tween>(target, time, transition);
    for (const auto& p : properties) {
        // These two names set fields of the tween; any other goes to animate, which throws for an
        // unknown property before the tween is added.
        if (p.name == "delay") t->delay = p.value;
        else if (p.name == "repeatCount") t->repeatCount = static_cast<int>(p.value);
        else t->animate(p.name, p.value);
    }
    add(t);
    return t;
}

void Juggler::advanceTime(double time) {
    time *= timeScale;
    // A timeScale of 0 or less pauses everything, elapsed_ included.
    if (time <= 0) return;
    elapsed_ += time;
    // Objects added meanwhile start with the next advance.
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because the object may remove itself during its advance and an
        // add may reallocate the vector.
        std::shared_ptr<IAnimatable> o = objects_[i];
        if (!o) continue;
        rt::guard("juggler", [&] { o->advanceTime(time); });
    }
    std::erase(objects_, nullptr);
}

}  // namespace starling::animation
