#include "ui/StrongEqManager.h"

#include <cstdint>

#include "Game.h"
#include "creatures/MainPlayer.h"

namespace ui {

const std::shared_ptr<StrongEqManager>& StrongEqManager::Instance() {
    static const std::shared_ptr<StrongEqManager> instance = std::make_shared<StrongEqManager>();
    return instance;
}

void StrongEqManager::showParamsAdd(StructDefines::stARpgAbility& st) {
    if (!isChangeEq) return;
    const auto& now = Game::mainPlayer()->ability;
    if (!now || now->isCleared() || st.isCleared()) return;
    m_lastParamsAdd.clear();
    for (int n = 0;; ++n) {
        const auto info = st.GetStructInfo(n);
        if (!info) break;
        if (info->nType != network::StructBase::TYPE_INT) continue;
        const int change = static_cast<int>(int64_t{st.GetInt(info->szName)} - now->GetInt(info->szName));
        if (change != 0) m_lastParamsAdd.push_back({info->szName, change});
    }
}

}  // namespace ui
