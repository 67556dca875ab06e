// The player's appearance: outfit setters, the restacking of the body images, who is shown, the
// feature records, the standard outfits and the god-equipment title.
#include "creatures/Player.h"

#include <cmath>
#include <numbers>

#include "Game.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/text/TextField.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/team/TeammDialog.h"

namespace creatures {

using StructDefines::stCretFeature;
using Settings = ui::setting::MsgDef::stUserSettingsEndecoder;

namespace {

using starling::utils::BdfManager;

// The default dress of a sex.
int defaultDress(int sex) { return sex == enumCreature::SEX_FEMALE ? 100 : 0; }

}  // namespace

// One function-local static serves all players: it is built on the first call and handed out by
// reference, so ids added through it stay until the program ends.
std::unordered_set<int>& Player::mClothesTypes() {
    static std::unordered_set<int> seen;
    return seen;
}

std::unordered_set<int>& Player::mWeaponTypes() {
    static std::unordered_set<int> seen;
    return seen;
}

// The filled optional is the guard: the first player builds the tables and later calls return at
// once. Jobs 1, 2 and 3 sit at indexes 0, 1 and 2. Each list falls in level and ends with an entry
// for level 1, so a level of 1 or more has a matching row.
void Player::initDressArray() {
    if (showData_) return;
    showData_ = std::array<JobOutfits, 3>{
        JobOutfits{{{52, {31004, 31005}}, {32, {31000, 31001}}, {17, {30003, 30004}}, {1, {30001, 30002}}},
                   {{55, 21008}, {45, 21007}, {40, 21006}, {20, 21004}, {10, 21002}, {5, 21001}, {1, 20001}}},
        JobOutfits{{{52, {32004, 32005}}, {32, {32000, 32001}}, {17, {30003, 30004}}, {1, {30001, 30002}}},
                   {{55, 22008}, {45, 22007}, {40, 22006}, {35, 22005}, {18, 22003}, {5, 21001}, {1, 20001}}},
        JobOutfits{{{52, {33004, 33005}}, {32, {33000, 33001}}, {17, {30003, 30004}}, {1, {30001, 30002}}},
                   {{55, 23008}, {44, 23007}, {36, 23006}, {35, 23005}, {18, 23003}, {5, 21001}, {1, 20001}}},
    };
}

// Virtual calls made here run Player's versions, because the part of a derived class does not
// exist yet.
Player::Player() {
    // The base's construction order: the body is laid out (as any creature's, before the kind is
    // known), then the first facing restacks it, then the kind.
    setImageLayer();
    // m_lastdir is still -1, which belongs to no facing group, so any facing from 0 to 7 gets a
    // full stacking here.
    restack(m_nDir());
    addName();
    m_lastdir = m_nDir();
    set_m_nType(enumCreature::TYPE_PLAYER);
    initDressArray();
}

// Only 0 touches the image. Another id just replaces the stored number and leaves the current
// picture on.
void Player::set_m_nWeaponID(int v) {
    if (v == _m_nWeaponID) return;
    _m_nWeaponID = v;
    if (v == 0) m_WeaponImage->setTexture(nullptr);
}

// The default depends on m_nSex, so the sex has to be stored before the dress. With 0 a female
// gets 100, while a male keeps 0.
void Player::set_m_nDress(int v) {
    if (v == 0) v = defaultDress(m_nSex);
    BaseCreature::set_m_nDress(v);
}

void Player::set_m_nDir(int v) {
    if (v == m_nDir()) return;
    BaseCreature::set_m_nDir(v);
    // restack compares the new facing with m_lastdir, so m_lastdir may be updated only afterwards.
    restack(m_nDir());
    addName();
    m_lastdir = v;
}

// Adding a child that is already in the container moves it to the top, so the order of the calls
// is the order from bottom to top. Facings that share one order form a group, and a turn inside a
// group changes nothing: from 1 to 2 no image moves, from 2 to 3 all three are stacked again.
void Player::restack(int d) {
    auto& c = *m_PlayerContainer;
    auto top = [&](const std::shared_ptr<starling::display::Image>& image) { c.addChild(image); };
    auto inRight = [](int dir) { return dir == 1 || dir == 2 || dir == 6 || dir == 7; };
    switch (d) {
    case 0:
        // A long weapon lies under the dress, any other size over it. The order depends on the
        // weapon size, so facings 0 and 4 are stacked on each call, without a look at m_lastdir.
        if (m_nWeaponSize == LONGWEAPON) {
            top(m_WeaponImage), top(m_DressImage), top(m_WingLImage);
        } else {
            top(m_DressImage), top(m_WeaponImage), top(m_WingLImage);
        }
        break;
    case 1:
    case 2:
    case 6:
    case 7:
        if (!inRight(m_lastdir)) top(m_DressImage), top(m_WeaponImage), top(m_WingLImage);
        break;
    case 3:
    case 5:
        if (m_lastdir != 3 && m_lastdir != 5) top(m_WingLImage), top(m_DressImage), top(m_WeaponImage);
        break;
    // The wing goes to the bottom here, whereas facing 0 has it on top.
    case 4:
        top(m_WingLImage);
        if (m_nWeaponSize == LONGWEAPON) {
            top(m_WeaponImage), top(m_DressImage);
        } else {
            top(m_DressImage), top(m_WeaponImage);
        }
        break;
    default:
        break;
    }
}

// Decides isShow from the kind and the settings, then attaches or detaches the display objects to
// match. A creature of none of the three kinds keeps the isShow it had.
void Player::setImageLayer() {
    const auto& s = Settings::settinginfo();
    const bool own = isMainPlayer();
    if (isPlayer()) {
        isShow = s->boBlockOtherplayer() ? own : true;
        const auto& mp = Game::_mainPlayer();
        const int guild = getGuildID();
        // This can only hide: a guild mate shown by the first setting is still hidden by the guild
        // setting. Guild 0 is excluded so that two players without a guild do not count as mates.
        if (guild != 0 && !own && mp && mp->m_nGuildID == guild && s->boBlockguildplayer()) isShow = false;
    } else if (isSummon()) {
        isShow = !s->boBlockSummon();
    } else if (isMonsterPlayer()) {
        isShow = !s->boBlockMonster();
    }
    // Objects that already have a parent are left alone, so repeated calls do not change their
    // order. Hiding removes every child of the player, but the members still own the body and the
    // bars, so a later call can attach them again.
    if (isShow) {
        for (const auto& child : {std::static_pointer_cast<starling::display::DisplayObject>(m_PlayerContainer),
                                  std::static_pointer_cast<starling::display::DisplayObject>(m_HpBmpBg),
                                  std::static_pointer_cast<starling::display::DisplayObject>(m_HpBmp),
                                  std::static_pointer_cast<starling::display::DisplayObject>(m_NGBmpBg),
                                  std::static_pointer_cast<starling::display::DisplayObject>(m_NGBmp)}) {
            if (!child->parent()) addChild(child);
        }
    } else {
        while (numChildren() > 0) removeChildAt(0);
    }
    addName();
}

// ---- feature records ----

void Player::joinGuild(int id) {
    // Records repeat the guild id, so an unchanged one must stop here, before the window logic.
    if (id == m_nGuildID) return;
    m_nGuildID = id;
    // The window opens only for a real guild id, while the creation flag is set and no guild
    // window exists. Clearing the flag afterwards keeps the next change of guild from opening it
    // again.
    if (id != 0 && ui::guild::guild2Dialog::s_isCreate && !ui::guild::guildDialog::instance()) {
        ui::guild::guildDialog::getme()->setVisible(true);
        ui::control::getme()->setBGpanelVisible(true, 1);
        ui::guild::guild2Dialog::s_isCreate = false;
    }
}

void Player::reportRoleData() {
    const auto& role = sdk::ljSdk::ljObj();
    role->set("gender", BdfManager::globalText("system", m_nSex == 1 ? 1 : m_nSex == 2 ? 0 : 182));
    // Jobs 1 to 3 map to text entries 2 to 4, so job 2 reads entry 3. Any other job falls back to
    // entry 182, as an unknown sex does.
    role->set("profession", BdfManager::globalText("system", m_nJob >= 1 && m_nJob <= 3 ? m_nJob + 1 : 182));
    role->set("professionid", m_nJob);
    role->set("partyid", m_nGuildID);
    role->set("partyroleid", m_nGuildMaster);
    std::string rank;
    // The rank is an index into a list of names separated by "#". A negative rank leaves the name
    // empty too, and a player without a guild gets the fallback text.
    if (m_nGuildID != 0) {
        // A rank beyond the names gives an empty name.
        const std::vector<std::string> ranks = rt::split(BdfManager::globalText("guild", 0), "#");
        if (m_nGuildMaster >= 0 && static_cast<size_t>(m_nGuildMaster) < ranks.size()) rank = ranks[m_nGuildMaster];
    } else {
        rank = BdfManager::globalText("system", 182);
    }
    role->set("partyrolename", rank);
    // The device record copies its values from the role object, so the role object has to be
    // complete first.
    const auto& device = anes::deviceInfo::deviceInfo::roleData();
    for (const char* key : {"gender", "professionid", "profession", "partyid", "partyroleid", "partyrolename"})
        device->set(key, role->get(key));
}

// Reads the stored job, sex and guild, so it must run after a record has been applied. The
// character window is refreshed only if it already exists.
void Player::setMainPlayer() {
    if (ui::character::characterDialog::instance()) ui::character::characterDialog::getme()->RefInsightImage();
    ui::control::getme()->setFace(m_nJob, m_nSex);
    reportRoleData();
}

// m_nVipLevel holds a bit set on entry and a plain level on exit. It must therefore run once for
// each new bit set, which is why newFeatureChanged calls it only when the record carried "dwVip".
void Player::setVIPLevel() {
    const int bits = m_nVipLevel();
    if (bits <= 0) return;
    if (m_nHeadtopType != 1) {
        // Later tests overwrite earlier ones, so the highest bit wins: bits 0x6 give type 3 and
        // 0xE gives type 4. Type 1 is never replaced here.
        if (bits & 0x2) m_nHeadtopType = 2;
        if (bits & 0x4) m_nHeadtopType = 3;
        if (bits & 0x8) m_nHeadtopType = 4;
        if (m_nHeadtopType > 0) m_bHeadTopChange = true;
    }
    set_m_nVipLevel(vipLevelOf(static_cast<uint32_t>(bits)));
}

void Player::set_n_bo_AllFeature(uint32_t status) {
    if (status & stCretFeature::STATE_Mofadun) LoadLastEffect(2004, false);
    else StopLastEffect(2004);
    // The first drunkenness bit wins when both are set, and -1 stands for no mark.
    m_nHeadwineType = (status & stCretFeature::STATE_Zuijiu1) ? 1 : (status & stCretFeature::STATE_Zuijiu2) ? 2 : -1;
    applyStatusBits(status);
    applyBodyTint();
}

// Applies a full record: every field is written, whether or not it differs in meaning from the
// last one. The order matters, since later steps read the job, sex, guild and kind stored by
// earlier ones.
void Player::featureChanged(const std::shared_ptr<stCretFeature>& feature) {
    if (!feature || feature->isCleared() || isDisposed()) return;
    auto& f = *feature;
    const auto& mp = Game::_mainPlayer();
    const bool own = isMainPlayer();
    // Without the nested record, look answers 0 for each name, so the weapon is taken off and the
    // dress becomes the default of sex 0.
    const bool simple = f.Feature && !f.Feature->isCleared();
    auto look = [&](const char* name) { return simple ? f.Feature->GetInt(name) : 0; };
    // This has to precede the assignment below: if this player is the main one, storing the job
    // first would change the result of the test.
    if (mp && mp->m_nJob == 0) ui::control::getme()->setMagicMsg(look("job"));
    m_nJob = look("job");
    m_nSex = look("sex");
    if ((m_nType() == enumCreature::TYPE_PLAYER || m_nType() == enumCreature::TYPE_MONSTERPLAYER) && m_nJob == 0)
        m_nJob = enumCreature::JOB_WARRIOR;
    set_m_nDress(look("dress"));
    if (look("weapon") != m_nWeaponID()) set_m_nWeaponID(look("weapon"));
    if (f.GetInt("dwShenJia") != m_nWingID()) set_m_nWingID(f.GetInt("dwShenJia"));
    m_nGuildMaster = f.GetInt("btClanMaster");
    if (own) {
        if (ui::character::characterDialog::instance()) ui::character::characterDialog::getme()->RefInsightImage();
        ui::control::getme()->setFace(m_nJob, m_nSex);
    }
    // Repeats the effect and drunkenness steps of set_n_bo_AllFeature, but not its flags and tint.
    const uint32_t bits = f.GetUint("n_bo_AllFeature");
    if (bits & stCretFeature::STATE_Mofadun) LoadLastEffect(2004, false);
    else StopLastEffect(2004);
    m_nHeadwineType = (bits & stCretFeature::STATE_Zuijiu1) ? 1 : (bits & stCretFeature::STATE_Zuijiu2) ? 2 : -1;
    joinGuild(f.GetInt("dwClanId"));
    if (f.GetInt("dwMinGuildId") != m_nMinGuildId) m_nMinGuildId = f.GetInt("dwMinGuildId");
    m_nMinGuildMaster = f.GetInt("btMinGuildMaster");
    // Sent only now because the role data includes the guild id and rank stored just above.
    if (own) reportRoleData();
    changeGuildName();
    checkisGuildOwner();
    if (f.GetInt("gongxuntile") != m_nExploitlevel()) set_m_nExploitlevel(f.GetInt("gongxuntile"));
    BaseCreature::featureChanged(feature);
    // Checked again in case the creature was disposed during the base step.
    if (isDisposed()) return;
    // The kind has to be settled before setImageLayer, which chooses the display setting by it.
    if (m_nType() != enumCreature::TYPE_PLAYER) set_m_nType(enumCreature::TYPE_MONSTERPLAYER);
    m_nAudioAudioId = m_nSex;
    setImageLayer();
}

// Applies a partial record: `values` lists the names of the fields present, and fields not listed
// keep their old value. The list is consumed from the front and is empty after a full pass, so the
// same record cannot be applied twice.
void Player::newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature) {
    if (!feature || feature->isCleared() || isDisposed() || feature->values.empty()) return;
    auto& f = *feature;
    const auto& mp = Game::_mainPlayer();
    const bool own = isMainPlayer();
    m_bHeadTopChange = false;
    hPoint.reset();
    hs_get = false;
    // -1 means that the record had no exploit level. The level waits until after the loop because
    // its title depends on the job, which may come later in the list.
    int exploit = -1;
    bool vip = false;
    while (!f.values.empty()) {
        // The name is moved out first, since erasing destroys the element it came from.
        const std::string name = std::move(f.values.front());
        f.values.erase(f.values.begin());
        if (name == "dwpkSword") {
            if (own) mp->m_nPKModel = f.GetInt(name);
        } else if (name == "job") {
            // Tested before the job is stored, so the message is set only when the own character
            // gets its first job.
            if (own && m_nJob == 0) ui::control::getme()->setMagicMsg(f.GetInt(name));
            m_nJob = f.GetInt(name);
        } else if (name == "sex") {
            m_nSex = m_nAudioAudioId = f.GetInt(name);
        } else if (name == "szShowName") {
            set_m_szName(f.GetString(name));
        } else if (name == "lifestate") {
            m_nLifestate = f.GetInt(name);
        } else if (name == "nLevel") {
            set_m_nLevel(f.GetInt(name));
        } else if (name == "CretType") {
            if (f.cretType && !f.cretType->isCleared()) {
                set_m_nType(f.cretType->GetInt("btCretType"));
                set_m_dwCretTypeId(f.cretType->GetInt("dwCretTypeId"));
            }
        } else if (name == "dress") {
            set_m_nDress(f.GetInt(name));
        } else if (name == "weapon") {
            if (f.GetInt(name) != m_nWeaponID()) set_m_nWeaponID(f.GetInt(name));
        } else if (name == "dwShenJia") {
            if (f.GetInt(name) != m_nWingID()) set_m_nWingID(f.GetInt(name));
        } else if (name == "dwGroupId") {
            m_nGroupID = f.GetInt(name);
        } else if (name == "btGroupMaster") {
            m_nGroupMater = f.GetInt(name);
        } else if (name == "btBattleCamp") {
            m_nGuildWarID = f.GetInt(name);
        } else if (name == "dwMasterTmpID") {
            m_nMasterTmpID = tmpIdText(f.GetUint(name));
        } else if (name == "dwClanId") {
            joinGuild(f.GetInt(name));
        } else if (name == "btClanMaster") {
            m_nGuildMaster = f.GetInt(name);
        } else if (name == "dwVip") {
            set_m_nVipLevel(f.GetInt(name));
            vip = true;
        } else if (name == "nShenZhuanglv") {
            m_nGodType1 = f.GetInt(name);
        } else if (name == "nShengZhuangLv") {
            m_nGodType2 = f.GetInt(name);
        } else if (name == "shuxingtitle") {
            // Type 1 takes precedence over a title in the record, as it does in setVIPLevel.
            if (m_nHeadtopType != 1) {
                m_nHeadtopType = f.GetInt(name);
                if (m_nHeadtopType > 0) m_bHeadTopChange = true;
            }
        } else if (name == "gongxuntile") {
            exploit = f.GetInt(name);
        } else if (name == "n_bo_AllFeature") {
            set_n_bo_AllFeature(f.GetUint(name));
        } else if (name == "dwMinGuildId") {
            if (f.GetInt(name) != m_nMinGuildId) m_nMinGuildId = f.GetInt(name);
        } else if (name == "btMinGuildMaster") {
            m_nMinGuildMaster = f.GetInt(name);
        }
        // A setter may leave the creature disposed, so this is tested after each field.
        if (isDisposed()) return;
    }
    // Covers a record that brings a sex but no dress: a female whose dress is still 0 gets 100
    // here.
    if (m_nDress() == 0) set_m_nDress(0);
    if (m_nType() != enumCreature::TYPE_PLAYER) set_m_nType(enumCreature::TYPE_MONSTERPLAYER);
    if (m_nJob == 0) m_nJob = enumCreature::JOB_WARRIOR;
    if (own) setMainPlayer();
    if (exploit != -1) set_m_nExploitlevel(exploit);
    changeGuildName();
    // checkisGuildOwner sets the head-top type itself. A type above 0 held before the call is put
    // back, so a title of 3 survives; otherwise the result of the check stands. The VIP step comes
    // last and may still replace any type but 1.
    const int headtop = m_nHeadtopType;
    checkisGuildOwner();
    if (headtop > 0) m_nHeadtopType = headtop;
    if (vip) setVIPLevel();
    if (auto hud = ui::control::instance();
        hud && hud->m_cTargetPanel->isVisible() && ui::control::Target().get() == this)
        hud->UpTargetdate();
    if (auto team = ui::team::TeammDialog::instance(); team && team->visible()) team->freshButtons();
    // Runs last because the kind and the guild id, both possibly changed above, decide who is
    // shown.
    setImageLayer();
}

