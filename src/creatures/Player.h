// A player on the map (also the class of role-model monsters and pets, which are drawn with a
// player's model), and the base of the own character. Its body is three stacked images inside a
// container of its own (dress, weapon, wing), restacked when the facing changes; it is drawn
// frame by frame from the texture packages "/human/hum_<dress>", "/weapon/weapon_<weapon>" and
// "/wing/wing_<wing>" (atlas "<kind>_<id>_<motion>_<facing>", frame prefix + facing + frame as
// four digits), facings 5 to 7 with the art of 3 to 1 mirrored left to right. While a package
// loads the previous dress is drawn, then the silhouette "default_man_1" / "default_wom_1" of
// "creature_atlas". When more than 1500 different dress and weapon ids have been seen, other
// players wear the standard outfit of their job and level (showData).
//
// Feature records (featureChanged, newFeatureChanged) set the appearance; setImageLayer decides
// from the user's display settings whether the body and bars are shown at all; update counts the
// outfits seen and makes players visible one by one up to the map's limit (the first-show rule).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "creatures/BaseCreature.h"
#include "starling/geom/Rectangle.h"

namespace creatures {

class Player : public BaseCreature {
public:
    // The standard outfits of one job: `clothes` (level, {male dress, female dress}) and
    // `weapons` (level, weapon), each in descending level order.
    struct DressEntry {
        int level = 0;
        std::array<int, 2> clothes{};
    };
    struct WeaponEntry {
        int level = 0;
        int weapon = 0;
    };
    struct JobOutfits {
        std::vector<DressEntry> clothes;
        std::vector<WeaponEntry> weapons;
    };
    // Jobs 1 to 3 (index job - 1); none until the first player is made.
    static const std::optional<std::array<JobOutfits, 3>>& showData() { return showData_; }
    static void initDressArray();
    // The dress and weapon ids seen by any player's update since start.
    static std::unordered_set<int>& mClothesTypes();
    static std::unordered_set<int>& mWeaponTypes();
    // More different outfits than this and other players wear the standard ones.
    static constexpr size_t kOutfitLimit = 1500;
    // The map without wings.
    static constexpr int kNoWingMap = 2502;

    Player();

    bool isPlayerClass() const override { return true; }
    void dispose() override;

    // ---- appearance ----
    int nJob() const { return m_nJob; }
    bool isMale() const { return m_nSex == enumCreature::SEX_MALE; }
    bool isMan() const { return isMale(); }
    bool isFemale() const { return m_nSex == enumCreature::SEX_FEMALE; }
    bool isWarrior() const { return m_nJob == enumCreature::JOB_WARRIOR; }
    bool isWizzard() const { return m_nJob == enumCreature::JOB_WIZZARD; }
    bool isTaoist() const { return m_nJob == enumCreature::JOB_TAOIST; }
    int ZSlevel() const { return m_zsLevel; }
    void set_ZSlevel(int v) { m_zsLevel = v; }
    int m_nWingID() const { return _m_nWingID; }
    void set_m_nWingID(int v) {
        if (v != _m_nWingID) _m_nWingID = v;
    }
    int m_nWeaponID() const { return _m_nWeaponID; }
    // A new id 0 takes the weapon picture off at once.
    void set_m_nWeaponID(int v);
    // 0 becomes the sex's default dress (100 for a female).
    void set_m_nDress(int v) override;
    // Restacks the body images for the new facing.
    void set_m_nDir(int v) override;
    // The exploit title level (the title text joins with the name plates).
    int m_nExploitlevel() const { return _m_exploit; }
    // v less the job's hundreds when that is above 0; the title and its colour from the text
    // table ("exploitname<job>", "exploitnameColor"); level 0 takes the title away.
    virtual void set_m_nExploitlevel(int v);

    void featureChanged(const std::shared_ptr<StructDefines::stCretFeature>& feature) override;
    void newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature) override;
    void setImageLayer() override;
    // The own character's extra work on a feature change: its figure in the character window,
    // the HUD portrait and the role data for the channel and device services.
    virtual void setMainPlayer();
    // The VIP bit set held in m_nVipLevel to the head-top type and the VIP level.
    virtual void setVIPLevel();
    // The status bit set: the magic-shield effect, the drunkenness mark, the flags and the tint.
    virtual void set_n_bo_AllFeature(uint32_t status);

