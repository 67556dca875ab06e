#include "ui/active/YunActFrame.h"

#include <cmath>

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
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/SharedPictures.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"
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
using starling::utils::SharedPictures;

namespace {

std::string unitWord(int n) {
    const auto t = starling::utils::BdfManager::getGlobalString("system", n);
    return t ? *t : std::string();
}

starling::core::Starling* stageTimers() { return starling::core::Starling::current(); }

}  // namespace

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

template <class T>
YunActFrame<T>::YunActFrame(std::string layout) : Base(std::move(layout), Base::kFromLayout) {
    m_sHour = unitWord(27);
    m_sMinute = unitWord(26);
    m_sSecond = unitWord(25);
}

template <class T>
std::string YunActFrame<T>::route() {
    return Base::shortName() + "`";
}

template <class T>
std::string YunActFrame<T>::rowText(const rt::Value& row, const char* key) {
    if (row.isNullish()) return {};
    const rt::Value v = row.get(key);
    return v.isNullish() ? std::string() : v.toString();
}

template <class T>
void YunActFrame<T>::send(const std::string& fn, const std::string& args) const {
    lua::LuaScript::sendLuaPack(fn, args, 1, false, false);
}

template <class T>
void YunActFrame<T>::show(int id, bool visible) const {
    if (const auto c = this->getComponent(id)) c->setVisible(visible);
}

// ---- building ----

template <class T>
void YunActFrame<T>::LoadokInit() {
    Base::LoadokInit();
    this->needSpaceClose = true;
    if (const auto list = this->getListBox(kTabList)) {
        list->template setTemplateClass<YunActTabCell>(this->getComponent(kTabTemplate));
        list->setRowHeight(kRowHeight);
        list->setMaxComCount(static_cast<int>(kMaxRows));
    }
    m_cActiveOp = std::make_shared<starling::display::Image>();
    if (const auto p = this->getPanel(kOpPanel)) p->addChild(m_cActiveOp);
    if (const auto l = this->getLabel(kTimeCaption)) l->setHVAlign("left");
    if (const auto l = this->getLabel(kTimeLabel)) {
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    if (const auto l = this->getLabel(kDesText)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
    }
    this->initNativeLabels({22, 23, 61, 62, 63, 64});
}

template <class T>
void YunActFrame<T>::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty() || this->isDisposed()) return;
    const Parts parts = rt::split(args[0], "+");
    const auto n = starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(parts, 0), starling::utils::ReplyFields::Rule::Leading);
    if (!n) {
        rt::trace("[" + Base::shortName() + "] answer without a number dropped");
        return;
    }
    switch (*n) {
    case 0:
        initCells(parts);
        return;
    case 98:
        showCountDown(parts);
        return;
    case 99:
        showRedTip(parts);
        return;
    default:
        break;
    }
    const auto& answers = T::table().answers;
    if (const auto h = answers.find(*n); h != answers.end() && h->second)
        (static_cast<T*>(this)->*(h->second))(parts);
}

// ---- tabs ----

template <class T>
void YunActFrame<T>::initCells(const Parts& parts) {
    if (parts.size() < 2) {
        onClose();
        return;
    }
    const std::string remembered = m_cCurCell ? m_cCurCell->getId() : std::string();
    resetCurCell();
    clearCells();
    const auto& table = T::table();
    const auto list = this->getListBox(kTabList);
    size_t made = 0;
    for (size_t i = 1; i < parts.size() && list; ++i) {
        const rt::Value row = table.row ? table.row(parts[i]) : rt::Value();
        if (row.isNullish() || !row.isObject()) continue;
        if (made == kMaxRows) {
            rt::trace("[" + Base::shortName() + "] tabs past " + std::to_string(kMaxRows) + " dropped:",
                      int(parts.size() - i));
            break;
        }
        const auto cell = std::dynamic_pointer_cast<YunActTabCell>(list->Addcom());
        if (!cell) continue;
        cell->setComTbl(TAB_TBL);
        cell->setInfo(row, rt::fn(this, &YunActFrame::onCell), table.tabImage);
        cell->setX(0);
        m_cells[parts[i]] = cell;
        ++made;
    }
    std::shared_ptr<YunActTabCell> selected;
    if (const auto kept = m_cells.find(remembered); !remembered.empty() && kept != m_cells.end())
        selected = kept->second;
    else if (const auto first = m_cells.find(parts[1]); first != m_cells.end())
        selected = first->second;
    onCell(selected);
    removeUnusedActs();
    send(table.redFn, route() + "99");
}