// ---- the god-equipment title ----

void Player::setgodequip() {
    const bool titled = isPlayer() && (m_nGodType1 > 0 || m_nGodType2 > 0);
    // Most calls for untitled players can end here, as the flag tells that there is no image to
    // remove.
    if (!titled && !godEquipShown_) return;
    const auto map = gamemap::ins();
    if (!titled) {
        godEquipShown_ = false;
        if (m_GodEquipImage->parent()) {
            if (map) map->BaseCreatureName->removeChild(m_GodEquipImage);
            // Catches an image still attached after the line above, for example when there is no
            // map.
            if (m_GodEquipImage->parent()) m_GodEquipImage->removeFromParent();
        }
        return;
    }
    // The second type picks the art. With values other than 1 to 3, as when only the first type is
    // set, the general prefix is used. Type 2 at frame 4 gives "long_god2_4_1".
    const char* prefix = m_nGodType2 == 1   ? "long_god1_"
                         : m_nGodType2 == 2 ? "long_god2_"
                         : m_nGodType2 == 3 ? "long_god3_"
                                            : "select_godeup_";
    // The step at the end can leave the counter at 11, so it wraps to 1 before a texture name is
    // built.
    if (godequipCount > 10) godequipCount = 1;
    godEquipShown_ = true;
    if (!m_GodEquipImage->parent() && map) map->BaseCreatureName->addChild(m_GodEquipImage);
    std::string name = prefix + std::to_string(godequipCount) + "_1";
    m_GodEquipImage->setTexture(starling::utils::AssetManager::getme()->getTextureInAtlas("creature_atlas", name));
    // Left of the name's text, 40 px above the plate's bottom; hidden without a name.
    if (hasNameTF() && !m_NameTF()->text().empty()) {
        const auto& plate = m_NameTF();
        const auto& t = m_GodEquipImage->texture();
        // Puts the right edge of the image at the start of the text. With the plate at 100, the
        // text 30 inside it and a frame 50 wide, x is 80.
        m_GodEquipImage->setX(plate->x() + plate->textBounds().x - (t ? t->frameWidth() : 0));
        m_GodEquipImage->setY(plate->y() + plate->height() - 40);
        m_GodEquipImage->setVisible(true);
    } else {
        m_GodEquipImage->setVisible(false);
    }
    const int now = rt::getTimer();
    // At most one frame is stepped per call, however long the gap, so a full round of ten takes at
    // least 3 seconds. The new frame appears on the next call.
    if (rt::timerSpan(godequipTime, now) >= 300) {
        godequipTime = now;
        ++godequipCount;
    }
}

