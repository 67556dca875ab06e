// The HUD's displays of the own character's values: the experience bar and the PK button.
#include <algorithm>

#include "Game.h"
#include "creatures/MainPlayer.h"
#include "starling/utils/BaseFunctions.h"
#include "ui/control.h"

namespace ui {

void control::setMyBaseAbility() {
    const auto& p = Game::_mainPlayer();
    if (!p) return;
    auto& ab = *p->baseability;
    const double now = starling::utils::BaseFunctions::ReadInt64(ab.GetValue("i64NowExp").asBytes());
    const double max = starling::utils::BaseFunctions::ReadInt64(ab.GetValue("i64MaxExp").asBytes());
    m_fExpRate = max > 0 ? std::min(1.0, std::max(0.0, now / max)) : 0;
    m_strExpLabel = rt::Value(now).toString() + "/" + rt::Value(max).toString();
}

void control::setPkModel(int PKModel) {
    m_nPkModelShown = PKModel;
    m_strPkModelPicture = "main_pkmode" + std::to_string(PKModel);
}

}  // namespace ui
