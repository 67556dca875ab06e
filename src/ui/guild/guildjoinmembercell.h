// A row of the requests to join the player's guild (template panel 229 of "guildDialog"): the
// applicant's name without its server tag, job, level and sex, the job and sex icon, and agree
// (231) and refuse (230). It answers through opera_handle, for its taps and for the window's
// "GUILDEVENT#AGREEALL" and "GUILDEVENT#DISAGREEALL" on the requests' panel; an empty row
// answers nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rt/Event.h"
#include "ui/guild/guildListRow.h"

namespace ui::guild {

class guildjoinmembercell : public guildListRow {
public:
    static constexpr const char* kAgreeAllEvent = "GUILDEVENT#AGREEALL";
    static constexpr const char* kRefuseAllEvent = "GUILDEVENT#DISAGREEALL";

    static std::shared_ptr<guildListRow> make() { return std::make_shared<guildjoinmembercell>(); }

    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    void setinfo(const std::shared_ptr<network::StructBase>& record) override;
    void resetInfo() override;
    void dispose() override;

    // Hears the answers for all on the requests' panel (bound weakly; dropped in dispose).
    void listenOn(const std::shared_ptr<component::K3Component>& panel);

    std::function<void(const std::string& name, bool agree)> opera_handle;
    std::string cur_name;

private:
    void answer(bool agree);
    void onAgree(rt::Event&) { answer(true); }
    void onRefuse(rt::Event&) { answer(false); }
    std::weak_ptr<component::K3Component> m_panel;
};

}  // namespace ui::guild
