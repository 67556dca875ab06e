/*
 * Turns a map row into a list entry and reports taps on it. setInfo stores the split lists back on
 * the shared row object, where the window later picks a monster and its toughness by the same
 * index.
 */
#include "ui/offline/offlinecell.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Array.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "starling/utils/K3Filter.h"

namespace ui::offline {

namespace {

constexpr int kMark = 30;
constexpr int kCaption = 31;

// "12#15" becomes an array of the two strings "12" and "15"; whoever reads them turns them into
// numbers.
std::shared_ptr<rt::Array> listOf(const std::string& text) {
    std::vector<rt::Value> items;
    for (auto& s : rt::split(text, "#")) items.emplace_back(std::move(s));
    return rt::Array::make(std::move(items));
}

}  // namespace

offlinecell::offlinecell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    lab = getLabel(kCaption);
    if (lab) {
        // An untouchable label is skipped in hit testing, so it does not take the taps meant for
        // the row.
        lab->setTouchable(false);
        lab->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    }
    btn = getButton(kMark);
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &offlinecell::ontoch));
}

std::shared_ptr<component::K3Component> offlinecell::newInstance() const { return std::make_shared<offlinecell>(nullptr); }

void offlinecell::setInfo(const std::shared_ptr<rt::DynamicObject>& row) {
    if (!row) return;
    row->set("ids", rt::Value(listOf(row->get("mid").toString())));
    row->set("typs", rt::Value(listOf(row->get("mtype").toString())));
    Odata = row;
    if (lab) lab->setHtmlText(row->get("name1").toString() + "<br>" + row->get("name2").toString());
}

void offlinecell::setbutselt(bool selected) {
    if (btn) btn->setSelected(selected);
}

void offlinecell::ontoch(rt::Event&) {
    if (!handle) return;
    // The handle may replace this row's list; the row stays alive for the call.
    const auto self = sharedAs<offlinecell>();
    // The copy keeps the callable alive if dispose clears handle during the call.
    const auto h = handle;
    h(*this);
}

void offlinecell::dispose() {
    if (isDisposed()) return;
    // Cleared before the base is disposed, so a late tap finds nothing to call.
    handle = nullptr;
    K3Panel::dispose();
}

}  // namespace ui::offline
