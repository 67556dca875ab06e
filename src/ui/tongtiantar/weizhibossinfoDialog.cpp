/*
 * Lists the bosses with the time to their return and keeps the list ticking. askList requests the
 * data; reply 1 is turned into sorted records and rows by showList, while reply 2 is a prompt to
 * ask again. A stage timer listener sends the update event to the rows at most once a second, and
 * a row reaching its last second calls askList itself. The body slides out and back through the
 * shared fold helper.
 */
#include "ui/tongtiantar/weizhibossinfoDialog.h"

#include <algorithm>

#include "component/FoldPanel.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tongtiantar/weizhiBossinfocell.h"

namespace ui::tongtiantar {

namespace {

constexpr int kBody = 1, kToggle = 2, kRowTemplate = 3, kList = 4, kSlideArea = 8, kGlowLabel = 78;
// The main screen's frame that goes with the list.
constexpr int kHudFrame = 79;
// The body goes up out of the screen; the toggle points down once it is out and up again at once.
constexpr component::FoldLook kFold{.body = kBody,
                                    .button = kToggle,
                                    .axis = component::FoldAxis::Y,
                                    .ms = weizhibossinfoDialog::SLIDE_MS,
                                    .imageFolded = "main_downBtn",
                                    .imageIn = "main_upBtn",
                                    .lookWhenArrived = true};

// Gives null both without a Starling instance and without its timer service, so callers need one
// test before adding or removing a listener.
starling::core::Starling* timers() {
    auto* s = starling::core::Starling::current();
    return s && s->stageTimerService() ? s : nullptr;
}

}  // namespace

weizhibossinfoDialog::weizhibossinfoDialog() : SingletonDialog("uiweizhiBossinfo", kFromLayout) {}

bool weizhibossinfoDialog::isShow() const {
    // Both the body and the toggle must exist and be visible; a layout lacking either counts as
    // hidden.
    const auto body = getPanel(kBody);
    const auto toggle = getButton(kToggle);
    return body && toggle && body->visible() && toggle->visible();
}

void weizhibossinfoDialog::setIsShow(bool v) {
    if (const auto body = getPanel(kBody)) body->setVisible(v);
    if (const auto toggle = getButton(kToggle)) toggle->setVisible(v);
}

void weizhibossinfoDialog::askList() {
    lua::LuaScript::sendLuaPack("guaiwusiwang_huoqu", std::string(kRoute) + "`1,2", 1, false, false);
}

void weizhibossinfoDialog::LoadokInit() {
    m_bShow = true;
    SingletonDialog::LoadokInit();
    if (const auto b = getButton(kToggle)) b->addActionListener(rt::fn(this, &weizhibossinfoDialog::onMove));
    if (const auto p = getPanel(kSlideArea)) p->addEventListener("triggered", rt::fn(this, &weizhibossinfoDialog::onMove));
    if (const auto list = getListBox(kList)) {
        list->setRowHeight(ROW_HEIGHT);
        list->setTemplateClass<weizhiBossinfocell>(getPanel(kRowTemplate));
    }
    // Set before the listener is added, so the first update comes a full second after loading
    // rather than on the first turn.
    m_curTime = rt::nowMs64();
    if (auto* s = timers()) s->addStageEnterFrameListener(tick(), 0, -1);
    if (const auto l = getLabel(kGlowLabel)) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    askList();
}

// An entry is "monster=seconds=map": "501=90=12" looks up monster 501 on map 12 and stores 90 as
// "cds". Null when the table has no such row.
rt::Value weizhibossinfoDialog::bossRecord(const std::string& entry) {
    const auto parts = rt::split(entry, "=");
    const std::string monster = starling::utils::ReplyFields::at(parts, 0), map = starling::utils::ReplyFields::at(parts, 2);
    const rt::Value row = mydb_gamecfg::mydb_monster_info_get(monster, map);
    if (!row.isObject()) return rt::Value::null();
    // The window's own copy: the table's row stays as loaded.
    auto record = std::make_shared<rt::DynamicObject>(*row.asObject());
    const std::string name = row.get("name").toString();
    // Cuts the name at its first underscore, so "Wolf_3" becomes "Wolf". Without an underscore
    // find gives npos and the whole name stays.
    record->set("name", rt::Value(name.substr(0, name.find('_'))));
    record->set("goto", rt::Value(mydb_gamecfg::mydb_monster_xfxmove_get(monster, map)));
    // Stored in the copy because the row counts this field down in place.
    record->set("cds", rt::Value(starling::utils::ReplyFields::read32(starling::utils::ReplyFields::at(parts, 1), starling::utils::ReplyFields::Rule::Leading)));
    return rt::Value(record);
}

void weizhibossinfoDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const auto fields = rt::split(args[0], "+");
    switch (starling::utils::ReplyFields::read32(starling::utils::ReplyFields::at(fields, 0), starling::utils::ReplyFields::Rule::Leading)) {
        case 1: showList(fields); break;
        case 2: askList(); break;
        default: break;
    }
}

