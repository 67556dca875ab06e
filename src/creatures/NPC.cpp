/*
 * Draws the characters a player can talk to, names them, marks the one the main quest points at,
 * and sends taps to the server. Each draw that passes its time limit refreshes the body if needed,
 * then asks isQuestNpc whether the mark belongs here; queststruct turns the quest's state into a
 * status and questFrame shows the next picture for it. The name is measured in setNameImage and
 * the stored width is used by nameLocation, so the text must be set before the name is centred.
 */
#include "creatures/NPC.h"

#include <charconv>

#include "Game.h"
#include "creatures/DrawNames.h"
#include "creatures/MainPlayer.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "rt/Clock.h"
#include "rt/Text.h"
#include "starling/text/TextField.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "TableCell.h"
#include "ui/control.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace creatures {

namespace {

using E = enumCreature;
using starling::utils::AssetManager;

}  // namespace

NPC::NPC() {
    set_m_nType(E::TYPE_NPC);
    setImageLayer();
}

void NPC::dispose() {
    if (isDisposed()) return;
    BaseCreature::dispose();
    if (m_QuestImage) {
        // The texture is let go before the picture is disposed of, and the pointer is then
        // emptied, which questFrame and draw test for.
        m_QuestImage->setTexture(nullptr);
        m_QuestImage->dispose();
        m_QuestImage.reset();
    }
}

std::optional<stMotionInfo> NPC::getMotionInfo() {
    // A dress without a row of its own plays the default row.
    if (auto row = getMotionRow("id_npc_" + std::to_string(m_nDress()))) return row;
    return getMotionRow("id_npc_default");
}

void NPC::setImageLayer() {
    if (!m_DressImage->parent()) addChild(m_DressImage);
    // The mark is created once, after the body is attached, and so lies above it. The height of
    // -205 holds until questFrame places it by the body.
    if (!m_QuestImage) {
        m_QuestImage = std::make_shared<starling::display::Image>();
        m_QuestImage->setY(-205);
        addChild(m_QuestImage);
    }
    addName();
}

bool NPC::TargetIsInRange(int range) const {
    const auto& p = Game::_mainPlayer();
    if (!p) return false;
    // The range is a square, not a circle: offsets of 2 and 3 cells pass with range 3 and fail
    // with range 2. Without a main player the answer is false.
    return std::abs(p->m_nNewMapX() - m_nNewMapX()) <= range && std::abs(p->m_nNewMapY() - m_nNewMapY()) <= range;
}

void NPC::onTouched() {
    if (m_dwCretTypeId() == 159) return;
    if (const auto talk = mydb_gamecfg::mydb_tasknpc_talk_lst(m_dwCretTypeId())) {
        // Types whose "Uiname" contains "kfyzFlag" answer only within 3 cells. Farther away the
        // tap ends here, with a message if its text is found, and does not start the 600 ms wait.
        if (TableCell::textOr(*talk, "Uiname").find("kfyzFlag") != std::string::npos && !TargetIsInRange(3)) {
            if (auto text = starling::utils::BdfManager::getGlobalString("kfsbk", 35))
                ui::tipmsg::setServerGlobalStringMsg(*text, 0);
            return;
        }
    }
    const auto now = static_cast<uint32_t>(rt::getTimer());
    // Zero means no tap has been accepted yet. The unsigned subtraction stays right when the
    // counter wraps: from 4294967196 to 200 it gives 300, so that tap is ignored.
    if (m_nLastClickNpcTime != 0 && now - m_nLastClickNpcTime <= 600) return;
    m_nLastClickNpcTime = now;
    if (const auto& p = Game::_mainPlayer()) p->sendclicknpc(tmpIdOf(szTmpID()), m_nMapX, m_nMapY, 0);
}

