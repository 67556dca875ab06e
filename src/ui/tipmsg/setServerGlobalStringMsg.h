// Shows a text to the player: formatted with sprintf and the values, then by nloc: 1 and 2 show
// nothing, 3 opens the message box (with `dialog` as its owner), any other location shows it as
// the floating notice over the stage. An empty text shows nothing. The same text again within
// 1500 ms of the last call is dropped, except at locations 6 and 13, which show every repeat.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "component/K3Dialog.h"
#include "rt/Value.h"

namespace ui::tipmsg {

// How long a repeated text is dropped for, in milliseconds.
inline constexpr int kRepeatWindowMs = 1500;

void setServerGlobalStringMsg(std::string_view szstr, int nloc,
                              const std::shared_ptr<component::K3Dialog>& dialog,
                              std::span<const rt::Value> rest);

template <class... A>
void setServerGlobalStringMsg(std::string_view szstr, int nloc,
                              const std::shared_ptr<component::K3Dialog>& dialog = nullptr,
                              const A&... rest) {
    if constexpr (sizeof...(A) == 0) {
        setServerGlobalStringMsg(szstr, nloc, dialog, std::span<const rt::Value>());
    } else {
        const rt::Value args[] = {rt::Value(rest)...};
        setServerGlobalStringMsg(szstr, nloc, dialog, std::span<const rt::Value>(args, sizeof...(A)));
    }
}

}  // namespace ui::tipmsg
