/*
 * Splits a server text into string views and writes them into reused list rows, and slides the
 * window's body in and out. setInfo picks the parser by type; both parsers find the list, set its
 * layout on their first run and end in fillRows, which matches the row count before it writes any
 * text. The views point into the caller's text, so that text has to outlive the whole update.
 * Sliding is separate from the data and shares only the dialog's disposed state with it.
 */
#include "ui/active/ActRankInfoDialog.h"

#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "starling/events/Event.h"
#include "starling/utils/ReplyFields.h"
#include "ui/active/ActRankInfoCell.h"

namespace ui::active {

namespace {

constexpr int kBody = 1;
constexpr int kContent = 2;
constexpr int kTab = 4;
constexpr int kStrip = 5;
constexpr int kOwnValue1 = 12;
constexpr int kOwnValue2 = 14;
constexpr int kList = 15;
constexpr int kRowTemplate = 16;
constexpr int kOwnFrame = 19;
// One fold description serves both slide and onMoveEnd, so the movement and the later test of
// where the body ended go by the same panels.
constexpr auto kFold = component::FoldLook::tab(kBody, kTab, kStrip, kContent, ActRankInfoDialog::kSlideMs);

int asInt(std::string_view s) { return starling::utils::ReplyFields::read32(s); }

// The fields of a text between the separators, empty ones kept, as views into the text.
std::vector<std::string_view> fields(std::string_view text, char sep) {
    // The result has at least one element: "a::b" gives "a", "" and "b", and an empty text gives
    // one empty field.
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(sep, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

// The field at i; empty past the end.
std::string_view field(const std::vector<std::string_view>& f, size_t i) { return i < f.size() ? f[i] : std::string_view(); }

}  // namespace

ActRankInfoDialog::ActRankInfoDialog() : SingletonDialog("actRankInfo", kFromLayout) {}

void ActRankInfoDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kTab, "button")->addActionListener(rt::fn(this, &ActRankInfoDialog::onMove), 0);
    requireControl<component::K3Panel>(kStrip, "panel")
        ->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &ActRankInfoDialog::onMove));
    for (int id : {kBody, kContent, kRowTemplate}) (void)requireControl<component::K3Panel>(id, "panel");
    // The row class and its template have to be set before the first update, since addCells relies
    // on them when it calls Addcom.
    requireControl<component::K3ListBox>(kList, "listbox")->setTemplateClass<ActRankInfoCell>(getPanel(kRowTemplate));
    const auto own2 = requireControl<component::K3Label>(kOwnValue2, "label");
    own2->setHVAlign("left");
    own2->setAutoSize("horizontal");
    (void)requireControl<component::K3Label>(kOwnValue1, "label");
    requireControl<component::K3Panel>(kOwnFrame, "panel")->setVisible(false);
    initNativeLabels({3, 6, 7, 8, 11, 12, 13, 14});
}

// Null once the dialog is disposed, so an update that arrives late is dropped by the callers' null
// checks.
std::shared_ptr<component::K3ListBox> ActRankInfoDialog::list() const { return isDisposed() ? nullptr : getListBox(kList); }

void ActRankInfoDialog::setInfo(const std::string& data, int type) {
    m_iType = type;
    if (type == TYEP_MZRQ) setMZRQ(data);
    else if (type == TYPE_YZBQ) setYZBQ(data);
}

bool ActRankInfoDialog::isCanRefresh() {
    // The gap counts 5 down to 0, so four calls return false and the fifth returns true and starts
    // again.
    if (--m_refreshGap <= 0) {
        m_refreshGap = kRefreshGap;
        return true;
    }
    return false;
}

void ActRankInfoDialog::setYZBQ(const std::string& data) {
    // The first update skips the countdown through the short circuit, so updates 1, 6, 11 and so
    // on pass.
    if (!m_bIsYzFirst && !isCanRefresh()) return;
    const auto rows = list();
    if (!rows) return;
    if (m_bIsYzFirst) {
        if (const auto frame = getPanel(kOwnFrame)) frame->setVisible(false);
        rows->setHeight(kListHeightPlain);
        m_bIsYzFirst = false;
    }
    // Element 0 is the header before the first ":", so rows start at 1.
    fillRows(fields(data, ':'), 1, '+');
}

void ActRankInfoDialog::setMZRQ(const std::string& data) {
    const auto rows = list();
    if (!rows) return;
    if (m_bIsMZFirst) {
        if (const auto frame = getPanel(kOwnFrame)) frame->setVisible(true);
        rows->setHeight(kListHeightOwn);
        m_bIsMZFirst = false;
    }
    // "16+5+9+Ann,30" splits into "16", "5", "9" and "Ann,30": own values 5 and 9, then one row
    // from index 3.
    const auto p = fields(data, '+');
    showMyInfo(asInt(field(p, 1)), asInt(field(p, 2)));
    fillRows(p, 3, ',');
}

// Callers have already checked that the list exists. A trailing separator in the data leaves an
// empty last element, which becomes a row with no name and score 0.
void ActRankInfoDialog::fillRows(const std::vector<std::string_view>& elements, size_t first, char sep) {
    const auto rows = list();
    // Tested before subtracting because the sizes are unsigned: a text shorter than `first` would
    // otherwise wrap to a huge count instead of giving 0 rows.
    const int n = elements.size() > first ? int(elements.size() - first) : 0;
    const int have = rows->comCount();
    if (have < n) addCells(n - have);
    if (n < have) delCells(have - n);
    for (int i = 0; i < n; ++i) {
        const auto cell = std::dynamic_pointer_cast<ActRankInfoCell>(rows->getcom(i));
        if (!cell) continue;
        // Name and score: the text up to the first separator and the one after it.
        const std::string_view row = elements[first + size_t(i)];
        const size_t at = row.find(sep);
        std::string_view score;
        // For "Ann+30+x" the separators are at 3 and 6, so 2 characters from 4 give "30". Without
        // a second separator the count stays huge and substr stops at the end of the row.
        if (at != std::string_view::npos) score = row.substr(at + 1, row.find(sep, at + 1) - (at + 1));
        cell->setInfo(row.substr(0, at), asInt(score));
    }
}

void ActRankInfoDialog::showMyInfo(int value1, int value2) {
    if (const auto l = getLabel(kOwnValue1)) l->setText(std::to_string(value1));
    if (const auto l = getLabel(kOwnValue2)) l->setText(std::to_string(value2));
}

void ActRankInfoDialog::addCells(int n) {
    const auto rows = list();
    for (int i = 0; rows && i < n; ++i) rows->Addcom();
}

void ActRankInfoDialog::delCells(int n) {
    const auto rows = list();
    for (int i = 0; rows && i < n; ++i) {
        // Taken from the end, so the rows that stay keep their index; the local pointer keeps the
        // row alive between Removecom and dispose.
        const auto last = rows->getcom(rows->comCount() - 1);
        if (!last) return;
        rows->Removecom(last);
        last->dispose();
    }
}

void ActRankInfoDialog::onMove(rt::Event&) { slide(); }

void ActRankInfoDialog::slide() {
    if (!isDisposed()) component::fold(*this, kFold, rt::fn(this, &ActRankInfoDialog::onMoveEnd));
}

void ActRankInfoDialog::onMoveEnd() { m_bShow = !component::folded(*this, kFold); }

void ActRankInfoDialog::dispose() {
    if (isDisposed()) return;
    // The rows are cleared while the list can still be reached, before the base class disposes the
    // dialog.
    if (const auto rows = getListBox(kList)) rows->Clear(true);
    SingletonDialog::dispose();
}

}  // namespace ui::active
