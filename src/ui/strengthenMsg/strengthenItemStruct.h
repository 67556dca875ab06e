// The strengthening tables of the forge: the strengthening table (per job, equipment part and
// level: additions, odds and costs) and the soul infusion table (per job, part and soul count:
// additions and soul amounts), built once from the game tables "clientdb_strengthen" and
// "clientdb_zhuling", with the rich texts that describe property additions.
//
// Table texts that are no number read 0. Property texts of the server are entries
// "<id>=<value>" joined by "*"; ids 3 to 12 are the ranged kinds (3 maxdc, 4 mindc, ... 11 maxmac,
// 12 minmac), the others single values.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class porpertyAddVO;
}

namespace ui::strengthenMsg {

// One row of either table: the additions of the five ranged properties (DC, MC, SC, AC, MAC),
// the odds and costs (strengthening table) or the soul amounts (soul table).
class lvstrengstruct {
public:
    lvstrengstruct(int level = 0, int job = 0, int part = 0) : lv(level), job(job), part(part) {}
    // The ten additions in kind order, min before max.
    void setpropValue(int mindc, int maxdc, int minmc, int maxmc, int minsc, int maxsc, int minac, int maxac,
                      int minmac, int maxmac);
    void setotherValue(int success, int needgold, int perfacemoney, int increasegold, int increasemoney);
    void setSoulValue(int usesoul, int recoverysoul);
    // The minimum and maximum addition of kind 1 to 5; 0 for any other kind.
    int getminvalue(int kind) const;
    int getmaxvalue(int kind) const;
    int getsuccess() const { return success; }
    int getneedgold() const { return needgold; }
    int getperfacemoney() const { return perfacemoney; }
    int getincreasegold() const { return increasegold; }
    int getincreasemoney() const { return increasemoney; }
    int getusesoul() const { return usesoul; }
    int getrecoverysoul() const { return recoverysoul; }

    // Texts over the kinds whose maximum is above 0; color is six hex digits without "#".
    // "<caption>:<min>-<max>" lines.
    std::string getProp(const std::string& color) const;
    // "+(min-max)" lines; a row without additions has no text at all (the item detail panel
    // keeps its own text then).
    std::string gettipsProp(const std::string& color) const { return gettipsProphavebr(color); }
    std::string gettipsProphavebr(const std::string& color) const;
    std::string getsoulProp(const std::string& color) const { return gettipsProphavebr(color); }
    // The captions alone.
    std::string gettipsChinese(const std::string& color) const;

    int lv;
    int job;
    int part;
    // mindc, maxdc, minmc, maxmc, minsc, maxsc, minac, maxac, minmac, maxmac.
    int values[10] = {};
    int success = 0;
    int needgold = 0;
    int perfacemoney = 0;
    int increasegold = 0;
    int increasemoney = 0;
    int usesoul = 0;
    int recoverysoul = 0;
};

// A ranged property (kind 1 to 5) with the additions of a strengthening and a soul row, either of
// which may be absent. Table values are outside data: they add up as the runtime's integers do, so
// a sum past 32 bits wraps.
struct AddedRange {
    int min;
    int max;
};
AddedRange addedRange(int kind, int min, int max, const lvstrengstruct* strength, const lvstrengstruct* soul);

// One table in load order; a look-up that finds nothing gives the all-zero row.
class strengthTable {
public:
    // The first row in load order of that level, job and part; never fails.
    const lvstrengstruct& getstruct(int job, int part, int level) const;
    void add(const lvstrengstruct& row) { rows_.push_back(row); }
    size_t size() const { return rows_.size(); }

private:
    std::vector<lvstrengstruct> rows_;
    lvstrengstruct m_cNullstruct;
};

// The strengthening table.
class forgingstruct : public strengthTable {
public:
    void initprop(int index, int job, int part, int level, int mindc, int maxdc, int minmc, int maxmc, int minsc,
                  int maxsc, int minac, int maxac, int minmac, int maxmac, int success, int usegold, int useyb,
                  int increasegold, int increaseyb);
};

// The soul infusion table.
class inSoulstruct : public strengthTable {
public:
    void initprop(int index, int job, int part, int level, int mindc, int maxdc, int minmc, int maxmc, int minsc,
                  int maxsc, int minac, int maxac, int minmac, int maxmac, int usesoul, int recoverysoul);
};

class strengthenItemStruct {
public:
    strengthenItemStruct() = delete;

    // Builds the tables from the game tables (a table already built stays); Game::start calls it
    // once.
    static void init();
    // The soul equipment preview: a line per kind present in either row with the sums of both;
    // vo, when given, takes the ten sums.
    static std::string getAddProp(const lvstrengstruct& strength, const lvstrengstruct& soul, const std::string& color,
                                  porpertyAddVO* vo = nullptr);
    // A server property text as rich text (empty for "" and "0"); vo, when given, takes the
    // ranges of kinds 1 to 5. The text is left open (no closing "</font>").
    static std::string getLuaProp(std::string_view text, const std::string& color, porpertyAddVO* vo = nullptr);
    // The value of the server id clienttolua(type, kind) in the text, 0 when none.
    static int arrtoValue(std::string_view text, int type, std::string_view kind);
    // Types 1 to 5: 3, 5, 7, 9, 11 for kind "max", one more for any other kind; other types as
    // they are.
    static int clienttolua(int type, std::string_view kind);
    // The value of the entry of id key in a property text, 0 when none (an entry without "="
    // never matches).
    static int propertyValue(std::string_view text, int key);

    static inline bool m_boInited = false;
    static inline std::shared_ptr<forgingstruct> m_cForStruct;
    static inline std::shared_ptr<inSoulstruct> m_cSoulStruct;
};

}  // namespace ui::strengthenMsg
