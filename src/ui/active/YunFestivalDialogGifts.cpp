// The festival window's own gift pages: the festival gift list, the over-gift and the resource
// exchange grid.
#include <algorithm>
#include <exception>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/sprintf.h"
#include "StructDefines/stItemBase.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using F = YunFestivalDialog;

namespace {

// A state field as a number; one that is none reads as 0.
int stateOf(const std::string& s) { return rt::toInt32(rt::stringToNumber(s)); }

// A table text that does not exist becomes an empty string, so callers can pass the result on
// without a check.
std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

// At most the frame's cap of n, with a log line for the rest.
size_t capped(size_t n, const char* what) {
    if (n <= F::kMaxRows) return n;
    rt::trace("[YunFestivalDialog]", what, "past", F::kMaxRows, "dropped:", n - F::kMaxRows);
    return F::kMaxRows;
}

}  // namespace

// Returns null when no tab is selected, nothing is stored, or the stored list is empty. A non-null
// result thus has at least one field, which is what lets callers use front(), back() and size() -
// 1 unchecked. The pointer leads into the shared store, so use it at once and do not keep it.
const F::Parts* F::storedFestivalData() const {
    if (!m_cCurCell) return nullptr;
    const auto stored = s_actDatas.find(m_cCurCell->getId());
    if (stored == s_actDatas.end() || stored->second.empty()) return nullptr;
    return &stored->second;
}

// ---- the festival gift ----

void F::initFestivalGift() {
    // The list is configured once per window, while the request below goes out on each selection
    // to fetch fresh states.
    if (!m_bFestivalInited) {
        m_bFestivalInited = true;
        if (const auto list = getListBox(FESTIVAL_LIST)) {
            list->setTemplateClass<YunFestivalGiftCell>(getComponent(FESTIVAL_TEMPLATE));
            list->setRowHeight(FESTIVAL_ROW_HEIGHT);
            // The same cap that capped() applies to the gift texts, so the list has room for every
            // row initFestival adds.
            list->setMaxComCount(static_cast<int>(kMaxRows));
            list->setCross(false);
        }
        if (const auto p = getComponent(FESTIVAL_UNTOUCHABLE)) p->setTouchable(false);
        initNativeLabels({204, 205, 206, FESTIVAL_DES});
    }
    send("jieirhaoli_dakai", route() + "17,0");
}

// setActData has to come first, because initFestival reads the stored fields and not parts. For
// "17+0+2+giftA+giftB+description" the awards begin at 3, so the rows are rebuilt; for "17+0+2" no
// award field follows and existing rows are kept. States are applied last, since a rebuild
// replaces the rows they belong to.
void F::showFestivalGift(const Parts& parts) {
    if (!setActData(parts)) return;
    const size_t begin = getAwardBegin(parts);
    const auto list = getListBox(FESTIVAL_LIST);
    if (begin < parts.size() || (list && list->comCount() == 0)) initFestival();
    setFestivalState(parts, begin);
}

void F::initFestival() {
    const auto list = getListBox(FESTIVAL_LIST);
    if (!list) return;
    // Emptied before the stored data is checked, so with nothing stored the list ends up empty
    // instead of showing old rows.
    list->Clear(true);
    const Parts* data = storedFestivalData();
    if (!data) return;
    // The last stored field is the description, not a gift: three fields make two rows, and a
    // single field makes none.
    const size_t rows = capped(data->size() - 1, "gifts");
    const rt::Function get = rt::fn(this, &F::onFestivalGet);
    for (size_t i = 0; i < rows; ++i) {
        const auto cell = std::dynamic_pointer_cast<YunFestivalGiftCell>(list->Addcom());
        if (!cell) continue;
        cell->setComTbl(FESTIVAL_TBL, get);
        cell->setInfo((*data)[i]);
        // The template was hidden in LoadokInit, so each row is shown explicitly.
        cell->setVisible(true);
        cell->setX(0);
    }
    if (const auto des = getLabel(FESTIVAL_DES)) des->setHtmlText(data->back());
}

// count is the index of the first award field, so the states lie at 1 to count - 1 and parts[0] is
// the answer number. State i goes to row i - 1: in "17+0+2" the first row gets 0 and the second
// gets 2. A count below 2 means there are no states; surplus states are ignored and surplus rows
// keep what they had.
void F::setFestivalState(const Parts& parts, size_t count) {
    const auto list = getListBox(FESTIVAL_LIST);
    if (!list || count < 2) return;
    const auto& rows = list->getAllChild();
    count = std::min(count, parts.size());
    for (size_t i = 1; i < count && i - 1 < rows.size(); ++i)
        if (const auto cell = std::dynamic_pointer_cast<YunFestivalGiftCell>(rows[i - 1]))
            cell->setState(stateOf(parts[i]));
}

void F::onFestivalGet(const std::shared_ptr<YunFestivalGiftCell>& cell) {
    if (cell) send("jieirhaoli_dakai", route() + "17," + std::to_string(cell->getIndex()));
}

