// A creature on the map: the display object of a player, monster, NPC or pet, placed at its pixel
// position on the map view. The base class holds what every creature shares: identity (temporary
// id, name, kind, type id, appearance id), cell and step target, facing, action state and frame,
// HP and MP, team, guild-war and owner data, status flags, its own message queue, the motion
// timing and step interpolation, and the display children the subclasses draw.
//
// Every creature also shows overlays (BaseCreatureOverlays.cpp): its damage numbers on the map's
// bar layer, the own character's gain numbers, the target ring, the ground shadow in the map's
// shadow layer, its name text in the map's name layer, the cast effect of its spells and any
// number of lasting effects, with the bar helpers the subclasses' bars use.
//
// The temporary id is the server's 32-bit id as unsigned decimal text (szTmpID); tmpIdText and
// tmpIdOf are the one conversion each way.
//
// Lifetime: the registry (CreatureManager) holds a creature from Add until its dispose, the map
// view's rows hold it while it is drawn. dispose() unlinks it from both, returns the queued
// messages (steps and attacks to their pool, others cleared) and detaches what it keeps in the
// map view's layers (its shadow). A disposed creature answers harmlessly and updates nothing.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StructDefines/stARpgAbility.h"
#include "creatures/enumCreature.h"
#include "creatures/stMotionInfo.h"
#include "network/Struct.h"
#include "starling/display/Image.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Point.h"
#include "starling/utils/HashMap.h"

namespace MsgDefines::AvatarMsgs {
class AvaterMoveDecoder;
class AvatorMagicDecoder;
class AvaterBeatenDecoder;
class CretLifestateChangeDecoder;
class AvatorSpellDecoder;
}  // namespace MsgDefines::AvatarMsgs
namespace StructDefines {
class stHealthChange;
class stCretFeature;
class NewCreatureFeature;
}  // namespace StructDefines
namespace magicsystem {
class stMagicBuffInfo;
}
namespace starling::text {
class TextField;
}
namespace starling::textures {
class Texture;
}

namespace creatures {

class monstertalkpanel;

class BaseCreature : public starling::display::Sprite {
public:
    // The dress id that marks a summoned beast.
    static constexpr int kSummonDress = 10006;
    static constexpr int STATE_DIE = enumCreature::STATE_DIE;
    // Cell size in map pixels, and the lift of the drawing point above the cell's centre.
    static constexpr int W = 56;
    static constexpr int H = 40;
    static constexpr int kLift = 23;

    // Image-name prefixes by state; the names of the ten actions.
    static const std::vector<std::vector<std::string>>& imagedefine();
    static const std::vector<std::string>& allimagedefine();
    // Rows of the motion table by key: a row, or none for "the table has no such row" (the
    // game's "null"). See getMotionRow.
    static std::unordered_map<std::string, std::optional<stMotionInfo>>& motionmap();
    // The cached row of a key: a row, or none when the table has none or is not loaded (then
    // nothing is cached).
    static std::optional<stMotionInfo> getMotionRow(const std::string& key);

    // The picture prefix of a state ("stand_" ...): for state 3 and 4 the entry sub of the
    // state's list; none for a state or entry outside the lists (nothing is asked for then).
    static const std::string* motionPrefix(int state, int sub = 0);
    // Facings 5, 6 and 7 use the pictures of 3, 2 and 1 mirrored: maps f and answers whether
    // the picture is mirrored.
    static bool mirrorFacing(int& f);

    // The unsigned decimal text of a temporary id, and the id of such a text (0 when it is none).
    static std::string tmpIdText(uint32_t id);
    static uint32_t tmpIdOf(const std::string& text);

    BaseCreature();
    // A creature with an id and a name (for tools and tests).
    BaseCreature(uint32_t tmpId, std::string name);
    ~BaseCreature() override;

    void dispose() override;

