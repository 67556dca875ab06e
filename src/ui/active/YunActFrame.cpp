/*
 * Runs the tabbed event windows: an answer enters through OnScriptMsg, whose leading number leads
 * to the tab list, the count-down, the red dots or a handler in the window's table. initCells
 * rebuilds the tabs and selects one through onCell, which shows the page and has initCurCell open
 * it and ask for its time. m_cells, keyed by activity id, decides which page data and pictures may
 * stay. T supplies table() and the control ids, Tab the cell class, and P the way tab pictures are
 * loaded. The page data in s_actDatas is static and outlives the window.
 */
#include "ui/active/YunActFrame.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/SessionScope.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/AwardFields.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/PictureLoad.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/SharedPictures.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"
#include "ui/active/YunActRowCell.h"
#include "ui/active/YunCelebrationDialog.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunHundredSerDialog.h"
#include "ui/active/YunMergeSerDialog.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/alertdialogmanager.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using starling::utils::AssetManager;
using starling::utils::PictureLoad;
using starling::utils::SharedPictures;

namespace {

// A text missing from the table reads as empty, so callers need no check of their own.
std::string unitWord(int n) {
    const auto t = starling::utils::BdfManager::getGlobalString("system", n);
    return t ? *t : std::string();
}

}  // namespace

// A static member of a class template exists once per instantiation, so clearing one window type's
// s_actDatas leaves the others filled; that is why the types are named one by one.
void clearEventCaches() {
    YunActFrame<YunWonderfulDailog>::s_actDatas.clear();
    YunWonderfulDailog::s_shopData.clear();
    YunActFrame<YunFestivalDialog>::s_actDatas.clear();
    YunFestivalDialog::s_shopData.clear();
    YunActFrame<YunHundredSerDialog>::s_actDatas.clear();
    YunHundredSerDialog::s_shopData.clear();
    YunCelebrationDialog::m_generalData.clear();
    YunMergeSerDialog::clearCaches();
}

template <class T, class Tab, TabPicture P>
YunActFrame<T, Tab, P>::YunActFrame(std::string layout) : Base(std::move(layout), Base::kFromLayout) {
    // Looked up once here, since formatTime uses the three words again on each tick of a
    // count-down.
    m_sHour = unitWord(27);
    m_sMinute = unitWord(26);
    m_sSecond = unitWord(25);
}

// The prefix of the window's requests: initCurCell, for example, adds "98,5" to it to ask for the
// time of activity 5.
template <class T, class Tab, TabPicture P>
std::string YunActFrame<T, Tab, P>::route() {
    return Base::shortName() + "`";
}

