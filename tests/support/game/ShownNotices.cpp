/*
 * Holds one sink on the notice label's trail channel, which the reads and the clear all share.
 */
#include "support/game/ShownNotices.h"

#include "rt/Trail.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace testsupport {

namespace {

// Built on the first call, which the initializer of listening below makes at program start.
rt::trail::Sink& sink() {
    static rt::trail::Sink notices(ui::tipmsg::stagenoticelabel::kTrail);
    return notices;
}

// Listening before the first case runs.
[[maybe_unused]] const bool listening = (sink(), true);

}  // namespace

const std::vector<std::string>& shownNotices() { return sink().entries(); }

std::string lastShownNotice() {
    const auto& all = shownNotices();
    return all.empty() ? std::string() : all.back();
}

void clearShownNotices() { sink().clear(); }

}  // namespace testsupport