    // ---- identity ----
    const std::string& szTmpID() const { return m_szTmpID; }
    void set_szTmpID(std::string v) { m_szTmpID = std::move(v); }
    const std::string& m_szName() const { return _m_szName; }
    virtual void set_m_szName(const std::string& v);
    // The kind (enumCreature::TYPE_...). Every change is counted, so that what is derived from
    // the kinds of the registered creatures (the registry's index of possible targets) knows
    // when to derive it again.
    int m_nType() const { return _m_nType; }
    int nType() const { return _m_nType; }
    void set_m_nType(int v) {
        if (v == _m_nType) return;
        _m_nType = v;
        ++kindChanges_;
    }
    static uint64_t kindChanges() { return kindChanges_; }
    int m_dwCretTypeId() const { return _m_dwCretTypeId; }
    void set_m_dwCretTypeId(int v);
    int m_nDress() const { return _m_nDress; }
    virtual void set_m_nDress(int v) {
        if (v != _m_nDress) _m_nDress = v;
    }
    int m_nMapId() const { return _m_nmapId; }
    void set_m_nMapId(int v) { _m_nmapId = v; }
    int m_nVipLevel() const { return _viplevel; }
    void set_m_nVipLevel(int v) { _viplevel = v; }
    int m_nLevel() const { return _m_nLevel; }
    virtual void set_m_nLevel(int v);
    int getLifeState() const { return m_nLifestate; }

    // ---- kinds ----
    bool isPlayer() const { return _m_nType == enumCreature::TYPE_PLAYER; }
    bool isNPC() const { return _m_nType == enumCreature::TYPE_NPC; }
    bool isMonster() const { return _m_nType == enumCreature::TYPE_MONSTER; }
    bool isPet() const { return _m_nType == enumCreature::TYPE_PET; }
    bool isMonsterPlayer() const { return _m_nType == enumCreature::TYPE_MONSTERPLAYER; }
    bool isSummon() const { return m_isSummon; }
    bool isshenshou() const { return _m_nDress == kSummonDress; }
    bool isCollection() const { return _iscollection; }
    bool isBoss() const { return _isboss; }
    bool isDead() const { return m_nState == enumCreature::STATE_DIE || m_nState == enumCreature::STATE_DEAD; }
    // A Player object (the class, not the kind m_nType).
    virtual bool isPlayerClass() const { return false; }

    // ---- cells, facing, state ----
    int m_nNewMapX() const { return _m_nNewMapX; }
    int m_nNewMapY() const { return _m_nNewMapY; }
    // Move the creature in the registry's cell index before the field changes.
    void set_m_nNewMapX(int v);
    void set_m_nNewMapY(int v);
    int m_nDir() const { return _m_nDir; }
    virtual void set_m_nDir(int v) {
        if (v != _m_nDir) _m_nDir = v;
    }
    int nState() const { return m_nState; }
    int m_dwFrameIndex() const { return _m_dwFrameIndex; }
    void set_m_dwFrameIndex(int v) { _m_dwFrameIndex = v; }
    // The drawing position: the cell's centre plus the step offset, 23 pixels up.
    double nDrawX() const { return m_nOffsetX + m_nMapX * W + W / 2; }
    double nDrawY() const { return m_nOffsetY + m_nMapY * H + H / 2 - kLift; }

    // ---- HP and MP ----
    int m_nHp() const { return _m_nHp; }
    int m_nMp() const { return _m_nMp; }
    int m_nMaxHp() const { return _m_nMaxHp; }
    int m_nMaxMp() const { return _m_nMaxMp; }
    void set_m_nHp(int v) {
        _m_nHp = v;
        setHpMpImage();
    }
    void set_m_nMaxHp(int v) {
        _m_nMaxHp = v;
        setHpMpImage();
    }
    void set_m_nMp(int v) { _m_nMp = v; }
    void set_m_nMaxMp(int v) { _m_nMaxMp = v; }

