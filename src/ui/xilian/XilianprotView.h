// The refined property view: a panel of property lines (xilianviewcell, cloned from the window's
// line template) that decodes a property text, keeps one record per display code (deOBj), shows
// the records in the codes' order, marks lines with arrows and reports the server ids of the
// lines shown or locked.
//
// A property text is pairs "<id>=<value>" joined by "-" (3=120-4=80-17=5). The ids feed ten
// codes: the range codes DC (3 upper, 4 lower), MC (5, 6), AC (7, 8), SD (9, 10), SM (11, 12)
// and the single codes XY (17), BJ (22), BK (23), BS (24) and RX (25, hundredths of a percent,
// kept as its display text: 1550 gives "15.5%"). Unknown ids and empty pieces are skipped; a
// repeated id overwrites. A line reads "<the code's name><font size='24' color='#<colour>'>
// <lower>[-<upper>]</font>"; a range code without its lower bound shows 0 for it. Records
// beyond the lines are kept in deOBj and not shown. An empty text changes nothing but deOBj.
// At most one line is locked: a tap on an unlocked line's box locks it alone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/K3Panel.h"

namespace ui::xilian {

class xilianviewcell;

// One display code's values of a property text.
struct XilianProp {
    std::string name;
    std::optional<std::string> MIN;
    std::optional<std::string> MAX;
};

class XilianprotView : public component::K3Panel {
public:
    static constexpr uint32_t COLOR_DEFAULT = 7661070;
    static constexpr int TYEP_NOR = 0;
    static constexpr int TYPE_AUTO = 1;
    static constexpr int kLineStep = 46, kLineTop = 20;

    XilianprotView(int count, const std::shared_ptr<component::K3Component>& tpl, uint32_t color);

    // The records of a property text in the codes' order (the decode without lines).
    static std::vector<XilianProp> decodeProps(std::string_view text);
    // The display order (1 to 10) and the server ids ("3+4") of a code; 0 and empty when unknown.
    static int sortOf(std::string_view code);
    static std::string idsOf(std::string_view code);

    void XilianDecodeProt(std::string_view text);
    // The server ids of the shown lines (all) or of the locked ones, joined by "+".
    std::string getdisSelc(bool all) const;
    void cleanInfo();
    void showAllcheck(bool show);
    void resetChecks();
    void setType(int type);
    void setTouchable(bool on);
    void showArrow(const std::string& code, int arrow);
    // The record of a code from the last decode, or none.
    const XilianProp* record(std::string_view code) const;
    void dispose() override;

    uint32_t m_uColor = COLOR_DEFAULT;
    bool m_bIsEmptry = true;
    std::vector<std::shared_ptr<xilianviewcell>> showViewLst;
    // The records of the last decode, in the codes' order.
    std::vector<XilianProp> deOBj;
    // The code each line shows ("" for none).
    std::vector<std::string> lineData;

private:
    void onLock(int index, bool checked);
};

// The arrows of a pending result against the current values: for each code on the right, 2 when
// the left lacks it or its value rose, 1 when it fell or is not comparable, 0 when equal.
struct XilianArrow {
    std::string code;
    int arrow;
};
std::vector<XilianArrow> compareProps(const std::vector<XilianProp>& left, const std::vector<XilianProp>& right);

}  // namespace ui::xilian
