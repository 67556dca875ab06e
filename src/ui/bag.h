// The bag dialog. Only what the item use needs is here so far: the singleton, its visibility
// and closing; the item grid joins with the bag feature.
#pragma once

#include <memory>
#include <string>

#include "component/K3Dialog.h"

namespace ui {

class bag : public component::K3Dialog {
public:
    bag() : K3Dialog("bag") {}
    std::string className() const override { return "ui::bag"; }

    // The singleton, made on first use.
    static std::shared_ptr<bag> getme();
    // The singleton when it exists, else none.
    static std::shared_ptr<bag> instance();

protected:
    void onClose() override;
};

}  // namespace ui
