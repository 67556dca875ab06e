// Players: the drawing over states and facings from the kit's packages (names, mirror, trimmed
// placement), the fall-backs while a package is missing, the outfit substitution, the wing
// rules, restacking, who is shown, and the feature records with the own character's role data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/VmpkWriter.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "assetkit/GlobalTextWriter.h"
#include "creatures/Player.h"
#include "sdk/ljSdk.h"
#include "starling/utils/BdfManager.h"
#include "support/creatures/CreatureFixture.h"
#include "support/creatures/PlayerPackages.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace {

using creatures::Player;
using E = creatures::enumCreature;
using starling::textures::Texture;
using Settings = ui::setting::MsgDef::stUserSettingsEndecoder;

// Fixture for the drawing and feature tests. Players stand on the map view, wear ids from the
// packages shipped into the test's directory, and are drawn by calling draw() directly. The
// pictures are then compared by pointer with the ones the asset manager returns for the expected
// atlas and frame names, so a test checks the choice of frame and not its pixels.
class Players : public creaturetest::CreatureFixture {
public:
    // The base fixture provides the directory, so it is set up before the packages are written
    // there.
    void SetUp() override {
        CreatureFixture::SetUp();
        creaturetest::shipPlayerPackages(dir);
    }

    // A player on the map view, standing at (21, 20), facing 4.
    std::shared_ptr<Player> make(uint32_t id, int sex = 1, int dress = 0, int weapon = 20001, int wing = 1) {
        // The sex is set before the dress because the two belong together: a female's dress 0 is
        // worn as 100. Adding the player to the map view comes last, when its look is complete.
        auto p = std::make_shared<Player>();
        p->set_szTmpID(std::to_string(id));
        p->m_nSex = sex;
        p->m_nJob = 1;
        p->set_m_nDress(dress);
        p->set_m_nWeaponID(weapon);
        p->set_m_nWingID(wing);
        p->m_nMapX = 21;
        p->m_nMapY = 20;
        gm->AddDrawCreature(p);
        return p;
    }
    // Draws until the dress has a picture from a package (at most 50 frames).
    void drawLoaded(Player& p) {
        for (int i = 0; i < 50; ++i) {
            // draw() is held back by the update flag and by the time of the last draw. Both are
            // reset before a forced draw, here and in the tests, or the call could leave the old
            // picture in place.
            p.m_boNeedToUpdate = true;
            p.mLastDrawTime = 0;
            p.draw();
            // Only the dress and the weapon are waited for. Weapon id 0 has no picture, so waiting
            // for one would use up all 50 frames. Running out of frames is not reported, hence the
            // asserts after many calls.
            if (p.m_DressImage->texture() && (p.m_nWeaponID() == 0 || p.m_WeaponImage->texture())) return;
            stage->frame();
        }
    }
    // The frame the asset manager holds under these names.
    std::shared_ptr<Texture> frame(const std::string& folder, int id, const std::string& atlas,
                                   const std::string& name) {
        // The folder argument ends in the package's name stem: "/human/hum_" and 0 give
        // assets/res_and/human/hum_0.vmpk.
        return assets->loadSyncTexture("assets/res_and" + folder + std::to_string(id) + ".vmpk", atlas, name,
                                       true, true, true, false);
    }
    // The silhouettes of the always-loaded atlas (24 × 60 inside 40 × 80).
    void addSilhouettes() {
        // The frame's negative offsets mean that the 24 × 60 picture starts 6 px from the left and
        // 10 px from the top of the untrimmed 40 × 80.
        auto atlas = std::make_shared<starling::textures::TextureAtlas>(Texture::fromColor(64, 64));
        for (const char* name : {"default_man_1", "default_wom_1"})
            atlas->addSubTexture(name, Texture::fromTexture(Texture::fromColor(24, 60), starling::geom::Rectangle(0, 0, 24, 60),
                                                            starling::geom::Rectangle(-6, -10, 40, 80)));
        assets->addTextureAtlas("creature_atlas", atlas);
    }
    // A spell package "magic/magic_<id>.vmpk" with atlases of 30 × 20 frames trimmed at (4, 6) in
    // 60 × 40: each atlas name with its frame names.
    void shipEffect(int id, const std::vector<std::pair<std::string, std::vector<std::string>>>& atlases) {
        assetkit::VmpkWriter::Package package;
        // Each atlas becomes two parts of one package member, the encoded image and its XML. The
        // names given by the test are the ones the player has to ask for.
        for (const auto& [name, frames] : atlases) {
            assetkit::Atlas a;
            a.name = name;
            a.imagePath = name + ".atf";
            for (const auto& f : frames) {
                assetkit::Atlas::Sprite sprite;
                sprite.name = f;
                sprite.picture.width = 30;
                sprite.picture.height = 20;
                sprite.picture.background = 0xFF00FFFF;
                // The offsets are the trim with its sign turned: -4 and -6 for a picture that
                // starts at (4, 6) in 60 × 40.
                sprite.frame = assetkit::Atlas::Sprite::Frame{-4, -6, 60, 40};
                a.sprites.push_back(sprite);
            }
            const auto r = assetkit::AtlasWriter::build(a);
            package.members.push_back({a.imagePath, assetkit::ImageWriter::atf(r.image), r.xml, false});
        }
        // The path matches the one effectFrame builds from the same id.
        app("assets/res_and/magic/magic_" + std::to_string(id) + ".vmpk", assetkit::VmpkWriter::write(package));
    }
    std::shared_ptr<Texture> effectFrame(int id, const std::string& atlas, const std::string& name) {
        return frame("/magic/magic_", id, atlas, name);
    }
    // Lists the layers from back to front, since child 0 is drawn first. A child that is not one
    // of the three images shows up as "?" and makes the comparison fail.
    std::vector<std::string> stacking(const Player& p) const {
        std::vector<std::string> order;
        for (int i = 0; i < p.m_PlayerContainer->numChildren(); ++i) {
            const auto c = p.m_PlayerContainer->getChildAt(i);
            order.push_back(c == p.m_DressImage ? "dress" : c == p.m_WeaponImage ? "weapon" : c == p.m_WingLImage ? "wing" : "?");
        }
        return order;
    }
    // The settings are reached through their class and not through a player, so one call affects
    // every player in the test, the own character included.
    void setting(const char* name, bool on) { Settings::settinginfo()->SetValue(name, rt::Value(on)); }

};

