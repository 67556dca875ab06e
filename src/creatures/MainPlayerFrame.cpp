// The own character's frame step.
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "starling/core/Starling.h"

namespace creatures {

void MainPlayer::update(uint32_t nTime) {
    if (isDisposed()) return;
    Player::update(nTime);
    if (isDisposed()) return;
    UpdateExpChange();
    if (m_nOffsetX != 0 || m_nOffsetY != 0) gamemap::getme()->invalided();
    const starling::core::Starling* s = starling::core::Starling::current();
    if (!s || !s->isStarted()) return;
    UpdateOperate();
    updataclickimage();
}

}  // namespace creatures
