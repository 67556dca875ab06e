// The character's straight-line and area tests on map cells, over the creatures the registry
// processes on the current map.
#include <cstdlib>

#include "CreatureManager.h"
#include "creatures/MainPlayer.h"

namespace creatures {

bool MainPlayer::isonline(int nowX, int nowY, int Tx, int Ty, int rate) const {
    const int dx = std::abs(nowX - Tx);
    const int dy = std::abs(nowY - Ty);
    return (dx == rate && dy == 0) || (dx == 0 && dy == rate) || (dx == rate && dy == rate);
}

bool MainPlayer::isonline1(int nowX, int nowY, int Tx, int Ty, int rate) const {
    const int dx = std::abs(nowX - Tx);
    const int dy = std::abs(nowY - Ty);
    return dx == 0 || dy == 0 || (dx == rate && dy == rate);
}

bool MainPlayer::isNoColl(const std::shared_ptr<BaseCreature>& p) const { return p && !p->isCollection(); }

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
