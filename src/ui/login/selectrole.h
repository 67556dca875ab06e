// The role-selection screen (layout "selectrole"): one row per role of the account, cloned from
// the layout's role-row template, empty rows up to four, the chosen role's hero picture with its
// two-layer hero magic (the shared atlas "heroMagic") and the weapon animation. Enter sends the
// role selection (0x0107) or, without a chosen role, opens role creation; Back returns to the
// login screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stSelectPlayerInfo.h"
#include "component/K3Panel.h"
#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Animation;
class K3Button;
class K3Label;
}  // namespace component
namespace starling::core {
class StageTimerData;
}
namespace starling::display {
class Image;
}
namespace starling::textures {
class TextureAtlas;
}

namespace ui::login {

// A filled row: the role's face, name, level and job; the role index in `data`.
class rolepanel : public component::K3Panel {
public:
    // A row cloned from the role-row template.
    static std::shared_ptr<rolepanel> make(const std::shared_ptr<component::K3Component>& tpl);

    std::shared_ptr<component::K3Panel> faceBox;
    std::shared_ptr<component::K3Label> namelb;
    std::shared_ptr<component::K3Label> levellb;
    std::shared_ptr<component::K3Label> joblb;
    int msex = 0;
    int mjob = 0;

    void setInfo(const std::string& name, int level, int job, int sex);
    bool isSelected() const { return m_bIsSelected; }
    void setIsSelected(bool v);

private:
    bool m_bIsSelected = false;
};

// An empty row: its button (and a tap anywhere on it) opens role creation.
class emptyrolepanel : public component::K3Panel {
public:
    static std::shared_ptr<emptyrolepanel> make(const std::shared_ptr<component::K3Component>& tpl);

    std::shared_ptr<component::K3Button> addbtn;
    void onAddChar(rt::Event& e);
};

class selectrole : public component::SingletonDialog<selectrole> {
public:
    // The role list is the account's, shown between sessions.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    static constexpr int HEROIMAGEX = 360;
    static constexpr int HEROIMAGEY = 88;
    static constexpr int kRowStep = 134;

    selectrole();

    // The account's roles by the index the server gave.
    std::map<int, std::shared_ptr<StructDefines::stSelectPlayerInfo>> Players;
    // The rows on screen: role rows first, then empty rows.
    std::vector<std::shared_ptr<component::K3Panel>> playerPanels;
    std::shared_ptr<starling::display::Image> m_cWeaponImage;
    // The chosen role's index (sent as nselectidx) and name; an empty name means none chosen.
    int m_nSelectID = -1;
    std::string m_strSelectName;
    // The sex and job of the hero picture shown; job 0: none shown yet.
    int m_nSex = 0;
    int m_nJob = 0;
    int weaponInterval = 1;
    std::shared_ptr<starling::textures::TextureAtlas> m_cHeroAtlas;
    std::shared_ptr<component::K3Animation> m_cAni1;
    std::shared_ptr<component::K3Animation> m_cAni2;
    // The job and sex whose hero magic was last asked for, and whether it plays.
    int m_job = -1;
    int m_sex = -1;
    bool m_bIsLoaded = false;

    void LoadokInit() override;

    // Empties the role list, rebuilds the rows and clears the hero picture.
    void clearUser();
    // Keeps a copy of the record as entry nIdx and rebuilds the rows.
    void pushUser(const std::shared_ptr<StructDefines::stSelectPlayerInfo>& info, int nIdx);
    bool isEmpty() const { return Players.empty(); }
    // Chooses the row of entry `index` as code (no touch): an index without a row changes
    // nothing.
    void setSelect(int index);
    // Rebuilds every row from the role list.
    void RefreshPlayers();
    void onSelectRole(rt::Event& e);

    void setHeroImage(int sex, int job);
    void showHeroMagic(int job, int sex);
    void loadHeroMagic();
    void clearHeroMagic();

    void startWeaponAni();
    void stopWeaponAni();
    // The weapon's position "x,y" for the shown sex and job; "" for a job outside 1 to 3.
    std::string setweaponXY() const;
    static std::string weaponXY(int sex, int job);

    // The enter button: without a chosen role the role creation opens; otherwise the role
    // selection (0x0107) is sent for the chosen role.
    void onEnter(rt::Event* e = nullptr);
    void EnterGame() { onEnter(nullptr); }
    // The back button: the game-server socket closes, the login screen returns and this screen
    // slides out to the right.
    void onBack(rt::Event* e = nullptr);
    // Sends the role selection (0x0107) of that index and name on the current subline.
    static void sendSelection(int index, const std::string& name);
    // Enters with the chosen role: the screen's Enter when the screen can be built, else, for a
    // session without screens, the selection of the session's chosen role
    // (Kelb_Main::selectroleid and selectrolename) when there is one.
    static void enterChosenRole();
    // Slides role creation in (prepared by its initSelect) and this screen out to the left.
    void openCreation();

    void dispose() override;

private:
    void clearRows();
    void onHeroMagicProgress(double ratio);
    void weaponStep(const std::shared_ptr<starling::core::StageTimerData>& data);
    std::shared_ptr<component::K3Component> control(int id) const;
};

}  // namespace ui::login
