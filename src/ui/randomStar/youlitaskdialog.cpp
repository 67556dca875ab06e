#include "ui/randomStar/youlitaskdialog.h"

namespace ui::randomStar {

namespace {

std::shared_ptr<youlitaskdialog>& slot() {
    static std::shared_ptr<youlitaskdialog> s;
    return s;
}

}  // namespace

std::shared_ptr<youlitaskdialog> youlitaskdialog::getme() {
    if (!slot()) slot() = std::make_shared<youlitaskdialog>();
    return slot();
}

std::shared_ptr<youlitaskdialog> youlitaskdialog::instance() { return slot(); }

void youlitaskdialog::onClose() {
    if (slot().get() == this) slot().reset();
}

void youlitaskdialog::setTaskInfo(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& info) {
    if (!info) return;
    auto copy = std::make_shared<questMsg::StructDef::stQuestInfo>();
    copy->cloneValue(*info);
    m_taskInfo = copy;
}

}  // namespace ui::randomStar
