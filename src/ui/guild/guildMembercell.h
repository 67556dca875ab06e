// A row of the guild's member list (template panel 109 of "guildDialog"): post, name without
// its server tag, level, job, contribution and online state, coloured by post and state; the
// job and sex icon; a selection mark. It follows the post changes the window passes on
// ("UIEVENT_ChangePowerLvL" on the window, matched by the name as received).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/Event.h"
#include "ui/guild/guildListRow.h"

namespace ui::guild {

namespace StructDef {
class stSingleGuildMemberInfo;
}

class guildMembercell : public guildListRow {
public:
    static constexpr uint32_t COLOR_ONLINE = 0x74E60E;
    static constexpr uint32_t COLOR_NONLINE = 0x999999;
    static constexpr const char* kPowerChangeEvent = "UIEVENT_ChangePowerLvL";
    // The colour of a post's texts, 0 for a post without one.
    static uint32_t postColor(int post);

    static std::shared_ptr<guildListRow> make() { return std::make_shared<guildMembercell>(); }

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    void setinfo(const std::shared_ptr<network::StructBase>& record) override;
    void resetInfo() override;
    void dispose() override;

    void setSelected(bool on);
    bool selected() const;
    // Colours labels 114, 112, 111, 110 and 113 by the post (grey when offline); a post without
    // a colour changes nothing.
    void setPostColor(int post);
    // Hears the window's post changes (bound weakly; dropped in dispose).
    void listenOn(const std::shared_ptr<component::K3Component>& window);
    void onRecPowerChange(rt::Event& e);

    int mbPower = 0;
    bool m_isOnLine = false;
    std::string mbName;
    std::vector<std::string> zwStrLst;
    std::shared_ptr<StructDef::stSingleGuildMemberInfo> m_memberInfo;

private:
    std::string postName(int post) const;
    std::weak_ptr<component::K3Component> m_window;
};

}  // namespace ui::guild
