// The item record: a bag-style list of records decoded against the sample game tables, the
// extra properties split by origin and queried, the equipment score per job and its cache,
// packing that keeps the fields the client never unpacks, the 40-entry limit, records without
// an item-base row, and short input.
#include "StructDefines/stItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "support/TempDir.h"

namespace {

using StructDefines::cNpProperty;
using StructDefines::stItem;
using Bytes = std::vector<uint8_t>;

// Item ids of the sample item table: equipment 20 and orc soul 22 with effect 102 (maxdc 10,
// mindc 5), drug 21 with the same effect, the wizard's staff 7 with effect 101 (maxhp 50,
// maxmc 30, minmc 15). 4242 has no row.
constexpr int kEquip = 20;
constexpr int kDrug = 21;
constexpr int kOrcSoul = 22;
constexpr int kStaff = 7;
constexpr int kNoRow = 4242;

struct Np {
    int from;
    int type;
    int32_t num;
};

// A 636-byte item record written field by field at the wire offsets.
struct Record {
    Bytes b = Bytes(stItem::RECORD_SIZE, 0);

    Record& put32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return *this;
    }
    Record& id(uint8_t first) {
        for (int i = 0; i < 8; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(first + i);
        return *this;
    }
    Record& base(int id) { return put32(8, static_cast<uint32_t>(id)); }
    Record& where(uint8_t loc, uint8_t table, uint8_t index) {
        b[12] = loc;
        b[13] = table;
        b[14] = index;
        return *this;
    }
    Record& props(const std::vector<Np>& nps, int count = -1) {
        b[395] = static_cast<uint8_t>(count < 0 ? static_cast<int>(nps.size()) : count);
        for (size_t i = 0; i < nps.size(); ++i) {
            const size_t at = 396 + 6 * i;
            b[at] = static_cast<uint8_t>(nps[i].from);
            b[at + 1] = static_cast<uint8_t>(nps[i].type);
            put32(at + 2, static_cast<uint32_t>(nps[i].num));
        }
        return *this;
    }
    // Every field the client does not unpack, with recognisable bytes.
    Record& unread() {
        put32(15, 30);        // dwLevel
        put32(19, 1234);      // nValue
        put32(23, 5678);      // nMaxValue
        b[27] = 1;            // boIdent
        put32(28, 77);        // nDura
        put32(32, 99);        // nMaxDura
        b[44] = 3;            // btBornFrom
        put32(45, 0xABCDEF);  // dwMakerOnlyId
        b[49] = 'S';          // szMaker
        b[50] = 'm';
        b[51] = 'i';
        put32(135, 0x7FFFFFF0);  // dwExpireTime
        put32(139, 4);           // nInsureTimes
        for (size_t i = 144; i < 395; ++i) b[i] = static_cast<uint8_t>(i * 13);
        return *this;
    }
    std::shared_ptr<rt::ByteArray> array() const { return std::make_shared<rt::ByteArray>(b); }
};

std::vector<Np> listOf(const std::vector<std::shared_ptr<cNpProperty>>& v) {
    std::vector<Np> out;
    for (const auto& p : v) out.push_back({p->ntNpFrom, p->btNpType, p->dwNpNum});
    return out;
}

bool operator==(const Np& a, const Np& b) {
    return a.from == b.from && a.type == b.type && a.num == b.num;
}

void PrintTo(const Np& n, std::ostream* os) {
    *os << "{" << n.from << "," << n.type << "," << n.num << "}";
}

Bytes bytesOf(const std::shared_ptr<rt::ByteArray>& a) { return a->vector(); }

// The score as the item table and the weights define it, from the values the item ends with.
int expectedScore(int job, int mindc, int maxdc, int minmc, int maxmc, int rest) {
    int attack = 0;
    if (job == 0) attack = std::max(mindc, minmc) * 5 + std::max(maxdc, maxmc) * 10;
    if (job == 1) attack = mindc * 5 + maxdc * 10;
    if (job == 2) attack = minmc * 5 + maxmc * 10;
    return attack + rest;
}

class ItemRecord : public ::testing::Test {
protected:
    void SetUp() override {
        gamecfgtest::loadSyntheticTables(dir_);
        mydb_gamecfg::Init_mydb_cfg();
    }
    testsupport::TempDir dir_;
};

// The equipment of the bag list: six properties of several origins.
const std::vector<Np> kSix = {
    {1, stItem::NONPAREIL_TYPE_Lucky, 1},          {2, stItem::NONPAREIL_TYPE_Hit, 50},
    {9, stItem::NONPAREIL_TYPE_MaxDC, 4},          {4, stItem::NONPAREIL_TYPE_Crit, 7},
    {3, stItem::NONPAREIL_TYPE_MinDC, 2},          {0, stItem::NONPAREIL_TYPE_GodWeapon, 150000},
};

Bytes bagList() {
    Bytes list = {3, 0, 0, 0};
    auto add = [&](const Record& r) { list.insert(list.end(), r.b.begin(), r.b.end()); };
    Record equip;
    equip.id(1).base(kEquip).where(1, 2, 3).put32(36, 1).put32(40, 2).unread().props(kSix);
    equip.b[101] = 4;  // btQuality
    equip.b[143] = 6;  // btStrengCount2
    for (size_t i = 107; i < 135; ++i) equip.b[i] = static_cast<uint8_t>(i);  // dwLuaData
    add(equip);
    Record drug;
    drug.id(0x20).base(kDrug).where(1, 0, 4).put32(36, 5).props(kSix, 3);
    add(drug);
    Record unknown;
    unknown.id(0x40).base(kNoRow).put32(36, 2);
    add(unknown);
    return list;
}

std::vector<std::shared_ptr<stItem>> readList(const std::shared_ptr<rt::ByteArray>& data) {
    std::vector<std::shared_ptr<stItem>> items;
    const int n = static_cast<int>(data->readUnsignedInt());
    for (int i = 0; i < n; ++i) {
        try {
            items.push_back(std::make_shared<stItem>(data));
        } catch (const rt::RangeError&) {
            break;  // a short record ends the list
        }
    }
    return items;
}

TEST_F(ItemRecord, ABagListDecodesAndSplitsThePropertiesByOrigin) {
    auto data = std::make_shared<rt::ByteArray>(bagList());
    data->setByteOrder(rt::ByteOrder::LittleEndian);
    const auto items = readList(data);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(data->position(), 4u + 3 * 636);

    const stItem& equip = *items[0];
    EXPECT_EQ(equip.dwBaseID, kEquip);
    EXPECT_EQ(items[0]->i64ItemID()->vector(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(items[0]->szI64IDstr(), "4030201_8070605");
    EXPECT_EQ(equip.location->btLocation, 1);
    EXPECT_EQ(equip.location->btTableID, 2);
    EXPECT_EQ(equip.location->btIndex, 3);
    EXPECT_EQ(items[0]->getItemLocationId(), 1);
    EXPECT_EQ(equip.count(), 1);
    EXPECT_TRUE(equip.isMarryItem());
    EXPECT_EQ(equip.btQuality, 4);
    EXPECT_EQ(equip.btSoulCount, 6);
    EXPECT_EQ(items[0]->dwLuaData()->length(), 28u);
    EXPECT_EQ(items[0]->dwLuaData()->vector()[0], 107);
    EXPECT_EQ(items[0]->showname(), "元宝");
    EXPECT_EQ(equip.getShowColor(), 0xFF8A18u);
    EXPECT_EQ(equip.btNpPropertyCount, 6);
    EXPECT_EQ(listOf(equip.Nonpareils), (std::vector<Np>{kSix[0], kSix[2], kSix[5]}));
    EXPECT_EQ(listOf(equip.XL_Nonpareils), (std::vector<Np>{kSix[1], kSix[3], kSix[4]}));
    // Every field stays readable by name, also those the members do not hold.
    EXPECT_EQ(items[0]->GetValue("dwLevel").toInt(), 30);
    EXPECT_EQ(items[0]->GetValue("szMaker").toString(), "Smi");

    // Not equipment: the properties are not interpreted, the count stays as received.
    const stItem& drug = *items[1];
    EXPECT_EQ(drug.count(), 5);
    EXPECT_EQ(drug.btNpPropertyCount, 3);
    EXPECT_TRUE(drug.Nonpareils.empty());
    EXPECT_TRUE(drug.XL_Nonpareils.empty());
    EXPECT_FALSE(drug.isDrug());

    // Without an item-base row: no name, white, no score, otherwise usable.
    stItem& unknown = *items[2];
    EXPECT_FALSE(unknown.ItemBase);
    EXPECT_EQ(unknown.name(), "");
    EXPECT_EQ(unknown.showname(), "");
    EXPECT_EQ(unknown.getShowColor(), 0xFFFFFFu);
    EXPECT_EQ(unknown.getEquipScore(0), 0);
    EXPECT_EQ(unknown.count(), 2);
    EXPECT_EQ(unknown.szI64IDstr(), "43424140_47464544");
}

TEST_F(ItemRecord, AShortRecordEndsTheListAndChangesNothing) {
    Bytes list = bagList();
    list.resize(4 + 2 * 636 + 635);
    auto data = std::make_shared<rt::ByteArray>(list);
    data->setByteOrder(rt::ByteOrder::LittleEndian);
    const auto items = readList(data);
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(data->position(), 4u + 2 * 636);

    // A loaded record keeps everything when it is asked to load from too few bytes.
    stItem& item = *items[0];
    const Bytes before = bytesOf(item.data());
    for (int nlen : {0, 635, 700}) {
        try {
            item.clone(data, nlen);
            ADD_FAILURE() << nlen;
        } catch (const rt::RangeError& e) {
            EXPECT_EQ(e.errorID(), 2006);
        }
    }
    EXPECT_THROW(item.read(data), rt::RangeError);
    EXPECT_EQ(data->position(), 4u + 2 * 636);
    EXPECT_EQ(bytesOf(item.data()), before);
    EXPECT_EQ(item.dwBaseID, kEquip);
    EXPECT_EQ(item.Nonpareils.size(), 3u);
}

TEST_F(ItemRecord, ScoresByJob) {
    struct Case {
        const char* what;
        int base;
        std::vector<Np> props;
        int scores[4];
    };
    const int staff = 50;  // maxhp of the staff's effect
    const int kTop = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {"effect row only", kEquip, {}, {125, 125, 0, 0}},
        {"lucky", kEquip, {{1, stItem::NONPAREIL_TYPE_Lucky, 1}}, {325, 325, 200, 200}},
        {"god weapon", kEquip, {{1, stItem::NONPAREIL_TYPE_GodWeapon, 150000}},
         {6125, 6125, 6000, 6000}},
        {"drug", kDrug, {{1, stItem::NONPAREIL_TYPE_Lucky, 1}}, {0, 0, 0, 0}},
        {"orc soul", kOrcSoul, {}, {125, 125, 0, 0}},
        {"staff", kStaff, {},
         {expectedScore(0, 0, 0, 15, 30, staff), expectedScore(1, 0, 0, 15, 30, staff),
          expectedScore(2, 0, 0, 15, 30, staff), expectedScore(3, 0, 0, 15, 30, staff)}},
        // The bag list's equipment: refined entries (origins 2, 3, 4) do not count.
        {"bag equipment", kEquip, kSix,
         {expectedScore(0, 5, 14, 0, 0, 6200), expectedScore(1, 5, 14, 0, 0, 6200),
          expectedScore(2, 5, 14, 0, 0, 6200), expectedScore(3, 5, 14, 0, 0, 6200)}},
        {"no base row", kNoRow, {{1, stItem::NONPAREIL_TYPE_Lucky, 1}}, {0, 0, 0, 0}},
        // A negative total scores by its size; past the int range the score stays at its top.
        {"negative lucky", kEquip, {{1, stItem::NONPAREIL_TYPE_Lucky, -1}}, {75, 75, 200, 200}},
        {"huge lucky", kEquip, {{1, stItem::NONPAREIL_TYPE_Lucky, 20000000}},
         {kTop, kTop, kTop, kTop}},
        {"huge negative lucky", kEquip, {{1, stItem::NONPAREIL_TYPE_Lucky, -20000000}},
         {kTop, kTop, kTop, kTop}},
    };
    for (const Case& c : cases) {
        for (int job = 0; job < 4; ++job) {
            Record r;
            r.base(c.base).props(c.props);
            stItem item(r.array());  // a fresh record for each job
            EXPECT_EQ(item.getEquipScore(job), c.scores[job]) << c.what << " job " << job;
        }
    }
    Record r;
    r.base(kStaff);
    EXPECT_EQ(stItem(r.array()).getEquipScore(7), staff);  // an unknown job: no attack term
}

TEST_F(ItemRecord, TheScoreIsCachedPerJobUntilTheValuesChange) {
    Record r;
    r.base(kEquip);
    stItem item(r.array());
    EXPECT_EQ(item.getEquipScore(1), 125);
    EXPECT_EQ(item.getEquipScore(2), 0);
    EXPECT_EQ(item.dwFightValue, 0);

    // Changed behind the record's back: the jobs asked before keep their values.
    item.Nonpareils.push_back(std::make_shared<cNpProperty>(1, stItem::NONPAREIL_TYPE_Lucky, 1));
    item.btNpPropertyCount = 1;
    EXPECT_EQ(item.getEquipScore(1), 125);
    EXPECT_EQ(item.getEquipScore(3), 200);

    // An edit drops every job's value.
    item.setNonpareil(stItem::NONPAREIL_TYPE_Lucky, 2, 1);
    EXPECT_EQ(item.getEquipScore(1), 525);
    EXPECT_EQ(item.getEquipScore(2), 400);
    item.clearNtypePro(0);
    EXPECT_EQ(item.getEquipScore(2), 0);
    item.setNonpareilByNow(stItem::NONPAREIL_TYPE_Lucky, 1);
    EXPECT_EQ(item.getEquipScore(0), 325);
    item.clearNonpareil();
    EXPECT_EQ(item.getEquipScore(0), 125);
}

TEST_F(ItemRecord, PackingKeepsWhatWasNotUnpacked) {
    auto data = std::make_shared<rt::ByteArray>(bagList());
    data->setByteOrder(rt::ByteOrder::LittleEndian);
    const auto items = readList(data);
    const Bytes list = bagList();
    auto original = [&](size_t i) {
        return Bytes(list.begin() + 4 + 636 * static_cast<long>(i),
                     list.begin() + 4 + 636 * static_cast<long>(i + 1));
    };

    // The equipment: every field as received; the properties of both lists, the ordinary
    // ones first, and their number.
    Bytes packed = bytesOf(items[0]->data());
    ASSERT_EQ(packed.size(), 636u);
    const Bytes equip = original(0);
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 395),
              Bytes(equip.begin(), equip.begin() + 395));
    Record expect;
    expect.props({kSix[0], kSix[2], kSix[5], kSix[1], kSix[3], kSix[4]});
    EXPECT_EQ(Bytes(packed.begin() + 395, packed.end()),
              Bytes(expect.b.begin() + 395, expect.b.end()));
    // A packed record reads back to the same values.
    stItem again(std::make_shared<rt::ByteArray>(packed));
    EXPECT_EQ(listOf(again.Nonpareils), listOf(items[0]->Nonpareils));
    EXPECT_EQ(listOf(again.XL_Nonpareils), listOf(items[0]->XL_Nonpareils));