    // ---- hooks of the drawing Parts (empty here) ----
    virtual void setImageLayer() {}
    virtual void setNameImage() { ++nameImageCalls_; }
    virtual void setNameColor() {}
    virtual void setHpMpImage() { ++hpMpImageCalls_; }
    virtual void InitHpMpBar() {}
    virtual void nameLocation() {}
    virtual void onTouched() {}
    virtual void UpdateOperate() {}
    virtual void setMainplayerRate(int, int) {}
    virtual void setgodequip() {}
    // The speech bubble of a monster or monster-player with a row in the talk table: now and
    // then (one draw in 30 on average, while no creature of its type shows one) it says a line
    // of the row once the row's pause since its last bubble is over; placed over the body, and
    // taken off while the creature is dead.
    virtual void setNpctalkImg();
    virtual bool isQuestNpc() { return false; }
    // The calls of setNameImage and setHpMpImage so far (the name plate and the HP bar join
    // with the drawing).
    int nameImageCalls() const { return nameImageCalls_; }
    int hpMpImageCalls() const { return hpMpImageCalls_; }

    // ---- the message queue and the actions ----
    // Queues a message (spell messages of the plain attacks 1000 to 1008 are dropped), then
    // takes the next one when the creature is ready.
    void pushDelayMsg(const std::shared_ptr<network::Struct>& cmd);
    // Takes at most one message off the queue and handles it.
    void ProcessPackage();
    virtual void OnMove(const std::shared_ptr<MsgDefines::AvatarMsgs::AvaterMoveDecoder>& cmd);
    void OnMagic(const std::shared_ptr<MsgDefines::AvatarMsgs::AvatorMagicDecoder>& cmd);
    void OnBeaten(const std::shared_ptr<MsgDefines::AvatarMsgs::AvaterBeatenDecoder>& cmd);
    void OnLifeState(const std::shared_ptr<MsgDefines::AvatarMsgs::CretLifestateChangeDecoder>& cmd);
    void OnSpell(const std::shared_ptr<MsgDefines::AvatarMsgs::AvatorSpellDecoder>& cmd);
    // Sends an attack or skill request (0x0232) for this creature.
    void sendfight(int nId, const std::shared_ptr<BaseCreature>& Target, bool boSkill = false,
                   int nHitMagicId = 0);
    // Frees every queued message: steps and attacks back to their pool, the others cleared.
    void clearMsgList();
    std::deque<std::shared_ptr<network::Struct>> m_MsgList;

    // ---- update and motion ----
    virtual void update(uint32_t nTime);
    // Asks the processor for the parts an update reads besides the creature itself (its shadow,
    // its plates), so that a pass over thousands of creatures does not wait on each in turn.
    virtual void prefetchParts() const;
    // The part of a display object an update reads: its class, place, visibility and parent, all
    // in its first four cache lines.
    static constexpr size_t kPlacedBytes = 256;
    // The cache lines of the first `bytes` of *p (unless told, at most its first 1 KiB), for the
    // processor to bring in. A pass that updates creatures of every kind names the size of the
    // largest: an update reads fields from the first line of the object to its last.
    template <class T>
    static void prefetchObject(const T* p, size_t bytes = std::min<size_t>(sizeof(T), 1024)) {
        if (!p) return;
        const char* at = reinterpret_cast<const char*>(p);
        for (size_t o = 0; o < bytes; o += 64) __builtin_prefetch(at + o);
    }
    virtual void SetMotionFrame(int nState, bool boCreate = false);
    virtual std::optional<stMotionInfo> getMotionInfo() { return std::nullopt; }
    virtual void draw();
    virtual bool processMsg() { return false; }
    bool isBusyUpdate() const;
    void endUpdate() { m_boNeedToUpdate = false; }

