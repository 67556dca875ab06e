// The bag dialog. Only what the item use needs is here so far: the singleton, its visibility
// and closing; the item grid joins with the bag feature.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"

namespace ui {

class bag : public component::SingletonDialog<bag> {
public:
    bag() : SingletonDialog("bag") {}

};

}  // namespace ui
