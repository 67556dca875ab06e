// The item detail panel shared by every item list. Only its visibility is here so far: a touch
// elsewhere on the interface hides it. Its content joins with the bag and items.
#pragma once

#include "component/SingletonDialog.h"

namespace ui::item {

class itemshowpanel : public component::SingletonDialog<itemshowpanel> {
public:
    itemshowpanel() : SingletonDialog("itemshowpanel") {}
};

}  // namespace ui::item
