// The role-creation screen (layout "createhero"): a job and a sex with the matching hero picture,
// hero magic and job animation, random names from the text table, the name check against the
// name font, and Start, which sends the role creation (0x012C). It slides in from the right and
// out again with Back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Animation;
class K3Edit;
class K3Panel;
}  // namespace component
namespace starling::core {
class StageTimerData;
}
namespace starling::textures {
class TextureAtlas;
}

namespace ui::login {

class createhero : public component::SingletonDialog<createhero> {
public:
    // The role creation belongs to the account's role list.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    static constexpr int MAX_CHAR = 7;
    static constexpr int HEROIMAGEX = 360;
    static constexpr int HEROIMAGEY = 88;
    // The bitmap font that decides which characters a name may hold.
    static constexpr const char* kNameFont = "adobeblack_0";

    createhero();

    std::string m_strSelectName;
    int m_nJob = -1;
    int m_nSex = -1;
    std::shared_ptr<component::K3Edit> m_cNameEdit;
    int m_nSelectID = 0;
    std::vector<std::string> m_cSurname;
    std::vector<std::string> m_cManname;
    std::vector<std::string> m_cWomanname;
    // Set once the player typed: a sex change then keeps the name.
    bool m_bLockname = false;
    int m_nBtnInterval = 1;
    std::shared_ptr<component::K3Panel> m_cAnimationBtnPanel;
    std::shared_ptr<component::K3Animation> m_cCurJobAni;
    std::string url;
    int nBtnAX = 0;
    int nBtnAY = 0;
    int nWeightX = 0;
    int nWeightY = 0;
    std::shared_ptr<starling::textures::TextureAtlas> m_cHeroAtlas;
    std::shared_ptr<component::K3Animation> m_cAni1;
    std::shared_ptr<component::K3Animation> m_cAni2;
    bool m_bIsLoaded = false;

    void LoadokInit() override;

    // The name reduced to the characters the name font can draw; the others are named in an
    // alert. Without the font the name is kept whole.
    static std::string testNameValid(const std::string& name);
    // A random first choice: job 1 or 2 (never 3), either sex.
    void initSelect();
    // The name cut to MAX_CHAR characters.
    static std::string getValidName(const std::string& name);
    // A random surname and given name for the sex; any entry of each list can come up.
    std::string selsectname(int sex) const;

    void __ChangeName(rt::Event* e = nullptr);
    void __onTextChange(rt::Event& e);
    void __SelectSexEvent(rt::Event& e);
    void __SelectjobEvent(rt::Event& e);
    void __StartGame(rt::Event* e = nullptr);
    // The back button: this screen slides out; without roles the login screen returns (the
    // socket closed), else the role selection slides in (shown unless reconnecting).
    void onBack(rt::Event* e = nullptr);

    void setjobpanel(int id);
    void setsexpanel(int sex);
    void setHeroImage();
    void showHeroMagic(int job, int sex);
    void loadHeroMagic();
    void clearHeroMagic();
    // Shows the magic once the shared atlas is in memory (role selection calls it when it loaded).
    void loadweaponMagic();

    void startJobBtnAni(const std::shared_ptr<component::K3Panel>& p);
    void stopJobBtnAni();
    bool IntervalJobBtnAnimation();
    // Sends the role selection (0x0107) for m_nSelectID and the current name.
    void immediateGame();

    void dispose() override;

private:
    void onHeroMagicProgress(double ratio);
    void onMoveComplete(rt::Event& e);
    void jobBtnStep(const std::shared_ptr<starling::core::StageTimerData>& data);
    void chooseJob(int id);
};

}  // namespace ui::login