TEST_F(Players, OneDrawingTableOverStatesAndFacings) {
    auto p = make(3001);
    drawLoaded(*p);
    ASSERT_TRUE(p->m_DressImage->texture()) << "the kit's packages load";
    // Trims of the kit: dress 70 × 76 at (6, 12) in 80 × 110; weapon 78 × 104 at (0, 0) in
    // 80 × 110; wing 98 × 76 at (2, 4) in 100 × 90.
    struct Case {
        int state, dir, index;
        // Tells the two halves of a run apart. Index 3 draws run frame 2 when this is true and
        // frame 5 when it is false; index 6 in the second half draws frame 6.
        bool beginRun;
        // The frame's first digit is the facing of the art and the other four are the frame
        // number, so "walk_30004" is frame 4 of facing 3. A rush borrows the run's pictures and a
        // push back borrows those of a hit.
        std::string motion, frame;
        bool mirror;
        double dressY;
    };
    const std::vector<Case> cases{
        {E::STATE_STAND, 4, 1, false, "stand", "stand_40001", false, -60},
        {E::STATE_STAND, 0, 2, false, "stand", "stand_00002", false, -60},
        {E::STATE_STAND, 2, 3, false, "stand", "stand_20003", false, -60},
        {E::STATE_STAND, 6, 3, false, "stand", "stand_20003", true, -60},
        {E::STATE_WALK, 5, 4, false, "walk", "walk_30004", true, -60},
        {E::STATE_WALK, 7, 6, false, "walk", "walk_10006", true, -60},
        {E::STATE_RUN, 4, 3, true, "run", "run_40002", false, -56},
        {E::STATE_RUN, 4, 3, false, "run", "run_40005", false, -56},
        {E::STATE_RUN, 3, 6, false, "run", "run_30006", false, -56},
        {E::STATE_FIGHT, 2, 2, false, "attack", "attack_20002", false, -60},
        {E::STATE_MAGIC, 1, 5, false, "skill", "skill_10005", false, -60},
        {E::STATE_BEATEN, 6, 2, false, "beaten", "beaten_20002", true, -60},
        {E::STATE_DIE, 4, 3, false, "die", "die_40003", false, -60},
        {E::STATE_RUSH, 2, 3, false, "run", "run_20003", false, -56},
        {E::STATE_BACK, 4, 1, false, "beaten", "beaten_40001", false, -60},
        {E::STATE_HOLD, 0, 3, false, "hold", "hold_00003", false, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame + (c.mirror ? " mirrored" : ""));
        p->m_nState = c.state;
        p->set_m_nDir(c.dir);
        p->set_m_dwFrameIndex(c.index);
        p->m_boBeginRun = c.beginRun;
        // There is art for facings 0 to 4 only. 5, 6 and 7 use 3, 2 and 1 and are mirrored, so
        // facing 6 reads the atlas that ends in "_2".
        const int art = c.dir >= 5 ? 8 - c.dir : c.dir;
        const std::string dressAtlas = "hum_0_" + c.motion + "_" + std::to_string(art);
        // These three calls load the expected frames beforehand, so the single draw below finds
        // them and does not have to wait for a package.
        frame("/human/hum_", 0, dressAtlas, c.frame);
        frame("/weapon/weapon_", 20001, "weapon_20001_" + c.motion + "_" + std::to_string(art), c.frame);
        frame("/wing/wing_", 1, "wing_1_" + c.motion + "_" + std::to_string(art), c.frame);
        p->m_boNeedToUpdate = true;
        p->mLastDrawTime = 0;
        p->draw();
        EXPECT_EQ(p->m_DressImage->texture(), frame("/human/hum_", 0, dressAtlas, c.frame));
        EXPECT_EQ(p->m_WeaponImage->texture(),
                  frame("/weapon/weapon_", 20001, "weapon_20001_" + c.motion + "_" + std::to_string(art), c.frame));
        EXPECT_EQ(p->m_WingLImage->texture(), frame("/wing/wing_", 1, "wing_1_" + c.motion + "_" + std::to_string(art), c.frame));
        for (const auto* image : {p->m_DressImage.get(), p->m_WeaponImage.get(), p->m_WingLImage.get()})
            EXPECT_EQ(image->mirrorY(), c.mirror);
        // Mirrored, the trimmed picture sits where the mirror of the untrimmed frame puts it.
        EXPECT_EQ(p->m_DressImage->x(), c.mirror ? -42 : -40);
        // The dress sits 4 px lower, at -56 instead of -60, in the rows that use the run's
        // pictures.
        EXPECT_EQ(p->m_DressImage->y(), c.dressY);
        // A mirrored x is half the untrimmed width, less twice the left trim, less the picture's
        // width: 40 - 12 - 70 = -42 for the dress, 40 - 0 - 78 = -38 for the weapon and 50 - 4 -
        // 98 = -52 for the wing.
        EXPECT_EQ(p->m_WeaponImage->x(), c.mirror ? -38 : -40);
        EXPECT_EQ(p->m_WeaponImage->y(), -60) << "the weapon does not drop in a run";
        EXPECT_EQ(p->m_WingLImage->x(), c.mirror ? -52 : -50);
        EXPECT_EQ(p->m_WingLImage->y(), -63);
    }

    // A female's wing sits 5 px higher; state 7 and states past the table keep the pictures.
    p->m_nSex = E::SEX_FEMALE;
    p->m_nState = E::STATE_STAND;
    p->m_boNeedToUpdate = true;
    p->mLastDrawTime = 0;
    p->draw();
    EXPECT_EQ(p->m_WingLImage->y(), -68);
    // The picture is remembered before the loop, since states without a row in the drawing table
    // must leave exactly this texture on the dress.
    const auto kept = p->m_DressImage->texture();
    for (int state : {E::STATE_crit, 12, 40}) {
        p->m_nState = state;
        p->m_boNeedToUpdate = true;
        p->mLastDrawTime = 0;
        p->draw();
        EXPECT_EQ(p->m_DressImage->texture(), kept) << state;
    }
    ASSERT_TRUE(p->maxRect);
    EXPECT_LE(p->maxRect->left(), -40);
}