    // ---- name plates and head-top marks ----
    // The name, guild and exploit lines live on the map's name layer; the marks (head-top icon,
    // drunkenness icon, treasure box with its count-down) are children of the player.
    void setNameImage() override;
    // The name's colour by the own character's PK mode: blue for the own side, red for the
    // other, white in the modes without sides (friendArmy follows).
    void setNameColor() override;
    void prefetchParts() const override;
    void nameLocation() override;
    void addName() override;
    const std::string& m_szGuildName() const { return _m_szGuildName; }
    void set_m_szGuildName(const std::string& v);
    // Made on first use: 150 x 66 (guild, 0xFFFF66) and 160 x 66 (exploit), "adobeblack_0" 16.
    const std::shared_ptr<starling::text::TextField>& m_GuildNameTF();
    const std::shared_ptr<starling::text::TextField>& m_ExploitNameTF();
    bool hasGuildNameTF() const { return _GuildNameTF != nullptr; }
    bool hasExploitNameTF() const { return _ExploitNameTF != nullptr; }
    // The guild line from the guild table ("(rud)" before the castle owner's guild).
    virtual void changeGuildName();
    // Icon 1 for the master of the castle owner's guild, else none.
    virtual void checkisGuildOwner();
    virtual void setShowTbox();
    virtual void setShowTopIcon();
    virtual void setShowWineIcon();
    // The head-top icon above the lines shown (texture height textureH).
    void setHeadTopY(int textureH);
    bool isExploitShow() const;
    bool isGuildNameShow() const;
    bool isNameShow() const;
    virtual void setHideHeadTop();
    const std::shared_ptr<starling::display::Image>& headtopIcon() const { return _headtopImg_icon; }
    const std::shared_ptr<starling::display::Image>& wineIcon() const { return _winebuff_icon; }
    const std::shared_ptr<starling::display::Image>& tboxIcon() const { return _tboxIMG; }
    const std::shared_ptr<starling::text::TextField>& tboxCountDown() const { return _tboxCDs; }
    int m_GuildNameTFWidth = 0;
    int m_ExploitNameTFWidth = 0;
    // The drunkenness animation: frames, ms per frame, the clock at its first picture.
    int winemcframe = 10;
    int winmcloop = 100;
    int winmcstarttime = 0;

    // The inner power and its maximum, then the bars.
    void NeigongChange(int nowng, int maxng);
    // The health bar, and for players the inner-power bar below it: hidden for a summoned
    // creature at full health and inner power unless it is the HUD's target.
    void InitHpMpBar() override;
    // The bars' places over the head (plateShift), and how far the plates move for this body.
    void placeBars();
    double platesShift() const;
    void setHpMpImage() override;
    void HealthChange(int nowhp, int maxhp, int nowmp, int maxmp) override {
        BaseCreature::HealthChange(nowhp, maxhp, nowmp, maxmp);
    }

    // ---- drawing ----
    void update(uint32_t nTime) override;
    void draw() override;
    std::optional<stMotionInfo> getMotionInfo() override { return getMotionRow("id_human"); }
    // None for a summoned creature; else the body's hit, else the weapon's at the same point.
    std::shared_ptr<starling::display::DisplayObject> hitTest(const starling::geom::Point& localPoint) override;
    void clearShadow() override;
    void setgodequip() override;
    // rc widened to hold the box: each edge moved out to the box's (a new rectangle when rc is
    // none: left and top 65535, right and bottom 0).
    static starling::geom::Rectangle getMaxBounds(int left, int top, int right, int bottom,
                                                  std::optional<starling::geom::Rectangle> rc = std::nullopt);
    int DrawX() const { return static_cast<int>(m_nDrawX); }
    int DrawY() const { return static_cast<int>(m_nDrawY); }
    // The rotation (radians) of a spell effect for a facing; 0 for another value.
    static double magicAutoRota(int nd);

    // The dress and weapon the drawing shows for the outfit ids, after the closed-dress setting
    // and the outfit substitution.
    int shownDress() const;
    int shownWeapon() const;