    // Records whose properties were not interpreted come back byte for byte.
    EXPECT_EQ(bytesOf(items[1]->data()), original(1));
    EXPECT_EQ(bytesOf(items[2]->data()), original(2));

    // Edited members are written over the kept bytes.
    stItem& item = *items[0];
    item.setCount(9);
    item.location->btIndex = 7;
    item.btBinding = 0;
    packed = bytesOf(item.data());
    EXPECT_EQ(packed[36], 9);
    EXPECT_EQ(packed[14], 7);
    EXPECT_EQ(packed[40], 0);
    EXPECT_EQ(packed[15], 30);  // dwLevel
    EXPECT_EQ(packed[144], equip[144]);
    EXPECT_EQ(item.GetValue("btIndex").toInt(), 7);

    // A copy packs to the same bytes as its original.
    stItem copy;
    copy.cloneitem(item);
    EXPECT_EQ(bytesOf(copy.data()), packed);
    EXPECT_EQ(copy.showname(), "元宝");
    copy.cloneitem(copy);
    EXPECT_EQ(bytesOf(copy.data()), packed);
}

TEST_F(ItemRecord, AtMostFortyExtraProperties) {
    // A count above what the field holds reads the 40 entries and no further.
    std::vector<Np> forty;
    for (int i = 0; i < 40; ++i) forty.push_back({i % 2 ? 2 : 1, 1 + i % 16, i});
    Record full;
    full.base(kEquip).props(forty, 100);
    stItem item(full.array());
    EXPECT_EQ(item.Nonpareils.size(), 20u);
    EXPECT_EQ(item.XL_Nonpareils.size(), 20u);
    item.setNonpareil(stItem::NONPAREIL_TYPE_GodWeapon, 1);
    EXPECT_EQ(item.Nonpareils.size(), 20u);
    Bytes packed = bytesOf(item.data());
    EXPECT_EQ(packed[395], 40);

    // Appending stops at 40.
    std::vector<Np> many(39, Np{1, stItem::NONPAREIL_TYPE_MaxHP, 1});
    Record r;
    r.base(kEquip).props(many);
    stItem grown(r.array());
    grown.setNonpareil(stItem::NONPAREIL_TYPE_Hit, 5);
    grown.setNonpareil(stItem::NONPAREIL_TYPE_Juck, 5);
    EXPECT_EQ(grown.btNpPropertyCount, 40);
    EXPECT_EQ(grown.Nonpareils.size(), 40u);
    EXPECT_EQ(grown.getNonpareil(stItem::NONPAREIL_TYPE_Hit), 5);
    EXPECT_EQ(grown.getNonpareil(stItem::NONPAREIL_TYPE_Juck), 0);
    packed = bytesOf(grown.data());
    EXPECT_EQ(packed[395], 40);
    EXPECT_EQ(packed[396 + 39 * 6], 4);   // the appended entry's origin
    EXPECT_EQ(packed[396 + 39 * 6 + 1], stItem::NONPAREIL_TYPE_Hit);
}