TEST_F(Players, FallBacksWhileAPackageIsMissing) {
    addSilhouettes();
    // A new player whose dress package is missing shows the silhouette of its sex.
    auto fresh = make(3002, E::SEX_MALE, 7);
    // Nothing is shipped for dress 7, so no number of frames would bring its picture. A few are
    // run so that the silhouette is checked after loading has been tried.
    for (int i = 0; i < 5; ++i) {
        fresh->m_boNeedToUpdate = true;
        fresh->draw();
        stage->frame();
    }
    EXPECT_EQ(fresh->m_DressImage->texture(), assets->getTextureInAtlas("creature_atlas", "default_man_1"));
    // Half the frame's 40, less twice the trim of 6, less the width of 24, gives -16. The y of -40
    // below is half the frame's height of 80.
    EXPECT_EQ(fresh->m_DressImage->x(), 20 - 12 - 24) << "placed by its frame";
    EXPECT_EQ(fresh->m_DressImage->y(), -40);

    // A player that drew its dress keeps showing it while the next dress is missing.
    auto worn = make(3003, E::SEX_FEMALE, 0);
    drawLoaded(*worn);
    ASSERT_EQ(worn->m_nDress(), 100) << "a female's dress 0 is 100";
    // The last dress that was really drawn is remembered. It is what the next draw falls back to,
    // ahead of the silhouette.
    ASSERT_EQ(worn->m_nLastDress, 100);
    worn->set_m_nDress(7);
    worn->m_boNeedToUpdate = true;
    worn->mLastDrawTime = 0;
    worn->draw();
    // The frame comes from dress 100 although m_nDress has been set to 7.
    EXPECT_EQ(worn->m_DressImage->texture(), frame("/human/hum_", 100, "hum_100_stand_4", "stand_40001"));

    // A dead player shows nothing for the missing layer.
    auto dead = make(3004, E::SEX_MALE, 7, 8);
    // The silhouettes are loaded in this test, so the empty dress comes from the state and not
    // from a lack of pictures. Weapon 8 has no package either.
    dead->m_nState = E::STATE_DIE;
    dead->m_boNeedToUpdate = true;
    dead->draw();
    EXPECT_FALSE(dead->m_DressImage->texture());
    EXPECT_FALSE(dead->m_WeaponImage->texture());
}

