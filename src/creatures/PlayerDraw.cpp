// The player's drawing: the body layers from their packages, mirrored and placed by the trimmed
// frames, the spell-start effect, the lasting effects and the effect layers; the per-frame
// update with the outfit count and the first-show rule; the touch test.
#include <cmath>

#include "Game.h"
#include "creatures/DrawNames.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "gamemap.h"
#include "rt/Clock.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace creatures {

namespace {

using E = enumCreature;
using Settings = ui::setting::MsgDef::stUserSettingsEndecoder;
using starling::textures::Texture;

using Names = DrawNames;
// One shared set of strings for building package, atlas and frame names, reused so that the layers
// need no new strings on each redraw. Whoever fills it overwrites the previous names, so a name is
// only good until the next fill.
Names& names() { return DrawNames::shared(); }

std::shared_ptr<Texture> load(const Names& n, bool forced) {
    return starling::utils::AssetManager::getme()->loadSyncTexture(n.url, n.atlas, n.frame, forced, true, true, false);
}

// Facings 5, 6 and 7 use the art of 3, 2 and 1, mirrored.
void artFacing(int& d, bool& mirror) {
    mirror = d == 5 || d == 6 || d == 7;
    if (mirror) d = 8 - d;
}

// x, y, width and height describe the untrimmed frame; w and h are the size of the texture itself.
struct Frame {
    double x, y, width, height, w, h;
};
Frame frameOf(const Texture& t) {
    const double w = t.width(), h = t.height();
    // An untrimmed texture counts as its own frame with no offset, so the same placing formula
    // serves both kinds.
    if (const auto& f = t.frame()) return {f->x, f->y, f->width, f->height, w, h};
    return {0, 0, w, h, w, h};
}


}  // namespace

// Gives the level whose standard outfit replaces the real one, or 0 to keep the real one. It acts
// once the dresses and weapons gathered by update exceed kOutfitLimit, and never on the own
// character. An own character of level 45 gives 45; one of level 70 gives 60 for a player of level
// 50, and 0 for a player of level 60 or more.
int Player::outfitLevel() const {
    if (isMainPlayer() || mClothesTypes().size() + mWeaponTypes().size() <= kOutfitLimit) return 0;
    const auto& mp = Game::_mainPlayer();
    // The job is checked here because the callers index showData_ with m_nJob - 1 without a check
    // of their own.
    if (!mp || !showData_ || m_nJob < 1 || m_nJob > 3) return 0;
    return mp->m_nLevel() < 60 ? mp->m_nLevel() : m_nLevel() < 60 ? 60 : 0;
}

int Player::shownDress() const {
    int dress = m_nDress();
    if (Settings::settinginfo()->boCloseDress()) dress = m_nSex == E::SEX_MALE ? 0 : 100;
    // Dresses 0 and 100 are final: they are what the close-dress setting yields, and no outfit
    // replaces them.
    if (dress == 0 || dress == 100) return dress;
    if (const int L = outfitLevel(); L != 0) {
        // The first entry at or below L wins, so the order of the table matters: levels 60, 40, 20
        // with L = 45 give the entry for 40. When none fits, the real dress stays.
        for (const auto& e : (*showData_)[static_cast<size_t>(m_nJob - 1)].clothes)
            if (e.level <= L) return e.clothes[m_nSex == E::SEX_MALE ? 0 : 1];
    }
    return dress;
}

int Player::shownWeapon() const {
    const int weapon = m_nWeaponID();
    // An unarmed player stays unarmed; the outfit must not hand out a weapon.
    if (weapon == 0) return weapon;
    if (const int L = outfitLevel(); L != 0) {
        for (const auto& e : (*showData_)[static_cast<size_t>(m_nJob - 1)].weapons)
            if (e.level <= L) return e.weapon;
    }
    return weapon;
}

// Builds the atlas name from kind, id, motion and facing, for example "hum_12_run_3", and leaves
// it in the shared names. The facing must already be folded to the drawn art, since mirrored
// facings have no pictures of their own.
std::shared_ptr<Texture> Player::loadLayer(std::string_view folder, std::string_view kind, int id,
                                           std::string_view motion, int d, std::string_view frame,
                                           bool forced) const {
    Names& n = names();
    packageUrl(n.url, folder, id);
    n.atlas.assign(kind);
    appendInt(n.atlas, id);
    n.atlas += '_';
    n.atlas += motion;
    n.atlas += '_';
    appendInt(n.atlas, d);
    // drawBody passes a view of n.frame itself; the text is then already in place and is not
    // copied.
    if (n.frame.data() != frame.data()) n.frame.assign(frame);
    return load(n, forced);
}

