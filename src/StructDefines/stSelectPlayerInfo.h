// One role of an account's role list (102 bytes): name, level, maps, country, GM level, the
// appearance (a stSimpleFeature in `feature`, bound to the field Feature at offset 62), the role's
// unique id, deletion state and times, and lastlogintime, which decides the preselected role.
#pragma once

#include <memory>
#include <vector>

#include "StructDefines/stSimpleFeature.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace StructDefines {

class stSelectPlayerInfo : public network::StructBase {
public:
    static constexpr int kSize = 102;

    // With an array, reads the record from its position and moves the position past it, so
    // records made one after another over one array take its records in turn.
    explicit stSelectPlayerInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads the record from data's position and moves the position on by the record's size.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Clears the record and releases `feature`.
    void Clear() override;

    // `count` records read one after another from data's position; a count below 1 gives none.
    // A count that claims more records than the bytes after the position hold is a malformed
    // list: RangeError 2006 before anything is allocated, the position unchanged.
    static std::vector<std::shared_ptr<stSelectPlayerInfo>> readList(
        const std::shared_ptr<rt::ByteArray>& data, int count);

    // The appearance; writing it writes through to this record's bytes.
    std::shared_ptr<stSimpleFeature> feature;
};

}  // namespace StructDefines
