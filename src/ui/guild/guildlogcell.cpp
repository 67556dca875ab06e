/*
 * Turns one donation record into a dated line of rich text: clone checks and prepares the two
 * labels, setinfo fills them with the help of dateText and actionText.
 */
#include "ui/guild/guildlogcell.h"

#include "component/K3Label.h"
#include "rt/Date.h"
#include "rt/Error.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/Markup.h"
#include "ui/guild/StructDef/stDonateLog.h"

namespace ui::guild {

namespace {

std::string systemText(int n) { return starling::utils::BdfManager::globalText("system", n); }

}  // namespace

void guildlogcell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    const auto text = getLabel(kText);
    if (!getLabel(kDate) || !text) throw rt::Error("layout \"guildDialog\": the log row lacks label 116 or 117");
    text->setHVAlign("left");
    text->setAutoSize("horizontal");
}

std::string guildlogcell::dateText(std::uint32_t seconds) {
    // The date is built from milliseconds. The product is formed in double, as 1700000000 * 1000
    // would not fit in 32 bits.
    const rt::Date d(static_cast<double>(seconds) * 1000);
    // month() counts from 0, so January comes as 0 and prints as 1.
    return std::to_string(d.fullYear()) + systemText(139) + std::to_string(d.month() + 1) + systemText(140) +
           std::to_string(d.date()) + systemText(141);
}

// Action 1 gives entry 143; the range check keeps other values from reading unrelated entries.
std::string guildlogcell::actionText(int action) { return action >= 0 && action <= 2 ? systemText(142 + action) : ""; }

void guildlogcell::setinfo(const std::shared_ptr<StructDef::stDonateLog>& log, int) {
    if (!log) return;
    const auto date = getLabel(kDate);
    const auto text = getLabel(kText);
    if (!date || !text) return;
    date->setText(dateText(log->GetUint("dwTime")));
    // The item's row: an item the table does not know shows empty brackets in the label's
    // own colour.
    const auto base = log->item ? log->item->ItemBase : nullptr;
    if (base) _id = base->id;
    using starling::utils::Markup;
    text->setHtmlText(Markup::font("#eadf9d", Markup::text(log->GetValue("szName").toString())) +
                      Markup::font("#ffffcc", Markup::trusted(actionText(log->GetValue("btAction").toInt()))) +
                      Markup::trusted("<u>【") + Markup::text(base ? base->name : std::string()) + Markup::trusted("】</u>"));
    // Colours the parts that have no font colour of their own, the brackets and the item's name.
    if (base) text->setTextColor(base->namecolor);
}

}  // namespace ui::guild