    // ---- health, floating numbers and effects ----
    virtual void HealthChange(int nowhp, int maxhp, int nowmp, int maxmp);
    // A damage number (nNowHP the change, negative for damage; nType the damage type): shown
    // only for hits on the own side or by it; none for a heal or type 5, "withstand" for type 6,
    // "miss" for a zero hit. It waits in m_HealthShowArray until the next UpdateHealthChange.
    void HealthShowChange(int nNowHP, const std::string& attId = "0", int nType = 0, int magicID = 0);
    // Shows the waiting damage numbers on the map's bar layer and retires those 500 ms old.
    void UpdateHealthChange();
    // A gain number of the own character (nType: the label before the digits, 1 gold to 6 boss).
    void GoldandExpShowChange(int nType = 0, int value = 0);
    // Shows, lifts and retires the gain numbers one at a time (the own character only).
    void UpdateExpChange();
    // At most this many numbers wait or run per list; older ones are disposed first.
    static constexpr size_t kMaxNumbers = 32;
    std::vector<std::shared_ptr<StructDefines::stHealthChange>> m_HealthShowArray;
    std::vector<std::shared_ptr<StructDefines::stHealthChange>> m_GoldandExpArray;
    int nGoldtIME = 0;

    // The cast effect of an effect id, from the effect table's "magicStart" rows.
    virtual void LoadMagicEffect(int nMagicId);
    // Lasting effects by effect id, from the "magicLast" rows: one per id; the picture goes to
    // the bottom or the top effect layer.
    void LoadLastEffect(int nMagicId, bool botobottom = false);
    void StopLastEffect(int nMagicId);
    void StopAllLastEffect();
    // The running lasting effect of an id, or null.
    std::shared_ptr<magicsystem::stMagicBuffInfo> lastEffect(int nMagicId) const;
    // The lasting effects in the order they started.
    std::vector<std::shared_ptr<magicsystem::stMagicBuffInfo>> m_LastBuffMap;

    // ---- bars, rings and shadow ----
    // A picture of the always-loaded creature atlas, or null.
    static std::shared_ptr<starling::textures::Texture> creatureTexture(std::string_view name);
    // Stretches a bar fill to 41 pixels times value / max clamped to 0..1 (0 when max or the
    // fill's texture width is 0 or less).
    static void stretchBar(starling::display::Image& fill, int value, int max);
    // Places a framed picture centred over the feet: unmirrored at -frame width / 2, mirrored
    // at frame width / 2 + 2 frame x - native width; y -frame height / 2. setMirror writes the
    // image's mirror flag.
    static void placeByFrame(starling::display::Image& img, bool mirrored, bool setMirror = true);
    // The target ring: frames "select_red_1_1" to "select_red_10_1", one per 100 ms at most,
    // under the creature while it is the HUD's target.
    virtual void setSelctImg();
    // The ground shadow in the map's shadow layer, scaled to the body for monsters.
    void drawShadow();
    // The shadow's visibility; into and out of the map's shadow layer.
    void showShadow(bool show);
    bool shadowShown() const { return m_shadowImage && m_shadowImage->visible(); }
    virtual void addShadow();
    virtual void clearShadow();

    // ---- where the plates over the head stand ----
    // The plates over a creature's head (the name lines, the bars, the marks) are laid out for
    // a body whose drawn top is kDesignBodyTop above the origin; a body drawn shorter or taller
    // moves them by the difference, so that they stand just over its own head whatever its
    // picture. noteBodyTop takes the top of the body's drawn pixels once its picture is placed,
    // and again when a picture of another frame size (another package) comes; plateShift is 0
    // until the body has been drawn, and for a body at the design's height.
    static constexpr double kDesignBodyTop = -92;
    void noteBodyTop(const starling::display::Image& body);
    std::optional<double> bodyTop() const { return m_bodyTop; }
    double plateShift(double designTop = kDesignBodyTop) const { return m_bodyTop ? *m_bodyTop - designTop : 0; }

    // ---- the name text (in the map's name layer) ----
    // Made on first use: 150 x 66, "adobeblack_0" 16, white, centred at the bottom.
    const std::shared_ptr<starling::text::TextField>& m_NameTF();
    bool hasNameTF() const { return _m_NameTF != nullptr; }
    // Puts the name text into the map's name layer when it has no parent.
    virtual void addName();
    int m_NameTFWidth = 0;

