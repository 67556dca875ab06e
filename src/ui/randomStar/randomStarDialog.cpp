#include "ui/randomStar/randomStarDialog.h"

namespace ui::randomStar {

namespace {

std::shared_ptr<randomStarDialog>& slot() {
    static std::shared_ptr<randomStarDialog> s;
    return s;
}

}  // namespace

std::shared_ptr<randomStarDialog> randomStarDialog::getme() {
    if (!slot()) slot() = std::make_shared<randomStarDialog>();
    return slot();
}

std::shared_ptr<randomStarDialog> randomStarDialog::instance() { return slot(); }

void randomStarDialog::onClose() {
    if (slot().get() == this) slot().reset();
}

void randomStarDialog::setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info) {
    if (!info) return;
    auto copy = std::make_shared<questMsg::StructDef::stQuestInfo>();
    copy->cloneValue(*info);
    m_taskInfo = copy;
}

}  // namespace ui::randomStar
