/*
 * Holds the session's treasure data in two parts: one object made on demand by getme, and static
 * points and catalogue that exist without it. The lottery and exchange windows write server
 * answers into it and draw from it. When the session scope ends, the function registered at the
 * bottom clears both parts.
 */
#include "ui/treasure/treasureData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "component/SessionScope.h"
#include "rt/Convert.h"

namespace ui::treasure {

// Returns the _self slot itself, so a caller's reference turns empty once disposedata runs; copy
// the pointer to keep the object.
const std::shared_ptr<treasureData>& treasureData::getme() {
    if (!_self) _self = std::make_shared<treasureData>();
    return _self;
}

void treasureData::addRecord(std::vector<std::string>& list, std::string record) {
    list.insert(list.begin(), std::move(record));
    if (list.size() > kMaxRecords) list.resize(kMaxRecords);
}

void treasureData::addLst(const std::vector<std::string>& fields) {
    for (size_t i = 2; i < fields.size(); ++i) mytreasure.push_back(fields[i]);
}

void treasureData::setLst(const std::vector<std::string>* fields) {
    if (!fields) return;
    myjf = fields->size() > 1 ? rt::parseIntLenient((*fields)[1], 10) : 0;
    mytreasure.clear();
    addLst(*fields);
}

void treasureData::Delitem(const std::vector<int>&, std::vector<std::string>& fields) {
    if (!fields.empty()) fields.erase(fields.begin());
    // Every position is tested against the untouched storage before anything goes. With fields
    // "5", "2", "4", "2" and five entries, element 3 and then element 1 are erased.
    std::vector<size_t> positions;
    for (const auto& f : fields) {
        const double p = rt::parseInt(f, 10);
        if (std::isnan(p) || p < 1 || p > static_cast<double>(mytreasure.size())) continue;
        positions.push_back(static_cast<size_t>(p));
    }
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (size_t p : positions) mytreasure.erase(mytreasure.begin() + static_cast<std::ptrdiff_t>(p - 1));
}

void treasureData::disposedata() {
    // The reset can release the last owner of this object, so only static members are touched
    // after it.
    if (_self.get() == this) _self.reset();
    myjf = 0;
    tmp_objLst = rt::Value();
}

namespace {

// The role's treasure points and finds.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::treasure::treasureData", [] {
        // The copied pointer keeps the object alive through disposedata.
        if (const auto t = treasureData::_self) {
            t->disposedata();
        } else {
            treasureData::myjf = 0;
            treasureData::tmp_objLst = rt::Value();
        }
    });

}  // namespace

}  // namespace ui::treasure
