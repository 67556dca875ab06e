/*
 * Fills one text row that reads as a continuous line: a name, what was done and an amount. clone
 * checks that the template holds the three labels and styles them; setinfo then writes a record's
 * texts and places the labels end to end by their measured widths.
 */
#include "ui/guild/guildHBinfocell.h"

#include "component/K3Label.h"
#include "component/LabelFit.h"
#include "rt/Error.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/StringProcess.h"
#include "starling/utils/Markup.h"

namespace ui::guild {

namespace {

std::string systemText(int n) { return starling::utils::BdfManager::globalText("system", n); }

}  // namespace

void guildHBinfocell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    for (int id : {kName, kDid, kAmount}) {
        const auto l = getLabel(id);
        // Failing here reports a broken layout as soon as the template is copied; setinfo merely
        // returns if a label is absent.
        if (!l) throw rt::Error("layout \"guildDialog\": the red-packet row lacks label " + std::to_string(id));
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
}

void guildHBinfocell::setinfo(const rt::Value& data) {
    const auto name = getLabel(kName);
    const auto did = getLabel(kDid);
    const auto amount = getLabel(kAmount);
    if (!name || !did || !amount) return;
    // The player's name as plain text, without its server tag.
    name->setHtmlText(starling::utils::Markup::text(starling::utils::StringProcess::getRealName(data.get("Name").toString())));
    component::fitToText(*name);
    const bool given = data.get("type").toInt() == 1;
    did->setText(systemText(given ? 136 : 137));
    amount->setText(data.get("count").toString() + systemText(given ? 138 : 22));
    // Placing comes after all the texts are set, since each x depends on the widths before it:
    // widths of 60 and 40 put the labels at 0, 60 and 100.
    name->setX(0);
    did->setX(name->x() + name->gettextBounds().width);
    amount->setX(did->x() + did->gettextBounds().width);
}

}  // namespace ui::guild
