// A list of the nodes of a tree (component::tree::TreeNode) in a touch sheet. Only the class is
// here so far; its rows join with the widget library.
#pragma once

#include "component/K3TouchSheet.h"

namespace component {

class K3TreeBox : public K3TouchSheet {
public:
    K3TreeBox() = default;

    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3TreeBox>(); }
};

}  // namespace component
