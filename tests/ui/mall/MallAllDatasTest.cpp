// The mall list as the server sends it, and its two look-ups: by category and by item ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devserver/MallService.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgProc_Mall.h"

namespace {

using devserver::MallEntry;
using ui::mall::MallAllDatas;

void receive(const devserver::Bytes& message) {
    ui::mall::MsgProc_Mall::ProcessMsg(0x043C, std::make_shared<rt::ByteArray>(message));
}

// The item ids of rows, in order.
std::vector<uint32_t> ids(const rt::Value& rows) {
    std::vector<uint32_t> out;
    rows.asArray()->forEach([&](uint32_t, const rt::Value& r) { out.push_back(r.get("dwItemid").toUint()); });
    return out;
}
std::vector<int> types(const rt::Value& rows) {
    std::vector<int> out;
    rows.asArray()->forEach([&](uint32_t, const rt::Value& r) { out.push_back(r.get("btType").toInt()); });
    return out;
}
rt::Value idList(std::initializer_list<rt::Value> v) { return rt::Value::newArray(v); }

const std::vector<MallEntry> kFirst = {
    {53, false, 100, 1, 1, 1}, {60, true, 7, 2, 3, 5}, {53, false, 9, 3, 2, 1},
    {0xFFFFFFF0u, false, 4000000000u, 1, 4, 2}, {61, false, 1, 7, 1, 1},
};

class MallData : public ::testing::Test {
protected:
    void TearDown() override { MallAllDatas::data = rt::Value::newArray(); }
};

TEST_F(MallData, BeforeAnyListBothLookUpsFindNothing) {
    EXPECT_TRUE(ids(MallAllDatas::getitemsBytype(1)).empty());
    EXPECT_TRUE(ids(MallAllDatas::getItemLst(idList({53}))).empty());
    // Not an array of ids: nothing either.
    EXPECT_TRUE(ids(MallAllDatas::getItemLst(rt::Value(53))).empty());
}

TEST_F(MallData, AListIsKeptWholeWithItsSixKeys) {
    receive(devserver::makeMallCatalogue(kFirst));
    ASSERT_EQ(MallAllDatas::data.asArray()->length(), 5u);
    const rt::Value row = MallAllDatas::data.get(1);
    EXPECT_EQ(row.get("dwItemid").toUint(), 60u);
    EXPECT_TRUE(row.get("boBind").toBoolean());
    EXPECT_EQ(row.get("dwPrices").toUint(), 7u);
    EXPECT_EQ(row.get("btType").toInt(), 2);
    EXPECT_EQ(row.get("btCostType").toInt(), 3);
    EXPECT_EQ(row.get("nMinCount").toInt(), 5);
    EXPECT_TRUE(row.get("dwDiscPrices").isUndefined());
    // Unsigned values stay unsigned.
    EXPECT_EQ(MallAllDatas::data.get(3).get("dwPrices").toNumber(), 4000000000.0);
}

TEST_F(MallData, TheLookUpsAnswerNewArraysInTheListsOrder) {
    receive(devserver::makeMallCatalogue(kFirst));
    struct ByType {
        int type;
        std::vector<uint32_t> ids;
    };
    for (const ByType& c : {ByType{1, {53, 0xFFFFFFF0u}}, ByType{2, {60}}, ByType{3, {53}}, ByType{4, {}},
                            ByType{7, {61}}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ids(MallAllDatas::getitemsBytype(c.type)), c.ids);
    }
    struct ByIds {
        rt::Value list;
        std::vector<uint32_t> ids;
        std::vector<int> types;
    };
    const ByIds lists[] = {
        // Both rows of 53 (two categories), once each even with the id twice.
        {idList({53}), {53, 53}, {1, 3}},
        {idList({53, 53}), {53, 53}, {1, 3}},
        // The list's order, not the ids' order; an id the mall lacks adds nothing.
        {idList({61, 999, 60}), {60, 61}, {2, 7}},
        // The id compared as unsigned.
        {idList({rt::Value(0xFFFFFFF0u)}), {0xFFFFFFF0u}, {1}},
        {idList({rt::Value(4294967280.0)}), {0xFFFFFFF0u}, {1}},
        {idList({rt::Value(-16)}), {}, {}},
        {idList({}), {}, {}},
    };
    for (const ByIds& c : lists) {
        SCOPED_TRACE(c.list.asArray()->toString());
        const rt::Value found = MallAllDatas::getItemLst(c.list);
        EXPECT_EQ(ids(found), c.ids);
        EXPECT_EQ(types(found), c.types);
    }
    // A fresh array each time: changing one leaves the mall and the next answer alone.
    rt::Value a = MallAllDatas::getitemsBytype(1);
    a.asArray()->push(rt::Value(1));
    EXPECT_EQ(ids(MallAllDatas::getitemsBytype(1)).size(), 2u);
    EXPECT_EQ(MallAllDatas::data.asArray()->length(), 5u);
}

TEST_F(MallData, EachListReplacesTheLastAndABrokenOneLeavesIt) {
    receive(devserver::makeMallCatalogue(kFirst));
    receive(devserver::makeMallCatalogue({{70, false, 5, 2, 1, 1}}));
    EXPECT_EQ(ids(MallAllDatas::data), std::vector<uint32_t>{70});
    EXPECT_TRUE(ids(MallAllDatas::getitemsBytype(1)).empty()) << "rows of the first list are gone";
    EXPECT_TRUE(ids(MallAllDatas::getItemLst(idList({53}))).empty());

    // A count that runs past the bytes: an error, and the list stays as it was.
    EXPECT_THROW(receive(devserver::makeShortMallCatalogue({{80, false, 1, 1, 1, 1}}, 3)), rt::Error);
    EXPECT_EQ(ids(MallAllDatas::data), std::vector<uint32_t>{70});
    EXPECT_THROW(receive(devserver::makeShortMallCatalogue({}, 0x7FFFFFFF)), rt::Error);
    EXPECT_EQ(ids(MallAllDatas::data), std::vector<uint32_t>{70});

    // An empty list empties the mall.
    receive(devserver::makeMallCatalogue({}));
    EXPECT_TRUE(MallAllDatas::data.isArray());
    EXPECT_EQ(MallAllDatas::data.asArray()->length(), 0u);
    EXPECT_TRUE(ids(MallAllDatas::getitemsBytype(2)).empty());
    // A negative count reads as an empty list.
    receive(devserver::makeMallCatalogue(kFirst));
    receive(devserver::makeShortMallCatalogue({}, -4));
    EXPECT_EQ(MallAllDatas::data.asArray()->length(), 0u);
}

}  // namespace
