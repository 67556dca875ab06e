// The creature's feature changes (full records and change lists) and the small queries built on
// them: side, team and guild, ability records, the touch hit test and the relative direction.
#include "CreatureManager.h"
#include "network/FieldName.h"
#include "Game.h"
#include "StructDefines/NewCreatureFeature.h"
#include "StructDefines/stCretFeature.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "rt/Clock.h"
#include "ui/control.h"
#include "ui/team/TeammDialog.h"

namespace creatures {

using StructDefines::stCretFeature;

namespace {

void refreshTarget(const BaseCreature* c) {
    auto hud = ui::control::instance();
    if (hud && hud->m_cTargetPanel->isVisible() && ui::control::Target().get() == c) hud->UpTargetdate();
}

// Callers reach for TeammDialog::getme() only after this test has passed, so feature changes leave
// a hidden or absent dialog alone.
bool teamDialogShown() {
    auto team = ui::team::TeammDialog::instance();
    return team && team->visible();
}

}  // namespace

// Levels 2 to 12 have one bit each, from 0x100 for level 2 to 0x40000 for level 12, and the search
// runs downwards so that the highest bit wins: 0x300 gives 3. Without any of these, a bit within
// 0xF0 gives level 1, otherwise 0.
int BaseCreature::vipLevelOf(uint32_t v) {
    for (int level = 12; level >= 2; --level)
        if (v & (0x100u << (level - 2))) return level;
    return (v & 0xF0u) != 0 ? 1 : 0;
}

// All five flags are overwritten, so a bit missing from the new value ends that state. Call it
// before applyBodyTint, which reads the flags.
void BaseCreature::applyStatusBits(uint32_t bits) {
    m_boPosion = (bits & stCretFeature::STATE_Poisoning) != 0;
    m_boDizzy = (bits & stCretFeature::STATE_Dizzy) != 0;
    m_boPetrifaction = (bits & stCretFeature::STATE_Petrifaction) != 0;
    m_boFireWarn = (bits & stCretFeature::STATE_FireWarn) != 0;
    m_boTranspare = (bits & stCretFeature::STATE_Yinshen) != 0;
}

// One tint is shown at a time: poison comes before petrifaction, then the fire warning, then
// normal. A dizzy creature keeps whatever tint it has.
void BaseCreature::applyBodyTint() {
    if (!m_DressImage || m_boDizzy) return;
    const uint32_t c = m_boPosion         ? enumCreature::POSIONSTATE
                       : m_boPetrifaction ? enumCreature::PETRIFACTIONSTATE
                       : m_boFireWarn     ? enumCreature::FIREWARNING
                                          : enumCreature::NORMALSTATE;
    // Only the 24 colour bits are compared, so higher bits in a constant do not count as a change,
    // and an unchanged tint is not set again.
    if (m_DressImage->color() != (c & 0xFFFFFF)) m_DressImage->setColor(c);
}

// Takes over a full record: every field below is overwritten, unlike newFeatureChanged, which
// touches only the listed ones. The order matters for the group and status fields.
void BaseCreature::featureChanged(const std::shared_ptr<stCretFeature>& feature) {
    static const network::FieldName kBtCretType("btCretType");
    static const network::FieldName kDress("dress");
    static const network::FieldName kDwCretTypeId("dwCretTypeId");
    static const network::FieldName kDwMonsterAudioId("dwMonsterAudioId");
    static const network::FieldName kBtGroupId("btGroupId");
    static const network::FieldName kBtGroupMaster("btGroupMaster");
    static const network::FieldName kBtBattleCamp("btBattleCamp");
    static const network::FieldName kDwMasterTmpID("dwMasterTmpID");
    static const network::FieldName kDwVip("dwVip");
    static const network::FieldName kGodequiplvl("godequiplvl");
    static const network::FieldName kLongequiplvl("longequiplvl");
    static const network::FieldName kTopId("TopId");
    static const network::FieldName kN_bo_AllFeature("n_bo_AllFeature");
    if (!feature || feature->isCleared() || isDisposed()) return;
    auto& f = *feature;
    set_m_nType(f.GetInt(kBtCretType));
    // The dress sits in a nested record; if that is missing or cleared, the dress becomes 0.
    set_m_nDress(f.Feature && !f.Feature->isCleared() ? f.Feature->GetInt(kDress) : 0);
    set_m_dwCretTypeId(f.GetInt(kDwCretTypeId));
    m_nAudioAudioId = f.GetInt(kDwMonsterAudioId);
    const int group = f.GetInt(kBtGroupId), master = f.GetInt(kBtGroupMaster);
    // Must run before the two assignments below, because it finds a change by comparing the new
    // ids with the stored ones.
    testgroupinfoChange(group, master);
    m_nGroupID = group;
    m_nGroupMater = master;
    m_nGuildWarID = f.GetInt(kBtBattleCamp);
    m_nMasterTmpID = tmpIdText(f.GetUint(kDwMasterTmpID));
    const uint32_t vip = f.GetUint(kDwVip);
    // The raw bits are stored for now; a non-zero value is replaced by the decoded level further
    // down, and 0 is already right.
    set_m_nVipLevel(static_cast<int>(vip));
    m_nGodType1 = f.GetInt(kGodequiplvl);
    m_nGodType2 = f.GetInt(kLongequiplvl);
    m_bHeadTopChange = false;
    // Type 1 is sticky: once set, neither TopId nor the VIP bits replace it, and the change flag
    // stays false.
    if (m_nHeadtopType != 1) {
        m_nHeadtopType = f.GetInt(kTopId);
        if (m_nHeadtopType >= 1) m_bHeadTopChange = true;
    }
    hPoint.reset();
    hs_get = false;
    if (vip > 0) {
        if (m_nHeadtopType != 1) {
            // Later tests override earlier ones, so the highest of the three bits decides. A value
            // of 0x106 gives head-top type 3 through 0x4, and VIP level 2 through 0x100.
            if (vip & 0x2) m_nHeadtopType = 2;
            if (vip & 0x4) m_nHeadtopType = 3;
            if (vip & 0x8) m_nHeadtopType = 4;
            if (m_nHeadtopType > 0) m_bHeadTopChange = true;
        }
        set_m_nVipLevel(vipLevelOf(vip));
    }
    applyStatusBits(f.GetUint(kN_bo_AllFeature));
    applyBodyTint();
    refreshTarget(this);
    if (isNPC()) isQuestNpc();
}

// Applies a change list: values names the fields that were sent, and only those are read from the
// record. The list is used up on the way, so applying the same record again does nothing.
void BaseCreature::newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature) {
    static const network::FieldName kSzShowName("szShowName");
    static const network::FieldName kLifestate("lifestate");
    static const network::FieldName kNLevel("nLevel");
    static const network::FieldName kBtCretType("btCretType");
    static const network::FieldName kDwCretTypeId("dwCretTypeId");
    static const network::FieldName kDress("dress");
    static const network::FieldName kDwMasterTmpID("dwMasterTmpID");
    static const network::FieldName kN_bo_AllFeature("n_bo_AllFeature");
    if (!feature || feature->values.empty() || feature->isCleared() || isDisposed()) return;
    hPoint.reset();
    hs_get = false;
    auto& f = *feature;
    while (!f.values.empty()) {
        // The name is moved out before erase destroys its slot. Names that match no branch are
        // skipped.
        const std::string name = std::move(f.values.front());
        f.values.erase(f.values.begin());
        if (name == "szShowName") {
            set_m_szName(f.GetString(kSzShowName));
        } else if (name == "lifestate") {
            m_nLifestate = f.GetInt(kLifestate);
        } else if (name == "nLevel") {
            set_m_nLevel(f.GetInt(kNLevel));
        } else if (name == "CretType") {
            // The type and its id come in a nested record and are changed together, or not at all
            // if it is missing or cleared.
            if (f.cretType && !f.cretType->isCleared()) {
                set_m_nType(f.cretType->GetInt(kBtCretType));
                set_m_dwCretTypeId(f.cretType->GetInt(kDwCretTypeId));
            }
        } else if (name == "dress") {
            set_m_nDress(f.GetInt(kDress));
        } else if (name == "dwMasterTmpID") {
            m_nMasterTmpID = tmpIdText(f.GetUint(kDwMasterTmpID));
        } else if (name == "n_bo_AllFeature") {
            applyStatusBits(f.GetUint(kN_bo_AllFeature));
            applyBodyTint();
        }
    }
    // The panel is refreshed once after the loop, when all listed fields are in place, and not
    // once per field.
    refreshTarget(this);
    if (isNPC()) isQuestNpc();
    if (teamDialogShown()) ui::team::TeammDialog::getme()->freshButtons();
}

