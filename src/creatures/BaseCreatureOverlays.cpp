// What every creature shows besides its body: damage and gain numbers, the target ring, the
// speech bubble, the ground shadow, the name text, the bar helpers, the cast effect and the
// lasting effects.
#include <algorithm>
#include <cmath>

#include "Game.h"
#include "Kelb_Main.h"
#include "StructDefines/stHealthChange.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "creatures/monstertalkpanel.h"
#include "creatures/stTalkstruct.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Random.h"
#include "starling/text/TextField.h"
#include "starling/text/TextFormat.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/getNumberTextures.h"
#include "ui/control.h"

namespace creatures {

namespace {

using StructDefines::stHealthChange;
using magicsystem::MagicManager;

// Unsigned, so that a difference of two readings holds across the wrap: 5 - 4294967290 gives 11.
uint32_t nowMs() { return static_cast<uint32_t>(rt::getTimer()); }

// Appends a number with a picture; the oldest is disposed when the list is full.
void keepNumber(std::vector<std::shared_ptr<stHealthChange>>& list, std::shared_ptr<stHealthChange> n) {
    // The picture is disposed before its entry goes, since erasing alone just drops the list's
    // reference and may leave the picture on the map.
    if (list.size() >= BaseCreature::kMaxNumbers) {
        list.front()->dispose();
        list.erase(list.begin());
    }
    list.push_back(std::move(n));
}

}  // namespace

// ---- picture names ----

const std::string* BaseCreature::motionPrefix(int state, int sub) {
    // Returns a pointer into the shared table, or null for a state or sub outside it. sub picks an
    // entry for attacks and casts; other states take the first, though a negative sub gives null
    // for them too.
    const auto& table = imagedefine();
    if (state < 0 || static_cast<size_t>(state) >= table.size()) return nullptr;
    const auto& list = table[static_cast<size_t>(state)];
    const size_t i = state == enumCreature::STATE_FIGHT || state == enumCreature::STATE_MAGIC ? static_cast<size_t>(sub) : 0;
    if (sub < 0 || i >= list.size()) return nullptr;
    return &list[i];
}

bool BaseCreature::mirrorFacing(int& f) {
    // Facings 5, 6 and 7 become 3, 2 and 1, and true tells the caller to mirror the picture. Any
    // other facing is left as it is.
    if (f < 5 || f > 7) return false;
    f = 8 - f;
    return true;
}

// ---- the name text ----

const std::shared_ptr<starling::text::TextField>& BaseCreature::m_NameTF() {
    // Made on first use. Code that must not create a text field, such as addName, reads _m_NameTF
    // directly instead.
    if (!_m_NameTF) {
        starling::text::TextFormat format("adobeblack_0", 16, 0xFFFFFF, starling::text::Align::CENTER,
                                          starling::text::Align::CENTER);
        _m_NameTF = std::make_shared<starling::text::TextField>(150, 66, "", format);
        _m_NameTF->setBatchable(true);
        _m_NameTF->format().setHorizontalAlign(starling::text::Align::CENTER);
        // Replaces the centred setting of the constructor, so the text rests on the lower edge of
        // the 66 high field.
        _m_NameTF->format().setVerticalAlign(starling::text::Align::BOTTOM);
    }
    return _m_NameTF;
}

void BaseCreature::addName() {
    if (!_m_NameTF || _m_NameTF->parent()) return;
    if (auto map = gamemap::ins()) map->BaseCreatureName->addChild(_m_NameTF);
}

// ---- bars ----

std::shared_ptr<starling::textures::Texture> BaseCreature::creatureTexture(std::string_view name) {
    return starling::utils::AssetManager::getme()->getTextureInAtlas("creature_atlas", name);
}

// A full bar is 41 wide whatever its picture: at 50 of 100 a picture 82 wide gets the scale 0.5 *
// 41 / 82 = 0.25, which is 20.5 on screen. Values outside 0 to max are clamped, and a max of 0 or
// no picture gives an empty bar.
void BaseCreature::stretchBar(starling::display::Image& fill, int value, int max) {
    const auto& tex = fill.texture();
    const double w = tex ? tex->frameWidth() : 0;
    const double part = max > 0 && w > 0 ? std::min(1.0, std::max(0.0, double(value) / max)) : 0;
    fill.setScaleX(w > 0 ? part * 41 / w : 0);
}

void BaseCreature::placeByFrame(starling::display::Image& img, bool mirrored, bool setMirror) {
    const auto& tex = img.texture();
    if (!tex) return;
    const double fx = tex->frame() ? tex->frame()->x : 0;
    const double fw = tex->frameWidth(), fh = tex->frameHeight();
    if (mirrored) {
        // Mirrors the trimmed picture about the centre. Take a frame 100 wide with 60 drawn
        // columns and frame x -10: unmirrored they span -40 to 20. Here x is 50 - 20 - 60 = -30,
        // and with the trim of 10 they span -20 to 40.
        img.setX(fw / 2 + 2 * fx - tex->nativeWidth());
        if (setMirror) img.setMirrorY(true);
    } else {
        img.setX(-fw / 2);
        if (setMirror) img.setMirrorY(false);
    }
    img.setY(-fh / 2);
}

void BaseCreature::noteBodyTop(const starling::display::Image& body) {
    const auto& tex = body.texture();
    if (!tex) return;
    const double fw = tex->frameWidth(), fh = tex->frameHeight();
    // The top is kept while the frame size stays the same, so the name does not bob with the
    // different trim of each picture.
    if (m_bodyTop && fw == m_bodyFrameWidth && fh == m_bodyFrameHeight) return;
    // The first drawn row: the image's top plus the rows the picture's trim left out.
    const double trim = tex->frame() ? -tex->frame()->y : 0;
    // With the image at -60 and 15 rows trimmed off the top, at scale 1, the body begins at -45.
    m_bodyTop = body.y() + trim * body.scaleY();
    m_bodyFrameWidth = fw;
    m_bodyFrameHeight = fh;
    // The plates follow at once, not on the next update.
    if (hasNameTF() && _m_NameTF->parent()) nameLocation();
}

// ---- damage numbers ----

void BaseCreature::HealthShowChange(int nNowHP, const std::string& attId, int nType, int) {
    // Losses and zeroes are shown, gains are not, and just when isOwnSide accepts the attacker.
    if (nNowHP > 0 || !isOwnSide(attId)) return;
    const uint32_t now = nowMs();
    m_lastHealthChangeTime = now;
    auto n = std::make_shared<stHealthChange>();
    using starling::utils::getNumberTextures;
    // The type is looked at before the amount, so a withstood hit of 0 does not read as a miss.
    // Type 5 shows nothing, but the time of the change has been noted by then.
    if (nType == 6) n->setHealth(getNumberTextures("withstand"));
    else if (nType == 5) return;
    else if (nNowHP == 0) n->setHealth(getNumberTextures("miss"));
    else n->setHealth(getNumberTextures(std::to_string(nNowHP), nType == 1));
    n->settime(now);
    if (n->health()) keepNumber(m_HealthShowArray, std::move(n));
}

void BaseCreature::UpdateHealthChange() {
    // Looked up once for each creature. The flag is set even when no point is found, so the table
    // is not asked again at each update.
    if (!hs_get) {
        hPoint = mydb_gamecfg::mydb_headPoint_numdrop_get(std::to_string(_m_dwCretTypeId) + "_" + std::to_string(m_nType()));
        hs_get = true;
    }
    const auto map = gamemap::ins();
    for (const auto& n : m_HealthShowArray) {
        const auto& pic = n->health();
        // A number with a parent was placed by an earlier call. Without a map it waits in the
        // list, but its 500 ms run on.
        if (!pic || pic->parent() || !map) continue;
        map->BaseCreatureBlood->addChild(pic);
        pic->setX(x() - n->getWight() / 2.0 + (hPoint ? hPoint->x : 0));
        n->statspBoom();
        const auto& body = m_DressImage ? m_DressImage->texture() : nullptr;
        // The table's height counts only when there is a body picture; without one the number
        // starts 40 above the creature.
        if (body) pic->setY(hPoint ? y() + hPoint->y : y() - body->nativeHeight());
        else pic->setY(y() - 40);
    }
    const uint32_t now = nowMs();
    // Walks backwards, so that erasing an entry does not move the ones still to be looked at.
    for (size_t i = m_HealthShowArray.size(); i-- > 0;) {
        if (now - m_HealthShowArray[i]->HealthChangeTime >= 500) {
            m_HealthShowArray[i]->dispose();
            m_HealthShowArray.erase(m_HealthShowArray.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// ---- gain numbers ----

void BaseCreature::GoldandExpShowChange(int nType, int value) {
    if (value == 0) return;
    auto n = std::make_shared<stHealthChange>();
    n->setHealth(starling::utils::getNumberTextures("+" + std::to_string(value), false, "main_huang_hpnumber_add",
                                                    nullptr, nType));
    const int now = rt::getTimer();
    // Spaces out numbers that come close together: after one stamped 1000, another at 1200 is
    // stamped 1700, while one at 1600 keeps its own time. UpdateExpChange stamps it again when it
    // appears.
    const int t = rt::timerSpan(nGoldtIME, now) < 500 ? rt::toInt32(int64_t{now} + 500) : now;
    nGoldtIME = t;
    n->settime(static_cast<uint32_t>(t));
    if (n->health()) keepNumber(m_GoldandExpArray, std::move(n));
}

void BaseCreature::UpdateExpChange() {
    if (!isMainPlayer() || m_GoldandExpArray.empty()) return;
    // A copy of the pointer, not a reference: the number is erased from the list below and must
    // live on for its fade.
    const auto first = m_GoldandExpArray.front();
    const auto& pic = first->health();
    if (!pic) return;
    const uint32_t now = nowMs();
    // Numbers are shown one after another. The first call attaches the front one and starts its
    // 500 ms; each later call lifts it by 7, and the next has its turn once this one has left the
    // list.
    if (!pic->parent()) {
        addChild(pic);
        pic->setX(80);
        const auto& body = m_DressImage ? m_DressImage->texture() : nullptr;
        pic->setY(body ? body->nativeHeight() - 10 : 512);
        first->settime(now);
        return;
    }
    if (const auto& p = Game::_mainPlayer()) setCreaturetoPlay(m_nMapX, m_nMapY, p->m_nMapX, p->m_nMapY);
    pic->setY(pic->y() - 7);
    if (now - first->HealthChangeTime >= 500) {
        m_GoldandExpArray.erase(m_GoldandExpArray.begin());
        first->startfadeout();
    }
}

// ---- the target ring ----

void BaseCreature::setSelctImg() {
    const bool target = ui::control::Target().get() == this;
    if (!target) {
        // Taken off without being disposed, as the same image serves again when the creature is
        // next the target.
        if (m_SelectImage->parent()) m_SelectImage->removeFromParent(false);
        return;
    }
    // The pictures run from 1 to 10 and start over. At no less than 100 ms each, a full round
    // takes at least a second.
    if (selectCount > 10) selectCount = 1;
    if (!m_SelectImage->parent()) addChildAt(m_SelectImage, 0);
    const int now = rt::getTimer();
    if (rt::timerSpan(oldTime, now) < 100) return;
    oldTime = now;
    m_SelectImage->setTexture(creatureTexture("select_red_" + std::to_string(selectCount) + "_1"));
    placeRing(*m_SelectImage, nScint);
    ++selectCount;
}

void BaseCreature::placeRing(starling::display::Image& ring, double scale) const {
    const auto& tex = ring.texture();
    // The scale is set first because the position is worked out from it. With a shadow but no body
    // the ring keeps the scale it has, and with neither it is not moved.
    if (m_DressImage->texture()) {
        ring.setScaleX(scale);
        ring.setScaleY(scale);
        const double fw = tex ? tex->frameWidth() : 0, fh = tex ? tex->frameHeight() : 0;
        ring.setX(-fw * ring.scaleX() / 2);
        ring.setY(-fh * ring.scaleY() / 2 + 20);
    } else if (m_shadowImage->texture()) {
        ring.setX(-ring.width() / 2);
        ring.setY(-ring.height() / 2 + 20);
    }
}

// ---- the speech bubble ----

void BaseCreature::setNpctalkImg() {
    // The dead do not talk: the bubble is taken down, and the pending placement is dropped so that
    // draw does not take it up again.
    if (isDead()) {
        if (m_cTalkpanel && m_cTalkpanel->parent()) m_cTalkpanel->removeFromParent(false);
        m_bTalkRepaint = false;
        return;
    }
    // About one draw in thirty gets past this, so creatures do not all speak together. The cheap
    // roll comes before the table is read.
    if (static_cast<int>(rt::mathRandom() * 30) != 5 || Kelb_Main::selectMon(m_dwCretTypeId())) return;
    const auto& rows = mydb_gamecfg::mydb_npctalk_map;
    const auto row = rows ? rows->get(rt::Value(m_dwCretTypeId())).instanceAs<stTalkstruct>() : nullptr;
    if (!row) return;
    if (!m_cTalkpanel) m_cTalkpanel = std::make_shared<monstertalkpanel>(row->m_nInterval);
    if (!m_cTalkpanel->parent()) addChild(m_cTalkpanel);
    // Without a body picture the height is unknown; the flag makes draw place the bubble once the
    // picture has arrived.
    m_bTalkRepaint = !placeTalkPanel();
    if (!m_cTalkpanel->visible() && m_cTalkpanel->isRunning()) m_cTalkpanel->starttalk(row->getTalkstr(), m_dwCretTypeId());
}

bool BaseCreature::placeTalkPanel() {
    auto& panel = *m_cTalkpanel;
    // Centred on the creature and raised by the body's height: a panel 40 high over a body of 90
    // gets y = -20 - 90 = -110. Returns false when there was no body to measure.
    const double x = -panel.width() / 2;
    double y = -panel.height() / 2;
    const auto body = m_DressImage ? m_DressImage->texture() : nullptr;
    if (body) y -= body->height();
    if (panel.x() != x) panel.setX(x);
    if (panel.y() != y) panel.setY(y);
    return body != nullptr;
}

// ---- the shadow ----

void BaseCreature::drawShadow() {
    if (isDisposed() || !m_shadowImage) return;
    // The texture is fetched on demand, also after clearShadow has dropped it.
    if (!m_shadowImage->texture()) {
        if (auto t = creatureTexture("shadow")) {
            m_shadowImage->setTexture(t);
            m_shadowImage->setX(m_nDrawX - m_shadowImage->width() / 2);
            m_shadowImage->setY(nDrawY() - 20);
        }
    }
    const auto& tex = m_shadowImage->texture();
    // The size is taken on the first frame of a loop alone, so the shadow does not swell and
    // shrink with each picture. Players and NPCs keep theirs unscaled by this method.
    if (isPlayer() || isNPC() || !tex || _m_dwFrameIndex != 1) return;
    double scale = 1;
    const auto& body = m_DressImage ? m_DressImage->texture() : nullptr;
    // The shadow is made one and a half times as wide as the body: a body of 120 over a shadow
    // picture of 60 gives the scale 3. The two dresses named here keep the scale 1.
    if (body && _m_nDress != 60037 && _m_nDress != 60039 && tex->frameWidth() > 0)
        scale = body->frameWidth() / tex->frameWidth() * 1.5;
    if (m_shadowImage->scaleX() != scale) {
        m_shadowImage->setScaleX(scale);
        m_shadowImage->setScaleY(scale);
    }
    const double sx = nDrawX() - tex->frameWidth() * m_shadowImage->scaleX() / 2;
    const double sy = nDrawY() - tex->frameHeight() * m_shadowImage->scaleY() / 2 + 20;
    if (m_shadowImage->x() != sx) m_shadowImage->setX(sx);
    if (m_shadowImage->y() != sy) m_shadowImage->setY(sy);
}

void BaseCreature::showShadow(bool show) {
    if (m_shadowImage) m_shadowImage->setVisible(show);
}

void BaseCreature::addShadow() {
    if (!m_shadowImage || m_shadowImage->parent()) return;
    if (auto map = gamemap::ins()) map->BaseCreatureShadow->addChild(m_shadowImage);
}

void BaseCreature::clearShadow() {
    if (!m_shadowImage || !m_shadowImage->parent()) return;
    // With no texture and no parent, update leaves the shadow alone until addShadow and drawShadow
    // bring it back.
    m_shadowImage->setTexture(nullptr);
    m_shadowImage->removeFromParent(false);
}

// ---- the cast effect ----

void BaseCreature::LoadMagicEffect(int nMagicId) {
    // Reads the spell's row into the fields that update and setupMotion work from: the effect's
    // clock and frames, the start sound and the choice between the two spell motions.
    const rt::Value& table = MagicManager::m_MagicStartInfoXml;
    int used = nMagicId;
    rt::Value row = MagicManager::row(table, used);
    if (row.isObject()) {
        // A row may borrow another spell's row. This is followed one step: a useOther in the
        // borrowed row is not looked at.
        const std::string other = MagicManager::text(row, "useOther");
        if (!other.empty()) {
            used = MagicManager::number(row, "useOther");
            row = MagicManager::row(table, used);
        }
    }
    if (!row.isObject()) {
        // Just the sound is switched off; the other effect fields keep their values.
        m_nStartSoundId = -1;
        return;
    }
    m_boEffectDir = MagicManager::number(row, "dir");
    m_AutoRota = MagicManager::number(row, "autoRota");
    m_AutoRotaPX = MagicManager::number(row, "pivotX");
    m_AutoRotaPY = MagicManager::number(row, "pivotY");
    m_nEffectFrameIndex = 1;
    m_EffectImage->setBlendMode(MagicManager::blend(row));
    m_nEffectId = used;
    m_boEffectAtLow = MagicManager::number(row, "atlow") == 1;
    const int sound = MagicManager::number(row, "soundid");
    // Without a sound of its own the row falls back on the id that was asked for, not on the
    // borrowed one, so two spells can share pictures and still sound different.
    m_nStartSoundId = sound > 0 ? sound : nMagicId;
    m_boNoMagicStartFile = MagicManager::number(row, "nofile") == 1;
    m_nEffectUpdateTime = nowMs();
    const rt::Value fallback = MagicManager::row(table, "id_default");
    // A column present and not empty, else its default; 0 takes the default row's value.
    auto withDefault = [&](const char* col, int def) {
        // For interval, an empty column gives 90, "120" gives 120, and "0" gives the interval of
        // id_default, or 90 if that row does not exist.
        if (MagicManager::text(row, col).empty()) return def;
        const int v = MagicManager::number(row, col);
        if (v != 0) return v;
        return fallback.isObject() ? MagicManager::number(fallback, col) : def;
    };
    // With both defaults the effect runs for 6 * 90 = 540 ms before update clears it.
    m_nEffectDelay = static_cast<uint32_t>(withDefault("interval", 90));
    m_nEffectFrame = withDefault("frame", 6);
    m_nEmptyFrame = MagicManager::number(row, "empty");
    m_nattacktype = MagicManager::number(row, "atype");
    m_boNeedToDrawEffect = true;
}

void BaseCreature::clearCastEffect() {
    // The two images are emptied and detached but not disposed, so the next cast can use them
    // again.
    for (const auto& img : {m_EffectImage, m_EffectImagein}) {
        if (!img) continue;
        img->setTexture(nullptr);
        img->removeFromParent(false);
    }
}

// ---- lasting effects ----

std::shared_ptr<magicsystem::stMagicBuffInfo> BaseCreature::lastEffect(int nMagicId) const {
    for (const auto& b : m_LastBuffMap)
        if (b->nBuffId == nMagicId) return b;
    return nullptr;
}

void BaseCreature::LoadLastEffect(int nMagicId, bool botobottom) {
    // An effect that is already running is not restarted, which also keeps each id in the list
    // once.
    if (isDisposed() || lastEffect(nMagicId)) return;
    const rt::Value row = MagicManager::row(MagicManager::m_MagicLastInfoXml, nMagicId);
    if (!row.isObject()) return;
    auto b = std::make_shared<magicsystem::stMagicBuffInfo>();
    b->nBuffId = nMagicId;
    b->boBuffDir = MagicManager::number(row, "dir") == 1;
    b->nBuffMaxFrame = MagicManager::number(row, "frame");
    b->nBuffInterval = MagicManager::number(row, "interval");
    b->boBuffNoBeaten = MagicManager::number(row, "nobeaten") == 1;
    b->boBuffOnce = MagicManager::number(row, "once") == 1;
    b->BuffImage->setBlendMode(MagicManager::blend(row));
    m_LastBuffMap.push_back(b);
    b->botobottom = botobottom;
    // The image enters its layer empty and on frame 1.
    b->BuffImage->setTexture(nullptr);
    b->nBuffLastUpdateTime = rt::getTimer();
    b->nBuffFrame = 1;
    b->BuffImage->setVisible(true);
    (botobottom ? m_BottomEffectLayer : m_TopEffectLayer)->addChild(b->BuffImage);
}

void BaseCreature::StopLastEffect(int nMagicId) {
    const auto it = std::find_if(m_LastBuffMap.begin(), m_LastBuffMap.end(),
                                 [&](const auto& b) { return b->nBuffId == nMagicId; });
    if (it == m_LastBuffMap.end()) return;
    // Keeps the effect alive after its entry is erased, so that it can still be stopped and
    // disposed.
    const auto b = *it;
    m_LastBuffMap.erase(it);
    b->StopBuff();
    b->DisposeBuff();
}

void BaseCreature::StopAllLastEffect() {
    // The list is emptied before anything is disposed, so code reached from there finds no effect
    // that is half gone. The clear is needed because a moved-from vector has no promised content.
    const auto all = std::move(m_LastBuffMap);
    m_LastBuffMap.clear();
    for (const auto& b : all) b->DisposeBuff();
}

void BaseCreature::advanceLastEffects(uint32_t nTime) {
    for (const auto& b : m_LastBuffMap) {
        // Each effect has its own interval and moves one frame a call at most, however late the
        // call is.
        if (int64_t{nTime} - b->nBuffLastUpdateTime < b->nBuffInterval) continue;
        b->boBuffRedraw = true;
        b->nBuffLastUpdateTime = static_cast<int>(nTime);
        ++b->nBuffFrame;
        // Four frames run 1, 2, 3, 4, 1. A one-time effect is stopped at the wrap but stays in the
        // list, because StopLastEffect would erase from the very list being walked.
        if (b->nBuffFrame > b->nBuffMaxFrame) {
            b->nBuffFrame = 1;
            if (b->boBuffOnce) b->StopBuff();
        }
    }
}

}  // namespace creatures
