// The description of one declared field of a record: name, type, offset, width and the record
// held in it, if any.
#pragma once

#include <memory>
#include <string>

namespace network {

class StructBase;

class stStructInfo {
public:
    stStructInfo() = default;
    // With a declaring record and a nested record, links the nested record to the declaring one
    // at `position`, so that it writes through to it.
    stStructInfo(StructBase* owner, std::string szName, int nType = 0, int nPosition = 0,
                 int nLen = 0, std::shared_ptr<StructBase> obj = nullptr);

    // Resets the name to empty, the numbers to 0 and the nested record to none.
    void clear();

    std::string szName;
    int nType = 0;
    int nPosition = 0;
    int nLen = 0;
    std::shared_ptr<StructBase> obj;
};

}  // namespace network
