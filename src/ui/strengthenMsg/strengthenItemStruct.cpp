/*
 * Turns game table rows into strengthening and soul rows, and property additions into rich text.
 * init runs build over each row array, and initprop stores each row as an lvstrengstruct for
 * getstruct to find. The kind number 1 to 5 ties the code together: it picks a caption, a pair in
 * values, a setRange case and a pair of server ids. Server texts take another path, from
 * getLuaProp through arrtoValue to propertyValue, which splits the text anew for each look-up.
 */
#include "ui/strengthenMsg/strengthenItemStruct.h"

#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/porpertyAddVO.h"

namespace ui::strengthenMsg {

namespace {

using starling::utils::BdfManager;

// Indexed by kind minus 1, so the order must match the pairs in values and the cases of setRange.
constexpr const char* kCaptions[] = {"物理攻击", "魔法攻击", "道术攻击", "物理防御", "魔法防御"};

// A table text as int: text that is no number reads 0.
int number(std::string_view text) { return starling::utils::ReplyFields::read32(text); }

int column(const mydb_gamecfg::Row& r, const char* name) { return number(r->get(name).toString()); }

// The minimum or maximum of kind 1 to 5 of a property record.
void setRange(porpertyAddVO& vo, int kind, int min, int max) {
    switch (kind) {
    case 1: vo.set_mindc(min); vo.set_maxdc(max); break;
    case 2: vo.set_minmc(min); vo.set_maxmc(max); break;
    case 3: vo.set_minsc(min); vo.set_maxsc(max); break;
    case 4: vo.set_minac(min); vo.set_maxac(max); break;
    case 5: vo.set_minmac(min); vo.set_maxmac(max); break;
    default: break;
    }
}

std::string range(int min, int max) { return std::to_string(min) + "-" + std::to_string(max); }

// A table from the game table's rows in array order, each non-null row handed to add with its
// running index and a reader of its columns as int.
template <class Table, class Add>
std::shared_ptr<Table> build(const mydb_gamecfg::RowArray& rows, Add add) {
    auto table = std::make_shared<Table>();
    // Missing rows give an empty table, not null. init then counts it as built, so the game tables
    // must be loaded before the first init.
    if (!rows) return table;
    int index = 0;
    for (const auto& r : *rows) {
        if (!r) continue;
        // The index counts only rows handed on; a null row leaves no gap in it.
        add(*table, index++, [&r](const char* name) { return column(r, name); });
    }
    return table;
}

}  // namespace

// ---- rows ----

void lvstrengstruct::setpropValue(int mindc, int maxdc, int minmc, int maxmc, int minsc, int maxsc, int minac,
                                  int maxac, int minmac, int maxmac) {
    const int v[10] = {mindc, maxdc, minmc, maxmc, minsc, maxsc, minac, maxac, minmac, maxmac};
    for (int i = 0; i < 10; ++i) values[i] = v[i];
}

void lvstrengstruct::setotherValue(int success_, int needgold_, int perfacemoney_, int increasegold_,
                                   int increasemoney_) {
    success = success_;
    needgold = needgold_;
    perfacemoney = perfacemoney_;
    increasegold = increasegold_;
    increasemoney = increasemoney_;
}

void lvstrengstruct::setSoulValue(int usesoul_, int recoverysoul_) {
    usesoul = usesoul_;
    recoverysoul = recoverysoul_;
}

// Kind k owns the pair starting at (k - 1) * 2: kind 3 has its minimum in values[4] and its
// maximum in values[5].
int lvstrengstruct::getminvalue(int kind) const { return kind >= 1 && kind <= 5 ? values[(kind - 1) * 2] : 0; }
int lvstrengstruct::getmaxvalue(int kind) const { return kind >= 1 && kind <= 5 ? values[(kind - 1) * 2 + 1] : 0; }

AddedRange addedRange(int kind, int min, int max, const lvstrengstruct* strength, const lvstrengstruct* soul) {
    // Summed in 64 bits and narrowed once at the end, which avoids signed overflow: 2147483647
    // plus 1 comes out as -2147483648.
    int64_t lo = min, hi = max;
    for (const lvstrengstruct* row : {strength, soul}) {
        if (!row) continue;
        lo += row->getminvalue(kind);
        hi += row->getmaxvalue(kind);
    }
    return {rt::toInt32(lo), rt::toInt32(hi)};
}

std::string lvstrengstruct::getProp(const std::string& color) const {
    std::string out = "<font size='22' color='#25170a'>";
    for (int k = 1; k <= 5; ++k) {
        // The maximum alone decides: a kind with minimum 2 and maximum 0 gets no line.
        if (getmaxvalue(k) <= 0) continue;
        out += std::string(kCaptions[k - 1]) + ":<font color='#" + color + "'>" + range(getminvalue(k), getmaxvalue(k)) +
               "</font><br>";
    }
    return out + "</font>";
}

std::string lvstrengstruct::gettipsProphavebr(const std::string& color) const {
    std::string lines;
    for (int k = 1; k <= 5; ++k) {
        if (getmaxvalue(k) <= 0) continue;
        lines += "<font color='#" + color + "'>+(" + range(getminvalue(k), getmaxvalue(k)) + ")</font><br>";
    }
    // The lines are gathered before being wrapped, so that no lines gives an empty string and not
    // an empty font tag.
    return lines.empty() ? std::string() : "<font size='22' color='#ffffcc'>" + lines + "</font>";
}

std::string lvstrengstruct::gettipsChinese(const std::string& color) const {
    std::string out = "<font size='22' color='#b08e73'>";
    for (int k = 1; k <= 5; ++k) {
        if (getmaxvalue(k) <= 0) continue;
        out += "<font color='#" + color + "'>" + kCaptions[k - 1] + ":</font><br>";
    }
    return out + "</font>";
}

// ---- tables ----

const lvstrengstruct& strengthTable::getstruct(int job, int part, int level) const {
    // A linear scan. The reference returned points into the vector, so a later add may invalidate
    // it.
    for (const auto& r : rows_) {
        if (r.lv == level && r.job == job && r.part == part) return r;
    }
    return m_cNullstruct;
}

void forgingstruct::initprop(int, int job, int part, int level, int mindc, int maxdc, int minmc, int maxmc, int minsc,
                             int maxsc, int minac, int maxac, int minmac, int maxmac, int success, int usegold,
                             int useyb, int increasegold, int increaseyb) {
    lvstrengstruct row(level, job, part);
    row.setpropValue(mindc, maxdc, minmc, maxmc, minsc, maxsc, minac, maxac, minmac, maxmac);
    // usegold is kept as needgold and useyb as perfacemoney; the two soul amounts stay 0.
    row.setotherValue(success, usegold, useyb, increasegold, increaseyb);
    add(row);
}

void inSoulstruct::initprop(int, int job, int part, int level, int mindc, int maxdc, int minmc, int maxmc, int minsc,
                            int maxsc, int minac, int maxac, int minmac, int maxmac, int usesoul, int recoverysoul) {
    lvstrengstruct row(level, job, part);
    row.setpropValue(mindc, maxdc, minmc, maxmc, minsc, maxsc, minac, maxac, minmac, maxmac);
    // The odds and costs stay 0 in a soul row.
    row.setSoulValue(usesoul, recoverysoul);
    add(row);
}

// ---- the statics ----

void strengthenItemStruct::init() {
    m_boInited = true;
    // The pointer, not m_boInited, decides whether a table is built, so a repeated init keeps
    // existing rows and references to them.
    if (!m_cForStruct) {
        m_cForStruct = build<forgingstruct>(mydb_gamecfg::mydb_forging_Array, [](forgingstruct& t, int i, auto c) {
            t.initprop(i, c("job"), c("part"), c("level"), c("mindc"), c("maxdc"), c("minmc"), c("maxmc"), c("minsc"),
                       c("maxsc"), c("minac"), c("maxac"), c("minmac"), c("maxmac"), c("success"), c("usegold"),
                       c("useyb"), c("increasegold"), c("increaseyb"));
        });
    }
    if (!m_cSoulStruct) {
        m_cSoulStruct = build<inSoulstruct>(mydb_gamecfg::mydb_InSoul_Array, [](inSoulstruct& t, int i, auto c) {
            t.initprop(i, c("job"), c("part"), c("level"), c("mindc"), c("maxdc"), c("minmc"), c("maxmc"), c("minsc"),
                       c("maxsc"), c("minac"), c("maxac"), c("minmac"), c("maxmac"), c("usesoul"), c("recoverysoul"));
        });
    }
}

int strengthenItemStruct::clienttolua(int type, std::string_view kind) {
    if (type < 1 || type > 5) return type;
    // The maximum has the lower id of each pair: type 2 gives 5 for "max" and 6 for any other
    // text.
    return 1 + type * 2 + (kind == "max" ? 0 : 1);
}

int strengthenItemStruct::propertyValue(std::string_view text, int key) {
    for (const auto& entry : rt::split(text, "*")) {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) continue;
        // The first matching entry wins: in "3=10*4=5*4=9", key 4 gives 5.
        if (number(std::string_view(entry).substr(0, eq)) == key) return number(std::string_view(entry).substr(eq + 1));
    }
    return 0;
}

