// The game's floating notices of server texts. A text (usually one of the global text table) is
// formatted with sprintf and the values and shown at a location of the screen: location 6 is the
// timed notice over the stage. A text shown again within 1500 ms at the same location is dropped,
// except at locations 6 and 13, which show every time; a none or empty text shows nothing.
//
// The screen's notice labels join with the main screen; until then the notices shown are kept as
// data (shownNotices), newest last.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "component/K3Dialog.h"
#include "rt/Value.h"

namespace starling::utils {

struct ServerNotice {
    std::string text;
    int nloc = 0;
    int shownAt = 0;  // runtime clock, milliseconds
};

void setServerGlobalStringMsg(const std::string& szstr, int nloc,
                              const std::shared_ptr<component::K3Dialog>& dialog = nullptr,
                              std::span<const rt::Value> values = {});

// The notices shown, oldest first (at most kKeptNotices; older ones are dropped first).
inline constexpr std::size_t kKeptNotices = 256;
const std::vector<ServerNotice>& shownNotices();
void clearShownNotices();

}  // namespace starling::utils