TEST_F(Players, StandardOutfitsPastFifteenHundredIds) {
    // This makes 1501 distinct ids, one past 1500. They start at 50000 so that none of them equals
    // an id used in the rows.
    for (int i = 0; i < 1501; ++i) Player::mClothesTypes().insert(50000 + i);
    struct Case {
        // The own character's level picks the outfit: at 45 a player of level 40 and one of level
        // 70 both get 31000. A female gets the id after the male's, 31001 here.
        int mainLevel, level, job, sex, dress, weapon;
        int wantDress, wantWeapon;
    };
    // Ids stay as they are for job 4, for own level 0, for dress and weapon 0 and for the female's
    // default dress 100. Dress and weapon are decided separately: dress 100 is kept while weapon 7
    // becomes 21007.
    const std::vector<Case> cases{
        {45, 40, 1, 1, 5, 7, 31000, 21007},
        {45, 40, 1, 2, 5, 7, 31001, 21007},
        {45, 70, 1, 1, 5, 7, 31000, 21007},
        {60, 59, 1, 1, 5, 7, 31004, 21008},
        {60, 59, 1, 2, 5, 7, 31005, 21008},
        {65, 60, 1, 1, 5, 7, 5, 7},
        {45, 40, 3, 1, 5, 7, 33000, 23007},
        {10, 40, 2, 2, 5, 7, 30002, 21001},
        {45, 40, 1, 1, 0, 0, 0, 0},
        {45, 40, 1, 2, 100, 7, 100, 21007},
        {45, 40, 4, 1, 5, 7, 5, 7},
        {0, 40, 1, 1, 5, 7, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mainLevel) + " sees " + std::to_string(c.level) + " job " + std::to_string(c.job));
        // The level is set on the own character before asking, because it is the viewer's level
        // that counts.
        mp->set_m_nLevel(c.mainLevel);
        auto p = make(3100, c.sex, c.dress, c.weapon);
        p->m_nJob = c.job;
        p->set_m_nLevel(c.level);
        EXPECT_EQ(p->shownDress(), c.wantDress);
        EXPECT_EQ(p->shownWeapon(), c.wantWeapon);
        // Every row uses id 3100 again, so the player of the last row is disposed first.
        p->dispose();
    }
    mp->set_m_nDress(5);
    mp->set_m_nWeaponID(7);
    EXPECT_EQ(mp->shownDress(), 5) << "the own character is never substituted";
    // With the set emptied, the same kind of player at own level 45 keeps dress 5, although the
    // first row turned it into 31000. The set is shared by all players and fills again through
    // update.
    Player::mClothesTypes().clear();
    auto p = make(3101, 1, 5, 7);
    mp->set_m_nLevel(45);
    EXPECT_EQ(p->shownDress(), 5) << "below the limit";
    p->update(static_cast<uint32_t>(now()));
    EXPECT_TRUE(Player::mClothesTypes().contains(5)) << "every update counts its outfit";
    EXPECT_TRUE(Player::mWeaponTypes().contains(7));
}

TEST_F(Players, NoWingOnMap2502OrWhenClosed) {
    auto p = make(3005);
    drawLoaded(*p);
    ASSERT_TRUE(p->m_WingLImage->texture());
    gm->m_nMapID = Player::kNoWingMap;
    p->m_boNeedToUpdate = true;
    p->mLastDrawTime = 0;
    p->draw();
    EXPECT_FALSE(p->m_WingLImage->texture());
    // The map allows wings again, so only the setting is left to explain an empty wing image.
    gm->m_nMapID = 101;
    setting("boBlock8", true);
    p->m_boNeedToUpdate = true;
    p->mLastDrawTime = 0;
    p->draw();
    EXPECT_FALSE(p->m_WingLImage->texture());
    setting("boBlock8", false);
    // The closed-dress setting draws the sex's default dress.
    p->set_m_nDress(7);
    setting("boBlock9", true);
    // Dress 7 is worn, yet the male's default 0 is what would be drawn.
    EXPECT_EQ(p->shownDress(), 0);
}

TEST_F(Players, RestackingOverAFacingSequence) {
    auto p = make(3006);
    using V = std::vector<std::string>;
    EXPECT_EQ(stacking(*p), (V{"wing", "dress", "weapon"})) << "the first facing (4) always restacks";
    struct Step {
        int dir;
        V order;
    };
    // Facings 3, 4 and 5 put the wing at the back; the other five put it in front of dress and
    // weapon.
    const std::vector<Step> steps{
        {2, {"dress", "weapon", "wing"}}, {6, {"dress", "weapon", "wing"}}, {3, {"wing", "dress", "weapon"}},
        {5, {"wing", "dress", "weapon"}}, {4, {"wing", "dress", "weapon"}}, {1, {"dress", "weapon", "wing"}},
        {0, {"dress", "weapon", "wing"}}, {7, {"dress", "weapon", "wing"}},
    };
    for (const Step& s : steps) {
        p->set_m_nDir(s.dir);
        EXPECT_EQ(stacking(*p), s.order) << s.dir;
        // The facing is remembered on every turn, also when the order stays the same, because the
        // next turn is compared with it.
        EXPECT_EQ(p->m_lastdir, s.dir);
    }
    // 2 -> 6 keeps what 0 stacked: make the order differ first.
    p->m_nWeaponSize = Player::LONGWEAPON;
    // At facing 0 a long weapon goes behind the dress, while the steps above had a weapon of the
    // usual size in front of it.
    p->set_m_nDir(0);
    EXPECT_EQ(stacking(*p), (V{"weapon", "dress", "wing"}));
    p->set_m_nDir(2);
    p->set_m_nDir(6);
    // After facing 2 and then 6 the long weapon is in front of the dress again.
    EXPECT_EQ(stacking(*p), (V{"dress", "weapon", "wing"}));
}