// Stores the ids only when they differ and the team dialog is on screen; otherwise storing them is
// left to the caller, as featureChanged does. They are set before freshButtons so that the buttons
// are built from the new group.
void BaseCreature::testgroupinfoChange(int _id, int _mid) {
    if ((_id != m_nGroupID || _mid != m_nGroupMater) && teamDialogShown()) {
        m_nGroupID = _id;
        m_nGroupMater = _mid;
        ui::team::TeammDialog::getme()->freshButtons();
    }
}

// Gives 0 for anything that is not a player, and also when the type says player but the object is
// not a Player.
int BaseCreature::getGuildID() const {
    if (!isPlayer()) return 0;
    const auto* p = dynamic_cast<const Player*>(this);
    return p ? p->m_nGuildID : 0;
}

// Non-players report group 0, which sendfight takes as having no group.
int BaseCreature::getGroupID() const { return isPlayer() ? m_nGroupID : 0; }

int BaseCreature::getGuildWarID() const { return isPlayer() ? m_nGuildWarID : 0; }

// True when the main player or a creature it owns is the attacker, or when this creature is the
// main player or is owned by it.
bool BaseCreature::isOwnSide(const std::string& attId) const {
    const auto& p = Game::_mainPlayer();
    if (!p) return false;
    if (attId == p->szTmpID()) return true;
    if (p.get() == this || m_nMasterTmpID == p->szTmpID()) return true;
    // An empty id or "0" names no attacker. The test comes after the ownership checks, so a hit
    // without an attacker on the main player still counts as its own side.
    if (attId.empty() || attId == "0") return false;
    const auto attacker = CreatureManager::Get(attId);
    return attacker && attacker->m_nMasterTmpID == p->szTmpID();
}

