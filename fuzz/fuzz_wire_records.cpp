// Reads the input into every shared wire record and into message heads, from position 0 and
// from a position taken from the first byte, then reads every field back by position and by
// name. Only rt::Error may come out (the range error of a short source); a record keeps its
// size, and a read that succeeded leaves the record holding the bytes it copied.
//
// Seeds (fuzz/seeds/fuzz_wire_records/) were made with python3:
//   feature: bytes(range(113)); ability: bytes(i * 7 % 256 for i in range(180));
//   heartbeat: bytes([4, 0, 0, 0, 0, 0, 0xFF, 0xFE, 1, 9]); nps: bytes(range(1, 19))
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stCretFeature.h"
#include "StructDefines/stCretLocation.h"
#include "StructDefines/stItemLocation.h"
#include "StructDefines/stNpProperty.h"
#include "StructDefines/stShortCuts.h"
#include "StructDefines/stSimpleFeature.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Loads the record from the array and reads every field; a failed load must change nothing.
void exercise(network::StructBase& r, const std::shared_ptr<rt::ByteArray>& data) {
    const int size = r.size();
    const std::vector<uint8_t> before = r.data()->vector();
    const uint32_t pos = data->position();
    try {
        check(r.read(data) == size);
        const size_t copied = std::min<size_t>(data->length(), static_cast<size_t>(size));
        check(copied == 0 || std::memcmp(r.data()->data(), data->data() + pos, copied) == 0);
    } catch (const rt::RangeError&) {
        check(r.data()->vector() == before);
    }
    check(data->position() == pos);
    check(r.size() == size && r.data()->length() == static_cast<uint32_t>(size));
    for (int i = 0;; ++i) {
        auto info = r.GetStructInfo(i);
        if (!info) break;
        rt::Value byPos = r.GetNValue(i);
        rt::Value byName = r.GetValue(info->szName, info->nType == 7 ? i % 3 : 0);
        (void)byPos.toString();
        (void)byName.toString();
    }
    try {
        r.clone(data, static_cast<int>(data->length() % 7));
    } catch (const rt::RangeError&) {
    }
    check(r.size() == size && r.data()->length() == static_cast<uint32_t>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    const uint32_t start = size > 0 ? data[0] % 16 : 0;
    for (uint32_t at : {0u, start}) {
        bytes->setPosition(at);
        StructDefines::stItemLocation loc;
        exercise(loc, bytes);
        StructDefines::stNpProperty np;
        exercise(np, bytes);
        StructDefines::stShortCuts cuts;
        exercise(cuts, bytes);
        StructDefines::stCretLocation where;
        exercise(where, bytes);
        StructDefines::stSimpleFeature simple;
        exercise(simple, bytes);
        StructDefines::stCretFeature feature;
        exercise(feature, bytes);
        StructDefines::stARpgAbility ability;
        exercise(ability, bytes);
        MsgDefines::HeartbeatCheckDecoder beat;
        exercise(beat, bytes);
        (void)beat.cmd();

        // The packet readers never move the position and never read past the end.
        network::Struct::ReadPackSize(*bytes);
        network::Struct::ReadPackCompress(*bytes);
        network::Struct::ReadPackCmd(*bytes);
        check(bytes->position() == at);
    }

    // Properties made one after another take successive records until the array runs short.
    bytes->setPosition(0);
    for (int i = 0; i < 64; ++i) {
        const uint32_t pos = bytes->position();
        try {
            StructDefines::stNpProperty p(bytes);
            check(bytes->position() == pos + 6);
        } catch (const rt::RangeError&) {
            check(bytes->position() == pos);
            break;
        }
    }
    return 0;
}
