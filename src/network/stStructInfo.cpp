/*
 * Fills and resets a field description, tying a nested record to its owner on construction.
 */
#include "network/stStructInfo.h"

#include <utility>

#include "network/StructBase.h"

namespace network {

stStructInfo::stStructInfo(StructBase* owner, std::string name, int type, int position, int len,
                           std::shared_ptr<StructBase> nested)
    : szName(std::move(name)), nType(type), nPosition(position), nLen(len), obj(std::move(nested)) {
    // Tests obj because nested has already been moved from and is empty here.
    if (owner && obj) obj->linkToParent(owner, nPosition, nLen);
}

void stStructInfo::clear() {
    szName.clear();
    nType = 0;
    nPosition = 0;
    nLen = 0;
    obj.reset();
}

}  // namespace network