// Finds a candidate type, then compares the map and cell of its record with this NPC's own. The
// result is also stored for isQuest.
bool NPC::isQuestNpc() {
    // The list is ids joined by ","; a list of one names the quest's end NPC instead.
    const std::string_view list = questMsg::npcdialog::m_nMainNpcStr;
    std::optional<int> candidate;
    // An empty list has no comma either, so it also falls back to the end NPC.
    if (list.find(',') == std::string_view::npos) {
        candidate = questMsg::npcdialog::m_nMainEndNpcID;
    } else {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, m_dwCretTypeId());
        const std::string_view own(buf, static_cast<size_t>(r.ptr - buf));
        for (size_t from = 0;;) {
            const size_t comma = list.find(',', from);
            // Compares whole items, so "12" does not match inside "112". In "101,205" the pieces
            // start at 0 and 4; for the last one comma is npos, and substr cuts the oversized
            // length at the end of the list.
            if (list.substr(from, comma - from) == own) candidate = m_dwCretTypeId();
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
    }
    bool quest = false;
    if (candidate && mydb_gamecfg::mydb_npcgen_tbl_map_byid) {
        const auto gen = mydb_gamecfg::mydb_npcgen_tbl_map_byid->get(*candidate).instanceAs<map::stNpcGen>();
        // The place has to match as well, so another NPC elsewhere is not marked. This matters
        // most for the end NPC, whose id is not compared with this one's type.
        quest = gen && gen->mapid == m_nMapId() && gen->mapx == m_nMapX && gen->mapy == m_nMapY;
    }
    set_isQuest(quest);
    return quest;
}

void NPC::queststruct() {
    const int s = questMsg::npcdialog::m_nMainQueststatus;
    using D = questMsg::npcdialog;
    // Completed gives 2, in progress or new gives 1, and any other state gives 0, which questFrame
    // treats as no mark.
    questFrame(s == D::_QUESTCOMPLETED_ ? 2 : s == D::_QUESTDOING_ || s == D::_QUESTNEW_ ? 1 : 0);
}

void NPC::queststruct2() {
    int s = 0;
    // Without a HUD the status stays 0; values other than 1 and 2 are also reduced to 0 below.
    if (auto hud = ui::control::instance())
        s = TableCell::intOf(hud->npcstatusLst->get(std::to_string(m_dwCretTypeId())));
    questFrame(s == 2 || s == 1 ? s : 0);
}

void NPC::questFrame(int status) {
    // The index is raised after each frame, so it can arrive here as 11 and starts again at 1.
    if (npcIndex > 10) npcIndex = 1;
    if (status != 1 && status != 2) {
        npcStruct.clear();
        return;
    }
    npcStruct = status == 2 ? "complete" : "start";
    if (!m_QuestImage) {
        ++npcIndex;
        return;
    }
    DrawNames& n = DrawNames::shared();
    packageUrl(n.url, "/npc/", "npchead");
    // Builds names such as "npc_start_3_1" for status 1 and frame 3.
    n.frame.assign("npc_");
    n.frame += npcStruct;
    n.frame += '_';
    appendInt(n.frame, npcIndex);
    n.frame += "_1";
    auto tex = AssetManager::getme()->loadSyncTexture(n.url, "", n.frame, false, true, true);
    m_QuestImage->setTexture(tex);
    // The width belongs to the new texture, so centring has to follow setTexture.
    m_QuestImage->setX(-m_QuestImage->width() / 2);
    // With a known body top of -120 and a mark 30 high, the mark goes to -120 - 2 - 22 - 30 =
    // -174. Without one, a body frame 140 high puts it at -160.
    const auto& body = m_DressImage->texture();
    // Over the name line, over the head.
    if (const auto top = bodyTop())
        m_QuestImage->setY(*top - kNameGap - kNameLine - m_QuestImage->height());
    else
        m_QuestImage->setY(body ? -body->frameHeight() - m_QuestImage->height() + 10 : -m_QuestImage->height());
    ++npcIndex;
}

void NPC::setNameImage() {
    BaseCreature::setNameImage();
    if (!hasNameTF()) m_NameTF();
    const auto& tf = m_NameTF();
    // An unchanged name ends here, so the colour and starting position are set only along with new
    // text.
    if (tf->text() == m_szName()) return;
    tf->setText(m_szName());
    m_NameTFWidth = static_cast<int>(tf->width());
    tf->setX(nDrawX() - m_NameTFWidth / 2.0);
    tf->setColor(0x00FF00);
    tf->setY(nDrawY() - 165);
}

