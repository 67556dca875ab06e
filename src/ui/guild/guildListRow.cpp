/*
 * Shared helpers for the guild list rows: they look up template children by id, fetch texts and
 * set icons. A missing label, or a missing mark panel, raises an error naming its id, so derived
 * rows can use the result of label() without a null check.
 */
#include "ui/guild/guildListRow.h"

#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/StringProcess.h"

namespace ui::guild {

std::string guildListRow::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void guildListRow::setIcon(const std::shared_ptr<component::K3Panel>& panel, int job, int sex) {
    if (!panel) return;
    // Sex 1 with job 2 gives 1 + (2 - 1) * 2 = 3, so "guild_3"; each further job moves the number
    // up by two.
    panel->setBgImage("guild_" + std::to_string(sex + (job - 1) * 2), "1", false);
}

std::string guildListRow::systemText(int n) { return starling::utils::BdfManager::globalText("system", n); }

std::shared_ptr<component::K3Label> guildListRow::label(int id) const {
    auto l = getLabel(id);
    if (!l) throw rt::Error("layout \"guildDialog\": a guild row lacks label " + std::to_string(id));
    return l;
}

void guildListRow::outline(std::initializer_list<int> ids) const {
    for (int id : ids) label(id)->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
}

void guildListRow::sinkMark(int id, bool touchable) const {
    const auto mark = getPanel(id);
    if (!mark) throw rt::Error("layout \"guildDialog\": a guild row lacks panel " + std::to_string(id));
    // A mark without a parent has no child order to change, but it is still hidden below.
    if (auto* parent = mark->parent()) parent->setChildIndex(mark, 0);
    mark->setVisible(false);
    mark->setTouchable(touchable);
}

}  // namespace ui::guild
