// The assist-settings dialog (layout "auxiliary"), the player's editor of the settings store: the
// potions and the return item with their thresholds on slider bars, the automatic skills of the
// player's job, the pick-up filters with the lowest quality, sound, display reductions, frame
// rate and refusals. Loading shows a store in the controls; saving copies the controls into the
// store, applies what runs (music, creature layers, frame rate, team type) and sends it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/K3Panel.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"
#include "starling/utils/HashMap.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace component {
class K3Button;
class K3Label;
class K3ListBox;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::setting {

// One row of the potion list: the item's cell, name and description.
class Drugspanel : public component::K3Panel {
public:
    Drugspanel() = default;
    std::shared_ptr<ui::item::itembox> m_cItem;
    std::shared_ptr<component::K3Label> m_cNameLabel;
    std::shared_ptr<component::K3Label> m_cDisLabel;
    std::shared_ptr<component::K3Panel> m_cItempanel;
    std::string m_strType;
    int m_nItemID = 0;

    // Takes the row's parts once it is a copy of the template.
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<Drugspanel>(); }
    void setItemID(int id, const std::string& type);
    // The row's "triggered" handler. It takes a pointer, so that it never stands in for the
    // component's own touch handling, which turns a tap into "triggered".
    void onTouch(rt::Event* e = nullptr);
    void dispose() override;
};

class auxiliaryDialog : public component::SingletonDialog<auxiliaryDialog> {
public:
    // The item base ids offered as HP potions, HP potion packs, MP potions and MP potion packs,
    // and as return-to-town items; the main player recognises the potions of the bag by them.
    static inline const std::vector<int> m_hparr{3, 11, 16};
    static inline const std::vector<int> m_hppackarr{4, 12, 17};
    static inline const std::vector<int> m_mparr{3, 11, 16};
    static inline const std::vector<int> m_mppackarr{4, 12, 17};
    static inline const std::vector<int> m_hcarr{41, 42};
    static constexpr int BAR_MARGIN = 4;
    static constexpr int DEFAULT_QUALITY = 1;
    static constexpr int MIN_VALUE = 1;
    static constexpr int MAX_VALUE = 100;

    auxiliaryDialog();

    int m_maxQuality = 1;
    int m_iCurQuality = 1;
    // Knob drag: 0 idle, 1 dragging, 2 stopped at a bound during this move.
    int state = 0;
    std::shared_ptr<component::K3Button> m_cHpBtn;
    std::shared_ptr<component::K3Button> m_cMpBtn;
    std::shared_ptr<component::K3Button> m_cHchpBtn;
    std::shared_ptr<ui::item::itembox> m_cHPItembox;
    std::shared_ptr<ui::item::itembox> m_cMPItembox;
    std::shared_ptr<ui::item::itembox> m_cHCItembox;
    std::shared_ptr<component::K3Panel> m_cDrugsPanel;
    std::shared_ptr<component::K3ListBox> m_clistbox;
    std::shared_ptr<starling::utils::HashMap> m_qualityMap;
    // The job skill panel is chosen once, with the first main player seen.
    bool m_jobPanelSet = false;

    void LoadokInit() override;

    // Writes the default options into the store (boAttID3005, boAttID2004, boAttID1004,
    // boNoTrade and boNewHuman keep their values), shows them, sends the store and passes the
    // team type on.
    void DefaultSettings();
    // Shows a settings store in the controls.
    void LoadSettings(const std::shared_ptr<MsgDef::stUserSettingsEndecoder>& setting);
    // Copies the controls into the store, applies the running effects and sends it.
    void SaveSettings(bool boSend = true);
    // The main player's team type from the store (1 when team invitations are refused, else 2),
    // also sent to the server.
    static void setMainPlayerTeamType();

    void setHpItem(int id);
    void setMpItem(int id);
    void setHcItem(int id);
    void showDrugsPanel(bool show = true, const std::string& type = "");
    void setQuality(int level);
    void setJobskillpanel(int job);

    // ---- sliders ----
    void onBarTouch(rt::Event& e);
    void onBtnTouch(rt::Event& e);
    // The value v (clamped to 1 … 100) in the slider's value label and sentence.
    void changeBlood(int knobId, int v);
    // The value and the knob placed for it.
    void changeBloodBtn(const std::shared_ptr<component::K3Button>& knob, int v);
    void updateLabelPos(const std::shared_ptr<component::K3Button>& knob);
    // The integer before the first "%" of the text; 1 without "%".
    static int getBtnBlood(const std::string& text);
    std::shared_ptr<component::K3Panel> getBtnBar(int knobId) const;
    std::shared_ptr<component::K3Button> getBarBtn(int barId) const;
    // The value a slider's label shows.
    int sliderValue(int knobId) const;

    void onPanelClick(rt::Event& e);
    void onQuality(rt::Event& e);
    void onSelQuality(rt::Event& e);
    void onBackToLogin(rt::Event& e);
    void __onSaveClick(rt::Event* e = nullptr);
    void __onDEFClick(rt::Event* e = nullptr);
    void onClose() override;
    void dispose() override;

private:
    void initQualityMap();
    void initPickup();
    void showStore(MsgDef::stUserSettingsEndecoder& s);
    void placeKnob(const std::shared_ptr<component::K3Button>& knob, double x, int value);
    void tick(int id, bool on);
    bool ticked(int id) const;
    void setItem(const std::shared_ptr<ui::item::itembox>& cell, int slotPanel, int id);
};

}  // namespace ui::setting
