// The body training window, from the layout "ui_lianti": a figure with fourteen trainable parts,
// each coloured by its grade, the selected part's title, experience, training material and two
// property lists, and the whole body's order. The player trains the selected part one step at a
// time (button 55) or automatically every 500 ms (button 54), optionally letting the server buy
// the material. The server decides every level: the window sends "LianTiSystem" and shows the
// replies on the route "PracticeBodyDialog".
//
// A level is shown as a grade (1 to 5, each with its colour and part frames) and a step (1 to 8)
// within it (ShowNum). Reply fields are read with the runtime's lenient integer parse (0 when
// missing or no number); a text missing for a format gives "".
//
// The automatic run is a 500 ms stage-timer entry that binds the window weakly; stopAuto, onClose
// and dispose remove it, so a window closed any way leaves nothing running. It asks for a step
// only once the last one is answered, and ends on a refusal, on a level reached and when the part
// is fully trained. A fully trained part keeps both training buttons in their disabled look.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace starling::core {
class StageTimerData;
}
namespace component {
class K3Animation;
class K3Button;
class K3CheckBox;
class K3Label;
class K3ProgressBar;
}  // namespace component

namespace ui::PracticeBody {

class PracticeBodyDialog : public component::SingletonDialog<PracticeBodyDialog> {
public:
    // Control ids of the layout.
    static constexpr int kTitle = 47, kExpBar = 52, kExpLabel = 53, kAutoBtn = 54, kStepBtn = 55, kBuyBox = 56,
                         kTrainArea = 58, kMaterial = 59, kOrder = 63, kMark = 78, kList1 = 79, kLevelUpAni = 80,
                         kBuyArea = 81, kFullSign = 82, kList2 = 83, kOrderPanel = 84, kHelpBtn = 85, kHelpText = 86,
                         kHelpPanel = 87, kOrderText = 88, kLevelUpFx = 90;
    // The panels whose tap closes the order details.
    static constexpr int kOrderClosers[] = {84, 45, 1};
    // The material for which the server offers to buy.
    static constexpr int kBuyableMaterial = 172;
    static constexpr int kAutoMs = 500;
    static constexpr int kStepTapDelayMs = 500;
    static constexpr const char* kStopCaption = "停止";
    static constexpr const char* kAutoCaption = "自动练体";
    static constexpr const char* kFunction = "LianTiSystem";

    PracticeBodyDialog();

    // ---- fields ----
    std::shared_ptr<component::K3Animation> m_cAnimat;
    std::shared_ptr<component::K3Label> m_cLable;
    std::shared_ptr<component::K3ProgressBar> m_cExpbar;
    std::shared_ptr<component::K3CheckBox> m_cCheck;
    std::shared_ptr<component::K3Animation> m_cAni;
    bool m_cCheckBox = false;
    bool isbool = false;
    int Parts = 0;
    // The visibility given to the selection mark (the game's field "bool").
    bool bool_ = true;
    int m_cPanID = 3;
    int NumBer = 0;
    int pro = 0;
    uint32_t m_cOrange = 0xFF9C00;
    uint32_t m_cGreen = 0x66CC00;
    uint32_t m_cYellow = 0xFFFFCC;
    bool m_cPD = false;
    // The grade and the step ShowNum computed last.
    int pin = 0;
    int jie = 0;
    std::string stri;
    // Part panel id -> part index; part index -> animation id of the part.
    std::map<int, int> obj;
    std::map<int, int> Ani;
    // Grade -> colour.
    std::map<int, int> Colour;
    // Property key -> display order; property key -> name.
    std::map<std::string, int> Sorting;
    std::map<std::string, std::string> obj_str;

    // ---- building and replies ----
    void LoadokInit() override;
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Sets pin and jie from a level: level 0 is grade 1 step 0, 1 grade 1 step 1, 8 grade 1
    // step 8, 9 grade 2 step 1.
    void ShowNum(int Num);
    void setExp(int now, int max);
    // Fills the first property list (m_cLable) when first is set, else the second (label 83),
    // from "code=value" entries; a list without any known code leaves the label as it was.
    void DisplayDate(const std::vector<std::string>& arr, bool first);
    // Sizes the label to its text and centres it in its parent.
    static void adjustPropLabel(component::K3Label* label);

    // ---- taps ----
    void onDown(rt::Event& e);
    void onLianti(rt::Event& e);
    void onAutoLianti(rt::Event& e);
    void onCheck(rt::Event& e);
    void openPan(rt::Event& e);
    void closePan(rt::Event& e);
    void onPan(rt::Event& e);
    void onProperty(rt::Event& e);

    // ---- training ----
    // One training step of the selected part (the automatic run's tick).
    void onLianTi(const std::shared_ptr<starling::core::StageTimerData>& data);
    void onAutoStar();
    void stopAuto();
    // Whether the automatic run's entry is registered.
    bool autoRunning() const;
    // Not touchable, background "lianti_bbtt1".
    static void setBtnInvalid(const std::shared_ptr<component::K3Button>& btn);

    // ---- closing ----
    void onClose() override;
    void dispose() override;

private:
    // The training step's argument text.
    std::string stepArgs() const;
    void sendStep();
    // A step was asked for and its answer (reply 1 or 2) has not come yet.
    bool stepAsked_ = false;
    // Reply 1, field by field.
    void showPartLevels(const std::string& list);
    void showMaterial(const std::string& entry);
    void showFullyTrained(bool full);
    void showTitle(int level);
    void showOrder(int level);
    // The look of both training buttons: touchable with "lianti_bbtt", or setBtnInvalid.
    void setTrainButtons(bool usable);
};

}  // namespace ui::PracticeBody
