// The character's straight-line and area tests on map cells, over the creatures the registry
// processes on the current map.
#include <cstdlib>

#include "CreatureManager.h"
#include "creatures/MainPlayer.h"
#include "rt/Error.h"

namespace creatures {

namespace {

using E = enumCreature;

// The living monsters (a dying one is left out, state 11 is not) other than `besides`, and not
// gathering points when `noGathering`, whose offset (dx, dy) in cells from (x, y) passes `in`.
template <class In>
int countMonsters(const MainPlayer& self, int x, int y, const BaseCreature* besides, bool noGathering, In&& in) {
    int n = 0;
    // The early returns below skip a single entry; the pass itself goes on to the next creature.
    CreatureManager::NowProcessCreature()->forEach([&](const rt::Value&, const rt::Value& v) {
        const auto c = v.instanceAs<BaseCreature>();
        // A null `besides` excludes nobody, since c is known to be non-null by the time it is
        // compared.
        if (!c || c.get() == &self || c.get() == besides) return;
        if (c->nType() != E::TYPE_MONSTER || c->nState() == E::STATE_DIE) return;
        if (noGathering && c->isCollection()) return;
        // The offset is signed, creature minus centre: a monster at (9, 10) seen from (10, 10)
        // gives (-1, 0).
        if (in(c->m_nMapX - x, c->m_nMapY - y)) ++n;
    });
    return n;
}

// The half-moon's five cells for each facing, as star rays (multiples of the range).
constexpr int kHalfmoon[8][5][2] = {
    {{0, -1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 0}},  {{0, -1}, {1, 1}, {-1, -1}, {1, -1}, {1, 0}},
    {{0, -1}, {1, 1}, {0, 1}, {1, -1}, {1, 0}},     {{-1, 1}, {1, 1}, {0, 1}, {1, -1}, {1, 0}},
    {{-1, 1}, {1, 1}, {0, 1}, {-1, 0}, {1, 0}},     {{-1, 1}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}},
    {{-1, 1}, {0, -1}, {0, 1}, {-1, 0}, {-1, -1}},  {{-1, 1}, {0, -1}, {1, -1}, {-1, 0}, {-1, -1}},
};

}  // namespace

// Tests a filled square around the character, so nRange 1 covers 3 x 3 cells, including a monster
// on the character's own cell. Gathering points count here, unlike in GetTargetsOtherCount.
int MainPlayer::GetAroundTargetsCount(int nRange) const {
    return countMonsters(*this, m_nMapX, m_nMapY, nullptr, false,
                         [&](int dx, int dy) { return std::abs(dx) <= nRange && std::abs(dy) <= nRange; });
}

// The square is centred on the target, which is left out itself: 0 means no other monster is
// within nRange of it.
int MainPlayer::GetTargetsOtherCount(const std::shared_ptr<BaseCreature>& target, int nRange) const {
    const BaseCreature& t = rt::deref(target);
    return countMonsters(*this, t.m_nMapX, t.m_nMapY, &t, true,
                         [&](int dx, int dy) { return std::abs(dx) <= nRange && std::abs(dy) <= nRange; });
}

// The rays are multiplied by nRange, so nearer cells do not count: facing 0 with range 2 tests (0,
// -2), (-2, 0), (-2, -2), (2, -2) and (2, 0).
int MainPlayer::GetHalfmoonTargetsCount(int nRange) const {
    const int facing = m_nDir();
    // The facing is an index into kHalfmoon, which has rows for 0 to 7 only.
    if (facing < 0 || facing > 7) return 0;
    const auto& cells = kHalfmoon[facing];
    return countMonsters(*this, m_nMapX, m_nMapY, nullptr, false, [&](int dx, int dy) {
        for (const auto& c : cells)
            if (dx == c[0] * nRange && dy == c[1] * nRange) return true;
        return false;
    });
}

int MainPlayer::GethorizontalTargetsCount(int nRange) const {
    const int facing = m_nDir();
    return countMonsters(*this, m_nMapX, m_nMapY, nullptr, false, [&](int dx, int dy) {
        switch (facing) {
        case 0: return dx == 0 && -dy <= nRange;
        case 1: return dx <= nRange && -dy <= nRange;
        case 2: return dx <= nRange && dy == 0;
        case 3: return dx <= nRange && dy <= nRange;
        case 4: return dx == 0 && dy <= nRange;
        case 5: return -dx <= nRange && dy <= nRange;
        case 6: return -dx <= nRange && dy == 0;
        case 7: return -dx <= nRange && -dy <= nRange;
        default: return false;
        }
    });
}

// True at exactly `rate` cells along a row, column or diagonal. With rate 2, offsets (2, 0) and
// (2, 2) pass, while (2, 1) and (1, 1) do not.
bool MainPlayer::isonline(int nowX, int nowY, int Tx, int Ty, int rate) const {
    const int dx = std::abs(nowX - Tx);
    const int dy = std::abs(nowY - Ty);
    return (dx == rate && dy == 0) || (dx == 0 && dy == rate) || (dx == rate && dy == rate);
}

// Looser than isonline: `rate` limits only the diagonal. With rate 2, offset (0, 9) passes and (1,
// 1) does not.
bool MainPlayer::isonline1(int nowX, int nowY, int Tx, int Ty, int rate) const {
    const int dx = std::abs(nowX - Tx);
    const int dy = std::abs(nowY - Ty);
    return dx == 0 || dy == 0 || (dx == rate && dy == rate);
}

bool MainPlayer::isNoColl(const std::shared_ptr<BaseCreature>& p) const { return p && !p->isCollection(); }

// True when an NPC stands exactly on (x, y) and that cell lies within nRange of the character on
// both axes.
bool MainPlayer::GetXYtoRate(int x, int y, int nRange) const {
    bool found = false;
    CreatureManager::NowProcessCreature()->forEach([&](const rt::Value&, const rt::Value& v) {
        if (found) return;
        const auto c = v.instanceAs<BaseCreature>();
        if (!c || c.get() == this || !c->isNPC() || c->m_nMapX != x || c->m_nMapY != y) return;
        found = std::abs(x - m_nMapX) <= nRange && std::abs(y - m_nMapY) <= nRange;
    });
    return found;
}

}  // namespace creatures