void NPC::nameLocation() {
    if (!hasNameTF()) return;
    const auto& tf = m_NameTF();
    tf->setX(nDrawX() - m_NameTFWidth / 2.0);
    if (const auto top = bodyTop()) {
        // Once the body is drawn, the name stands just over its head (the text sits at the
        // field's bottom), lifted by less for the dresses that ask for it.
        int lift = 0;
        // A positive lift moves the name down, since y grows downwards. For dress 30087, a draw
        // point of 400, a top of -150 and a field 24 high give 400 - 150 - 2 - 24 + 60 = 284.
        switch (m_nDress()) {
        case 30083: lift = 20; break;
        case 30086: lift = 100; break;
        case 30087: lift = 60; break;
        default: break;
        }
        const double y = nDrawY() + *top - kNameGap - tf->height() + lift;
        if (tf->y() != y) tf->setY(y);
        return;
    }
    // Used until a body top is known. The height is taken once, from the body's frame or as 165
    // without a body, and then kept.
    if (nhpH <= 0) {
        const auto& body = m_DressImage->texture();
        nhpH = body ? static_cast<int>(body->frameHeight()) : 165;
        tf->setY(nDrawY() - nhpH);
    }
    switch (m_nDress()) {
    case 30083: tf->setY(nDrawY() + 20 - nhpH); break;
    case 30026: tf->setY(nDrawY() - nhpH); break;
    case 30086: tf->setY(nDrawY() + 100 - nhpH); break;
    case 30087: tf->setY(nDrawY() + 60 - nhpH); break;
    default: break;
    }
}

void NPC::update(uint32_t nTime) {
    if (isDisposed()) return;
    // The limit is the same 200 ms in every state, and a busy NPC skips it.
    if (!isBusyUpdate() && rt::msSince(static_cast<int32_t>(m_BusyTestTime)) <= 200) return;
    BaseCreature::update(nTime);
}

void NPC::draw() {
    if (isDisposed() || !parent()) return;
    const auto now = static_cast<uint32_t>(rt::getTimer());
    if (!isBusyUpdate() && now - mLastDrawTime <= 70) return;
    BaseCreature::draw();
    if (isDisposed()) return;
    if (m_boNeedToUpdate) {
        const std::string* prefix =
            motionPrefix(m_nState, m_nState == E::STATE_MAGIC ? m_boEffectDir : m_nattacktype);
        if (prefix) {
            int facing = m_nDir();
            const bool mirrored = mirrorFacing(facing);
            DrawNames& n = DrawNames::shared();
            n.body("/npc/npc_", "npc_", m_nDress(), *prefix, facing, m_dwFrameIndex());
            auto tex = AssetManager::getme()->loadSyncTexture(n.url, n.atlas, n.frame, false, true, true);
            if (tex) {
                m_DressImage->setTexture(tex);
                m_DressImage->setMirrorY(mirrored);
                // A texture with a frame is placed by that frame. One without is moved only when
                // mirrored: with both widths 120 and a height of 160 it goes to x -60 and y -100.
                if (tex->frame()) {
                    placeByFrame(*m_DressImage, mirrored, false);
                } else if (mirrored) {
                    m_DressImage->setX(tex->width() / 2 - tex->nativeWidth());
                    m_DressImage->setY(-tex->height() / 2 - 20);
                }
                noteBodyTop(*m_DressImage);
            } else if (auto placeholder = creatureTexture("default_npc_1")) {
                m_DressImage->setTexture(placeholder);
                if (placeholder->frame()) placeByFrame(*m_DressImage, true, false);
                noteBodyTop(*m_DressImage);
            }
        }
    }
    drawShadow();
    // Ownership of the mark is worked out anew in each draw, so it follows the quest from NPC to
    // NPC. The mark moves on one frame per draw, and an NPC that is no longer the quest's loses
    // its picture at once.
    if (isQuestNpc()) queststruct();
    else if (m_QuestImage) m_QuestImage->setTexture(nullptr);
    endUpdate();
}

}  // namespace creatures