TEST_F(Players, WhoIsShown) {
    // Two things have to agree: the flag and the container really being a child of the player.
    // Either one alone would miss a player that is marked as shown but detached.
    auto shown = [](const Player& p) { return p.isShow && p.m_PlayerContainer->parent() == &p; };
    auto other = make(3007);
    auto mate = make(3008);
    auto stranger = make(3009);
    // The own character and mate share guild 12 and stranger is in 13, while other is given no
    // guild at all. boBlock2 may therefore hide mate only.
    mp->m_nGuildID = mate->m_nGuildID = 12;
    stranger->m_nGuildID = 13;
    setting("boBlock1", true);
    // The own character is cast to Player so that both fit into one list.
    for (auto& p : {other, std::static_pointer_cast<Player>(mp)}) p->setImageLayer();
    EXPECT_FALSE(shown(*other));
    EXPECT_EQ(other->numChildren(), 0);
    EXPECT_TRUE(shown(*mp)) << "the own character stays with its bars";
    EXPECT_EQ(mp->m_NGBmp->parent(), mp.get());
    setting("boBlock1", false);
    setting("boBlock2", true);
    for (auto& p : {other, mate, stranger}) p->setImageLayer();
    EXPECT_TRUE(shown(*other));
    EXPECT_FALSE(shown(*mate)) << "the own guild is hidden";
    EXPECT_TRUE(shown(*stranger));
    setting("boBlock2", false);

    auto summon = make(3010);
    summon->set_m_nType(E::TYPE_MONSTER);
    // boBlock4 hides a monster that is marked as a summon. The monster in player form is left
    // alone by it and needs boBlock5, which is why the two settings are switched on one after the
    // other.
    summon->m_isSummon = true;
    auto shaped = make(3011);
    shaped->set_m_nType(E::TYPE_MONSTERPLAYER);
    setting("boBlock4", true);
    summon->setImageLayer();
    shaped->setImageLayer();
    EXPECT_FALSE(shown(*summon));
    EXPECT_TRUE(shown(*shaped));
    setting("boBlock5", true);
    shaped->setImageLayer();
    EXPECT_FALSE(shown(*shaped));
    EXPECT_EQ(summon->hitTest({0, -40}), nullptr) << "a summon is never hit";
}

TEST_F(Players, FeatureRecords) {
    auto p = make(3012, E::SEX_MALE, 0, 0, 0);
    // The look is split over two levels: sex, job, dress and weapon sit in the nested Feature,
    // while the type and dwShenJia, which becomes the wing id, sit on the record itself.
    auto older = std::make_shared<StructDefines::stCretFeature>();
    older->SetValue("btCretType", rt::Value(1));
    older->Feature->SetValue("sex", rt::Value(2));
    older->Feature->SetValue("job", rt::Value(0));
    older->Feature->SetValue("dress", rt::Value(0));
    older->Feature->SetValue("weapon", rt::Value(20001));
    older->SetValue("dwShenJia", rt::Value(1));
    p->featureChanged(older);
    EXPECT_EQ(p->m_nDress(), 100) << "a female's dress 0";
    EXPECT_EQ(p->m_nJob, 1) << "job 0 on a player";
    EXPECT_EQ(p->m_nWeaponID(), 20001);
    EXPECT_EQ(p->m_nWingID(), 1);
    EXPECT_EQ(p->m_nAudioAudioId, 2);
    EXPECT_EQ(p->nType(), E::TYPE_PLAYER);

    drawLoaded(*p);
    ASSERT_TRUE(p->m_WeaponImage->texture());
    // Setting an id that is already worn must not clear the picture, or a repeated record would
    // make the weapon flicker until the next draw.
    p->set_m_nWeaponID(20001);
    EXPECT_TRUE(p->m_WeaponImage->texture()) << "the same id does nothing";
    // No draw follows before the check, so the setter itself has to clear the image.
    p->set_m_nWeaponID(0);
    EXPECT_FALSE(p->m_WeaponImage->texture()) << "id 0 takes the weapon off at once";

    // The compact record: a type other than 1 becomes 5, and job 0 becomes 1.
    auto compact = std::make_shared<StructDefines::NewCreatureFeature>();
    compact->SetValue("dwShenJia", rt::Value(3));
    compact->SetValue("nShenZhuanglv", rt::Value(2));
    // The list names the fields to be applied. "unknown" stands for a name the player does not
    // handle: it is passed over and the other two still take effect.
    compact->values = {"dwShenJia", "nShenZhuanglv", "unknown"};
    // Type and job start at values that have to be corrected, so the two checks at the end cannot
    // pass by chance.
    p->set_m_nType(E::TYPE_MONSTER);
    p->m_nJob = 0;
    p->newFeatureChanged(compact);
    EXPECT_EQ(p->m_nWingID(), 3);
    EXPECT_EQ(p->m_nGodType1, 2);
    EXPECT_EQ(p->nType(), E::TYPE_MONSTERPLAYER);
    EXPECT_EQ(p->m_nJob, 1);

    // A player from the test server wears its look.
    devserver::CreatureAppear a;
    a.form = devserver::CreatureAppear::Form::Player;
    a.type = 1;
    a.id = 3300;
    a.x = 22;
    a.y = 20;
    a.name = "p";
    a.sex = 2;
    a.job = 3;
    a.weapon = 20001;
    a.wing = 1;
    // The cast gives null if the creature that appears is of another class, and the assert then
    // stops the test before the fields are read.
    auto seen = std::dynamic_pointer_cast<Player>(appear(a));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->m_nSex, 2);
    EXPECT_EQ(seen->m_nJob, 3);
    EXPECT_EQ(seen->m_nWeaponID(), 20001);
    EXPECT_EQ(seen->m_nWingID(), 1);
    EXPECT_EQ(seen->m_nDress(), 100);
}

