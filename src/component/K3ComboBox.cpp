#include "component/K3ComboBox.h"

namespace component {

void K3ComboBox::setView(std::vector<std::string> items) {
    items_ = std::move(items);
    if (selectIndex_ >= static_cast<int>(items_.size())) selectIndex_ = -1;
}

void K3ComboBox::setSelectIndex(int value) {
    selectIndex_ = value >= 0 && value < static_cast<int>(items_.size()) ? value : -1;
}

}  // namespace component