template <class T>
void YunActFrame<T>::onCell(const std::shared_ptr<YunActTabCell>& cell) {
    if (!cell || this->isDisposed()) return;
    cell->setSelected(true);
    if (cell == m_cCurCell) return;
    resetCurCell();
    m_cCurCell = cell;
    show(cell->getPanelId(), true);
    const std::string op = rowText(cell->getData(), "op");
    show(kOpPanel, !op.empty());
    if (!op.empty()) loadOp(op, cell->getId());
    show(kDesPanel, rowText(cell->getData(), "hasDes") == "1");
    initCurCell();
}

template <class T>
void YunActFrame<T>::initCurCell() {
    if (!m_cCurCell) return;
    const std::string id = m_cCurCell->getId();
    const auto& table = T::table();
    if (const auto page = table.pages.find(rt::parseIntLenient(id, 10)); page != table.pages.end() && page->second.open)
        (static_cast<T*>(this)->*(page->second.open))();
    send(table.timeFn, route() + "98," + id);
}

template <class T>
void YunActFrame<T>::resetCurCell() {
    if (!m_cCurCell) return;
    m_cCurCell->setSelected(false);
    show(m_cCurCell->getPanelId(), false);
    m_cCurCell = nullptr;
}

template <class T>
void YunActFrame<T>::clearCells() {
    if (m_cells.empty()) return;
    const auto list = this->getListBox(kTabList);
    if (T::table().disposeTabsOneByOne)
        for (const auto& [id, cell] : m_cells) {
            if (list) list->Removecom(cell);
            cell->removeFromParent(true);
        }
    m_cells.clear();
    if (list) list->Clear(true);
}

template <class T>
void YunActFrame<T>::removeUnusedActs() {
    const auto* rows = T::table().rows;
    if (!rows || !*rows) return;
    for (const rt::Value& row : (*rows)->values()) removeUnusedActByKey(rowText(row, "id"));
}

template <class T>
void YunActFrame<T>::removeUnusedActByKey(const std::string& key) {
    if (m_cells.contains(key)) return;
    const auto& clears = T::table().clears;
    if (const auto c = clears.find(rt::parseIntLenient(key, 10)); c != clears.end() && c->second)
        (static_cast<T*>(this)->*(c->second))();
    removeOpByKey(key);
}

// ---- red dots ----

template <class T>
void YunActFrame<T>::showRedTip(const Parts& parts) {
    if (m_cells.empty()) return;
    hideRedTip();
    for (size_t i = 1; i < parts.size(); ++i) {
        const auto kv = rt::split(parts[i], "=");
        if (kv.size() > 1 && kv[1] == "0") continue;
        if (const auto c = m_cells.find(kv.empty() ? std::string() : kv[0]); c != m_cells.end()) c->second->showTip(true);
    }
}

template <class T>
void YunActFrame<T>::hideRedTip() {
    for (const auto& [id, cell] : m_cells) cell->showTip(false);
}

// ---- count-down ----

template <class T>
void YunActFrame<T>::showCountDown(const Parts& parts) {
    const bool running = countingDown();
    removeCountDown();
    // No number (a missing or garbled value) shows no count-down, as a negative one.
    const auto left = parts.size() >= 2 ? starling::utils::ReplyFields::read(parts[1], starling::utils::ReplyFields::Rule::Leading)
                                        : std::nullopt;
    const bool shown = left && *left >= 0;
    show(kTimePanel, shown);
    if (!shown) return;
    // A time that is over already ends a running count-down as its running out would; with none
    // running it asks nothing, or the list's answer would ask the time again, round after round.
    if (*left == 0) {
        if (running) timeOver();
        return;
    }
    m_residueTime = static_cast<double>(*left);
    m_countDown.start(*left);
    if (auto* s = stageTimers()) s->addStageEnterFrameListener(rt::fn(this, &YunActFrame::onEnterFrame), 0, -1);
}

