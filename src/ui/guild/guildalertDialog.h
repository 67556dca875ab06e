// The answer to one guild invitation (layout "newTipDialog", its text set up and placed as the
// other request prompts', team::asktointvGroup): label 6 shows who invites the player into
// which guild, centred in the band from Y_MIN to Y_MAX; button 7 agrees, button 8 refuses, each
// sending the answer with the names as received and closing the box.
#pragma once

#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace ui::guild {

class guildalertDialog : public component::SingletonDialog<guildalertDialog> {
public:
    static constexpr int Y_MIN = 38;
    static constexpr int Y_MAX = 212;

    guildalertDialog();

    void LoadokInit() override;
    // Shows an invitation: the inviter (server tag included) and the guild.
    void setinfo(const std::string& ivdName, const std::string& guildName);
    void onAgree(rt::Event& e);
    void onnegta(rt::Event& e);
    // The name without its server tag ("[12区]").
    static std::string getRealName(const std::string& name);
    void adjustTipPos();

    std::string cur_ivtname;
    std::string cur_guildname;

private:
    void answer(int agree);
};

}  // namespace ui::guild
