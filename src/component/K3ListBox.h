// A list of rows in a touch sheet. Only what the widget base needs of it is here so far: the
// rows' own children find it as their grandparent (isInListBox). The rows join with the widget
// library.
#pragma once

#include "component/K3TouchSheet.h"

namespace component {

class K3ListBox : public K3TouchSheet {
public:
    K3ListBox() { declareWidgetKind(kListBoxKind); }

    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3ListBox>(); }
};

}  // namespace component