// ---- the property queries and edits, on records without tables ----

void setProps(stItem& item, const std::vector<Np>& nps, int count) {
    for (const Np& n : nps) {
        item.Nonpareils.push_back(std::make_shared<cNpProperty>(n.from, n.type, n.num));
    }
    item.btNpPropertyCount = count;
}

TEST(ItemProperties, QueriesSeeTheCountedEntriesByOrigin) {
    const int crit = stItem::NONPAREIL_TYPE_Crit;
    const int god = stItem::NONPAREIL_TYPE_GodWeapon;
    const int maxdc = stItem::NONPAREIL_TYPE_MaxDC;
    stItem item;
    setProps(item,
             {{1, crit, 1}, {2, crit, 10}, {3, crit, 100}, {4, crit, 1000}, {0, maxdc, 5},
              {1, maxdc, 7}, {9, maxdc, 20}, {11, god, 3}, {1, crit, 50000}},
             8);
    struct Case {
        int value;
        int expected;
    };
    const Case cases[] = {
        {item.getextproperty(crit, 1), 1011},       {item.getextproperty(crit, 0), 1111},
        {item.getextproperty(crit, 3), 1110},       {item.getproperty(crit), 0},
        {item.getproperty(crit, 3), 100},           {item.convertZYExtValue(1), 7},
        {item.getproperty(maxdc), 5},               {item.convertExtValue(1), 32},
        {item.converFMtExtValue(1), 20},            {item.getFMproperty(god, 4), 3},
        {item.convertExtValue(24), 3},              {item.converFMtExtValue(24), 0},
        {item.convertZYExtValue(24, 11), 0},        {item.convertExtValue(25), 0},
        {item.getFumoActNum(), 1},                  {item.getNonpareil(maxdc), 5},
        {item.getItemNonpareilCount(), 9},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].value, cases[i].expected) << i;
}