// Grows maxRect by the visible part of a texture, measured from the centre of its frame. With a
// frame of width 200 at x -10 and a texture 80 wide, the plain picture spans -90 to -10 and the
// mirrored one 10 to 90.
void Player::widen(const Texture& t, bool mirror) {
    const Frame f = frameOf(t);
    const double left = mirror ? f.width / 2 + f.x - f.w : -f.width / 2 - f.x;
    const double top = -f.height / 2 - f.y;
    maxRect = getMaxBounds(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + f.w),
                           static_cast<int>(top + f.h), maxRect);
}

void Player::placeLayer(starling::display::Image& image, const std::shared_ptr<Texture>& t, bool mirror, double dy) {
    image.setTexture(t);
    placeByFrame(image, mirror);
    // dy is added to the y that placeByFrame has just set. Without that step before it, the offset
    // would add up from redraw to redraw.
    image.setY(image.y() + dy);
    widen(*t, mirror);
}

// Redraws dress, shadow, weapon and wing for one facing and frame. All three layers share one
// frame name and motion, which keeps them in step. Weapon and wing are cleared when their picture
// is not there; only the dress has fallbacks.
void Player::drawBody(int d, bool mirror) {
    std::string_view prefix;
    switch (m_nState) {
    case E::STATE_FIGHT: prefix = "attack_"; break;
    case E::STATE_MAGIC: prefix = "skill_"; break;
    case E::STATE_RUSH: prefix = imagedefine()[E::STATE_RUN][0]; break;
    default: {
        const auto& table = imagedefine();
        // A state without art leaves the layers as they were.
        if (m_nState < 0 || static_cast<size_t>(m_nState) >= table.size() || table[m_nState].empty()) return;
        prefix = table[m_nState][0];
    }
    }
    // The prefix ends in an underscore, which belongs to the frame name but not to the motion:
    // "attack_" gives the motion "attack".
    const std::string_view motion = prefix.substr(0, prefix.size() - 1);
    const bool run = motion == "run";
    const int i = m_dwFrameIndex();
    int frame = i;
    // Each run picture lasts two frame steps, and the two halves of the stride use different
    // pictures: index 3 or 4 gives 2 at the beginning of a run and 5 otherwise. A rush borrows the
    // run art but keeps its plain index.
    if (m_nState == E::STATE_RUN) frame = static_cast<int>(std::ceil(i / 2.0)) + (m_boBeginRun ? 0 : 3);
    Names& n = names();
    n.frame.assign(prefix);
    appendInt(n.frame, d);
    appendPadded(n.frame, frame, 4);

    const int dress = shownDress();
    const int weapon = shownWeapon();
    const auto& settings = Settings::settinginfo();

    // The dress: its package, else the last dress that arrived, else the silhouette.
    if (!isShow) {
        m_DressImage->setTexture(nullptr);
    } else {
        auto t = loadLayer("/human/hum_", "hum_", dress, motion, d, n.frame, isMainPlayer());
        if (t) m_nLastDress = m_nDress();
        else if (m_nLastDress != 0) t = loadLayer("/human/hum_", "hum_", m_nLastDress, motion, d, n.frame, isMainPlayer());
        if (t) {
            placeLayer(*m_DressImage, t, mirror, run ? -1 : -5);
            noteBodyTop(*m_DressImage);
            // The height is taken from the first dress that arrives and then kept.
            if (nhpH <= 0) nhpH = static_cast<int>(t->height());
        } else if (isDead()) {
            // A dead player without a dress picture shows nothing, as the silhouette would replace
            // the body.
            m_DressImage->setTexture(nullptr);
        } else if (auto silhouette = starling::utils::AssetManager::getme()->getTextureInAtlas(
                       "creature_atlas", m_nSex == E::SEX_MALE ? "default_man_1" : "default_wom_1")) {
            // The silhouette takes the mirrored place, its mirror flag left as it is.
            m_DressImage->setTexture(silhouette);
            placeByFrame(*m_DressImage, true, false);
            noteBodyTop(*m_DressImage);
        }
    }
    drawShadow();

    std::shared_ptr<Texture> t;
    if (weapon != 0 && isShow) t = loadLayer("/weapon/weapon_", "weapon_", weapon, motion, d, n.frame, false);
    if (t) placeLayer(*m_WeaponImage, t, mirror, -5);
    else m_WeaponImage->setTexture(nullptr);

    t = nullptr;
    const auto map = gamemap::ins();
    if (_m_nWingID != 0 && isShow && !(map && map->m_nMapID == kNoWingMap) && !settings->boCloseWing())
        t = loadLayer("/wing/wing_", "wing_", _m_nWingID, motion, d, n.frame, false);
    if (t) placeLayer(*m_WingLImage, t, mirror, m_nSex == E::SEX_FEMALE ? -23 : -18);
    else m_WingLImage->setTexture(nullptr);
}

