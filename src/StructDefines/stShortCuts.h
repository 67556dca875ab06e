// One short-cut slot (16 bytes): what it holds (an item or a skill, by 64-bit id), its slot
// number, row, column and plan.
#pragma once

#include <memory>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace StructDefines {

class stShortCuts : public network::StructBase {
public:
    static constexpr int SHORTCUTS_ITEM = 0;
    static constexpr int SHORTCUTS_MAGIC = 1;

    // Reads the record from the array's position when there is one; the position stays.
    explicit stShortCuts(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The 8 bytes of the id, as a new array.
    std::shared_ptr<rt::ByteArray> i64Id() { return GetValue("i64Id").asBytes(); }
    // Stores the 8 bytes from the array's position.
    void setI64Id(const std::shared_ptr<rt::ByteArray>& v) { SetValue("i64Id", v); }
    int emShortCuts() { return GetValue("emShortCuts").toInt(); }
    void setEmShortCuts(int v) { SetValue("emShortCuts", v); }
    int btShortCuts() { return GetValue("btShortCuts").toInt(); }
    void setBtShortCuts(int v) { SetValue("btShortCuts", v); }
    int btRow() { return GetValue("btRow").toInt(); }
    void setBtRow(int v) { SetValue("btRow", v); }
    int btCol() { return GetValue("btCol").toInt(); }
    void setBtCol(int v) { SetValue("btCol", v); }
    int btPlan() { return GetValue("btPlan").toInt(); }
    void setBtPlan(int v) { SetValue("btPlan", v); }
};

}  // namespace StructDefines
