#include "devserver/Sight.h"

#include <cstdlib>

namespace devserver {

bool Sight::near(Cell c, const CreatureAppear& a) const {
    return std::abs(c.x - a.x) < kRange && std::abs(c.y - a.y) < kRange;
}

void Sight::place(Cell player) {
    std::lock_guard lock(mutex_);
    player_ = player;
    for (auto& [id, t] : creatures_) t.shown = near(player_, t.look);
}

std::vector<Bytes> Sight::playerMoved(Cell asked, Cell now) {
    std::vector<Bytes> out;
    std::lock_guard lock(mutex_);
    player_ = now;
    for (auto& [id, t] : creatures_) {
        if (!near(asked, t.look)) t.shown = false;
        const bool in = near(now, t.look);
        if (in && !t.shown) out.push_back(makeAppear(t.look));
        t.shown = in;
    }
    return out;
}

std::vector<Bytes> Sight::observe(const CreatureEvent& event) {
    using Kind = CreatureChange::Kind;
    const CreatureChange& c = event.change;
    std::vector<Bytes> out;
    std::lock_guard lock(mutex_);
    if (c.kind == Kind::Appear) {
        CreatureAppear look = c.look;
        look.cut = 0;  // what comes again is whole
        creatures_[c.id] = Tracked{look, near(player_, look)};
        return out;
    }
    const auto it = creatures_.find(c.id);
    if (it == creatures_.end()) return out;
    Tracked& t = it->second;
    switch (c.kind) {
    case Kind::Move: {
        t.look.x = c.x;
        t.look.y = c.y;
        t.look.dir = c.dir;
        const bool in = near(player_, t.look);
        if (in && !t.shown) out.push_back(makeAppear(t.look));
        t.shown = in;
        break;
    }
    case Kind::Hit:
        t.look.hp = c.hp;
        t.look.maxHp = c.maxHp;
        break;
    case Kind::Die: t.look.dead = true; break;
    case Kind::Revive: t.look.dead = false; break;
    case Kind::Leave: creatures_.erase(it); break;
    default: break;
    }
    return out;
}

std::size_t Sight::size() const {
    std::lock_guard lock(mutex_);
    return creatures_.size();
}

}  // namespace devserver
