/*
 * Formats a text with its values and appends it to one function-local static list, which the other
 * two functions read and empty. Entries stand in the order they were added.
 */
#include "starling/utils/setServerGlobalStringMsg.h"

#include "rt/Clock.h"
#include "starling/utils/sprintf.h"

namespace starling::utils {

namespace {

constexpr int kRepeatMs = 1500;

std::vector<ServerNotice>& notices() {
    static std::vector<ServerNotice> v;
    return v;
}

}  // namespace

void setServerGlobalStringMsg(const std::string& szstr, int nloc,
                              const std::shared_ptr<component::K3Dialog>& /*dialog*/,
                              std::span<const rt::Value> values) {
    if (szstr.empty()) return;
    const std::string text = sprintf(szstr, values);
    const int now = rt::getTimer();
    auto& v = notices();
    if (nloc != 6 && nloc != 13) {
        // The search runs from the newest entry and stops at the first one 1500 ms old. A dropped
        // repeat leaves shownAt alone: shown at 0, dropped at 1000, shown again at 1600.
        for (auto it = v.rbegin(); it != v.rend(); ++it) {
            if (now - it->shownAt >= kRepeatMs) break;
            if (it->nloc == nloc && it->text == text) return;
        }
    }
    if (v.size() >= kKeptNotices) v.erase(v.begin());
    v.push_back(ServerNotice{text, nloc, now});
}

const std::vector<ServerNotice>& shownNotices() { return notices(); }

void clearShownNotices() { notices().clear(); }

}  // namespace starling::utils
