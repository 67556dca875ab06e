// The game's notices of server texts. A text (usually one of the global text table; markup, as
// both places show it as rich text) is formatted with sprintf and the values, each text value
// escaped (a player's name shows as written), and shown according to nloc: 1 or 2 show nothing, 3 opens the
// message box (owner `dialog`), any other location (6 among them) the timed notice over the
// stage. The same text passed again within 1500 ms is dropped, except at locations 6 and 13,
// which show every time; an empty text shows nothing.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "component/K3Dialog.h"
#include "rt/Value.h"

namespace ui::tipmsg {

void setServerGlobalStringMsg(const std::string& szstr, int nloc,
                              const std::shared_ptr<component::K3Dialog>& dialog = nullptr,
                              std::span<const rt::Value> values = {});

}  // namespace ui::tipmsg
