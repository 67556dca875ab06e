// Decodes the input as item records: one record from position 0 and from a position taken from
// the first byte, then a counted list (a little-endian 16-bit count, then records) read until
// the bytes run short; every record is repacked and queried. The item-base and effect ids of
// each record are folded into 0..3 and 0..1 so that records meet a small item table
// (equipment, orc soul, drug, none) and its effect row, and the extra properties are unpacked.
// Checks: only RangeError comes out, and only for fewer than 636 bytes, with the position
// unchanged; packing gives 636 bytes that keep every field the record does not unpack and that
// read back and pack again to the same bytes; at most 40 extra properties are held.
//
// Seeds (fuzz/seeds/fuzz_item_record/) were made with python3 (r(base, props) is a 636-byte
// record: base id at 8, count at 395, props (origin, type, LE32 value) from 396, all else i*7):
//   one: r(1, [(1,17,1),(2,13,50),(9,3,4),(4,22,7),(3,4,2),(0,30,150000)]);
//   list: b'\x03\x00' + r(1, six) + r(3, []) + r(2, [(1,3,5)]);
//   short: the first 635 bytes of one; many: r(1, forty entries) with the count byte 100.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"

using StructDefines::stItem;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

constexpr size_t kSize = stItem::RECORD_SIZE;

void loadTables() {
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    auto assets = starling::utils::AssetManager::getme();
    const std::string items =
        "id,name,type,effectid1,namecolor\r\n1,blade_1,2,1,5\r\n2,soul,15,1,3\r\n3,drug,3,1,2\r\n";
    const std::string effects =
        "effectid,maxhp,maxdc,mindc,maxmc,minmc,maxac,minac,lucky\r\n1,50,10,5,30,15,4,2,1\r\n";
    assets->addByteArray("mydb_item_base_tbl",
                         std::make_shared<rt::ByteArray>(items.data(), items.size()));
    assets->addByteArray("mydb_effect_base_tbl",
                         std::make_shared<rt::ByteArray>(effects.data(), effects.size()));
    mydb_gamecfg::Init_mydb_cfg();
}

// The fields packing never writes: levels and values, durability, the maker, expiry and the
// extension block.
bool keepsUnread(const uint8_t* packed, const uint8_t* in) {
    return std::memcmp(packed + 15, in + 15, 36 - 15) == 0 &&
           std::memcmp(packed + 44, in + 44, 97 - 44) == 0 &&
           std::memcmp(packed + 135, in + 135, 143 - 135) == 0 &&
           std::memcmp(packed + 144, in + 144, 395 - 144) == 0;
}

void exercise(stItem& item, const uint8_t* in) {
    check(item.Nonpareils.size() + item.XL_Nonpareils.size() <=
          static_cast<size_t>(stItem::NONPAREIL_TYPE_MAXCOUNT));
    const std::shared_ptr<rt::ByteArray> packed = item.data();
    check(packed->length() == kSize && packed->position() == 0);
    check(keepsUnread(packed->data(), in));
    stItem again(packed);
    check(again.data()->vector() == packed->vector());

    for (int job = -1; job <= 4; ++job) (void)item.getEquipScore(job);
    (void)item.showname();
    (void)item.getShowColor();
    (void)item.szI64IDstr();
    (void)item.getItemId();
    for (int code = 0; code <= 50; ++code) {
        (void)item.convertExtValue(code);
        (void)item.convertZYExtValue(code);
        (void)item.converFMtExtValue(code);
        (void)stItem::getLuaType(code);
    }
    (void)item.getFumoActNum();
    item.updataXLprops();

    stItem copy;
    copy.cloneitem(item);
    check(copy.data()->vector() == item.data()->vector());
    copy.setNonpareil(stItem::NONPAREIL_TYPE_GodWeapon, 150000);
    copy.setNonpareilByNow(stItem::NONPAREIL_TYPE_Lucky, 1);
    check(copy.Nonpareils.size() + copy.XL_Nonpareils.size() <=
          static_cast<size_t>(stItem::NONPAREIL_TYPE_MAXCOUNT));
    (void)copy.getEquipScore(0);
    copy.clearNtypePro(0);
    copy.clearNonpareil();
    check(copy.data()->length() == kSize);
    copy.Clear();
}

// Reads one record at `at`; answers whether there was a whole one.
bool readOne(const std::shared_ptr<rt::ByteArray>& bytes, uint32_t at) {
    bytes->setPosition(at);
    const bool whole = at <= bytes->length() && bytes->length() - at >= kSize;
    try {
        stItem item(bytes);
        check(whole && bytes->position() == at + kSize);
        exercise(item, bytes->data() + at);
    } catch (const rt::RangeError&) {
        check(!whole && bytes->position() == at);
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        loadTables();
        return true;
    }();
    (void)ready;

    std::vector<uint8_t> in(data, data + size);
    // Base ids (offset 8) and effect ids (offset 97) folded into the tables' ranges, at every
    // record boundary a reader here uses.
    for (size_t start : {size_t{0}, size > 0 ? size_t{data[0] % 16u} : 0, size_t{2}}) {
        for (size_t r = start; r + kSize <= in.size(); r += kSize) {
            in[r + 8] %= 4;
            in[r + 97] %= 2;
            for (size_t k = 1; k < 4; ++k) in[r + 8 + k] = in[r + 97 + k] = 0;
        }
    }
    auto bytes = std::make_shared<rt::ByteArray>(in.data(), in.size());
    bytes->setByteOrder(rt::ByteOrder::LittleEndian);

    readOne(bytes, 0);
    if (size > 0) readOne(bytes, data[0] % 16u);

    // A counted list stops at the first short record.
    if (size >= 2) {
        const int count = in[0] | in[1] << 8;
        uint32_t at = 2;
        for (int i = 0; i < count && readOne(bytes, at); ++i) at += kSize;
    }

    // Loading by clone takes exactly one record from a long enough source, else throws.
    stItem item;
    const int nlen = static_cast<int>(size % 1000);
    bytes->setPosition(0);
    try {
        item.clone(bytes, nlen);
        check((nlen == 0 ? size : static_cast<size_t>(nlen)) >= kSize &&
              static_cast<size_t>(nlen) <= size);
        check(bytes->position() == 0);
        exercise(item, bytes->data());
    } catch (const rt::RangeError&) {
        check(bytes->position() == 0);
        check(item.data()->vector() == std::vector<uint8_t>(kSize, 0));
    }
    return 0;
}
