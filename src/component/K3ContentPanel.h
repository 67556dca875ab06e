// The content layer of a dialog: holds the layout's controls as display children and every
// control of the dialog, nested ones included, by id; disposing it disposes them all.
#pragma once

#include <memory>

#include "component/ControlTable.h"
#include "component/K3Component.h"

namespace component {

class K3ContentPanel : public K3Component {
public:
    K3ContentPanel() = default;

    // Every control of the dialog by id (ascending), the last built for an id.
    ControlTable m_ALlChildren;

    void dispose() override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3ContentPanel>(); }
};

}  // namespace component