TEST_F(Players, TheOwnCharactersRoleDataReachesTheServicesInOrder) {
    assets->addByteArray("texts", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(
                                      assetkit::GlobalTextWriter::fromSource(
                                          R"({"system": {"0": "女", "1": "男", "2": "战士", "3": "法师", "4": "道士", "182": "无"},
                                              "guild": {"0": "成员#长老#副帮主#帮主"}})"))));
    // The texts are registered before this line selects them by name, and both come before the
    // first record, since the role data is worded from this table.
    starling::utils::BdfManager::setGlobalString("texts");
    auto record = std::make_shared<StructDefines::stCretFeature>();
    record->SetValue("btCretType", rt::Value(1));
    record->Feature->SetValue("sex", rt::Value(2));
    record->Feature->SetValue("job", rt::Value(3));
    record->SetValue("dwClanId", rt::Value(77));
    record->SetValue("btClanMaster", rt::Value(3));
    // Job 3 is worded by text 4 and sex 2 by text 0. Rank 3 counts from 0 in the "#" list of the
    // guild texts, so it is the fourth name.
    mp->featureChanged(record);
    const auto& role = sdk::ljSdk::ljObj();
    EXPECT_EQ(role->get("gender").toString(), "女");
    EXPECT_EQ(role->get("profession").toString(), "道士");
    EXPECT_EQ(role->get("professionid").toInt(), 3);
    EXPECT_EQ(role->get("partyid").toInt(), 77);
    EXPECT_EQ(role->get("partyroleid").toInt(), 3);
    EXPECT_EQ(role->get("partyrolename").toString(), "帮主");
    // Entries from earlier steps may come before these, so only the last six keys are compared.
    // The size is asserted first, because stepping back six places in a shorter list would leave
    // its range.
    const auto keys = anes::deviceInfo::deviceInfo::roleData()->keys();
    const std::vector<std::string> order{"gender", "professionid", "profession", "partyid", "partyroleid", "partyrolename"};
    ASSERT_GE(keys.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(keys.end() - 6, keys.end()), order);
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("partyrolename").toString(), "帮主");
    EXPECT_EQ(ui::control::getme()->m_nFaceJob, 3) << "the HUD portrait";

    // Without a guild, and with a rank past the names.
    record->SetValue("dwClanId", rt::Value(0));
    // The same record is applied again with clan 0. The rank in it is still 3, but the text for
    // "none" wins over the rank's name.
    mp->featureChanged(record);
    EXPECT_EQ(role->get("partyrolename").toString(), "无");
    // The clan has to be set again or the rank would not be looked at. Rank 9 lies past the four
    // names and gives an empty text.
    record->SetValue("dwClanId", rt::Value(78));
    record->SetValue("btClanMaster", rt::Value(9));
    mp->featureChanged(record);
    EXPECT_EQ(role->get("partyrolename").toString(), "");
}

TEST_F(Players, FirstShowMakesPlayersVisibleUpToTheMapsLimit) {
    gamemap::m_nAllpeopleNum = 2;
    std::vector<std::shared_ptr<Player>> ps;
    for (uint32_t id = 3200; id < 3203; ++id) {
        // All three start hidden, so a visible one was made so by its update.
        ps.push_back(make(id));
        ps.back()->setVisible(false);
    }
    for (auto& p : ps) {
        // With the time of the last check at 0, the check is due in this very update.
        p->m_BusyTestTime = 0;
        p->update(static_cast<uint32_t>(now()));
    }
    EXPECT_TRUE(ps[0]->visible());
    EXPECT_TRUE(ps[1]->visible());
    EXPECT_FALSE(ps[2]->visible()) << "past the limit";
    // Each player let in gets the next number, so the second has 2. The own character's count also
    // stays at 2, which means the third was refused without being counted.
    EXPECT_EQ(ps[1]->m_nIsRateshow, 2);
    EXPECT_EQ(mp->m_nNowRateshow, 2);
}

TEST_F(Players, GeometryHelpers) {
    // The arguments are the left, top, right and bottom edges, not a width and a height.
    const auto r = Player::getMaxBounds(-10, -20, 30, 5);
    EXPECT_EQ(r.left(), -10);
    EXPECT_EQ(r.top(), -20);
    EXPECT_EQ(r.right(), 30);
    EXPECT_EQ(r.bottom(), 5);
    // The fifth argument is a rectangle to be joined: left -40, top -20, right 30 and bottom 50
    // give a size of 70 × 70.
    const auto wider = Player::getMaxBounds(-40, 0, 10, 50, r);
    EXPECT_EQ(wider, starling::geom::Rectangle(-40, -20, 70, 70));
    // Each facing adds 45 degrees, starting from 270 at facing 0: facing 4 gives 270 + 180 = 450,
    // which is 90. Values outside 0 to 7 give 0.
    for (auto [dir, degrees] : std::vector<std::pair<int, int>>{{0, 270}, {1, 315}, {2, 0}, {4, 90}, {7, 225}, {8, 0}, {-1, 0}})
        EXPECT_NEAR(Player::magicAutoRota(dir), degrees * M_PI / 180, 1e-12) << dir;
}