    std::shared_ptr<starling::display::Image> m_HpBmpBg = std::make_shared<starling::display::Image>();
    std::shared_ptr<starling::display::Image> m_HpBmp = std::make_shared<starling::display::Image>();
    std::shared_ptr<starling::display::Image> m_SelectImage = std::make_shared<starling::display::Image>();
    // Target ring frame (1 to 10), time of its last frame and its scale.
    int selectCount = 1;
    int oldTime = 0;
    double nScint = 0.8;
    std::shared_ptr<starling::display::Sprite> m_NameAndHP = std::make_shared<starling::display::Sprite>();
    std::shared_ptr<starling::display::Sprite> m_BottomEffectLayer = std::make_shared<starling::display::Sprite>();
    std::shared_ptr<starling::display::Sprite> m_TopEffectLayer = std::make_shared<starling::display::Sprite>();
    // The cast effect's picture on the upper and on the lower layer.
    std::shared_ptr<starling::display::Image> m_EffectImage = std::make_shared<starling::display::Image>();
    std::shared_ptr<starling::display::Image> m_EffectImagein = std::make_shared<starling::display::Image>();
    // The cast effect: pictures per facing, rotation and its pivot, lower layer, no pictures;
    // the attack motion it asks for.
    int m_boEffectDir = 0;
    int m_AutoRotaPX = 0;
    int m_AutoRotaPY = 0;
    bool m_boEffectAtLow = false;
    bool m_boNoMagicStartFile = false;
    int m_nattacktype = 0;
    // The speech bubble (made on its first line), and whether it waits for the body's texture
    // to be placed over it.
    std::shared_ptr<monstertalkpanel> m_cTalkpanel;
    bool m_bTalkRepaint = false;

    // ---- feature changes ----
    virtual void featureChanged(const std::shared_ptr<StructDefines::stCretFeature>& feature);
    virtual void newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature);
    void testgroupinfoChange(int _id, int _mid);
    int getGuildID() const;
    int getGroupID() const;
    int getGuildWarID() const;
    bool isOwnSide(const std::string& attId) const;
    bool isPosion() const { return m_boPosion; }
    bool isPetrifaction() const { return m_boPetrifaction; }
    bool isFirewarn() const { return m_boFireWarn; }
    void setability(StructDefines::stARpgAbility& ab);
    void setdatabaseability(StructDefines::stARpgAbility& ab);
    // Whether a point in the creature's coordinates hits its body image (trimmed textures by
    // their frame); never for a disposed, untouchable or dead creature or one without texture.
    bool inTouch(const starling::geom::Point& localPoint) const;
    static int setCreaturetoPlay(int nowX, int nowY, int mainX, int mainY);
    // The VIP level of a "dwVip" bit set.
    static int vipLevelOf(uint32_t v);
    // The body tint from the status flags (a stunned creature keeps its colour).
    void applyBodyTint();

