/*
 * Turns a monster's state into pictures, a name and a health bar on the map. setImageLayer builds
 * the stack of layers, while update and draw hold back calls that come too soon. A draw picks the
 * body frame first, then the cast effect, the lasting effects and the boss ring, passing the
 * facing and the mirror flag along. The bar has two switches: setHpMpImage sets its visibility,
 * which the name copies, and draw attaches the bar's container only for the current target outside
 * STATE_DIE.
 */
#include "creatures/Monster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Game.h"
#include "creatures/DrawNames.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Value.h"
#include "starling/text/TextField.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "ui/control.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

namespace creatures {

namespace {

using E = enumCreature;
using starling::utils::AssetManager;

bool isTarget(const BaseCreature* c) { return ui::control::Target().get() == c; }

}  // namespace

// Virtual calls made in a constructor run Monster's own versions, so a subclass's setImageLayer is
// not reached from here.
Monster::Monster() {
    set_m_nType(E::TYPE_MONSTER);
    setImageLayer();
}

void Monster::dispose() {
    // A second call stops here, before the base and the ring are disposed of again.
    if (isDisposed()) return;
    BaseCreature::dispose();
    if (m_isBossImage) {
        m_isBossImage->dispose();
        m_isBossImage.reset();
    }
}

// Splits a name such as "Wolf【Bob】" into firstName "Wolf" and masterName "Bob". A name without "【"
// goes whole into both parts.
void Monster::set_m_szName(const std::string& v) {
    BaseCreature::set_m_szName(v);
    const std::string& name = m_szName();
    const size_t i = name.find("【");
    if (i == std::string::npos) {
        firstName = masterName = name;
        return;
    }
    firstName = name.substr(0, i);
    // From after "【" up to, not including, the last character (one UTF-8 sequence).
    const size_t from = i + std::string("【").size();
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the start of the last
    // character. In "Wolf【Bob】" the name has 13 bytes, from is 7 and last goes from 13 to 10,
    // which leaves the three bytes of "Bob". If nothing follows "【", the owner's part is empty.
    size_t last = name.size();
    if (last > from) {
        --last;
        while (last > from && (static_cast<unsigned char>(name[last]) & 0xC0) == 0x80) --last;
    }
    masterName = last > from ? name.substr(from, last - from) : std::string();
}

uint32_t Monster::levelColor(int difference) {
    // The higher bound must be tested first: 12 gives red, 7 gives orange, and 4 or a negative
    // difference gives white.
    if (difference >= 10) return 0xFF0000;
    if (difference >= 5) return 0xFF9C00;
    return 0xFFFFFF;
}

bool Monster::hideMasterName() const {
    const auto map = gamemap::ins();
    bool hide = map && map->HidePlayerName();
    // The main player's own name in extName overrides the map's rule, so the full name stays shown
    // for that monster.
    if (const auto& p = Game::_mainPlayer(); p && extName == p->m_szName()) hide = false;
    return hide;
}

void Monster::setNameImage() {
    BaseCreature::setNameImage();
    if (isDisposed()) return;
    isHideMasterName = hideMasterName();
    const auto& tf = m_NameTF();
    tf->setVisible(m_HpBmp->visible());
    const std::string& shown = isHideMasterName ? firstName : m_szName();
    if (tf->text() != shown) {
        tf->setText((extName.empty() ? std::string() : "Lv" + std::to_string(m_nLevel())) + shown);
        // nameLocation centres the name with this stored width, so it has to be measured after the
        // text is set.
        m_NameTFWidth = static_cast<int>(tf->width());
    }
    const auto& p = Game::_mainPlayer();
    // Levels come from the server: their difference is taken without overflow.
    const int64_t diff = int64_t{m_nLevel()} - (p ? p->m_nLevel() : 0);
    // The 64-bit difference is clamped before the cast, because levelColor takes an int. Without a
    // main player the monster's level is compared with 0.
    tf->setColor(levelColor(static_cast<int>(std::clamp<int64_t>(diff, INT32_MIN, INT32_MAX))));
}

void Monster::nameLocation() {
    if (isDisposed() || !hasNameTF()) return;
    const auto& tf = m_NameTF();
    tf->setVisible(m_HpBmp->visible());
    isHideMasterName = hideMasterName();
    // Centres the text on the draw point: at 300 with a width of 60 it starts at 270.
    const double x = nDrawX() - m_NameTFWidth / 2.0;
    if (tf->x() != x) tf->setX(x);
    // Over the bar, over the body's own head.
    tf->setY(nDrawY() - (isCollection() ? 100 : 170) + platesShift());
    placeBar();
}

double Monster::platesShift() const {
    // A gathering object's bar and name stand lower: laid out for a body 70 pixels shorter.
    return plateShift(isCollection() ? kDesignBodyTop + 70 : kDesignBodyTop);
}

void Monster::placeBar() {
    // With nhpH at 100 the bar starts from -100, or from -30 for a gathering object, before the
    // shift is added.
    const double y = (isCollection() ? 70 - nhpH : -nhpH) + platesShift();
    if (barY_ == y) return;
    // The row is recorded even when the pictures have no texture and are not moved, which is why
    // InitHpMpBar has to reset it before placing the bar again.
    barY_ = y;
    if (m_HpBmpBg->texture() && m_HpBmpBg->y() != y) m_HpBmpBg->setY(y);
    // The fill sits one pixel below the top of its background, so the background has to be moved
    // first.
    if (m_HpBmp->texture() && m_HpBmp->y() != m_HpBmpBg->y() + 1) m_HpBmp->setY(m_HpBmpBg->y() + 1);
}

// Can be called repeatedly: a picture that already has its texture is left alone, and only the row
// is worked out again.
void Monster::InitHpMpBar() {
    if (isDisposed()) return;
    if (!m_HpBmpBg->texture()) {
        if (auto t = creatureTexture("human_bloodbg_1")) {
            m_HpBmpBg->setTexture(t);
            m_HpBmpBg->setX(-m_HpBmpBg->width() / 2);
        }
    }
    // The fill takes its x from the background, which must be centred by then: a background 50
    // wide stands at -25 and the fill at -24.
    if (!m_HpBmp->texture()) {
        m_HpBmp->setTexture(creatureTexture("human_bloodhp_1"));
        m_HpBmp->setX(m_HpBmpBg->x() + 1);
    }
    barY_.reset();
    placeBar();
}

void Monster::setHpMpImage() {
    if (isDisposed()) return;
    // Zero health never counts as full, so a monster with 0 of 0 still gets its bar.
    const bool full = m_nHp() == m_nMaxHp() && m_nHp() != 0;
    const bool show = !full || isTarget(this);
    if (show) InitHpMpBar();
    m_HpBmp->setVisible(show);
    m_HpBmpBg->setVisible(show);
    m_NameTF()->setVisible(show);
    // A dying monster keeps the bar length it had; its visibility has already been set above.
    if (m_nState == E::STATE_DIE) return;
    if (m_HpBmp->texture() && m_HpBmpBg->visible()) stretchBar(*m_HpBmp, m_nHp(), m_nMaxHp());
}

void Monster::featureChanged(const std::shared_ptr<StructDefines::stCretFeature>& feature) {
    BaseCreature::featureChanged(feature);
    // The layers depend on the dress, so they are checked again after the base has handled the new
    // feature.
    setImageLayer();
}

void Monster::newFeatureChanged(const std::shared_ptr<StructDefines::NewCreatureFeature>& feature) {
    BaseCreature::newFeatureChanged(feature);
    setImageLayer();
}

void Monster::setImageLayer() {
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    // With summons blocked, a summoned creature or pet loses all its child layers and its touch.
    // addName runs after the clearing loop, so what it adds is not swept away.
    if ((m_nDress() == kSummonDress || isPet()) && settings && settings->boBlockSummon()) {
        while (numChildren() > 0) removeChildAt(0, false);
        sp_noTouch = true;
        addName();
        return;
    }
    // The lower effect layer goes under the body, which the creature holds from its start.
    if (!m_BottomEffectLayer->parent()) {
        // If the body is not attached yet, the lower layer goes to the end and the body is added
        // after it, so the order holds either way.
        const int body = m_DressImage->parent() ? getChildIndex(m_DressImage) : numChildren();
        addChildAt(m_BottomEffectLayer, body < 0 ? 0 : body);
    }
    if (!m_DressImage->parent()) addChild(m_DressImage);
    if (!m_TopEffectLayer->parent()) addChild(m_TopEffectLayer);
    if (!m_HpBmpBg->parent()) m_NameAndHP->addChild(m_HpBmpBg);
    if (!m_HpBmp->parent()) m_NameAndHP->addChild(m_HpBmp);
    // Undoes the blocked branch for a creature that is no longer blocked.
    sp_noTouch = false;
    addName();
}

void Monster::update(uint32_t nTime) {
    if (isDisposed()) return;
    // Stands before the time limit, so health changes are handled even in calls that skip the
    // rest.
    UpdateHealthChange();
    if (!isBusyUpdate()) {
        const int64_t since = rt::msSince(static_cast<int32_t>(m_BusyTestTime));
        const bool slow = m_nState == E::STATE_STAND || m_nState == E::STATE_DIE;
        // With 400 ms passed, a standing monster waits and a walking one goes on. Exactly 500 or
        // 100 ms still waits.
        if (since <= (slow ? 500 : 100)) return;
    }
    BaseCreature::update(nTime);
}

double Monster::magicAutoRota(int nd) {
    static constexpr int kDegrees[] = {270, 315, 0, 45, 90, 135, 180, 225};
    // Keeps the index inside the eight-entry table; other facings get no rotation. Facing 3 gives
    // 45 degrees, about 0.785 radians.
    if (nd < 0 || nd > 7) return 0;
    return kDegrees[nd] * M_PI / 180;
}

void Monster::draw() {
    if (isDisposed() || !parent()) return;
    const auto now = static_cast<uint32_t>(rt::getTimer());
    if (!isBusyUpdate() && now - mLastDrawTime <= 100) return;
    BaseCreature::draw();
    // Disposal is tested again after the base draw, because the steps below use pictures that
    // dispose releases.
    if (isDisposed()) return;

    if (isTarget(this) && m_nState != E::STATE_DIE) {
        if (!m_NameAndHP->parent()) addChild(m_NameAndHP);
    } else if (m_NameAndHP->parent()) {
        m_NameAndHP->removeFromParent(false);
    }

    int facing = 0;
    bool mirrored = false;
    if (m_boNeedToUpdate) {
        // Casting has no body motion of its own here: it plays the fight motion with attack type
        // 0.
        const std::string* prefix = m_nState == E::STATE_MAGIC ? motionPrefix(E::STATE_FIGHT, 0)
                                                                : motionPrefix(m_nState, m_nattacktype);
        facing = m_nDir();
        if (m_nState == E::STATE_DIE || m_nState == E::STATE_DEAD) {
            // A motion row may fix the direction of the fallen body. It has to replace the facing
            // before mirrorFacing works on it; a negative diedir keeps the monster's own
            // direction.
            if (const auto row = getMotionInfo(); row && row->diedir >= 0) facing = row->diedir;
        }
        mirrored = mirrorFacing(facing);
        std::shared_ptr<starling::textures::Texture> tex;
        const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
        // Bosses stay visible when monsters are blocked: both the boss lookup and an "isboss"
        // value of 4 exempt a type.
        const bool blocked = settings && settings->boBlockMonster() && !mydb_gamecfg::mydb_isBoss_get(m_dwCretTypeId()) &&
                             mydb_gamecfg::mydb_monster_data_get(m_dwCretTypeId()).get("isboss").toNumber() != 4;
        if (prefix && !blocked) {
            DrawNames& n = DrawNames::shared();
            n.body("/monster/mon_", "mon_", m_nDress(), *prefix, facing, m_dwFrameIndex());
            tex = AssetManager::getme()->loadSyncTexture(n.url, n.atlas, n.frame, false, true, true, false);
        }
        if (tex) {
            m_DressImage->setTexture(tex);
            placeByFrame(*m_DressImage, mirrored);
            noteBodyTop(*m_DressImage);
        } else if (prefix || blocked) {
            // Without a texture a dead body is blanked, while a living one gets the placeholder.
            // If there is neither a motion prefix nor a block, the old picture stays.
            if (isDead()) {
                m_DressImage->setTexture(nullptr);
            } else if (auto placeholder = creatureTexture("default_mot_1")) {
                m_DressImage->setTexture(placeholder);
                placeByFrame(*m_DressImage, true, false);
                noteBodyTop(*m_DressImage);
            }
        }
        drawShadow();
    }
    if (m_boNeedToDrawEffect) drawCastEffect(facing, mirrored);
    drawLastEffects(facing, mirrored);
    isBossImg();
    endUpdate();
}

void Monster::drawCastEffect(int& facing, bool& mirrored) {
    if (!m_EffectImagein->parent()) m_BottomEffectLayer->addChild(m_EffectImagein);
    if (!m_EffectImage->parent()) m_TopEffectLayer->addChild(m_EffectImage);
    facing = m_nEffectDir;
    mirrored = mirrorFacing(facing);
    // Cleared before the texture is looked up, so one request leads to one attempt even if no
    // picture is found.
    m_boNeedToDrawEffect = false;
    // An effect with its own timing uses its own counter, less the leading empty frames: index 5
    // with 2 empty frames gives frame 3, while index 2 gives 0 and draws nothing. Otherwise it
    // follows the body's frame.
    int k = m_nEffectDelay != 0 && m_nEffectFrame != 0 ? m_nEffectFrameIndex - std::max(0, m_nEmptyFrame)
                                                      : m_dwFrameIndex();
    if (m_nState == E::STATE_BACK) k = 3;
    const bool unusable = m_boEffectDir ? m_nEffectId == 1000 : m_nEffectId == 0;
    std::shared_ptr<starling::textures::Texture> tex;
    if (!m_boNoMagicStartFile && k >= 1 && !unusable) {
        DrawNames& n = DrawNames::shared();
        packageUrl(n.url, "/magic/magic_", m_nEffectId);
        n.atlas.assign("magic_");
        appendInt(n.atlas, m_nEffectId);
        n.atlas += "_start_";
        appendInt(n.atlas, m_boEffectDir ? facing : 0);
        n.frame.assign("start_");
        // A directional effect puts the facing before a two-digit frame, so facing 3 and frame 12
        // give "start_312". Others use three digits for the frame alone.
        if (m_boEffectDir) {
            appendInt(n.frame, facing);
            appendPadded(n.frame, k, 2);
        } else {
            appendPadded(n.frame, k, 3);
        }
        tex = AssetManager::getme()->loadSyncTexture(n.url, n.atlas, n.frame, true, true, true, false);
    }
    if (!tex) {
        // Clears the effect so that an earlier frame does not stay on screen.
        clearCastEffect();
        return;
    }
    auto& img = m_boEffectAtLow ? *m_EffectImagein : *m_EffectImage;
    img.setTexture(tex);
    // One picture is turned about its pivot for all facings, so mirroring is switched off. The
    // angle comes from m_nEffectDir, not from the facing that went through mirrorFacing.
    if (m_AutoRota) {
        img.setX(0);
        img.setY(0);
        img.setPivotX(m_AutoRotaPX);
        img.setPivotY(m_AutoRotaPY);
        img.setRotation(magicAutoRota(m_nEffectDir));
        img.setMirrorY(false);
    } else {
        placeByFrame(img, mirrored);
    }
}

void Monster::drawLastEffects(int facing, bool mirrored) {
    for (const auto& b : m_LastBuffMap) {
        if (!b->BuffImage || !b->BuffImage->visible() || !b->boBuffRedraw) continue;
        const bool beaten = m_nState == E::STATE_BEATEN && !b->boBuffNoBeaten;
        DrawNames& n = DrawNames::shared();
        packageUrl(n.url, "/magic/magic_", b->nBuffId);
        n.atlas.assign("magic_");
        appendInt(n.atlas, b->nBuffId);
        n.frame.assign(beaten ? "beaten_" : "last_");
        appendInt(n.frame, b->boBuffDir ? facing : 0);
        appendPadded(n.frame, b->nBuffFrame, beaten ? 2 : 3);
        auto tex = AssetManager::getme()->loadSyncTexture(n.url, n.atlas, n.frame, true, true, true, false);
        // The redraw flag stays set when the texture is missing, so the next draw tries again.
        if (!tex) continue;
        b->boBuffRedraw = false;
        b->BuffImage->setTexture(tex);
        placeByFrame(*b->BuffImage, mirrored);
    }
}

void Monster::isBossImg() {
    if (!m_isBossImage) return;
    if (!isBoss()) {
        if (m_isBossImage->parent()) m_isBossImage->removeFromParent(false);
        return;
    }
    if (bossSelectCount > 8) bossSelectCount = 1;
    // The ring is put back at index 0 in each call, which keeps it beneath the other children even
    // after layers have been added.
    m_isBossImage->removeFromParent(false);
    addChildAt(m_isBossImage, 0);
    const int now = rt::getTimer();
    // Only the picture change is limited in time; the ring's place in the stack has already been
    // restored.
    if (rt::timerSpan(bossOldTime, now) < 110) return;
    bossOldTime = now;
    m_isBossImage->setTexture(creatureTexture("select_boss_" + std::to_string(bossSelectCount) + "_1"));
    placeRing(*m_isBossImage, bossScint);
    ++bossSelectCount;
}

}  // namespace creatures
