// A row of the list of all guilds (template panel 98 of "guildDialog"): level, name, the first
// of the guild's masters without the server tag, member count, and the master's job and sex
// icon.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rt/Event.h"
#include "ui/guild/guildListRow.h"

namespace ui::guild {

class guildinfocell : public guildListRow {
public:
    static std::shared_ptr<guildListRow> make() { return std::make_shared<guildinfocell>(); }

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    void setinfo(const std::shared_ptr<network::StructBase>& record) override;
    void resetInfo() override;

    // The first of the masters' names ("a,b"), without its server tag; "" when there is none.
    static std::string firstMaster(const std::string& masters);

    std::string m_sname;
};

// A row of the guild list of a player without a guild (template panel 32 of that window, ids
// 33 to 36, button 38, mark 54): the guild's level, name, master and member count, and a
// button that applies (handle1) or, once applied, cancels (handle2). The window's parent panel
// tells the rows which guild was applied to ("UIEVENT_HSACIENSWASI" with its name) and that
// none is ("UIEVENT_HSACIENSWASIdes").
class guildinfo2cell : public guildListRow {
public:
    static constexpr const char* kAppliedEvent = "UIEVENT_HSACIENSWASI";
    static constexpr const char* kNoneAppliedEvent = "UIEVENT_HSACIENSWASIdes";
    static constexpr const char* kApply = "申 请";
    static constexpr const char* kApplied = "已申请";

    static std::shared_ptr<guildListRow> make() { return std::make_shared<guildinfo2cell>(); }

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    void setinfo(const std::shared_ptr<network::StructBase>& record) override;
    void resetInfo() override;
    void dispose() override;

    void setSelected(bool on);
    bool isEmpty() const { return cur_name.empty(); }
    // Registers the two application events on the row's parent (call after adding the row).
    void addlistener();

    bool isshenqing = true;
    std::string cur_name;
    std::function<void(const std::string&)> handle1;
    std::function<void(const std::string&)> handle2;

private:
    void onButton(rt::Event& e);
    void onApplied(rt::Event& e);
    void onNoneApplied(rt::Event& e);
    std::weak_ptr<starling::display::DisplayObjectContainer> m_parent;
};

}  // namespace ui::guild