TEST_F(Players, AHitOnTheWeaponIsTestedInTheWeaponsCoordinates) {
    auto p = make(3013);
    drawLoaded(*p);
    ASSERT_TRUE(p->m_WeaponImage->texture());
    // The creature itself is not touchable, so only the weapon is asked. Its image spans x -40
    // to 40 and y -60 to 50 in the player's coordinates.
    EXPECT_EQ(p->hitTest({18, -10}), p->m_WeaponImage) << "a tap on the weapon";
    // Converted to the weapon's own coordinates the point is (90, 140), outside its 80 × 110 box;
    // taken as it stands, (50, 80) would lie inside. The first tap, (18, -10), converts to (58,
    // 50).
    EXPECT_EQ(p->hitTest({50, 80}), nullptr) << "a point below the feet, inside the weapon's box only unconverted";
}

TEST_F(Players, SpellStartFramesWithAndWithoutFacings) {
    // Effect 1001 has art for facing 2, while 1002 has art for facing 0 only and is used without
    // facings.
    shipEffect(1001, {{"magic_1001_start_2", {"start_201", "start_202"}}});
    shipEffect(1002, {{"magic_1002_start_0", {"start_001", "start_002"}}});
    auto p = make(3014);
    drawLoaded(*p);
    struct Case {
        int id, effectDir, autoRota;
        // Without facings the art of facing 0 is used whatever the direction, but direction 5
        // still mirrors it. low selects the image below the body instead of the one above.
        bool facings, low;
        std::string atlas, frame;
        bool mirror;
        double x;
    };
    // Frames 30 wide trimmed at (4, 6) in 60 × 40: x -30 unmirrored, 30 - 8 - 30 = -8 mirrored.
    const std::vector<Case> cases{
        {1001, 6, 0, true, false, "magic_1001_start_2", "start_202", true, -8},
        {1001, 2, 0, true, true, "magic_1001_start_2", "start_202", false, -30},
        {1002, 5, 0, false, false, "magic_1002_start_0", "start_002", true, -8},
        {1002, 3, 1, false, false, "magic_1002_start_0", "start_002", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atlas + " " + std::to_string(c.effectDir));
        p->m_nState = E::STATE_MAGIC;
        p->m_nEffectId = c.id;
        p->m_nEffectDir = c.effectDir;
        p->m_boEffectDir = c.facings;
        p->m_boEffectAtLow = c.low;
        p->m_AutoRota = c.autoRota;
        p->set_m_dwFrameIndex(2);
        auto& image = c.low ? *p->m_EffectImagein : *p->m_EffectImage;
        // Loads the frame first, so that the one draw allowed by the request flag finds it.
        effectFrame(c.id, c.atlas, c.frame);
        p->m_boNeedToDrawEffect = true;
        p->mLastDrawTime = 0;
        p->draw();
        EXPECT_EQ(image.texture(), effectFrame(c.id, c.atlas, c.frame));
        EXPECT_FALSE(p->m_boNeedToDrawEffect) << "drawn once per request";
        EXPECT_EQ(image.mirrorY(), c.mirror);
        EXPECT_EQ(image.x(), c.x);
        // A rotating effect is neither mirrored nor shifted in x: direction 3 gives 270 + 135 =
        // 405, which is 45 degrees. The others have y -20, half of the untrimmed height of 40.
        if (c.autoRota) EXPECT_NEAR(image.rotation(), Player::magicAutoRota(c.effectDir), 1e-9);
        else EXPECT_EQ(image.y(), -20);
        EXPECT_EQ(p->m_TopEffectLayer->parent(), p.get());
        EXPECT_EQ(p->getChildIndex(p->m_TopEffectLayer), p->numChildren() - 1) << "the upper layer on top";
        EXPECT_EQ(p->getChildIndex(p->m_BottomEffectLayer), 0) << "the lower layer under the body";
    }
    // No picture for effect 1000, a frame below 1 or an effect without pictures: both images
    // lose theirs and leave the layers, which leave the player.
    for (auto clear : std::vector<std::function<void()>>{[&] { p->m_nEffectId = 1000; },
                                                         [&] { p->set_m_dwFrameIndex(0); },
                                                         [&] { p->m_boNoMagicStartFile = true; }}) {
        // Every pass first brings back a complete effect and sees it drawn. The cause is applied
        // only after that, so each of the three is shown to remove a picture that was really
        // there.
        p->m_nEffectId = 1001;
        p->m_nEffectDir = 2;
        p->m_boEffectDir = true;
        p->m_AutoRota = 0;
        p->m_boNoMagicStartFile = false;
        p->set_m_dwFrameIndex(2);
        p->m_boNeedToDrawEffect = true;
        p->mLastDrawTime = 0;
        p->draw();
        ASSERT_TRUE(p->m_EffectImage->texture());
        clear();
        p->m_boNeedToDrawEffect = true;
        p->mLastDrawTime = 0;
        p->draw();
        EXPECT_FALSE(p->m_EffectImage->texture());
        EXPECT_FALSE(p->m_EffectImage->parent());
        EXPECT_FALSE(p->m_TopEffectLayer->parent());
    }
}

