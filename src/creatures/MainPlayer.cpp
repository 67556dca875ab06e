#include "creatures/MainPlayer.h"

namespace creatures {

void MainPlayer::ClearnData() {
    m_szName.clear();
    m_nJob = 0;
    m_nMapX = 0;
    m_nMapY = 0;
    m_strTmpID.clear();
    m_nGroupType = 0;
    m_DestMovePoint.reset();
    m_boLock = false;
    walkTarget_.reset();
}

void MainPlayer::walkto(int x, int y, bool /*bomousedown*/) {
    walkTarget_ = starling::geom::Point(x, y);
}

}  // namespace creatures
