/*
 * Keeps one shared table of creature states and, per viewer, the set of creature ids its client is
 * believed to hold. A view goes through place, then entered, then any number of playerMoved and
 * observe calls; until entered has run, the last two return nothing for it. An id missing from the
 * set while its creature is in range is what triggers a new appear message.
 */
#include "devserver/Sight.h"

#include <cstdlib>

namespace devserver {

// Both axes must be under 10 on their own: offsets of 9 and 9 are near, 10 and 0 are not.
bool Sight::near(Cell c, const CreatureAppear& a) {
    return std::abs(c.x - a.x) < kRange && std::abs(c.y - a.y) < kRange;
}

// Sends nothing and leaves the views as they are; the new map counts from the next call on.
void Sight::setMap(std::int32_t map) {
    std::lock_guard lock(mutex_);
    map_ = map;
}

void Sight::place(Viewer viewer, std::int32_t map, Cell player) {
    std::lock_guard lock(mutex_);
    View& v = views_[viewer];
    v.map = map;
    v.player = player;
    v.ready = false;
    v.shown.clear();
}

std::vector<Bytes> Sight::entered(Viewer viewer) {
    std::vector<Bytes> out;
    std::lock_guard lock(mutex_);
    const auto it = views_.find(viewer);
    if (it == views_.end()) return out;
    View& v = it->second;
    v.ready = true;
    if (!onScenarioMap(v)) return out;
    for (const auto& [id, look] : creatures_) {
        // The order of the two tests matters: insert runs only for a creature in range, so a far
        // one is not marked as held. A repeated ready report sends nothing twice.
        if (!near(v.player, look) || !v.shown.insert(id).second) continue;
        out.push_back(makeAppear(look));
    }
    return out;
}

std::vector<Bytes> Sight::playerMoved(Viewer viewer, Cell asked, Cell now) {
    std::vector<Bytes> out;
    std::lock_guard lock(mutex_);
    const auto it = views_.find(viewer);
    if (it == views_.end()) return out;
    View& v = it->second;
    // Stored even before the stage is ready, so that entered() measures from the latest cell.
    v.player = now;
    if (!v.ready || !onScenarioMap(v)) return out;
    for (const auto& [id, look] : creatures_) {
        // With a creature at x 20 and the player at 11, a refused step to 10 gives a distance of
        // 10 and erases the id; the insert below then succeeds at distance 9 and the creature is
        // sent again.
        if (!near(asked, look)) v.shown.erase(id);
        if (!near(now, look)) {
            v.shown.erase(id);
        } else if (v.shown.insert(id).second) {
            out.push_back(makeAppear(look));
        }
    }
    return out;
}

std::map<Sight::Viewer, std::vector<Bytes>> Sight::observe(const CreatureEvent& event) {
    using Kind = CreatureChange::Kind;
    const CreatureChange& c = event.change;
    std::map<Viewer, std::vector<Bytes>> out;
    std::lock_guard lock(mutex_);
    // Stays null when an event other than Appear names a creature that is not followed.
    CreatureAppear* look = nullptr;
    if (c.kind == Kind::Appear) {
        look = &creatures_[c.id];
        *look = c.look;
        look->cut = 0;  // what comes again is whole
    } else if (const auto it = creatures_.find(c.id); it != creatures_.end()) {
        look = &it->second;
        switch (c.kind) {
        case Kind::Move:
            look->x = c.x;
            look->y = c.y;
            look->dir = c.dir;
            break;
        case Kind::Hit:
            look->hp = c.hp;
            look->maxHp = c.maxHp;
            break;
        case Kind::Die: look->dead = true; break;
        case Kind::Revive: look->dead = false; break;
        default: break;
        }
    }
    for (auto& [viewer, v] : views_) {
        if (!v.ready || !onScenarioMap(v)) continue;
        std::vector<Bytes>& sent = out[viewer];
        sent.push_back(event.message);
        if (c.kind == Kind::Leave) {
            v.shown.erase(c.id);
        } else if (c.kind == Kind::Appear) {
            // The message itself shows it; out of range the client lets it go at once.
            if (near(v.player, *look)) v.shown.insert(c.id);
            else v.shown.erase(c.id);
        } else if (c.kind == Kind::Move && look) {
            // The state was updated above, so the extra message carries the new cell. For a player
            // at x 10, a creature walking from 25 to 19 yields the move message, then the appear
            // message.
            if (!near(v.player, *look)) v.shown.erase(c.id);
            else if (v.shown.insert(c.id).second) sent.push_back(makeAppear(*look));
        }
    }
    // Done last, as look points into this map.
    if (c.kind == Kind::Leave) creatures_.erase(c.id);
    return out;
}

std::size_t Sight::size() const {
    std::lock_guard lock(mutex_);
    return creatures_.size();
}

}  // namespace devserver