template <class T>
void YunActFrame<T>::onEnterFrame(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (this->isDisposed()) return;
    const int64_t left = m_countDown.left();
    if (left > 0) {
        if (const auto l = this->getLabel(kTimeLabel)) l->setText(formatTime(static_cast<double>(left)));
    } else {
        timeOver();
    }
}

template <class T>
std::string YunActFrame<T>::formatTime(double seconds) const {
    using starling::utils::TimeText;
    return TimeText::units(TimeText::wholeSeconds(seconds), {m_sHour, m_sMinute, m_sSecond});
}

template <class T>
void YunActFrame<T>::timeOver() {
    removeCountDown();
    send(T::table().listFn, route() + "0");
}

template <class T>
void YunActFrame<T>::removeCountDown() {
    m_residueTime = 0;
    m_countDown.stop();
    if (auto* s = stageTimers()) s->removeStageEnterFrameListener(rt::fn(this, &YunActFrame::onEnterFrame));
}

template <class T>
bool YunActFrame<T>::countingDown() const {
    const auto* s = stageTimers();
    return s && s->hasStageEnterFrameListener(rt::fn(const_cast<YunActFrame*>(this), &YunActFrame::onEnterFrame));
}

// ---- activity picture ----

template <class T>
void YunActFrame<T>::loadOp(const std::string& op, const std::string& id) {
    const std::weak_ptr<YunActFrame> self = this->template sharedAs<YunActFrame>();
    // Booked for this activity whether it is loaded now or was already there (another activity
    // or window may show the same package): it stays while any of them books it.
    SharedPictures::load(*this, id, SharedPictures::Kind::Atlas, op, starling::utils::sprintf(OP_FORMAT, op), [self, op, id] {
        const auto w = self.lock();
        if (!w || w->isDisposed()) return;
        const auto atlas = AssetManager::getme()->getTextureAtlas(op);
        if (!atlas) return;
        w->m_loadedOps[id] = op;
        // Only the tab that asked shows it.
        if (!w->m_cCurCell || w->m_cCurCell->getId() != id || !w->m_cActiveOp) return;
        w->m_cActiveOp->setTexture(atlas->getTexture(op));
        w->m_cActiveOp->readjustSize();
        w->m_shownOp = op;
    });
}

template <class T>
void YunActFrame<T>::removeOpByKey(const std::string& keyRef) {
    // A copy: the key may be the map's own, erased here.
    const std::string key = keyRef;
    if (const auto it = m_loadedOps.find(key); it != m_loadedOps.end()) {
        const std::string op = it->second;
        m_loadedOps.erase(it);
        // The selected activity may show the same package: its picture stays.
        const auto shownBy = m_cCurCell ? m_loadedOps.find(m_cCurCell->getId()) : m_loadedOps.end();
        const bool stillShown = shownBy != m_loadedOps.end() && shownBy->second == op;
        if (op == m_shownOp && m_cActiveOp && !stillShown) {
            m_cActiveOp->setTexture(nullptr);
            m_shownOp.clear();
        }
    }
    // A package still loading for the activity goes too.
    SharedPictures::release(*this, key);
}

template <class T>
void YunActFrame<T>::removeAllOps() {
    while (!m_loadedOps.empty()) removeOpByKey(m_loadedOps.begin()->first);
    SharedPictures::releaseAll(*this);
}

// ---- page helpers ----

template <class T>
bool YunActFrame<T>::isCurPageAnswer(const Parts& parts) const {
    if (!m_cCurCell) return false;
    const std::string id = m_cCurCell->getId();
    const auto& pages = T::table().pages;
    const auto page = pages.find(rt::parseIntLenient(id, 10));
    const auto n = starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(parts, 0), starling::utils::ReplyFields::Rule::Leading);
    if (page == pages.end() || !n || page->second.answer != *n) {
        rt::trace("[" + Base::shortName() + "] answer " + starling::utils::ReplyFields::at(parts, 0) + " not of activity " + id + "'s page dropped");
        return false;
    }
    return true;
}

