// A drop-down list: its entries (setView), the selected entry (-1 none) and its caption. The
// drop-down list joins with the widget library; the entries and selection are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/K3Component.h"
#include "component/StoredText.h"

namespace component {

class K3ComboBox : public K3Component, public StoredText {
public:
    K3ComboBox() = default;

    void setView(std::vector<std::string> items);
    const std::vector<std::string>& items() const { return items_; }
    // An index outside the entries selects none (-1).
    void setSelectIndex(int value);
    int selectIndex() const { return selectIndex_; }

    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3ComboBox>(); }

private:
    std::vector<std::string> items_;
    int selectIndex_ = -1;
};

}  // namespace component