int strengthenItemStruct::arrtoValue(std::string_view text, int type, std::string_view kind) {
    return propertyValue(text, clienttolua(type, kind));
}

std::string strengthenItemStruct::getAddProp(const lvstrengstruct& strength, const lvstrengstruct& soul,
                                             const std::string& color, porpertyAddVO* vo) {
    std::string out = "<font size='22' color='#ffffcc'>";
    for (int k = 1; k <= 5; ++k) {
        const auto [min, max] = addedRange(k, 0, 0, &strength, &soul);
        // Written before the presence test, so vo also receives the sums of kinds that get no
        // line.
        if (vo) setRange(*vo, k, min, max);
        // Amounts to either row having a maximum above 0; a soul row with 3 is enough when the
        // strengthening row has 0.
        const bool present = strength.getmaxvalue(k) > 0 || (strength.getmaxvalue(k) < 1 && soul.getmaxvalue(k) > 0);
        if (!present) continue;
        out += std::string(kCaptions[k - 1]) + ":<font color='#" + color + "'>" + range(min, max) + "</font><br>";
    }
    return out + "</font>";
}

std::string strengthenItemStruct::getLuaProp(std::string_view text, const std::string& color, porpertyAddVO* vo) {
    // Returns before vo is touched, so it keeps its earlier ranges for these two texts.
    if (text.empty() || text == "0") return {};
    std::string out = "<font size='22' color='#ffffcc'>";
    for (int i = 1; i <= 34; ++i) {
        if (i <= 5) {
            const int mn = arrtoValue(text, i, "min");
            const int mx = arrtoValue(text, i, "max");
            // Unlike the row texts, a minimum alone is enough here: minimum 3 with maximum 0
            // prints "3 - 0".
            if (mx > 0 || (mx < 1 && mn > 0)) {
                out += "  " + BdfManager::globalText("itemshowpanel", i + 10) + "  <font color='" + color + "'> " +
                       std::to_string(mn) + " - " + std::to_string(mx) + " </font><br><br>";
            }
            if (vo) setRange(*vo, i, mn, mx);
        } else if (i == 13 || i == 14 || i >= 16) {
            const int v = arrtoValue(text, i, "max");
            if (v > 0) {
                // Single values are in hundredths of a percent: 250 prints as "2.5%".
                out += "  " + BdfManager::globalText("luapropert", i) + ":" + "  <font color='" + color + "'> " +
                       rt::toFixed(v / 100.0, 1) + "%" + " </font><br><br>";
            }
        }
    }
    return out;
}

}  // namespace ui::strengthenMsg