void F::clearFestivalGift() {
    // The set-up flag stays set because the list keeps its configuration. An empty list is also
    // what makes the next states-only answer rebuild the rows.
    if (const auto list = getListBox(FESTIVAL_LIST)) list->Clear(true);
}

// ---- the over-gift ----

void F::initOverGift() {
    if (const auto btn = getButton(OVERGIFT_BTN)) {
        const rt::Function tap = rt::fn(this, &F::onOverGiftBtn);
        // Selecting the tab again must not add the listener twice, or one tap would run the
        // handler twice.
        if (!btn->hasEventListener(starling::events::Event::TRIGGERED, tap)) btn->addActionListener(tap, 0);
    }
    send("jierihuodong_meirichongzhi", route() + "6,0");
}

void F::showOverGift(const Parts& parts) {
    if (!setActData(parts)) return;
    showOverGiftAwards();
    setOverGiftState(parts);
}

void F::showOverGiftAwards() {
    if (m_bOverGiftInited) return;
    const Parts* data = storedFestivalData();
    const auto panel = getPanel(OVERGIFT_PANEL);
    if (!data || !panel) return;
    // Set only once both the data and the panel are there, so an earlier call that lacked either
    // leaves the drawing to the next answer.
    m_bOverGiftInited = true;
    panel->removeChildren(0, -1, true);
    // Only the first stored field is used; it holds the award items joined by "-".
    const std::vector<std::string> items = rt::split(data->front(), "-");
    const size_t n = std::min(items.size(), YunAwardCells::kCellCap);
    for (size_t i = 0; i < n; ++i) {
        auto cell = YunAwardCells::make(items[i]);
        cell->setX(double(i) * OVERGIFT_PITCH);
        panel->addChild(cell);
        auto cover = std::make_shared<component::K3Panel>();
        cover->setBgImage("festival_itemCover1");
        cover->setSize(int(OVERGIFT_COVER), int(OVERGIFT_COVER));
        cover->setTouchable(false);
        // Centres the cover on its item. A cell 91 wide at x 115 gets its 107 wide cover at 107,
        // reaching 8 past it on both sides.
        cover->setX(cell->x() + (cell->width() - OVERGIFT_COVER) * 0.5);
        cover->setY(cell->y() + (cell->height() - OVERGIFT_COVER) * 0.5);
        panel->addChild(cover);
    }
    // Laid out for no items the panel is empty, not of a negative width.
    const double width = n ? double(n) * item::itembox::ITEM_WIDTH + double(n - 1) * OVERGIFT_GAP : 0;
    // Three items take three item widths plus two gaps of 32. The panel is then centred in its
    // parent: 400 wide inside 600, it starts at x 100.
    panel->setWidth(width);
    if (const auto parent = panel->parent()) panel->setX((parent->width() - width) * 0.5);
}

void F::setOverGiftState(const Parts& parts) {
    // Kept even when the button is missing, because onOverGiftBtn decides by this field and not by
    // the button's look.
    m_OverGiftState = stateOf(parts.size() > 1 ? parts[1] : std::string());
    const auto btn = getButton(OVERGIFT_BTN);
    if (!btn) return;
    YunAwardCells::showButton(btn, m_OverGiftState != 1, "festival_btn2", "festival_btnGray2");
    // The caption's entry number is not the state itself: state 2 uses entry 6, while 1 and 0 use
    // their own numbers.
    const int n = m_OverGiftState == 2 ? 6 : m_OverGiftState == 1 ? 1 : m_OverGiftState == 0 ? 0 : -1;
    btn->setText(text("btnText", n));
}

void F::onOverGiftBtn(rt::Event&) {
    try {
        if (m_OverGiftState == 2) {
            onClose();
            lua::LuaScript::script("opendialog`ChongZhiDialog");
        } else if (m_OverGiftState == 0) {
            // "6,1" claims the gift, where the opener's "6,0" only asks for the page. State 1
            // falls through both branches and does nothing.
            send("jierihuodong_meirichongzhi", route() + "6,1");
        }
    } catch (const std::exception&) {
        // A standard exception from closing, opening or sending ends here as a message box instead
        // of leaving the event handler.
        alertdialogmanager::setAlertDialog(nullptr, text("system", 213), "", {}, "", {}, 1, 0, "", true);
        ui::control::getme()->setBGpanelVisible(false, 14);
    }
}

void F::clearOverGift() {
    if (const auto panel = getPanel(OVERGIFT_PANEL)) panel->removeChildren(0, -1, true);
}

// ---- the resource exchange ----

void F::initResExchange() { send("JieRi_cailiaoduihuan", route() + "30,0"); }

// An answer with offers rebuilds the grid. One with states only keeps it, unless no cells exist
// yet, in which case they are built from the stored offers. States come last so that they reach
// the new cells.
void F::showResExchange(const Parts& parts) {
    if (!setActData(parts)) return;
    const size_t begin = getAwardBegin(parts);
    if (begin < parts.size()) {
        initResExchangeCells();
        showResExchangeDes();
    }
    if (m_resExchangeCells.empty()) {
        initResExchangeCells();
        showResExchangeDes();
    }
    showResExchangeState(parts, begin);
}

