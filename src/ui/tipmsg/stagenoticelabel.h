// The timed notice label over the stage. Only what the notices need so far is here: the texts it
// was given. Its display joins with the main screen; until then the texts are kept as data,
// newest last.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rt/EventDispatcher.h"

namespace ui::tipmsg {

class stagenoticelabel : public rt::EventDispatcher {
public:
    stagenoticelabel() = default;

    // The label, made on first use.
    static const std::shared_ptr<stagenoticelabel>& getMe();

    // Shows the text for a while.
    void setValue(const std::string& text);

    // The texts shown, oldest first (at most kKept; older ones are dropped first).
    static constexpr std::size_t kKept = 256;
    const std::vector<std::string>& shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

private:
    std::vector<std::string> m_shown;
};

}  // namespace ui::tipmsg
