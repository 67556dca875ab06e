/*
 * Turns a property text into one record per display code and shows the records on a fixed number
 * of lines. Two tables drive this: kIds leads from a server id to a code and bound when decoding,
 * and kCodes gives the display order and leads back to the ids when reporting. lineData[i] names
 * the code on showViewLst[i]; the boxes, arrows and reported ids all rely on that pairing, so both
 * lists must stay equally long. compareProps needs no view, and its results fit showArrow.
 */
#include "ui/xilian/XilianprotView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "rt/Convert.h"
#include "rt/Log.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "ui/xilian/xilianviewcell.h"

namespace ui::xilian {

namespace {

// upper sends the value to MAX, otherwise it goes to MIN; the single codes therefore keep their
// value in MIN.
struct Id {
    int id;
    const char* code;
    bool upper;
};
// Every code used here needs a row in kCodes, or it would sort before all others and report no
// ids.
constexpr std::array<Id, 15> kIds{{{3, "DC", true},   {4, "DC", false},  {5, "MC", true},   {6, "MC", false},
                                   {7, "AC", true},   {8, "AC", false},  {9, "SD", true},   {10, "SD", false},
                                   {11, "SM", true},  {12, "SM", false}, {17, "XY", false}, {22, "BJ", false},
                                   {23, "BK", false}, {24, "BS", false}, {25, "RX", false}}};

// ids is the way back from a code to the ids in kIds, so the two tables must be changed together.
struct Code {
    const char* code;
    const char* ids;
};
// In display order.
constexpr std::array<Code, 10> kCodes{{{"DC", "3+4"},
                                       {"MC", "5+6"},
                                       {"AC", "7+8"},
                                       {"SD", "9+10"},
                                       {"SM", "11+12"},
                                       {"XY", "17"},
                                       {"BJ", "22"},
                                       {"BK", "23"},
                                       {"BS", "24"},
                                       {"RX", "25"}}};

const Id* findId(std::string_view piece) {
    // Only a whole decimal id names a property ("03" and " 3" do not).
    if (piece.empty() || piece.size() > 2 || piece[0] == '0') return nullptr;
    int n = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return nullptr;
        // "17" goes from 1 to 17; the limit of two characters keeps the sum far from overflow.
        n = n * 10 + (c - '0');
    }
    for (const Id& i : kIds)
        if (i.id == n) return &i;
    return nullptr;
}

// RX in hundredths of a percent, read as a 32-bit integer (not a number reads 0).
std::string percent(std::string_view value) {
    const int32_t n = rt::toInt32(rt::stringToNumber(value));
    // Dividing by 100.0 keeps the fraction: 205 becomes 2.05, where integer division would give 2.
    return rt::numberToString(n / 100.0) + "%";
}

// Gives the digits without the "#", which the line's markup adds; 7661070 is 74e60e in hex.
std::string hexColour(uint32_t c) { return rt::toStringRadix(c, 16); }

// A value text as a number for the comparison; a text with "%" loses its last character.
double number(const std::optional<std::string>& text) {
    // Not-a-number is never greater than and always unequal to anything, which compareProps turns
    // into arrow 1.
    if (!text) return std::nan("");
    std::string t = *text;
    if (t.find('%') != std::string::npos) t.pop_back();
    return rt::stringToNumber(t);
}

}  // namespace

int XilianprotView::sortOf(std::string_view code) {
    // Positions are shifted by one so that 0 stays free for an unknown code.
    for (size_t i = 0; i < kCodes.size(); ++i)
        if (code == kCodes[i].code) return int(i) + 1;
    return 0;
}

std::string XilianprotView::idsOf(std::string_view code) {
    for (const Code& c : kCodes)
        if (code == c.code) return c.ids;
    return {};
}

std::vector<XilianProp> XilianprotView::decodeProps(std::string_view text) {
    std::vector<XilianProp> out;
    size_t start = 0;
    // In "3=120-17=5" the pieces end at 5 and 10; start then becomes 11, past the size of 10, and
    // the loop stops.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('-', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = piece.find('=');
        // Without "=" the whole piece is taken as the id, so "17" alone still makes a record, with
        // an empty value.
        const Id* id = findId(piece.substr(0, eq));
        if (!id) continue;
        // The value ends at the next "=", as a split would cut it.
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = piece.substr(eq + 1);
            value = value.substr(0, value.find('='));
        }
        // Ids 3 and 4 meet in the one DC record, whichever comes first.
        auto at = std::find_if(out.begin(), out.end(), [id](const XilianProp& p) { return p.name == id->code; });
        if (at == out.end()) {
            out.push_back(XilianProp{id->code, std::nullopt, std::nullopt});
            // push_back may move the elements, so the iterator is taken anew.
            at = out.end() - 1;
        }
        const std::string shown = id->id == 25 ? percent(value) : std::string(value);
        (id->upper ? at->MAX : at->MIN) = shown;
    }
    // The order of the text does not matter: "17=5-3=120" lists DC before XY.
    std::stable_sort(out.begin(), out.end(),
                     [](const XilianProp& a, const XilianProp& b) { return sortOf(a.name) < sortOf(b.name); });
    return out;
}

