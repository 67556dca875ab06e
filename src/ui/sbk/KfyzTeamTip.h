// The invitation into a battle team (layout "newTipDialog"), opened from the main screen's
// invitation icon: label 6 asks the question of "kfsbk" 16 with the inviter's and the team's
// names (shown as text, never as markup); button 7 accepts, button 8 refuses. The answer (0x2C1A)
// carries both names as received and closes the prompt with the main screen's cover; without
// either name neither button does anything.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Label;
}

namespace ui::sbk {

class KfyzTeamTip : public component::SingletonDialog<KfyzTeamTip> {
public:
    // Controls of the layout.
    static constexpr int kText = 6;
    static constexpr int kAgree = 7;
    static constexpr int kRefuse = 8;

    KfyzTeamTip();

    void LoadokInit() override;
    // Keeps the inviter and the team and shows the question.
    void setInfo(const std::string& name, const std::string& team);
    void onAgree(rt::Event& e);
    void onRefuse(rt::Event& e);
    // Sends the answer (1 accept, 0 refuse) and closes; nothing without both names.
    void handle(int isAgree);

    std::string m_sName;
    std::string m_sTeam;
};

}  // namespace ui::sbk