template <class T>
bool YunActFrame<T>::setActData(const Parts& parts) {
    if (!isCurPageAnswer(parts)) return false;
    const std::string id = m_cCurCell->getId();
    const size_t begin = getAwardBegin(parts);
    if (begin < parts.size()) setActDataByKey(id, parts, begin);
    if (rowText(m_cCurCell->getData(), "hasDes") != "1") return true;
    const auto stored = s_actDatas.find(id);
    const Parts none;
    const Parts& data = stored == s_actDatas.end() ? none : stored->second;
    const size_t count = data.size();
    showDes(count >= 2 ? data[count - 2] : std::string(), count >= 1 ? data[count - 1] : std::string());
    return true;
}

template <class T>
void YunActFrame<T>::setActDataByKey(const std::string& key, const Parts& parts, size_t begin) {
    Parts& data = s_actDatas[key];
    data.assign(parts.begin() + static_cast<std::ptrdiff_t>(std::min(begin, parts.size())), parts.end());
}

template <class T>
void YunActFrame<T>::showDes(const std::string& title, const std::string& text) {
    const auto panel = this->getComponent(kDesPanel);
    if (!panel || !panel->visible()) return;
    if (const auto l = this->getLabel(kDesTitle)) l->setText(title);
    if (const auto l = this->getLabel(kDesText)) l->setText(text);
}

template <class T>
size_t YunActFrame<T>::getAwardBegin(const Parts& parts) {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].find('-') != std::string::npos && parts[i].find('=') != std::string::npos) return i;
    return parts.size();
}

template <class T>
std::shared_ptr<item::itembox> YunActFrame<T>::awardCell(const std::string& entry) {
    const auto f = rt::split(entry, "=");
    auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    cell->isShowOpera = false;
    cell->setItemIdandCount(rt::parseIntLenient(starling::utils::ReplyFields::at(f, 0), 10), rt::parseIntLenient(starling::utils::ReplyFields::at(f, 1), 10), 0, 0,
                            rt::parseIntLenient(starling::utils::ReplyFields::at(f, 2), 10));
    return cell;
}

template <class T>
std::string YunActFrame<T>::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

template <class T>
void YunActFrame<T>::scrollToListBoxEnd(const std::shared_ptr<component::K3ListBox>& list) {
    if (!list) return;
    const int offset = static_cast<int>(list->height() - list->comCount() * list->rowHeight());
    if (offset > 0) return;
    component::K3ListBox* l = list.get();
    list->getContents()->moveto(0, offset, 250, rt::fn(l, [l](rt::Value) { l->refreshview(); }));
}

template <class T>
void YunActFrame<T>::onCharge(rt::Event&) {
    try {
        onClose();
        lua::LuaScript::script("opendialog`ChongZhiDialog");
    } catch (const std::exception&) {
        alertdialogmanager::setAlertDialog(nullptr, unitWord(213), "", {}, "", {}, 1, 0, "", true);
        ui::control::getme()->setBGpanelVisible(false, 1);
    }
}

// ---- closing ----

template <class T>
void YunActFrame<T>::onClose() {
    const auto hold = this->template sharedAs<YunActFrame>();
    ui::control::getme()->ClosethisDialog(hold);
    send(T::table().redFn, "");
}

template <class T>
void YunActFrame<T>::dispose() {
    if (this->isDisposed()) return;
    if (m_cActiveOp) {
        m_cActiveOp->dispose();
        m_cActiveOp = nullptr;
    }
    m_shownOp.clear();
    m_cCurCell = nullptr;
    clearCells();
    removeAllOps();
    removeCountDown();
    clearPages();
    m_cells.clear();
    Base::dispose();
}

template class YunActFrame<YunWonderfulDailog>;
template class YunActFrame<YunFestivalDialog>;
template class YunActFrame<YunHundredSerDialog>;

namespace {

// The event windows' pages as the server sent them: another role sees its own.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::active::eventCaches", [] {
        clearEventCaches();
    });

}  // namespace

}  // namespace ui::active
