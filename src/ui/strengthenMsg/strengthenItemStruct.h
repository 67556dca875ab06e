// The strengthening tables of the forge: the strengthening table (per job, equipment part and
// level) and the soul infusion table (per job, part and soul count), built once from the game
// tables "clientdb_strengthen" and "clientdb_zhuling". Only the look-up by (job, part, level) and
// the bonus text of a row are here so far; the costs and the other texts join with the forging
// dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui::strengthenMsg {

// One row of either table: the additions of the five ranged properties (DC, MC, SC, AC, MAC).
class lvstrengstruct {
public:
    lvstrengstruct(int level = 0, int job = 0, int part = 0) : lv(level), job(job), part(part) {}
    // The minimum and maximum addition of kind 1 to 5; 0 for any other kind.
    int getminvalue(int kind) const;
    int getmaxvalue(int kind) const;
    // A line "+(min-max)" in the colour (six hex digits) for every kind whose maximum is above 0.
    std::string gettipsProphavebr(const std::string& color) const;

    int lv;
    int job;
    int part;
    // mindc, maxdc, minmc, maxmc, minsc, maxsc, minac, maxac, minmac, maxmac.
    int values[10] = {};
};

// One table; a look-up that finds nothing gives the all-zero row.
class strengthTable {
public:
    const lvstrengstruct& getstruct(int job, int part, int level) const;
    void add(const lvstrengstruct& row) { rows_.push_back(row); }
    size_t size() const { return rows_.size(); }

private:
    std::vector<lvstrengstruct> rows_;
    lvstrengstruct m_cNullstruct;
};

class strengthenItemStruct {
public:
    strengthenItemStruct() = delete;

    // Builds the tables from the game tables (a table already built stays); Game::start calls it
    // once.
    static void init();
    static inline bool m_boInited = false;
    static inline std::shared_ptr<strengthTable> m_cForStruct;
    static inline std::shared_ptr<strengthTable> m_cSoulStruct;
};

}  // namespace ui::strengthenMsg