void weizhibossinfoDialog::showList(const std::vector<std::string>& fields) {
    // The old rows stop counting.
    removeEventListeners(WZAD_UIEVENT_UPDATETIME);
    curbosslst.clear();
    // Starts at 1 because field 0 is the reply number. Entries without a table row are left out of
    // the list.
    for (size_t i = 1; i < fields.size(); ++i) {
        const rt::Value record = bossRecord(fields[i]);
        if (record.isObject()) curbosslst.push_back(record);
    }
    // Bosses already up (0 or less) come first, then the shortest waits. Equal times keep the
    // server's order. The rows needn't be sorted again while they count, since the positive counts
    // fall together and the others stand still.
    std::stable_sort(curbosslst.begin(), curbosslst.end(),
                     [](const rt::Value& a, const rt::Value& b) { return a.get("cds").toNumber() < b.get("cds").toNumber(); });
    const auto list = getListBox(kList);
    if (!list) return;
    list->Clear(true);
    for (const auto& record : curbosslst) {
        const auto row = std::dynamic_pointer_cast<weizhiBossinfocell>(list->Addcom());
        if (!row) continue;
        row->setX(0);
        // Subscribes the row to the update event. This is why the old listeners are removed at the
        // top: removing them after this loop would stop the new rows as well.
        row->setinfo(record);
    }
}

std::vector<std::shared_ptr<weizhiBossinfocell>> weizhibossinfoDialog::rows() const {
    std::vector<std::shared_ptr<weizhiBossinfocell>> out;
    if (const auto list = getListBox(kList))
        for (const auto& r : list->getAllChild())
            if (auto row = std::dynamic_pointer_cast<weizhiBossinfocell>(r)) out.push_back(row);
    return out;
}

// ---- the count-down ----

rt::Function weizhibossinfoDialog::tick() { return rt::fn(this, &weizhibossinfoDialog::onTick); }

void weizhibossinfoDialog::onTick() {
    if (isDisposed()) return;
    const int64_t now = rt::nowMs64();
    // With the last update at 0 ms, turns at 400 and 999 do nothing and one at 1016 sends the
    // event; the next is then due from 2016. A turn sends at most one event, however long the gap
    // before it.
    if (now - m_curTime < 1000) return;
    m_curTime = now;
    dispatchEventWith(WZAD_UIEVENT_UPDATETIME);
}

// ---- the slide ----

void weizhibossinfoDialog::onMove(rt::Event&) {
    if (!isDisposed()) component::fold(*this, kFold, rt::fn(this, &weizhibossinfoDialog::onSlid));
}

// Runs when the slide has ended and reads the state from where the body is, so m_bShow can't drift
// from what is on screen.
void weizhibossinfoDialog::onSlid() { m_bShow = !component::folded(*this, kFold); }

void weizhibossinfoDialog::dispose() {
    if (isDisposed()) return;
    // tick() builds the same binding of object and method that LoadokInit registered, so the
    // removal matches it.
    if (auto* s = timers()) s->removeStageEnterFrameListener(tick());
    removeEventListeners(WZAD_UIEVENT_UPDATETIME);
    // The main screen's frame goes away with the list. The screen may already be gone when this
    // window closes, so both it and the frame are tested.
    if (const auto hud = control::instance())
        if (const auto frame = hud->getPanel(kHudFrame)) frame->setVisible(false);
    SingletonDialog::dispose();
}

}  // namespace ui::tongtiantar