// Handles a spell start that is due and returns true even when its picture is missing. d and
// mirror then hold the effect's facing, which draw passes on to the lasting effects; on false they
// are untouched.
bool Player::drawStartEffect(int& d, bool& mirror) {
    if (!m_boNeedToDrawEffect || !isShow) return false;
    d = m_nEffectDir;
    artFacing(d, mirror);
    m_boNeedToDrawEffect = false;
    int frame = m_dwFrameIndex();
    if (m_nEffectDelay != 0 && m_nEffectFrame != 0) {
        if (m_nEffectFrameIndex > m_nEffectFrame) m_nEffectFrame = 1;
        // The effect runs on its own counter here. Leading empty frames are subtracted, so with
        // two of them index 2 gives frame 0, which loads nothing, and index 3 gives frame 1.
        frame = m_nEffectFrameIndex - (m_nEmptyFrame > 0 ? m_nEmptyFrame : 0);
    }
    if (m_nState == E::STATE_BACK) frame = 3;
    std::shared_ptr<Texture> t;
    if (!m_boNoMagicStartFile && frame >= 1 && m_nEffectId != 0 && m_nEffectId != 1000) {
        Names& n = names();
        packageUrl(n.url, "/magic/magic_", m_nEffectId);
        n.atlas.assign("magic_");
        appendInt(n.atlas, m_nEffectId);
        n.frame.assign("start_");
        // Both forms end in three digits, the first being the facing: frame 5 is "start_305" for
        // facing 3 and "start_005" for an effect without facings.
        if (m_boEffectDir != 0) {
            n.atlas += "_start_";
            appendInt(n.atlas, d);
            appendInt(n.frame, d);
            appendPadded(n.frame, frame, 2);
        } else {
            n.atlas += "_start_0";
            appendPadded(n.frame, frame, 3);
        }
        t = load(n, true);
    }
    if (m_nEffectId != 0 && t) {
        if (!m_EffectImagein->parent()) m_BottomEffectLayer->addChild(m_EffectImagein);
        if (!m_EffectImage->parent()) m_TopEffectLayer->addChild(m_EffectImage);
        auto& image = m_boEffectAtLow ? *m_EffectImagein : *m_EffectImage;
        image.setTexture(t);
        // A rotating effect is turned by the unfolded direction, so it needs no mirroring.
        if (m_AutoRota != 0) {
            image.setPivotX(m_AutoRotaPX);
            image.setPivotY(m_AutoRotaPY);
            image.setRotation(magicAutoRota(m_nEffectDir));
            image.setMirrorY(false);
            image.setX(0);
            image.setY(0);
        } else {
            // Pivot and rotation are reset because the same image may have shown a rotating effect
            // before.
            image.setPivotX(0);
            image.setPivotY(0);
            image.setRotation(0);
            placeByFrame(image, mirror);
        }
        widen(*t, mirror);
    } else {
        // Taking both images off empties the layers, which lets placeEffectLayers remove them from
        // the player.
        for (auto* image : {m_EffectImage.get(), m_EffectImagein.get()}) {
            image->setTexture(nullptr);
            image->removeFromParent();
        }
    }
    return true;
}