TEST(ItemProperties, EditsReplaceOrAppend) {
    stItem item;
    setProps(item, {{1, stItem::NONPAREIL_TYPE_MaxHP, 1}}, 1);
    item.setNonpareil(stItem::NONPAREIL_TYPE_Hit, 50);
    EXPECT_EQ(item.btNpPropertyCount, 2);
    EXPECT_EQ(listOf(item.Nonpareils).back(), (Np{4, stItem::NONPAREIL_TYPE_Hit, 50}));
    item.setNonpareil(stItem::NONPAREIL_TYPE_Hit, 60, 1);
    EXPECT_EQ(item.btNpPropertyCount, 2);
    EXPECT_EQ(listOf(item.Nonpareils).back(), (Np{1, stItem::NONPAREIL_TYPE_Hit, 60}));

    // Adding to the counted entries only: a full window takes nothing new.
    item.setNonpareilByNow(stItem::NONPAREIL_TYPE_Hit, 5);
    EXPECT_EQ(item.getNonpareil(stItem::NONPAREIL_TYPE_Hit), 65);
    item.setNonpareilByNow(stItem::NONPAREIL_TYPE_Juck, 5);
    EXPECT_EQ(item.Nonpareils.size(), 2u);
    // An uncounted entry beyond the window is taken over.
    item.btNpPropertyCount = 1;
    item.setNonpareilByNow(stItem::NONPAREIL_TYPE_Juck, 5);
    EXPECT_EQ(item.btNpPropertyCount, 2);
    EXPECT_EQ(listOf(item.Nonpareils).back(), (Np{0, stItem::NONPAREIL_TYPE_Juck, 5}));

    item.XL_Nonpareils.push_back(std::make_shared<cNpProperty>(2, 1, 1));
    item.clearNonpareil();
    EXPECT_TRUE(item.Nonpareils.empty());
    EXPECT_EQ(item.btNpPropertyCount, 0);
    EXPECT_EQ(item.XL_Nonpareils.size(), 1u);

    item.LockOrc();
    EXPECT_EQ(item.getLockOrc(), 1);
    item.unLockOrc();
    EXPECT_EQ(item.getLockOrc(), 0);
    EXPECT_FALSE(item.canUpdateEquip());
    EXPECT_FALSE(item.canUpdateWeapon());
}