// The title hangs on the map's name layer and not on the player, so it has to be taken off
// separately. The layer keeps the plain reference; a later setgodequip with a title adds the image
// again.
void Player::clearShadow() {
    BaseCreature::clearShadow();
    if (m_GodEquipImage->parent()) {
        if (auto map = gamemap::ins()) map->BaseCreatureName->removeChild(m_GodEquipImage);
        if (m_GodEquipImage->parent()) m_GodEquipImage->removeFromParent();
    }
}

// The images and containers are disposed by name because setImageLayer may have detached them from
// the player, and the title was never its child.
void Player::dispose() {
    if (isDisposed()) return;
    BaseCreature::dispose();
    disposePlates();
    m_GodEquipImage->removeFromParent(true);
    m_WeaponImage->setTexture(nullptr);
    m_WeaponImage->dispose();
    m_WingLImage->setTexture(nullptr);
    m_WingLImage->dispose();
    m_PlayerContainer->dispose();
    m_NGBmpBg->dispose();
    m_NGBmp->dispose();
}

starling::geom::Rectangle Player::getMaxBounds(int left, int top, int right, int bottom,
                                               std::optional<starling::geom::Rectangle> rc) {
    // The start values make the first box win on the left and top, while right and bottom begin at
    // 0. A box of -20, -90, 30, 5 without rc gives x -20, y -90, width 50 and height 95.
    starling::geom::Rectangle r = rc.value_or(starling::geom::Rectangle(65535, 65535, -65535, -65535));
    // Each edge moves on its own, the opposite edge staying where it is.
    const double l = std::min(r.left(), double(left)), t = std::min(r.top(), double(top));
    const double rr = std::max(r.right(), double(right)), b = std::max(r.bottom(), double(bottom));
    return {l, t, rr - l, b - t};
}

// Facing 2 is 0 degrees and each further facing adds 45, wrapping at 360: facing 6 gives 180
// degrees, or pi. A value outside 0 to 7 gives the same angle as facing 2.
double Player::magicAutoRota(int nd) {
    static constexpr int degrees[8] = {270, 315, 0, 45, 90, 135, 180, 225};
    if (nd < 0 || nd > 7) return 0;
    return degrees[nd] * std::numbers::pi / 180;
}

}  // namespace creatures
