/*
 * Keeps the time of the last request, which begin sets only when none is pending.
 */
#include "component/RequestLatch.h"

#include "rt/Clock.h"

namespace component {

bool RequestLatch::pending() const { return sentAt_ && rt::nowMs64() - *sentAt_ < timeoutMs_; }

bool RequestLatch::begin() {
    if (pending()) return false;
    sentAt_ = rt::nowMs64();
    return true;
}

}  // namespace component