TEST(ItemProperties, ScriptIndexes) {
    const int codes[][2] = {{1, 3}, {6, 17}, {7, 1}, {23, 29}, {24, -1}, {25, -1}, {31, 4},
                            {35, 12}, {36, -1}, {40, 30}, {49, 39}, {50, -1}, {0, -1}};
    for (const auto& c : codes) EXPECT_EQ(stItem::getLuaType(c[0]), c[1]) << c[0];
}

TEST(ItemProperties, RefinedTextsPairMinimumAndMaximum) {
    stItem item;
    auto add = [&](int type, int v) {
        item.XL_Nonpareils.push_back(std::make_shared<cNpProperty>(2, type, v));
    };
    add(stItem::NONPAREIL_TYPE_MaxDC, 10);
    add(stItem::NONPAREIL_TYPE_MinDC, 5);
    add(stItem::NONPAREIL_TYPE_MaxDC, 12);
    add(stItem::NONPAREIL_TYPE_MinDC, 6);
    add(stItem::NONPAREIL_TYPE_MinMC, 8);   // a minimum without its maximum stays alone
    add(stItem::NONPAREIL_TYPE_MaxAC, 9);   // and so does a maximum without its minimum
    add(stItem::NONPAREIL_TYPE_Hit, 3);
    item.xlNopareilsChanged = true;
    item.updataXLprops();
    auto texts = [&](const char* key) {
        auto p = item.XL_Props_Str->get(key).instanceAs<StructDefines::stItem_XL_Props_data>();
        return p ? p->_pdata : std::vector<std::string>{"(none)"};
    };
    EXPECT_EQ(texts("3"), (std::vector<std::string>{"5-10", "6-12"}));
    EXPECT_EQ(texts("4"), (std::vector<std::string>{"5-10", "6-12"}));
    EXPECT_EQ(texts("6"), (std::vector<std::string>{"8"}));
    EXPECT_EQ(texts("9"), (std::vector<std::string>{"9"}));
    EXPECT_EQ(texts("13"), (std::vector<std::string>{"3"}));
    EXPECT_FALSE(item.xlNopareilsChanged);
    auto before = item.XL_Props_Str;
    item.updataXLprops();
    EXPECT_EQ(item.XL_Props_Str, before);

    // A minimum list longer than its maximum gives the dash with nothing after it.
    StructDefines::stItem_XL_Props_data two(1);
    two.addp("a");
    two.addp("b");
    EXPECT_EQ(two.getp(), "a");
    EXPECT_EQ(two.getp(), "b");
    EXPECT_EQ(two.getp(), "");
    EXPECT_EQ(two.getp(), "");
}

