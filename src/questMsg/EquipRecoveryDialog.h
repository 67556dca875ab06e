// The equipment recycling window (layout "equiprev"), opened by an NPC beside the bag: the
// recyclable equipment of the bag counted in six kinds by wear and rebirth level, one button a
// kind; a press asks the server to recycle that kind (or everything) for experience, and the
// experience balls fly while the server removes the items. Half a second after the answer the
// counts are taken again from the bag and the panel's data asked anew.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/SingletonDialog.h"

namespace component {
class K3Button;
class K3Label;
}  // namespace component
namespace starling::core {
class StageTimerData;
}

namespace questMsg {

class EquipRecoveryDialog : public component::SingletonDialog<EquipRecoveryDialog> {
public:
    static constexpr int BTNS[] = {12, 13, 14, 15, 16, 17};
    static constexpr int CANTREC_TBL[] = {16, 17, 18, 19};
    static constexpr uint32_t kCountColour = 0x74E60E;
    static constexpr uint32_t kEmptyColour = 0x999999;
    static constexpr const char* kBusyText = "装备回收中....";

    EquipRecoveryDialog();

    void LoadokInit() override;
    // Panels 9 and 27 show only for the NPC of base id 86.
    void changepanel(int npcId);
    // Asks for the panel's data (reply 1).
    void setLuaMsg();
    static bool isCanRec(const std::shared_ptr<StructDefines::stItem>& item);
    // The kind (0 to 5) of a recyclable item, or -1 for none.
    static int kindOf(const StructDefines::stItemBase& base);
    // Takes the recyclable items of the bag and shows their counts.
    void RefBagtoERD();
    void refitemtoBtn(const std::vector<std::shared_ptr<StructDefines::stItem>>& items,
                      const std::vector<std::shared_ptr<component::K3Button>>& buttons);
    void changebtnword(const std::vector<std::shared_ptr<component::K3Button>>& buttons, int index, int count);
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void start();
    void stop();
    void startfly(int count);
    void adjustRecGotExp();
    void onClose() override;
    void dispose() override;

    const std::vector<std::shared_ptr<component::K3Button>>& m_cBtnGrop1() const { return m_cBtnGrop1_; }
    const std::vector<std::shared_ptr<StructDefines::stItem>>& _temparr1() const { return _temparr1_; }

private:
    void iniBtns();
    void __onRecovery(rt::Event& e);
    void __onClick(rt::Event& e);
    void __onComplete(const std::shared_ptr<starling::core::StageTimerData>& timer);
    // The experience balls still fly: says so and answers true.
    static bool busy();

    std::shared_ptr<component::K3Label> m_cExplabel;
    std::vector<std::shared_ptr<component::K3Button>> m_cBtnGrop1_;
    std::vector<std::shared_ptr<StructDefines::stItem>> _temparr1_;
    // The captions of the kind buttons as the layout had them.
    std::vector<std::string> captions_;
};

}  // namespace questMsg