// Follows the right side only, so a code found just on the left gets no arrow.
std::vector<XilianArrow> compareProps(const std::vector<XilianProp>& left, const std::vector<XilianProp>& right) {
    std::vector<XilianArrow> out;
    for (const XilianProp& r : right) {
        const auto l = std::find_if(left.begin(), left.end(), [&r](const XilianProp& p) { return p.name == r.name; });
        if (l == left.end()) {
            out.push_back({r.name, 2});
            continue;
        }
        // The upper bound decides when the right side has one, and a change in the lower bound
        // alone then gives 0. Against 100 on the left, 120 gives 2 and 90 gives 1.
        const double a = r.MAX ? number(r.MAX) : number(r.MIN);
        const double b = r.MAX ? number(l->MAX) : number(l->MIN);
        out.push_back({r.name, a > b ? 2 : (a != b ? 1 : 0)});
    }
    return out;
}

XilianprotView::XilianprotView(int count, const std::shared_ptr<component::K3Component>& tpl, uint32_t color) {
    for (int i = 0; i < count; ++i) {
        auto line = std::make_shared<xilianviewcell>(tpl);
        line->setVisible(true);
        // Lines start at 20 and follow every 46, so the line with index 2 sits at 112.
        line->setPosition(0, i * kLineStep + kLineTop);
        line->index = i;
        line->callback = rt::fn(this, [this](int index, bool checked) { onLock(index, checked); });
        addChild(line);
        showViewLst.push_back(line);
    }
    // Must come before showAllcheck, which reads lineData for each line.
    lineData.assign(showViewLst.size(), std::string());
    showAllcheck(false);
    m_uColor = color;
}

// The pointer leads into deOBj, so it must not be kept across the next decode.
const XilianProp* XilianprotView::record(std::string_view code) const {
    for (const auto& r : deOBj)
        if (r.name == code) return &r;
    return nullptr;
}

void XilianprotView::XilianDecodeProt(std::string_view text) {
    deOBj.clear();
    if (text.empty()) return;
    // Also hides the boxes and marks the view empty; that mark stays if the text holds no known
    // id.
    cleanInfo();
    deOBj = decodeProps(text);
    std::fill(lineData.begin(), lineData.end(), std::string());
    const std::string colour = hexColour(m_uColor);
    size_t k = 0;
    for (const XilianProp& r : deOBj) {
        // DC with 80 and 120 reads "80-120"; with only the upper bound it reads "0-120".
        std::string line = starling::utils::BdfManager::globalText("xilian_" + r.name, 2) +
                           starling::utils::sprintf("<font size='24' color='#%s'>", colour) + r.MIN.value_or("0");
        if (r.MAX) line += "-" + *r.MAX;
        line += "</font>";
        if (k < showViewLst.size()) {
            lineData[k] = r.name;
            showViewLst[k]->setStr(line);
        } else {
            rt::trace("洗练属性超出条数限制！");
        }
        // Counts records that found no line too, so k may end above the number of lines.
        ++k;
    }
    if (k > 0) m_bIsEmptry = false;
}

std::string XilianprotView::getdisSelc(bool all) const {
    std::string out;
    for (size_t i = 0; i < showViewLst.size(); ++i) {
        if (lineData[i].empty()) continue;
        if (!all && !showViewLst[i]->checked()) continue;
        // Each code brings its full id list and a leading "+": DC and XY build "+3+4+17", and the
        // first sign is cut off at the end. DC reports both ids even if only one was in the text.
        out += "+" + idsOf(lineData[i]);
    }
    return out.empty() ? out : out.substr(1);
}

// deOBj and lineData are not touched; the decode refills them itself.
void XilianprotView::cleanInfo() {
    for (const auto& line : showViewLst) {
        line->showCheck(false);
        line->setStr("");
        line->setPimg(0);
    }
    m_bIsEmptry = true;
}

void XilianprotView::showAllcheck(bool show) {
    // A line without a code gets no box even when boxes are switched on.
    for (size_t i = 0; i < showViewLst.size(); ++i) showViewLst[i]->showCheck(show && !lineData[i].empty());
}

void XilianprotView::resetChecks() {
    for (const auto& line : showViewLst) line->setCheck(false);
}

void XilianprotView::setType(int type) {
    for (const auto& line : showViewLst) line->setType(type == TYPE_AUTO);
}

void XilianprotView::setTouchable(bool on) {
    for (const auto& line : showViewLst) line->setTouchable(on);
}

void XilianprotView::showArrow(const std::string& code, int arrow) {
    for (size_t i = 0; i < showViewLst.size(); ++i)
        if (lineData[i] == code) showViewLst[i]->setPimg(arrow);
}

// Tapping an unlocked line sets it and clears the rest; tapping the locked line arrives with
// checked false and clears them all.
void XilianprotView::onLock(int index, bool checked) {
    // The box has toggled itself: checked now means it was unlocked before the tap.
    for (size_t i = 0; i < showViewLst.size(); ++i)
        showViewLst[i]->setCheck(checked && int(i) == index);
}

void XilianprotView::dispose() {
    // The lines are moved out first, so a method called while they are being disposed finds an
    // empty list. The clear below settles the state of the moved-from vector, which the language
    // leaves open.
    const auto lines = std::move(showViewLst);
    showViewLst.clear();
    lineData.clear();
    for (const auto& line : lines) line->dispose();
    K3Panel::dispose();
}

}  // namespace ui::xilian