// The incoming record is copied through its serialized data, so ability stays the same object.
// Nothing happens if either record is cleared.
void BaseCreature::setability(StructDefines::stARpgAbility& ab) {
    if (!ability || ability->isCleared() || ab.isCleared()) return;
    // The base time is taken once, with the first accepted record; later updates leave it alone.
    if (!m_boabilityinit) {
        m_baseabilitytime = rt::getTimer();
        m_boabilityinit = true;
    }
    ability->read(ab.GetData());
}

// Works like setability on the second record, but without touching the base time.
void BaseCreature::setdatabaseability(StructDefines::stARpgAbility& ab) {
    if (!databaseability || databaseability->isCleared() || ab.isCleared()) return;
    databaseability->read(ab.GetData());
}

// Tests the point against the dress image's rectangle, so both must be in the same coordinate
// space. A dead creature, or one without an image or texture, is never hit.
bool BaseCreature::inTouch(const starling::geom::Point& localPoint) const {
    if (isDisposed() || sp_noTouch || !m_DressImage) return false;
    const auto& tex = m_DressImage->texture();
    if (!tex) return false;
    double rx = m_DressImage->x(), ry = m_DressImage->y();
    // A texture with a frame is drawn shifted against the image's origin, and subtracting the
    // frame offset follows that shift: image x 10 with frame x -20 puts the left edge at 30.
    if (const auto& frame = tex->frame()) {
        rx -= frame->x;
        ry -= frame->y;
    }
    const starling::geom::Rectangle r(rx, ry, tex->width(), tex->height());
    return r.containsPoint(localPoint) && !isDead();
}

// Tells where the main position lies as seen from the other one: 1 to 4 are the diagonals, 5 and 6
// the same column, 7 and 8 the same row. From (10,10), a main position of (8,12) gives 2 and
// (10,7) gives 5.
int BaseCreature::setCreaturetoPlay(int nowX, int nowY, int mainX, int mainY) {
    if (mainX < nowX && mainY < nowY) return 1;
    if (mainX < nowX && mainY > nowY) return 2;
    if (mainX > nowX && mainY < nowY) return 3;
    if (mainX > nowX && mainY > nowY) return 4;
    if (mainX == nowX && mainY < nowY) return 5;
    if (mainX == nowX && mainY > nowY) return 6;
    if (mainX < nowX && mainY == nowY) return 7;
    if (mainX > nowX && mainY == nowY) return 8;
    // Reached only when both positions are the same cell.
    return 0;
}

}  // namespace creatures
