#include "ui/randomStar/randomStarDialog.h"

namespace ui::randomStar {

void randomStarDialog::setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info) {
    if (!info) return;
    auto copy = std::make_shared<questMsg::StructDef::stQuestInfo>();
    copy->cloneValue(*info);
    m_taskInfo = copy;
}

}  // namespace ui::randomStar