void Player::drawLastingEffects(int d, bool mirror) {
    // A copy: a record may stop (and leave the list) while the frames load.
    const auto buffs = m_LastBuffMap;
    for (const auto& b : buffs) {
        if (!b || !b->BuffImage || !b->BuffImage->visible() || !b->boBuffRedraw) continue;
        // An effect without facings uses direction 0 and is not mirrored below.
        const int dir = b->boBuffDir ? d : 0;
        Names& n = names();
        packageUrl(n.url, "/magic/magic_", b->nBuffId);
        n.atlas.assign("magic_");
        appendInt(n.atlas, b->nBuffId);
        if (m_nState == E::STATE_BEATEN && !b->boBuffNoBeaten) {
            n.frame.assign("beaten_");
        } else {
            n.atlas += "_last_0";
            n.frame.assign("last_");
        }
        appendInt(n.frame, dir);
        appendPadded(n.frame, b->nBuffFrame, 2);
        const auto t = load(n, true);
        // The redraw flag stays set when the picture is missing, so the next draw asks again.
        if (!t) continue;
        b->boBuffRedraw = false;
        b->BuffImage->setTexture(t);
        placeByFrame(*b->BuffImage, mirror && b->boBuffDir);
        widen(*t, mirror && b->boBuffDir);
    }
}

// Attaches an effect layer only while it has children. The bottom layer goes directly above the
// shadow and so under the body; the top layer is added last.
void Player::placeEffectLayers() {
    if (isShow && m_TopEffectLayer->numChildren() > 0) {
        if (!m_TopEffectLayer->parent()) addChild(m_TopEffectLayer);
    } else {
        m_TopEffectLayer->removeFromParent();
    }
    if (isShow && m_BottomEffectLayer->numChildren() > 0) {
        if (!m_BottomEffectLayer->parent()) addChildAt(m_BottomEffectLayer, getChildIndex(m_shadowImage) + 1);
    } else {
        m_BottomEffectLayer->removeFromParent();
    }
}

void Player::draw() {
    if (isDisposed() || !parent()) return;
    const auto now = static_cast<uint32_t>(rt::getTimer());
    if (!isBusyUpdate() && now - mLastDrawTime <= 70) return;
    BaseCreature::draw();
    // Asked again, since the base draw may have ended the player.
    if (isDisposed()) return;
    // A dead body has no further motion to trigger a redraw, so missing pictures force one until
    // they have arrived.
    if (isDead() && (!m_DressImage->texture() || (_m_nWeaponID != 0 && !m_WeaponImage->texture()) ||
                     (_m_nWingID != 0 && !m_WingLImage->texture())))
        m_boNeedToUpdate = true;
    int d = m_nDir();
    bool mirror = false;
    artFacing(d, mirror);
    if (m_boNeedToUpdate) drawBody(d, mirror);
    int ed = d;
    bool emirror = mirror;
    if (drawStartEffect(ed, emirror)) drawLastingEffects(ed, emirror);
    else drawLastingEffects(d, mirror);
    placeEffectLayers();
    setNameColor();
    setShowTbox();
    setShowTopIcon();
    setShowWineIcon();
    endUpdate();
}

void Player::update(uint32_t nTime) {
    if (isDisposed()) return;
    UpdateHealthChange();
    // Counted before the time check, so that outfitLevel also sees outfits of players whose update
    // is put off.
    mClothesTypes().insert(m_nDress());
    mWeaponTypes().insert(m_nWeaponID());
    const bool idle = m_nState == E::STATE_STAND || m_nState == E::STATE_DIE;
    // Standing and dead players are updated at most every 400 ms, others every 70 ms, unless busy.
    // The signed 64-bit difference keeps a time slightly behind the last one from looking like a
    // huge span.
    if (!isBusyUpdate() && static_cast<int64_t>(nTime) - m_BusyTestTime <= (idle ? 400 : 70)) return;
    BaseCreature::update(nTime);
    if (isDisposed()) return;
    const auto& mp = Game::_mainPlayer();
    // A hidden player is shown once, while the own character's counter is below the limit. With a
    // limit of 50 and 49 shown, this one takes number 50 and the next stays hidden.
    if (m_nState != E::STATE_DIE && m_nState != E::STATE_DEAD && mp &&
        mp->m_nNowRateshow < gamemap::m_nAllpeopleNum && m_nIsRateshow == 0 && !m_IsRateshow && !visible()) {
        m_nIsRateshow = ++mp->m_nNowRateshow;
        m_IsRateshow = true;
        setVisible(true);
        addShadow();
    }
}

// A summoned player takes no touches. For others the weapon is asked only after the rest has
// missed.
std::shared_ptr<starling::display::DisplayObject> Player::hitTest(const starling::geom::Point& localPoint) {
    if (isSummon()) return nullptr;
    if (auto hit = Sprite::hitTest(localPoint)) return hit;
    // The weapon is asked with the point in its own coordinates.
    return m_WeaponImage->hitTest(m_WeaponImage->globalToLocal(localToGlobal(localPoint)));
}

}  // namespace creatures