TEST(ItemRecordNoTables, ANewRecordIsEmpty) {
    stItem item;
    EXPECT_EQ(item.nLocationID, -1);
    EXPECT_EQ(item.count(), 0);
    EXPECT_EQ(item.size(), 636);
    EXPECT_FALSE(item.ItemBase);
    EXPECT_EQ(item.showname(), "");
    EXPECT_EQ(item.getShowColor(), 0xFFFFFFu);
    EXPECT_EQ(bytesOf(item.data()), Bytes(636, 0));
    EXPECT_EQ(item.read(nullptr), 0);
    item.Clear();
    EXPECT_FALSE(item.ItemBase);
    EXPECT_EQ(item.getItemLocationId(), 0);
}

}  // namespace

namespace {

// The id and script bytes are the ones loaded, whatever the record's fields say later, and the
// arrays handed out are the ones packing writes from.
TEST(ItemRecordNoTables, IdAndScriptBytesAreTheLoadedOnesUntilChangedThroughTheirArrays) {
    Record r;
    r.id(0xF0).base(kNoRow);
    for (size_t i = 107; i < 135; ++i) r.b[i] = static_cast<uint8_t>(i);
    stItem item(r.array());
    item.SetValue("i64ItemID", rt::Value(std::make_shared<rt::ByteArray>(Bytes(8, 9))));
    item.SetValue("dwLuaData", rt::Value(std::make_shared<rt::ByteArray>(Bytes(28, 9))));
    // Packed before either array was asked for: the loaded bytes come back.
    EXPECT_EQ(bytesOf(item.data()), r.b);
    EXPECT_EQ(item.getItemId(), "240_241_242_243_244_245_246_247");
    EXPECT_EQ(item.itemIdKey(), 0xF7F6F5F4F3F2F1F0ull);

    // A copy has its own arrays.
    stItem copy;
    copy.cloneitem(item);
    copy.i64ItemID()->set(0, 1);
    copy.dwLuaData()->set(0, 2);
    EXPECT_EQ(bytesOf(item.data()), r.b);
    EXPECT_EQ(item.i64ItemID()->vector()[0], 0xF0);
    EXPECT_EQ(copy.getItemId(), "1_241_242_243_244_245_246_247");
    EXPECT_EQ(copy.itemIdKey(), 0xF7F6F5F4F3F2F101ull);
    const Bytes packed = bytesOf(copy.data());
    EXPECT_EQ(packed[0], 1);
    EXPECT_EQ(packed[107], 2);

    // A shorter id array reads its missing bytes as 0; none at all is a null reference.
    item.setI64ItemID(std::make_shared<rt::ByteArray>(Bytes{5, 6}));
    EXPECT_EQ(item.getItemId(), "5_6_0_0_0_0_0_0");
    EXPECT_EQ(item.itemIdKey(), 0x0605ull);
    item.setI64ItemID(nullptr);
    EXPECT_THROW(item.itemIdKey(), rt::TypeError);
    EXPECT_THROW(item.getItemId(), rt::TypeError);
}

}  // namespace