// A null row, a missing key and a null value all read as empty, so a flag compared with "1" counts
// as unset in these cases.
template <class T, class Tab, TabPicture P>
std::string YunActFrame<T, Tab, P>::rowText(const rt::Value& row, const char* key) {
    if (row.isNullish()) return {};
    const rt::Value v = row.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::send(const std::string& fn, const std::string& args) const {
    lua::LuaScript::sendLuaPack(fn, args, 1, false, false);
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::show(int id, bool visible) const {
    if (const auto c = this->getComponent(id)) c->setVisible(visible);
}

// ---- building ----

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::LoadokInit() {
    Base::LoadokInit();
    const auto& table = T::table();
    if (table.spaceCloses) this->needSpaceClose = true;
    if (const auto list = this->getListBox(T::kTabList)) {
        // initCells casts what Addcom returns to Tab and skips a cell of another class, so the
        // class set here has to be Tab.
        list->template setTemplateClass<Tab>(this->getComponent(T::kTabTemplate));
        list->setRowHeight(kRowHeight);
        list->setMaxComCount(static_cast<int>(kMaxRows));
    }
    if constexpr (P != TabPicture::None) {
        // With TabPicture::None m_cActiveOp stays null, which the picture methods and dispose
        // check for.
        m_cActiveOp = std::make_shared<starling::display::Image>();
        if (const auto p = this->getPanel(T::kOpPanel)) p->addChild(m_cActiveOp);
    }
    if (const auto l = this->getLabel(T::kTimeCaption)) l->setHVAlign("left");
    if (const auto l = this->getLabel(T::kTimeLabel)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    // The rest, native labels included, is set up only for windows that describe their activities.
    if (!table.describes) return;
    if (const auto l = this->getLabel(kDesText)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
    }
    this->initNativeLabels({22, 23, 61, 62, 63, 64});
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty() || this->isDisposed()) return;
    // "0+5+7" becomes "0", "5", "7": number 0, so a tab list with the activities 5 and 7.
    const Parts parts = rt::split(args[0], "+");
    const auto n = starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(parts, 0), starling::utils::ReplyFields::Rule::Leading);
    if (!n) {
        rt::trace("[" + Base::shortName() + "] answer without a number dropped");
        return;
    }
    // The order matters: 0, the time answer and 99 are taken before the window's own answers, so
    // an entry under one of these numbers would not run. An entry with a null handler swallows its
    // answer; otherAnswers gets just the numbers without an entry.
    const auto& table = T::table();
    if (*n == 0) {
        initCells(parts);
    } else if (*n == table.timeAnswer) {
        showCountDown(parts);
    } else if (*n == 99) {
        showRedTip(parts);
    } else if (const auto h = table.answers.find(*n); h != table.answers.end()) {
        if (h->second) (static_cast<T*>(this)->*(h->second))(parts);
    } else if (table.otherAnswers) {
        (static_cast<T*>(this)->*(table.otherAnswers))(parts);
    }
}

// ---- tabs ----

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::initCells(const Parts& parts) {
    // A list answer without activities closes the window.
    if (parts.size() < 2) {
        onClose();
        return;
    }
    // The id is copied before the cells go, so that the same activity can be selected again in the
    // new list.
    const std::string remembered = m_cCurCell ? m_cCurCell->getId() : std::string();
    resetCurCell();
    clearCells();
    const auto& table = T::table();
    const auto list = this->getListBox(T::kTabList);
    // Counts the cells made, not the entries read, so entries without a table row do not use up
    // the limit.
    size_t made = 0;
    for (size_t i = 1; i < parts.size() && list; ++i) {
        const rt::Value row = table.row ? table.row(parts[i]) : rt::Value();
        if (row.isNullish() || !row.isObject()) continue;
        if (made == kMaxRows) {
            // The number traced covers this entry and those after it: at i = 11 of 14 parts it is
            // 3.
            rt::trace("[" + Base::shortName() + "] tabs past " + std::to_string(kMaxRows) + " dropped:",
                      int(parts.size() - i));
            break;
        }
        const auto cell = std::dynamic_pointer_cast<Tab>(list->Addcom());
        if (!cell) continue;
        if constexpr (std::is_same_v<Tab, YunActTabCell>) {
            // YunActTabCell also takes a table name and the window's tab image; other cell classes
            // take just the row and the handler.
            cell->setComTbl(TAB_TBL);
            cell->setInfo(row, rt::fn(this, &YunActFrame::onCell), table.tabImage);
        } else {
            cell->setInfo(row, rt::fn(this, &YunActFrame::onCell));
        }
        cell->setX(0);
        // Keyed by the entry's text as sent, which the selection below and showRedTip look up.
        m_cells[parts[i]] = cell;
        ++made;
    }
    // For "0+5+7" with 7 open before, 7 is selected again; with 9 open before, 5 is. If the first
    // entry got no cell either, selected stays null and onCell does nothing.
    std::shared_ptr<Tab> selected;
    if (const auto kept = m_cells.find(remembered); !remembered.empty() && kept != m_cells.end())
        selected = kept->second;
    else if (const auto first = m_cells.find(parts[1]); first != m_cells.end())
        selected = first->second;
    onCell(selected);
    // Comes after the selection, because the picture removal spares what the selected tab shows.
    removeUnusedActs();
    // Asked last, since showRedTip drops its answer while there are no cells.
    send(table.redFn, route() + "99");
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::onCell(const std::shared_ptr<Tab>& cell) {
    if (!cell || this->isDisposed()) return;
    // Marked before the comparison, so a tap on the tab already open keeps its mark but does not
    // open the page again.
    cell->setSelected(true);
    if (cell == m_cCurCell) return;
    // leavePage runs while m_cCurCell is still the tab being left.
    leavePage();
    resetCurCell();
    // Set before the picture and the page are asked for, as loadOp's callback and initCurCell both
    // go by the current tab.
    m_cCurCell = cell;
    show(cell->getPanelId(), true);
    if constexpr (kAtlas) {
        const std::string op = rowText(cell->getData(), "op");
        show(T::kOpPanel, !op.empty());
        if (!op.empty()) loadOp(op, cell->getId());
    }
    // Decided before the page opens, because showDes writes nothing while this panel is hidden.
    if (T::table().describes) show(kDesPanel, rowText(cell->getData(), "hasDes") == "1");
    initCurCell();
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::initCurCell() {
    if (!m_cCurCell) return;
    // A copy, because the opener may close the window and reset m_cCurCell, while the time request
    // below still needs the id.
    const std::string id = m_cCurCell->getId();
    const auto& table = T::table();
    // Id "12" looks for page 12. openOther serves only ids without a page entry; an entry whose
    // open is null opens nothing.
    const auto page = table.pages.find(rt::parseIntLenient(id, 10));
    const Action open = page != table.pages.end() ? page->second.open : table.openOther;
    if (open) (static_cast<T*>(this)->*open)();
    if (!table.timeFn.empty()) send(table.timeFn, route() + "98," + id);
    if constexpr (P == TabPicture::Jpg) {
        // A page's opener may have closed the window.
        if (!m_cCurCell || this->isDisposed()) return;
        loadJpgOp(rowText(m_cCurCell->getData(), "op"), id);
    }
}

// Unmarks the tab and hides its page without calling leavePage; onCell does that itself
// beforehand.
template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::resetCurCell() {
    if (!m_cCurCell) return;
    m_cCurCell->setSelected(false);
    show(m_cCurCell->getPanelId(), false);
    m_cCurCell = nullptr;
}

// initCells and dispose both let go of m_cCurCell before they call this, so no removed tab stays
// behind as the selection.
template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::clearCells() {
    if (m_cells.empty()) return;
    const auto list = this->getListBox(T::kTabList);
    if (T::table().disposeTabsOneByOne)
        clearActRows(m_cells, list);
    m_cells.clear();
    if (list) list->Clear(true);
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::removeUnusedActs() {
    const auto* rows = T::table().rows;
    if (!rows) return;
    removeUnusedActRows(m_cells, *rows, [this](const std::string& key) { removeUnusedActByKey(key); });
}

// Lets go of what an activity no longer listed has left: first its page data, then its pictures. A
// clears entry with a null function keeps clearOther from running, but the pictures are still
// removed.
template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::removeUnusedActByKey(const std::string& key) {
    if (m_cells.contains(key)) return;
    const auto& table = T::table();
    if (const auto c = table.clears.find(rt::parseIntLenient(key, 10)); c != table.clears.end()) {
        if (c->second) (static_cast<T*>(this)->*(c->second))();
    } else if (table.clearOther) {
        (static_cast<T*>(this)->*(table.clearOther))(key);
    }
    if constexpr (kAtlas)
        removeOpByKey(key);
    else
        removeJpgOpsByKey(key);
}

// ---- red dots ----

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::showRedTip(const Parts& parts) {
    if (m_cells.empty()) return;
    // The answer is the whole state: a tab it does not name loses its dot.
    hideRedTip();
    for (size_t i = 1; i < parts.size(); ++i) {
        const auto kv = rt::split(parts[i], "=");
        // "99+5=1+7=0+8" marks 5 and 8: just an explicit "0" means no dot. Ids without a tab are
        // passed over.
        if (kv.size() > 1 && kv[1] == "0") continue;
        if (const auto c = m_cells.find(kv.empty() ? std::string() : kv[0]); c != m_cells.end()) c->second->showTip(true);
    }
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::hideRedTip() {
    for (const auto& [id, cell] : m_cells) cell->showTip(false);
}

// ---- count-down ----

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::showCountDown(const Parts& parts) {
    using starling::utils::ReplyFields;
    // Has to be read before removeCountDown, which stops the timer.
    const bool running = countingDown();
    removeCountDown();
    // No number (a missing or garbled value) shows no count-down, as a negative one.
    const auto left = ReplyFields::read(ReplyFields::at(parts, 1), ReplyFields::Rule::Leading);
    // A negative kTimePanel means the window has no such panel. Otherwise a missing or negative
    // time hides it and ends here, while 0 leaves it shown and goes on to the check below.
    if (T::kTimePanel >= 0) {
        const bool shown = left && *left >= 0;
        show(T::kTimePanel, shown);
        if (!shown) return;
    }
    // A time that is over already ends a running count-down as its running out would; with none
    // running it asks nothing, or the list's answer would ask the time again, round after round.
    if (!left || *left <= 0) {
        if (running) timeOver();
        return;
    }
    // Keeps the time the answer brought; the time still left comes from m_countDown.
    m_residueTime = static_cast<double>(*left);
    m_countDown.start(*left);
    m_countDown.tickEachFrame(rt::fn(this, &YunActFrame::onEnterFrame));
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (this->isDisposed()) return;
    const int64_t left = m_countDown.left();
    if (left > 0) {
        // Called through T, so a window's own formatTime is used without a virtual call.
        if (const auto l = this->getLabel(T::kTimeLabel))
            l->setText(static_cast<const T*>(this)->formatTime(static_cast<double>(left)));
    } else {
        timeOver();
    }
}

template <class T, class Tab, TabPicture P>
std::string YunActFrame<T, Tab, P>::formatTime(double seconds) const {
    using starling::utils::TimeText;
    return TimeText::units(TimeText::wholeSeconds(seconds), {m_sHour, m_sMinute, m_sSecond});
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::timeOver() {
    // Stopped before the list is asked for, so that later ticks do not ask again.
    removeCountDown();
    send(T::table().listFn, route() + "0");
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::removeCountDown() {
    m_residueTime = 0;
    m_countDown.stop();
}

template <class T, class Tab, TabPicture P>
bool YunActFrame<T, Tab, P>::countingDown() const {
    return m_countDown.ticking();
}

// ---- activity picture ----

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::loadOp(const std::string& op, const std::string& id)
{
    if constexpr (kAtlas) {
        // The loading may finish after the window is gone; a weak pointer lets the callback notice
        // that and does not keep the window alive.
        const std::weak_ptr<YunActFrame> self = this->template sharedAs<YunActFrame>();
        // Booked for this activity whether it is loaded now or was already there (another activity
        // or window may show the same package): it stays while any of them books it.
        SharedPictures::load(*this, id, SharedPictures::Kind::Atlas, op, starling::utils::sprintf(OP_FORMAT, op), [self, op, id] {
            const auto w = self.lock();
            if (!w || w->isDisposed()) return;
            const auto atlas = AssetManager::getme()->getTextureAtlas(op);
            if (!atlas) return;
            // Recorded even when another tab is selected by now, so that removeOpByKey later finds
            // the package under its activity.
            w->m_loadedOps[id] = op;
            // Only the tab that asked shows it.
            if (!w->m_cCurCell || w->m_cCurCell->getId() != id || !w->m_cActiveOp) return;
            w->m_cActiveOp->setTexture(atlas->getTexture(op));
            // An image keeps its old size when its texture changes, so it is fitted to the new one
            // here.
            w->m_cActiveOp->readjustSize();
            w->m_shownOp = op;
        });
    }
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::removeOpByKey(const std::string& keyRef)
{
    if constexpr (kAtlas) {
        // A copy: the key may be the map's own, erased here.
        const std::string key = keyRef;
        if (const auto it = m_loadedOps.find(key); it != m_loadedOps.end()) {
            const std::string op = it->second;
            // Erased before the lookup below: if the key is the selected activity itself, nothing
            // is found for it and its picture goes.
            m_loadedOps.erase(it);
            // The selected activity may show the same package: its picture stays.
            const auto shownBy = m_cCurCell ? m_loadedOps.find(m_cCurCell->getId()) : m_loadedOps.end();
            // If 5 and 7 both use package "a" and 5 is selected, removing 7 leaves the picture up.
            const bool stillShown = shownBy != m_loadedOps.end() && shownBy->second == op;
            if (op == m_shownOp && m_cActiveOp && !stillShown) {
                // Taken off the image before the release below, which may end the package's last
                // booking.
                m_cActiveOp->setTexture(nullptr);
                m_shownOp.clear();
            }
        }
        // A package still loading for the activity goes too.
        SharedPictures::release(*this, key);
    }
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::removeAllOps()
{
    if constexpr (kAtlas) {
        while (!m_loadedOps.empty()) removeOpByKey(m_loadedOps.begin()->first);
        // Covers packages still loading, which have no entry in m_loadedOps yet.
        SharedPictures::releaseAll(*this);
    }
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::loadJpgOp(const std::string& name, const std::string& key)
{
    if constexpr (!kAtlas) {
        if (!m_cActiveOp) return;
        // A tab without a picture shows none.
        if (name.empty()) {
            m_cActiveOp->setTexture(nullptr);
            return;
        }
        // While the new picture loads, the tab shows none rather than the previous tab's.
        if (!AssetManager::getme()->getTexture(name)) m_cActiveOp->setTexture(nullptr);
        // Booked for the tab, whether loaded now or already there for another window or tab. Only
        // the tab that asked shows it, while it is selected (asked on arrival, while the window lives).
        PictureLoad::load(*this, m_loadedOps, key, name, PICTURE_PATH,
                          {[this, key]() -> std::shared_ptr<starling::display::Image> {
                               // Null when another tab is selected by the time the picture
                               // arrives, so that it is not shown there.
                               if (!m_cCurCell || m_cCurCell->getId() != key) return nullptr;
                               return m_cActiveOp;
                           },
                           PictureLoad::Fit::Picture});
    }
}

// For an image and folder of the caller's choice; unlike the tab picture, it is not tied to the
// selected tab.
template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                                       const std::string& key, const std::string& path)
{
    if constexpr (!kAtlas) {
        if (!image) return;
        // Booked for the key, whether loaded now or already there for another window.
        PictureLoad::load(*this, m_loadedOps, key, name, path, {PictureLoad::into(image), PictureLoad::Fit::Picture});
    }
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::removeJpgOpsByKey(const std::string& keyRef)
{
    if constexpr (!kAtlas) {
        // A copy: the key may be the map's own, erased here.
        const std::string key = keyRef;
        // Without a tab image there is nothing to take off, and only the release below is needed.
        if (const auto it = m_loadedOps.find(key); it != m_loadedOps.end() && m_cActiveOp) {
            // A key can have several pictures here, so each name is checked against the one on
            // show.
            const std::vector<std::string> names = it->second;
            // The selected tab may show the same picture: it stays.
            const auto shownBy = m_cCurCell && m_cCurCell->getId() != key ? m_loadedOps.find(m_cCurCell->getId())
                                                                          : m_loadedOps.end();
            const auto assets = AssetManager::getme();
            for (const std::string& name : names) {
                const bool stillShown = shownBy != m_loadedOps.end() &&
                                        std::find(shownBy->second.begin(), shownBy->second.end(), name) != shownBy->second.end();
                // Compared by texture, as this way of loading keeps no name of the shown picture.
                if (const auto t = assets->getTexture(name); t && m_cActiveOp->texture() == t && !stillShown)
                    m_cActiveOp->setTexture(nullptr);
            }
        }
        // Comes after the texture is off the image. removeAllJpgOps counts on this call to take
        // the key out of m_loadedOps, or its loop would not end.
        PictureLoad::release(*this, m_loadedOps, key);
    }
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::removeAllJpgOps()
{
    if constexpr (!kAtlas) {
        while (!m_loadedOps.empty()) removeJpgOpsByKey(m_loadedOps.begin()->first);
        PictureLoad::releaseAll(*this, m_loadedOps);
    }
}

// ---- page helpers ----

template <class T, class Tab, TabPicture P>
bool YunActFrame<T, Tab, P>::isCurPageAnswer(const Parts& parts) const {
    if (!m_cCurCell) return false;
    const std::string id = m_cCurCell->getId();
    const auto& pages = T::table().pages;
    const auto page = pages.find(rt::parseIntLenient(id, 10));
    const auto n = starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(parts, 0), starling::utils::ReplyFields::Rule::Leading);
    // Drops a late answer: one for the page just left does not carry the number that the page now
    // open expects.
    if (page == pages.end() || !n || page->second.answer != *n) {
        rt::trace("[" + Base::shortName() + "] answer " + starling::utils::ReplyFields::at(parts, 0) + " not of activity " + id + "'s page dropped");
        return false;
    }
    return true;
}

template <class T, class Tab, TabPicture P>
bool YunActFrame<T, Tab, P>::setActData(const Parts& parts) {
    if (!isCurPageAnswer(parts)) return false;
    const std::string id = m_cCurCell->getId();
    const size_t begin = getAwardBegin(parts);
    // An answer that ends before its award part leaves the stored data as it was.
    if (begin < parts.size()) setActDataByKey(id, parts, begin);
    if (rowText(m_cCurCell->getData(), "hasDes") != "1") return true;
    // find adds no empty entry for an activity without data, as [] would.
    const auto stored = s_actDatas.find(id);
    const Parts none;
    const Parts& data = stored == s_actDatas.end() ? none : stored->second;
    const size_t count = data.size();
    // The last two stored fields are title and text: of four fields, numbers 2 and 3 counted from
    // 0. A single field is taken as the text, with an empty title.
    showDes(count >= 2 ? data[count - 2] : std::string(), count >= 1 ? data[count - 1] : std::string());
    return true;
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::setActDataByKey(const std::string& key, const Parts& parts, size_t begin) {
    Parts& data = s_actDatas[key];
    // Replaces the earlier data. begin is held to the size, so a start past the end stores an
    // empty list instead of forming an invalid iterator.
    data.assign(parts.begin() + static_cast<std::ptrdiff_t>(std::min(begin, parts.size())), parts.end());
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::showDes(const std::string& title, const std::string& text) {
    const auto panel = this->getComponent(kDesPanel);
    if (!panel || !panel->visible()) return;
    if (const auto l = this->getLabel(kDesTitle)) l->setText(title);
    if (const auto l = this->getLabel(kDesText)) l->setText(text);
}

template <class T, class Tab, TabPicture P>
size_t YunActFrame<T, Tab, P>::getAwardBegin(const Parts& parts) {
    return starling::utils::awardBegin(parts);
}

template <class T, class Tab, TabPicture P>
std::shared_ptr<item::itembox> YunActFrame<T, Tab, P>::awardCell(const std::string& entry) {
    using starling::utils::ReplyFields;
    // "1001=5=1" gives item 1001 with count 5; the third number goes in as the last argument.
    const ReplyFields f(entry, '=');
    auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    cell->isShowOpera = false;
    cell->setItemIdandCount(f.int32(0), f.int32(1), 0, 0, f.int32(2));
    return cell;
}

template <class T, class Tab, TabPicture P>
std::string YunActFrame<T, Tab, P>::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::scrollToListBoxEnd(const std::shared_ptr<component::K3ListBox>& list) {
    if (!list) return;
    // With a height of 200 and 10 rows of 30 the offset is -100, which brings the last row to the
    // lower edge. With 5 rows it is 50: they all fit and nothing moves.
    const int offset = static_cast<int>(list->height() - list->comCount() * list->rowHeight());
    if (offset > 0) return;
    // The lambda captures a plain pointer, so it does not itself keep the list alive.
    component::K3ListBox* l = list.get();
    list->getContents()->moveto(0, offset, 250, rt::fn(l, [l](rt::Value) { l->refreshview(); }));
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::onCharge(rt::Event&) {
    try {
        // The window closes before the recharge dialog opens, so it may already be gone when the
        // script throws; the failure then ends in a trace and an alert and does not travel on to
        // the caller.
        onClose();
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    } catch (const std::exception& e) {
        rt::trace("[" + Base::shortName() + "] recharge failed:", e.what());
        alertdialogmanager::setAlertDialog(nullptr, unitWord(213), "", {}, "", {}, 1, 0, "", true);
        ui::control::getme()->setBGpanelVisible(false, 1);
    }
}

// ---- closing ----

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::onClose() {
    // Keeps the window alive through the closing, since send still runs on it afterwards.
    const auto hold = this->template sharedAs<YunActFrame>();
    ui::control::getme()->ClosethisDialog(hold);
    send(T::table().redFn, "");
}

template <class T, class Tab, TabPicture P>
void YunActFrame<T, Tab, P>::dispose() {
    if (this->isDisposed()) return;
    // With the image gone first, the picture removal below has no texture to take off and just
    // gives up the bookings.
    if (m_cActiveOp) {
        m_cActiveOp->dispose();
        m_cActiveOp = nullptr;
    }
    m_shownOp.clear();
    // No tab counts as selected from here on, so no picture is spared as still shown.
    m_cCurCell = nullptr;
    clearCells();
    if constexpr (kAtlas)
        removeAllOps();
    else
        removeAllJpgOps();
    removeCountDown();
    clearPages();
    m_cells.clear();
    // Comes last, as clearCells still looks up the tab list among the window's controls.
    Base::dispose();
}

// The member definitions stand in this source file, so a further window type needs its own line
// here to link, and one in clearEventCaches if it fills static caches.
template class YunActFrame<YunWonderfulDailog>;
template class YunActFrame<YunFestivalDialog>;
template class YunActFrame<YunHundredSerDialog>;
template class YunActFrame<YunMergeSerDialog, YunMergeSerCell, TabPicture::Jpg>;
template class YunActFrame<YunCelebrationDialog, YunCelebrationCell, TabPicture::None>;

namespace {

// The event windows' pages as the server sent them: another role sees its own.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::active::eventCaches", [] {
        // The call is registered while kJoined is initialised; the constant itself is not read.
        clearEventCaches();
    });

}  // namespace

}  // namespace ui::active