    // ---- fields ----
    int m_nLifestate = 0;
    int m_nState = 0;
    int m_nStartMoveTime = 0;
    int m_nMaxFrame = 0;
    int m_nLastUpdateTime = 0;
    int m_nWalkTime = 0;
    int m_nFightTime = 0;
    int m_nStartMagicTime = 0;
    int m_nStartHitTime = 0;
    int m_nWarModeTime = 0;
    int m_nLastHitTime = 0;
    std::vector<int> m_nFrameInterval;
    int m_AutoRota = 0;
    bool m_boNeedToUpdate = false;
    int m_nStartSoundId = -1;
    int m_nMapX = 1;
    int m_nMapY = 1;
    double m_nOffsetX = 0;
    double m_nOffsetY = 0;
    double m_nDrawX = 0;
    double m_nDrawY = 0;
    int m_nLastHitId = 0;
    std::string extName;
    std::shared_ptr<starling::display::Image> m_DressImage;
    std::shared_ptr<starling::display::Image> m_shadowImage;
    bool m_boSpeedUP = false;
    int m_nEffectDir = 0;
    bool m_boNeedToDrawEffect = true;
    uint32_t m_nEffectDelay = 0;
    int m_nEffectFrame = 0;
    int m_nEffectFrameIndex = 0;
    uint32_t m_nEffectUpdateTime = 0;
    int m_nEmptyFrame = 0;
    int m_nEffectId = 0;
    int m_nNowHitEffectID = 1000;
    int m_nNextHitEffectID = 1000;
    int m_nGroupID = 0;
    int m_nGroupMater = 0;
    int m_nGroupType = 2;
    int m_nGuildWarID = 0;
    std::string m_nMasterTmpID = "0";
    std::shared_ptr<StructDefines::stARpgAbility> ability = std::make_shared<StructDefines::stARpgAbility>();
    std::shared_ptr<StructDefines::stARpgAbility> databaseability = std::make_shared<StructDefines::stARpgAbility>();
    int m_nHeadtopType = -1;
    // Set by the name colour rule: this player is on the own character's side.
    bool friendArmy = false;
    int m_nHeadwineType = -1;
    bool m_bHeadTopChange = false;
    bool m_isSummon = false;
    int m_nGodType1 = 0;
    int m_nGodType2 = 0;
    double m_nWarroirApl = 0;
    int m_nAudioAudioId = 0;
    bool m_boPosion = false;
    bool m_boTranspare = false;
    bool m_boDizzy = false;
    bool m_boPetrifaction = false;
    bool m_boFireWarn = false;
    bool sp_noTouch = false;
    int m_BusyTestTime = 0;
    int mLastUpdateTime = 0;
    bool m_boBeginRun = false;
    int mmState = 0;
    uint32_t m_bIsSTANDTime = 0;
    uint32_t m_lastHealthChangeTime = 0;
    uint32_t mLastDrawTime = 0;
    std::optional<starling::geom::Point> hPoint;
    bool hs_get = false;
    bool m_boabilityinit = false;
    int m_baseabilitytime = 0;
    bool _iscollection = false;
    bool _isboss = false;
    // The body's drawn top (noteBodyTop) and the frame size of the picture it was taken from.
    std::optional<double> m_bodyTop;
    double m_bodyFrameWidth = 0;
    double m_bodyFrameHeight = 0;
    // The first-show rule of the player drawing: the count at which the creature was shown.
    int m_nIsRateshow = 0;
    bool m_IsRateshow = false;

protected:
    // The status flags of a feature bit set (poison, stun, petrification, fire warning, invisible).
    void applyStatusBits(uint32_t bits);
    void playSound(const std::string& name, bool force);
    // Places a ring under the feet: scaled and centred 20 px down on a creature with a body
    // texture, else centred by its size when the shadow has a texture, else left.
    void placeRing(starling::display::Image& ring, double scale) const;
    // Both cast effect pictures lose their texture and leave their layer.
    void clearCastEffect();
    // Centres the speech bubble over the body (by its texture's height); without a body
    // texture over the origin, to be placed again once there is one. True when placed by a body.
    bool placeTalkPanel();
    // Advances the lasting effects' frames by their intervals.
    void advanceLastEffects(uint32_t nTime);
    bool isMainPlayer() const;

    int _m_dwFrameIndex = 1;
    int _m_nNewMapX = 0;
    int _m_nNewMapY = 0;
    int _m_nmapId = 0;
    int _m_nDir = -1;
    std::string _m_szName;
    std::shared_ptr<starling::text::TextField> _m_NameTF;
    std::string m_szTmpID;
    int _m_nDress = 0;
    int _m_nLevel = 0;
    int _m_nHp = 0;
    int _m_nMp = 0;
    int _m_nMaxHp = 0;
    int _m_nMaxMp = 0;
    int _viplevel = 0;
    int _m_dwCretTypeId = 0;

private:
    void setupMotion(int nState, bool boCreate);
    void endAction(uint32_t nTime);

    static inline uint64_t kindChanges_ = 0;
    int _m_nType = 0;
    int nameImageCalls_ = 0;
    int hpMpImageCalls_ = 0;
};

}  // namespace creatures
