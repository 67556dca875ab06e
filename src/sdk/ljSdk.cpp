#include "sdk/ljSdk.h"

#include "rt/Log.h"

namespace sdk {

namespace {

std::vector<std::shared_ptr<rt::DynamicObject>>& sentList() {
    static std::vector<std::shared_ptr<rt::DynamicObject>> list;
    return list;
}

// The fake keeps this many reports; older ones are dropped.
constexpr size_t kMaxSent = 1000;

}  // namespace

std::shared_ptr<ljSdk> ljSdk::getMe() {
    static const auto instance = std::make_shared<ljSdk>();
    return instance;
}

const std::shared_ptr<rt::DynamicObject>& ljSdk::ljObj() {
    static const auto obj = std::make_shared<rt::DynamicObject>();
    return obj;
}

void ljSdk::setExtRoleData() {
    auto copy = std::make_shared<rt::DynamicObject>(*ljObj());
    rt::trace("setExtRoleData", copy->get("_id"));
    auto& list = sentList();
    if (list.size() >= kMaxSent) list.erase(list.begin());
    list.push_back(std::move(copy));
}

const std::vector<std::shared_ptr<rt::DynamicObject>>& ljSdk::sentRoleData() {
    return sentList();
}

}  // namespace sdk
