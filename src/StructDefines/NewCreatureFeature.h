// The masked appearance of a creature (129 bytes, 27 fields), carried after the fixed part of the
// create and change messages 0x023C to 0x023F. Field i is announced by bit i of the message's
// mask; the wire holds the values of the set bits in ascending order, each at its width, every
// text as one length byte and that many bytes, and nothing after them. Bits 27 to 31 name no
// field. The record's own buffer is never sent.
//
// After a read, `values` names the fields the mask announced, in bit order (the creature applies
// only those), and `cretType` holds the kind and type id from the CretType bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/NewFeatureCretType.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace StructDefines {

class NewCreatureFeature : public network::StructBase {
public:
    static constexpr int kSize = 129;

    NewCreatureFeature();

    // Fills `feature` from the values at the array's position that `mask` announces, and leaves
    // the position just past them. `count` plays no part. A value that the bytes do not hold
    // whole (a text longer than the bytes left among them) throws RangeError 2006.
    static void readDataValue(NewCreatureFeature& feature, rt::ByteArray& bytes, int count,
                              uint32_t mask);
    // Reads the CretType bytes into cretType.
    void onReadFinish();
    // One trace line per field: its name and its value.
    void printf();
    // Clears the record and drops cretType.
    void Clear() override;

    // The read of the masked messages: the fixed part of `m` from the position, then the masked
    // tail after it into `feature`, by m's fields "mask" and "nCount". Answers the position after
    // the tail.
    static int readMasked(network::StructBase& m, NewCreatureFeature& feature,
                          const std::shared_ptr<rt::ByteArray>& data);

    std::shared_ptr<NewFeatureCretType> cretType;
    std::vector<std::string> values;

private:
    // The announced values into the fields, in bit order.
    void readValues(rt::ByteArray& bytes, uint32_t mask);
};

}  // namespace StructDefines
