#include "component/K3UIManager.h"

namespace component {

void K3UIManager::InitUI(const std::shared_ptr<starling::display::Sprite>& _UIRoot, int stagewidth,
                         int stageheight, const std::shared_ptr<starling::display::Sprite>& topui,
                         const std::shared_ptr<starling::display::Sprite>& overui) {
    ins_ = _UIRoot;
    UIStageWidth = stagewidth;
    UIStageHeight = stageheight;
    topins_ = topui;
    overUI_ = overui;
}

const std::shared_ptr<starling::utils::HashMap>& K3UIManager::m_cStaticDialogHashMap() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}

std::vector<rt::Function>& K3UIManager::handleLst() {
    static std::vector<rt::Function> list;
    return list;
}

std::vector<rt::Function>& K3UIManager::closehandleLst() {
    static std::vector<rt::Function> list;
    return list;
}

}  // namespace component