TEST_F(Players, LastingEffectFramesByStateAndFacing) {
    // The first digit in a frame's name is the facing and the other two are the frame: "last_201"
    // is frame 1 of facing 2. Pictures for a hit are in an atlas without "_last_0".
    shipEffect(2004, {{"magic_2004_last_0", {"last_001", "last_002", "last_201"}}, {"magic_2004", {"beaten_202"}}});
    auto p = make(3015);
    drawLoaded(*p);
    auto b = std::make_shared<magicsystem::stMagicBuffInfo>();
    b->nBuffId = 2004;
    b->nBuffFrame = 2;
    b->boBuffRedraw = true;
    // The record is entered in the list and its image put on the upper layer by hand, so that the
    // test covers the drawing alone.
    p->m_LastBuffMap.push_back(b);
    p->m_TopEffectLayer->addChild(b->BuffImage);
    auto pass = [&] {
        p->mLastDrawTime = 0;
        // No start effect is requested, so the pass is about the lasting effect only.
        p->m_boNeedToDrawEffect = false;
        p->draw();
    };
    effectFrame(2004, "magic_2004_last_0", "last_002");
    pass();
    EXPECT_EQ(b->BuffImage->texture(), effectFrame(2004, "magic_2004_last_0", "last_002")) << "no facings: facing 0";
    EXPECT_FALSE(b->boBuffRedraw);
    EXPECT_EQ(p->m_TopEffectLayer->parent(), p.get());

    // With facings, in a hit: the hit variant of the body's facing, mirrored for facing 6.
    b->boBuffDir = true;
    b->boBuffRedraw = true;
    // Facing 6 uses the art of facing 2, which makes frame 2 of the hit variant "beaten_202".
    p->set_m_nDir(6);
    p->m_nState = E::STATE_BEATEN;
    effectFrame(2004, "magic_2004", "beaten_202");
    pass();
    EXPECT_EQ(b->BuffImage->texture(), effectFrame(2004, "magic_2004", "beaten_202"));
    EXPECT_TRUE(b->BuffImage->mirrorY());
    // A frame that is not there leaves the record for the next pass.
    b->nBuffFrame = 9;
    // No frame 9 was shipped. The redraw mark has to survive, or the effect would never be tried
    // again once its picture is there.
    b->boBuffRedraw = true;
    pass();
    EXPECT_TRUE(b->boBuffRedraw);
    // Without a hit variant, the lasting frame.
    b->boBuffNoBeaten = true;
    // The mark is still set from the failed pass, so no new request is made. The state is still a
    // hit and the facing still 6, which leads to "last_201".
    b->nBuffFrame = 1;
    effectFrame(2004, "magic_2004_last_0", "last_201");
    pass();
    EXPECT_EQ(b->BuffImage->texture(), effectFrame(2004, "magic_2004_last_0", "last_201"));
}

TEST_F(Players, TheGodTitleCyclesTenFramesOnTheNameLayer) {
    auto atlas = std::make_shared<starling::textures::TextureAtlas>(Texture::fromColor(64, 64));
    // Adds frames 1 to 10 for each of the two titles, with names such as "select_godeup_1_1".
    for (int n = 1; n <= 10; ++n)
        for (const char* prefix : {"select_godeup_", "long_god2_"})
            atlas->addSubTexture(prefix + std::to_string(n) + "_1", Texture::fromColor(20, 10));
    assets->addTextureAtlas("creature_atlas", atlas);
    auto p = make(3016);
    p->m_nGodType1 = 1;
    // Twelve calls, 300 ms apart, go once through the ten frames and on to 1 and 2, which shows
    // the wrap.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}) {
        p->setgodequip();
        EXPECT_EQ(p->m_GodEquipImage->texture(), atlas->getTexture("select_godeup_" + std::to_string(k) + "_1"));
        advance(300);
    }
    EXPECT_EQ(p->m_GodEquipImage->parent(), gm->BaseCreatureName.get());
    // A step shows one call late: the first call draws 3, and the next draws 4 although the clock
    // has not moved. The third still draws 4, as no further time has passed.
    for (int call = 0; call < 3; ++call) {
        p->setgodequip();
        EXPECT_EQ(p->m_GodEquipImage->texture(), atlas->getTexture(call == 0 ? "select_godeup_3_1" : "select_godeup_4_1"))
            << "at most one step per 300 ms";
    }
    // Both types are set now and the second one wins. The frame number carries on at 4, so the two
    // titles share one count.
    p->m_nGodType2 = 2;
    p->setgodequip();
    EXPECT_EQ(p->m_GodEquipImage->texture(), atlas->getTexture("long_god2_4_1"));
    p->m_nGodType1 = p->m_nGodType2 = 0;
    p->setgodequip();
    EXPECT_FALSE(p->m_GodEquipImage->parent());
    // Taken off the layer by another hand while shown, and a title again later: it comes back.
    p->m_nGodType1 = 1;
    p->setgodequip();
    // The image is taken away without the player being told. A mere note that the title is shown
    // would be out of date after this, and the title would not return.
    p->m_GodEquipImage->removeFromParent();
    p->m_nGodType1 = 0;
    p->setgodequip();
    p->m_nGodType1 = 1;
    p->setgodequip();
    EXPECT_EQ(p->m_GodEquipImage->parent(), gm->BaseCreatureName.get());
}

}  // namespace
