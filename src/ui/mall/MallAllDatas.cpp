/*
 * Answers look-ups over the one shared mall list by filtering it into a new array, and sends the
 * request that has the server list it again. The look-ups differ only in the test they hand to the
 * common filter.
 */
#include "ui/mall/MallAllDatas.h"

#include <memory>

#include "rt/Array.h"
#include "ui/mall/MsgDef/stMallGetAllItemEncoder.h"

namespace ui::mall {

namespace {

// A new array of the entries of data for which keep(entry) holds.
template <class Keep>
rt::Value entriesWhere(Keep keep) {
    rt::Value out = rt::Value::newArray();
    // A list that is no array gives an empty array, so callers can always iterate the result.
    if (!MallAllDatas::data.isArray()) return out;
    const auto& rows = MallAllDatas::data.asArray();
    const auto& found = out.asArray();
    rows->forEach([&](uint32_t, const rt::Value& row) {
        if (keep(row)) found->push(row);
    });
    return out;
}

}  // namespace

void MallAllDatas::onGetAllMall() {
    auto m = std::make_shared<MsgDef::stMallGetAllItemEncoder>();
    m->send();
    m->Clear();
}

rt::Value MallAllDatas::getitemsBytype(int type) {
    return entriesWhere([type](const rt::Value& row) { return row.get("btType").toInt() == type; });
}

rt::Value MallAllDatas::getItemLst(const rt::Value& ids) {
    if (!ids.isArray()) return rt::Value::newArray();
    const auto& list = ids.asArray();
    return entriesWhere([&list](const rt::Value& row) {
        // The id is wrapped as a number before the strict search, so an id held in the list as the
        // text "1001" does not match entry 1001.
        return list->indexOf(rt::Value(row.get("dwItemid").toUint())) != -1;
    });
}

}  // namespace ui::mall
