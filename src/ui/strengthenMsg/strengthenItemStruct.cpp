#include "ui/strengthenMsg/strengthenItemStruct.h"

#include "mydb_gamecfg.h"
#include "rt/Convert.h"

namespace ui::strengthenMsg {

namespace {

constexpr const char* kColumns[] = {"mindc", "maxdc", "minmc", "maxmc", "minsc",
                                    "maxsc", "minac", "maxac", "minmac", "maxmac"};

std::shared_ptr<strengthTable> build(const mydb_gamecfg::RowArray& rows) {
    auto table = std::make_shared<strengthTable>();
    if (!rows) return table;
    const auto number = [](const mydb_gamecfg::Row& r, const char* column) {
        return rt::parseIntLenient(r->get(column).toString());
    };
    for (const auto& r : *rows) {
        if (!r) continue;
        lvstrengstruct row(number(r, "level"), number(r, "job"), number(r, "part"));
        for (int i = 0; i < 10; ++i) row.values[i] = number(r, kColumns[i]);
        table->add(row);
    }
    return table;
}

}  // namespace

int lvstrengstruct::getminvalue(int kind) const { return kind >= 1 && kind <= 5 ? values[(kind - 1) * 2] : 0; }
int lvstrengstruct::getmaxvalue(int kind) const { return kind >= 1 && kind <= 5 ? values[(kind - 1) * 2 + 1] : 0; }

std::string lvstrengstruct::gettipsProphavebr(const std::string& color) const {
    std::string lines;
    for (int k = 1; k <= 5; ++k) {
        if (getmaxvalue(k) <= 0) continue;
        lines += "<font color='#" + color + "'>+(" + std::to_string(getminvalue(k)) + "-" +
                 std::to_string(getmaxvalue(k)) + ")</font><br>";
    }
    // A row without additions has no text.
    return lines.empty() ? std::string() : "<font size='22' color='#ffffcc'>" + lines + "</font>";
}

const lvstrengstruct& strengthTable::getstruct(int job, int part, int level) const {
    for (const auto& r : rows_) {
        if (r.lv == level && r.job == job && r.part == part) return r;
    }
    return m_cNullstruct;
}

void strengthenItemStruct::init() {
    m_boInited = true;
    if (!m_cForStruct) m_cForStruct = build(mydb_gamecfg::mydb_forging_Array);
    if (!m_cSoulStruct) m_cSoulStruct = build(mydb_gamecfg::mydb_InSoul_Array);
}

}  // namespace ui::strengthenMsg