    // ---- fields ----
    int m_nSex = 0;
    int m_nJob = 0;
    const std::shared_ptr<starling::display::Image> m_WeaponImage = std::make_shared<starling::display::Image>();
    const std::shared_ptr<starling::display::Image> m_WingLImage = std::make_shared<starling::display::Image>();
    // Lives on the map's name layer.
    const std::shared_ptr<starling::display::Image> m_GodEquipImage = std::make_shared<starling::display::Image>();
    const std::shared_ptr<starling::display::Sprite> m_PlayerContainer = std::make_shared<starling::display::Sprite>();
    int m_nWeaponSize = 0;
    int m_nWingImageCount = 1;
    static constexpr int SHORTWEAPON = 1;
    static constexpr int LONGWEAPON = 2;
    // 2: a hero of the main player; 1: a hero of another player; 0: no hero.
    int m_ishero = 0;
    uint32_t m_uNameColor = 0xFFFFFF;
    std::string m_szExploitName;
    std::shared_ptr<starling::display::Image> m_NGBmpBg = std::make_shared<starling::display::Image>();
    std::shared_ptr<starling::display::Image> m_NGBmp = std::make_shared<starling::display::Image>();
    // The plates' shift the bars stand at: placeBars leaves them alone while it holds, so an
    // update does not walk four pictures to find them where they are (InitHpMpBar, which gives
    // them their pictures, forgets it).
    std::optional<double> barsShift_;
    // Whether setgodequip may have put the title on the name layer: without a title it looks
    // for it there only then.
    bool godEquipShown_ = false;
    int m_nNowNG = 0;
    int m_nMaxNG = 0;
    bool isHideHeadTop = false;
    bool isHideExploit = false;
    bool isHideGuild = false;
    bool isHideplayerName = false;
    bool isShowTreasure = false;
    // The last dress whose picture arrived.
    int m_nLastDress = 0;
    int m_nMinGuildId = 0;
    int m_nMinGuildMaster = 0;
    // The player's guild id (0: none) and rank in it.
    int m_nGuildID = 0;
    int m_nGuildMaster = 0;
    // Whether body and bars are shown (setImageLayer).
    bool isShow = true;
    // The facing at the last restacking.
    int m_lastdir = -1;
    // The height the bars are placed at above the feet; the first dress picture sets it.
    int nhpH = 100;
    // The god-equipment title's frame (1 to 10) and the time of its last step.
    int godequipCount = 1;
    int godequipTime = 0;
    // The union of the drawn pictures' boxes.
    std::optional<starling::geom::Rectangle> maxRect;

protected:
    // The body images stacked for a facing (the order from bottom to top).
    void restack(int d);

private:
    // The level whose standard outfit this player wears instead of its own, or 0 (the own
    // character, up to 1500 outfits seen, a job without a table).
    int outfitLevel() const;
    // Stores a new guild id; one that is set while a guild is being created opens the guild
    // window.
    void joinGuild(int id);
    // The role data of the own character into the channel and device services.
    void reportRoleData();
    // Loads one body layer's frame.
    std::shared_ptr<starling::textures::Texture> loadLayer(std::string_view folder, std::string_view kind, int id,
                                                           std::string_view motion, int d, std::string_view frame,
                                                           bool forced) const;
    // Sets a picture on a layer image, mirrored and placed by its frame, and widens maxRect.
    void placeLayer(starling::display::Image& image, const std::shared_ptr<starling::textures::Texture>& t,
                    bool mirror, double dy);
    void widen(const starling::textures::Texture& t, bool mirror);
    void drawBody(int d, bool mirror);
    // The spell-start effect; answers whether it ran (and the effect facing and mirror then).
    bool drawStartEffect(int& d, bool& mirror);
    void drawLastingEffects(int d, bool mirror);
    void placeEffectLayers();

    static inline std::optional<std::array<JobOutfits, 3>> showData_;
    int _m_nWeaponID = 0;
    int _m_nWingID = 0;
    int m_zsLevel = 0;
    int _m_exploit = 0;
    // The plates and marks (see the accessors).
    std::string _m_szGuildName;
    std::shared_ptr<starling::text::TextField> _GuildNameTF;
    std::shared_ptr<starling::text::TextField> _ExploitNameTF;
    std::shared_ptr<starling::display::Image> _headtopImg_icon;
    std::shared_ptr<starling::display::Image> _winebuff_icon;
    std::shared_ptr<starling::display::Image> _tboxIMG;
    std::shared_ptr<starling::text::TextField> _tboxCDs;
    double _tbox_start = 0;
    int _tcd_Lasttime = 0;
    // The arrival of the box record the count-down was last written for.
    int _tcd_arrival = -1;
    void disposePlates();
};

}  // namespace creatures