void F::initResExchangeCells() {
    const auto sheet = getTouchSheet(RES_SHEET);
    if (sheet) sheet->Clear(true);
    // The map's cells are disposed here as well, because without a sheet they were never given a
    // parent that could do it.
    for (const auto& [index, cell] : m_resExchangeCells) cell->dispose();
    m_resExchangeCells.clear();
    const Parts* data = storedFestivalData();
    if (!data) return;
    const auto tpl = getPanel(RES_TEMPLATE);
    // Without the template the size counts as 0 and the cells are spaced by the gaps alone.
    const int w = tpl ? int(tpl->width()) : 0, h = tpl ? int(tpl->height()) : 0;
    const size_t offers = capped(data->size() - 1, "offers");
    const rt::Function get = rt::fn(this, &F::onResExchangeGet);
    for (size_t i = 0; i < offers; ++i) {
        auto cell = std::make_shared<YunResExchangeCell>(tpl);
        // Even positions fill the left column and odd ones the right. With a 300 by 100 template,
        // offer 3 lands in column 1 of row 1, at x 324 and y 110.
        cell->setX(double((w + RESCELL_GAP_H) * int(i % 2)));
        cell->setY(double((h + RESCELL_GAP_V) * int(i / 2)));
        cell->setComTbl(RES_TBL);
        cell->setInfo((*data)[i], get);
        if (sheet) sheet->addChild(cell);
        // The index is read after setInfo has given the cell its offer. When two offers share an
        // index, the earlier cell stays in the sheet but no longer receives states.
        m_resExchangeCells[cell->getIndex()] = cell;
    }
}

void F::showResExchangeDes() {
    const Parts* data = storedFestivalData();
    if (!data) return;
    if (const auto des = getLabel(RES_DES)) des->setHtmlText(data->back());
}

// States are matched by offer index, not by position, so their order may differ from the grid's:
// "5-1" puts state 1 on the cell of offer 5. An index without a cell is skipped.
void F::showResExchangeState(const Parts& parts, size_t count) {
    if (m_resExchangeCells.empty() || count < 2) return;
    count = std::min(count, parts.size());
    for (size_t i = 1; i < count; ++i) {
        const std::vector<std::string> pair = rt::split(parts[i], "-");
        const auto cell = m_resExchangeCells.find(pair[0]);
        if (cell == m_resExchangeCells.end()) continue;
        cell->second->setState(stateOf(pair.size() > 1 ? pair[1] : std::string()));
    }
}

std::string F::resExchangeQuestion(const std::string& info) {
    const std::vector<std::string> parts = rt::split(info, "-");
    // The count, the name's colour in hexadecimal digits and the name of an offer's item text;
    // an item without a table row has colour "0" and no name.
    struct Shown {
        std::string count, colour, name;
    };
    // Reads an item text "<id>=<count>", so "1001=3" gives count "3" and the name and colour of
    // item 1001. A missing field gives an empty count.
    auto shown = [&](size_t i) {
        const std::vector<std::string> f = rt::split(i < parts.size() ? parts[i] : std::string(), "=");
        Shown s{f.size() > 1 ? f[1] : std::string(), "0", ""};
        if (const auto base = mydb_gamecfg::mydb_item_base_map_get(rt::parseIntLenient(f[0]))) {
            s.colour = rt::toStringRadix(base->namecolor, 16);
            s.name = base->name;
        }
        return s;
    };
    // Fields 2 and 3 of the offer, counted from 0, are the item given and the item received: in
    // "a-b-1001=3-2002=1" they are 1001 and 2002.
    const Shown src = shown(2), det = shown(3);
    // The table text must take its values in this order: count, colour and name of the first item,
    // then the same for the second.
    return starling::utils::sprintf(text("active", 19), src.count, src.colour, src.name, det.count, det.colour,
                                    det.name);
}

void F::onResExchangeGet(const std::shared_ptr<YunResExchangeCell>& cell) {
    if (!cell) return;
    // The box keeps the offer's index: its first button sends it whatever became of the grid.
    const std::string index = cell->getIndex();
    // Nothing is sent until the first button is pressed; the second has no handler, so declining
    // sends nothing.
    alertdialogmanager::setAlertDialog(nullptr, resExchangeQuestion(cell->getInfo()), text("system", 8),
                                       rt::fn(this, [this, index]() { resExchangeGet(index); }), text("system", 9));
}

// The same call as the opener with the index in place of 0, so offer 5 sends "30,5" after the
// route.
void F::resExchangeGet(const std::string& index) { send("JieRi_cailiaoduihuan", route() + "30," + index); }

void F::clearResExchange() {
    if (const auto sheet = getTouchSheet(RES_SHEET)) sheet->Clear(true);
    for (const auto& [index, cell] : m_resExchangeCells) cell->dispose();
    // The emptied map is what showResExchange tests, so the next answer builds the grid again even
    // if it carries states only.
    m_resExchangeCells.clear();
}

}  // namespace ui::active
