// A row of one of the guild windows' paged lists (members, join requests, all guilds). The
// window makes five of each list from the row's class, copies the list's template panel into
// each (clone), and feeds them the records of a page.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "component/K3Panel.h"
#include "network/StructBase.h"

namespace ui::guild {

class guildListRow : public component::K3Panel {
public:
    // Shows one record of the list.
    virtual void setinfo(const std::shared_ptr<network::StructBase>& record) = 0;
    // Empties and hides the row.
    virtual void resetInfo() = 0;

    // A player name without its server tag ("[12区]").
    static std::string getRealName(const std::string& name);
    // The job and sex icon: the picture "guild_<sex + (job - 1) x 2>" as the panel's background.
    static void setIcon(const std::shared_ptr<component::K3Panel>& panel, int job, int sex);

protected:
    // Text n of the section "system".
    static std::string systemText(int n);
    // The row's label of that id; a template without it is a broken layout.
    std::shared_ptr<component::K3Label> label(int id) const;
    // The labels get the name outline.
    void outline(std::initializer_list<int> ids) const;
    // Moves the panel under the row's other children and hides it.
    void sinkMark(int id, bool touchable = true) const;
};

}  // namespace ui::guild
