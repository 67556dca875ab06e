// The shared wire records: sizes and layouts, golden bytes read back field by field, the state
// flags of a creature's feature block, and the constructors that read from an array.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/cNpProperty.h"
#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stCretFeature.h"
#include "StructDefines/stCretLocation.h"
#include "StructDefines/stItemLocation.h"
#include "StructDefines/stItemLocationNew.h"
#include "StructDefines/stNpProperty.h"
#include "StructDefines/stShortCuts.h"
#include "StructDefines/stSimpleFeature.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"

namespace {

using namespace StructDefines;
using network::StructBase;
using Bytes = std::vector<uint8_t>;

std::shared_ptr<rt::ByteArray> arrayOf(Bytes v) {
    return std::make_shared<rt::ByteArray>(std::move(v));
}

// Writes the low byte first, so 0x01020304 is stored as 04 03 02 01. The four bytes from `at` must
// already exist, since operator[] neither checks nor grows the vector.
void putLE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(SharedRecords, Sizes) {
    EXPECT_EQ(stCretFeature().size(), 113);
    // 31 ints take 124 bytes, which leaves 48 for ExtensionProperty at the end.
    EXPECT_EQ(stARpgAbility().size(), 172);
    EXPECT_EQ(stShortCuts().size(), 16);
    EXPECT_EQ(stSimpleFeature().size(), 15);
    EXPECT_EQ(stCretLocation().size(), 10);
    EXPECT_EQ(stNpProperty().size(), 6);
    EXPECT_EQ(stItemLocation().size(), 3);
}

// One expected field: its name, its byte offset from the record's start and its StructBase type
// code.
struct Layout {
    const char* name;
    int offset;
    int type;
};

// Walks the fields by index, so their order is checked along with names, offsets and types. Being
// void lets ASSERT_TRUE leave before a missing info is dereferenced.
void expectLayout(StructBase& r, const std::vector<Layout>& want) {
    for (size_t i = 0; i < want.size(); ++i) {
        auto info = r.GetStructInfo(static_cast<int>(i));
        ASSERT_TRUE(info) << i;
        EXPECT_EQ(info->szName, want[i].name) << i;
        EXPECT_EQ(info->nPosition, want[i].offset) << want[i].name;
        EXPECT_EQ(info->nType, want[i].type) << want[i].name;
    }
    // The index one past the last expected field must give nothing. Without this a field added at
    // the end of a record would go unnoticed.
    EXPECT_FALSE(r.GetStructInfo(static_cast<int>(want.size())));
}

constexpr int B = StructBase::TYPE_BYTE;
constexpr int C = StructBase::TYPE_CHAR;
constexpr int W = StructBase::TYPE_WORD;
constexpr int I = StructBase::TYPE_INT;
constexpr int D = StructBase::TYPE_DWORD;
constexpr int Y = StructBase::TYPE_BYTES;
constexpr int L = StructBase::TYPE_INT64;

TEST(SharedRecords, Layouts) {
    stCretFeature feature;
    // The fields are packed without padding: namecolorstate starts at 2, straight after two single
    // bytes. Feature runs from 33 to 48, the 15 bytes of an stSimpleFeature.
    expectLayout(feature, {{"btCretType", 0, B},         {"queststate", 1, B},
                           {"namecolorstate", 2, D},     {"wNowKilling", 6, D},
                           {"dwCretTypeId", 10, I},      {"dwMonsterFeatureId", 14, I},
                           {"dwMonsterAudioId", 18, D},  {"btMonsterCamp", 22, B},
                           {"btGroupId", 23, D},         {"btGroupMaster", 27, B},
                           {"dwClanId", 28, D},          {"btClanMaster", 32, B},
                           {"Feature", 33, Y},           {"nTitleId", 48, I},
                           {"btBattleCamp", 52, B},      {"dwLightEffect", 53, D},
                           {"n_bo_AllFeature", 57, D},   {"colortype", 61, B},
                           {"btGmLv", 62, B},            {"dwVip", 63, D},
                           {"dwShenJia", 67, D},         {"dwFaBao", 71, D},
                           {"dwRidePet", 75, D},         {"btIsFriend", 79, B},
                           {"dwMasterTmpID", 80, D},     {"dwWeaponShineID", 84, D},
                           {"nLevel", 88, I},            {"gongxuntile", 92, I},
                           {"longequiplvl", 96, I},      {"godequiplvl", 100, I},
                           {"TopId", 104, I},            {"dwMinGuildId", 108, D},
                           {"btMinGuildMaster", 112, B}});
    stSimpleFeature simple;
    expectLayout(simple, {{"sex", 0, B}, {"job", 1, B}, {"hair", 2, B}, {"dwFaceId", 3, D},
                          {"weapon", 7, D}, {"dress", 11, D}});
    stShortCuts cuts;
    expectLayout(cuts, {{"i64Id", 0, L}, {"emShortCuts", 8, I}, {"btShortCuts", 12, B},
                        {"btRow", 13, B}, {"btCol", 14, B}, {"btPlan", 15, B}});
    stCretLocation loc;
    expectLayout(loc, {{"mapid", 0, I}, {"ncurx", 4, W}, {"ncury", 6, W}, {"ncurz", 8, W}});
    stNpProperty np;
    expectLayout(np, {{"ntNpFrom", 0, B}, {"btNpType", 1, B}, {"dwNpNum", 2, I}});
    stItemLocation item;
    expectLayout(item, {{"btLocation", 0, C}, {"btTableID", 1, C}, {"btIndex", 2, C}});

    stARpgAbility ability;
    const char* names[] = {"nMaxHP",     "nMaxMP",       "nMaxDC",          "nMinDC",
                           "nMaxMC",     "nMinMC",       "nMaxSC",          "nMinSC",
                           "nMaxAC",     "nMinAC",       "nMaxMAC",         "nMinMAC",
                           "nHit",       "nJuck",        "nRestoreHp",      "nRestoreMp",
                           "nLucky",     "nCurse",       "nAtkSpeed",       "nAtkVampire",
                           "nAtkVamMp",  "nCrit",        "nCritResi",       "nAtkCrit",
                           "nToughness", "nPenetrating", "nReduceInjuries", "nRebound",
                           "nDcRate",    "nMcRate",      "nScRate"};
    std::vector<Layout> abilities;
    // The bound has to match the number of names above. The last one, nScRate, lands at 4 * 30 =
    // 120, so ExtensionProperty follows at 124.
    for (int i = 0; i < 31; ++i) abilities.push_back({names[i], 4 * i, I});
    abilities.push_back({"ExtensionProperty", 124, Y});
    expectLayout(ability, abilities);
}

// A creature's feature block as the server sends it.
Bytes goldenFeature() {
    // Starts from zeros, so a field that is not set below reads as 0.
    Bytes b(113, 0);
    b[0] = 0xFE;                          // btCretType -2
    b[1] = 3;                             // queststate
    putLE32(b, 2, 0xFFFFFFFF);            // namecolorstate
    putLE32(b, 10, 0xFFFFFFFE);           // dwCretTypeId -2
    putLE32(b, 23, 0x01020304);           // btGroupId: four bytes despite its name
    b[27] = 1;                            // btGroupMaster
    // Feature starts at 33, so its own offsets 0, 1, 2, 3, 7 and 11 become 33, 34, 35, 36, 40 and
    // 44.
    b[33] = 1;                            // Feature.sex
    b[34] = 2;                            // Feature.job
    b[35] = 0xFF;                         // Feature.hair -1
    putLE32(b, 36, 0x11223344);           // Feature.dwFaceId
    // The top bit is set on purpose: read signed this would be negative, read unsigned it is
    // 2147483649.
    putLE32(b, 40, 0x80000001);           // Feature.weapon
    putLE32(b, 44, 5);                    // Feature.dress
    putLE32(b, 48, 77);                   // nTitleId
    // 0x80000045 has bits 0, 2, 6 and 31 set, the lowest and highest included.
    putLE32(b, 57, 0x80000045);           // n_bo_AllFeature: poisoned, dizzy, invisible, drunk
    putLE32(b, 63, 12);                   // dwVip
    putLE32(b, 88, 60);                   // nLevel
    putLE32(b, 108, 0xCAFEBABE);          // dwMinGuildId
    b[112] = 0x80;                        // btMinGuildMaster -128
    return b;
}

TEST(SharedRecords, CreatureFeatureReadsGoldenBytesWithItsAppearance) {
    stCretFeature f;
    // The return value equals the record's size, 113, so the whole block was taken.
    EXPECT_EQ(f.read(arrayOf(goldenFeature())), 113);
    EXPECT_EQ(f.GetValue("btCretType").toInt(), -2);
    EXPECT_EQ(f.GetValue("queststate").toInt(), 3);
    // All four bytes are 0xFF. The unsigned type gives 4294967295, where dwCretTypeId below, an
    // int in spite of its prefix, gives -2. toNumber is used because the value does not fit an
    // int.
    EXPECT_EQ(f.GetValue("namecolorstate").toNumber(), 4294967295.0);
    EXPECT_EQ(f.GetValue("dwCretTypeId").toInt(), -2);
    EXPECT_EQ(f.GetValue("btGroupId").toInt(), 0x01020304);
    EXPECT_EQ(f.GetValue("nTitleId").toInt(), 77);
    EXPECT_EQ(f.GetValue("dwVip").toInt(), 12);
    EXPECT_EQ(f.GetValue("nLevel").toInt(), 60);
    EXPECT_EQ(f.GetValue("dwMinGuildId").toNumber(), 3405691582.0);
    EXPECT_EQ(f.GetValue("btMinGuildMaster").toInt(), -128);

    // Reading the block also fills the appearance record it holds; no separate read is called for.
    EXPECT_EQ(f.Feature->GetValue("sex").toInt(), 1);
    EXPECT_EQ(f.Feature->GetValue("job").toInt(), 2);
    EXPECT_EQ(f.Feature->GetValue("hair").toInt(), -1);
    EXPECT_EQ(f.Feature->GetValue("dwFaceId").toNumber(), 0x11223344);
    EXPECT_EQ(f.Feature->GetValue("weapon").toNumber(), 2147483649.0);
    EXPECT_EQ(f.Feature->GetValue("dress").toInt(), 5);

    // Taken unsigned so that bit 31, which STATE_Zuijiu2 tests, is an ordinary bit and not a sign.
    const uint32_t state = f.GetValue("n_bo_AllFeature").toUint();
    EXPECT_TRUE(state & stCretFeature::STATE_Poisoning);
    EXPECT_TRUE(state & stCretFeature::STATE_Dizzy);
    EXPECT_TRUE(state & stCretFeature::STATE_Yinshen);
    EXPECT_TRUE(state & stCretFeature::STATE_Zuijiu2);
    // Flags whose bits are clear must stay false, which shows that the masks do not overlap the
    // four set bits.
    EXPECT_FALSE(state & stCretFeature::STATE_Petrifaction);
    EXPECT_FALSE(state & stCretFeature::STATE_FireWarn);
    EXPECT_FALSE(state & stCretFeature::STATE_SpeedSlow);

    // The appearance is a copy: writing it leaves the block as it was.
    f.Feature->SetValue("dress", 9);
    // Compares all 113 bytes, so a write leaking to any offset would show, not just one at dress.
    EXPECT_EQ(f.data()->vector(), goldenFeature());
}

// Two names can stand for one bit, so code that tests the state cannot tell which of them was
// meant. Changing one of such a pair alone breaks this test.
TEST(SharedRecords, StateFlagsShareTheirBits) {
    EXPECT_EQ(stCretFeature::STATE_FireWarn, stCretFeature::STATE_DEVILSTRUCT);
    EXPECT_EQ(stCretFeature::STATE_VIP1, stCretFeature::STATE_FangyuDun);
    EXPECT_EQ(stCretFeature::STATE_VIP1, 0x80);
    // VIP1 is bit 7 and VIP12 is bit 18, which leaves exactly twelve bits from the first to the
    // last.
    EXPECT_EQ(stCretFeature::STATE_VIP12, 0x40000);
    EXPECT_EQ(stCretFeature::STATE_Zuijiu1, 0x40000000);
    EXPECT_EQ(stCretFeature::STATE_Zuijiu2, 0x80000000u);
    EXPECT_EQ(stCretFeature::STATE_KORVENTADAREN, 0x8000000);
    EXPECT_EQ(stCretFeature::STATE_Zhenbaqizhi, 0x20000000);
}

// A message carrying a feature block and a location, as the in-sight messages do.
class InSight : public network::Struct {
public:
    // The records are made in the initializer list because the constructor body already asks them
    // for their sizes.
    InSight() : location(std::make_shared<stCretLocation>()),
                feature(std::make_shared<stCretFeature>()) {
        AddProperty("dwTmpId", TYPE_INT);
        // The order of the AddProperty calls sets the offsets: after an 8-byte head dwTmpId is at
        // 8, location at 12 and feature at 22. Passing the record along with its size ties it to
        // those bytes.
        AddProperty("location", TYPE_BYTES, location->size(), location);
        AddProperty("feature", TYPE_BYTES, feature->size(), feature);
    }
    std::shared_ptr<stCretLocation> location;
    std::shared_ptr<stCretFeature> feature;
};

TEST(SharedRecords, NestedInAMessageTheyFollowItsBytes) {
    InSight m;
    // Head, dwTmpId, location and feature add up to 135 bytes.
    EXPECT_EQ(m.size(), 8 + 4 + 10 + 113);
    Bytes wire(m.size(), 0);
    putLE32(wire, 8, 4242);
    putLE32(wire, 12, 101);                     // location.mapid
    wire[16] = 0x34, wire[17] = 0x12;           // location.ncurx
    // 0xFFFF in a word field reads signed, hence -1.
    wire[18] = 0xFF, wire[19] = 0xFF;           // location.ncury -1
    const Bytes golden = goldenFeature();
    std::copy(golden.begin(), golden.end(), wire.begin() + 22);
    m.read(arrayOf(wire));

    EXPECT_EQ(m.location->GetValue("ncurx").toInt(), 0x1234);
    EXPECT_EQ(m.GetValue("mapid").toInt(), 101);  // found in the record it holds
    EXPECT_EQ(m.GetValue("ncury").toInt(), -1);
    EXPECT_EQ(m.feature->GetValue("nLevel").toInt(), 60);
    // Two levels down: reading the message refreshes the feature block, and that in turn its
    // appearance.
    EXPECT_EQ(m.feature->Feature->GetValue("dwFaceId").toNumber(), 0x11223344);

    m.location->SetValue("ncurz", 7);
    // ncurz is at offset 8 of the location, so 12 + 8 = 20. Unlike the appearance inside a feature
    // block, a record nested this way writes through to the message's bytes.
    EXPECT_EQ(m.data()->vector()[20], 7);
}

// Each constructor reads 6 bytes at the array's position and moves it on, so a, b and c start at
// 0, 6 and 12. Their order of declaration decides which record each one gets.
TEST(SharedRecords, NpPropertiesTakeSuccessiveRecordsOfOneArray) {
    Bytes raw = {1, 3, 10, 0, 0, 0, 2, 30, 0xFF, 0xFF, 0xFF, 0xFF, 4, 1, 0, 1, 0, 0};
    auto data = arrayOf(raw);
    stNpProperty a(data);
    stNpProperty b(data);
    stNpProperty c(data);
    EXPECT_EQ(data->position(), 18u);
    EXPECT_EQ(a.ntNpFrom(), 1);
    EXPECT_EQ(a.btNpType(), 3);
    EXPECT_EQ(a.dwNpNum(), 10);
    EXPECT_EQ(b.btNpType(), 30);
    EXPECT_EQ(b.dwNpNum(), -1);
    EXPECT_EQ(c.ntNpFrom(), 4);
    // The last four bytes are 0, 1, 0, 0, low byte first: 1 * 256 = 256.
    EXPECT_EQ(c.dwNpNum(), 256);
    // A fourth has nothing left to read: a range error, never a read past the end.
    EXPECT_THROW(stNpProperty d(data), rt::RangeError);
    // The failed read leaves the position where it was.
    EXPECT_EQ(data->position(), 18u);

    auto made = cNpProperty(2, 5, -7).tostNpProperty();
    // -7 is 0xFFFFFFF9, stored low byte first after the two single bytes.
    EXPECT_EQ(made->data()->vector(), (Bytes{2, 5, 0xF9, 0xFF, 0xFF, 0xFF}));
}

TEST(SharedRecords, ShortCutsReadWithoutMovingTheArray) {
    // Three filler bytes stand before the record, so a constructor that ignored the position and
    // read from 0 would return 0xEE bytes in the id.
    Bytes raw(3, 0xEE);
    Bytes rec = {1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0, 9, 200, 2, 0x81};
    raw.insert(raw.end(), rec.begin(), rec.end());
    auto data = arrayOf(raw);
    data->setPosition(3);
    stShortCuts s(data);
    // The position is left at 3, unlike with stNpProperty. A caller reading several of these from
    // one array has to move it by 16 itself.
    EXPECT_EQ(data->position(), 3u);
    EXPECT_EQ(s.i64Id()->vector(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.emShortCuts(), stShortCuts::SHORTCUTS_MAGIC);
    EXPECT_EQ(s.btShortCuts(), 9);
    EXPECT_EQ(s.btRow(), -56);  // 200 read signed
    EXPECT_EQ(s.btCol(), 2);
    EXPECT_EQ(s.btPlan(), -127);

    stShortCuts empty;
    // The setter keeps just the low byte, so 200 comes back as 200 - 256 = -56, the same as when
    // it is read from an array.
    empty.setBtRow(200);
    EXPECT_EQ(empty.btRow(), -56);
    empty.setI64Id(arrayOf({9, 9, 9, 9, 9, 9, 9, 9}));
    // The parentheses make eight nines; braces would make the two bytes 8 and 9.
    EXPECT_EQ(empty.i64Id()->vector(), Bytes(8, 9));
}

TEST(SharedRecords, ItemLocationsReadUnsignedAndConvertBothWays) {
    stItemLocation loc;
    loc.setBtTableID(200);
    // The accessor answers 200 and not -56, though the layout gives this field the signed-looking
    // type TYPE_CHAR. btRow of stShortCuts behaves the other way.
    EXPECT_EQ(loc.btTableID(), 200);

    auto made = stItemLocationNew(2, 3, 4).tostItemLocation();
    EXPECT_EQ(made->data()->vector(), (Bytes{2, 3, 4}));
    stItemLocationNew back;
    back.read(loc);
    // Only the table id was set on loc, so the other two arrive as 0. The values are distinct
    // enough to show a mix-up of fields.
    EXPECT_EQ(back.btLocation, 0);
    EXPECT_EQ(back.btTableID, 200);
    EXPECT_EQ(back.btIndex, 0);
}

}  // namespace
