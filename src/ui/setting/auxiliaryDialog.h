// The assist-settings dialog, the player's editor of the settings store. Only what the settings
// message's handler calls is here so far: the defaults of a new character, written into the store
// and sent, and the store shown (kept as the settings the dialog shows); the controls join with
// the role screens.
#pragma once

#include <memory>
#include <vector>

#include "component/SingletonDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace ui::setting {

class auxiliaryDialog : public component::SingletonDialog<auxiliaryDialog> {
public:
    auxiliaryDialog() : SingletonDialog("auxiliary") {}

    // The item base ids offered as HP potions, HP potion packs, MP potions and MP potion packs,
    // and as return-to-town items; the main player recognises the potions of the bag by them.
    static inline const std::vector<int> m_hparr{3, 11, 16};
    static inline const std::vector<int> m_hppackarr{4, 12, 17};
    static inline const std::vector<int> m_mparr{3, 11, 16};
    static inline const std::vector<int> m_mppackarr{4, 12, 17};
    static inline const std::vector<int> m_hcarr{41, 42};

    // Writes the default options into the store (boAttID3005, boAttID2004, boAttID1004,
    // boNoTrade and boNewHuman keep their values), shows them, sends the store and passes the
    // team type on.
    void DefaultSettings();
    // Shows a settings store.
    void LoadSettings(const std::shared_ptr<MsgDef::stUserSettingsEndecoder>& setting);
    // The main player's team type from the store (1 when team invitations are refused, else 2),
    // also sent to the server.
    static void setMainPlayerTeamType();

    // The settings the dialog shows.
    std::shared_ptr<MsgDef::stUserSettingsEndecoder> m_shown;
};

}  // namespace ui::setting
