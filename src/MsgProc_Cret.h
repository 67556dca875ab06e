// The handler of the creature and avatar family (module 2): the world synchronisation. Its
// messages are listed in network::MessageTables::cret(). Built so far: the stage entry (0x0201,
// which goes to the map view's ChangeMap), the stage ready answer (0x0209), the player's options
// (0x02AA), the ground items (0x02B8 and 0x029D, which go to StructDefines::stMapItem::onMsg),
// the creatures coming into and leaving sight (0x0202, 0x023C to 0x023E, 0x0203, queued in
// CreatureManager), their feature changes (0x023F, 0x0228), space moves (0x0221), steps (0x021F),
// spells (0x0296), hits (0x0297), life states (0x0246), the ground spell effects (0x029E, 0x029F,
// MsgProc_CretMagic.cpp) and the safe-zone notice (0x02AB, which changes nothing); the chat lines
// (0x0239, MsgProc_CretChat.cpp), the skill messages (0x0299, 0x029A, 0x029B, 0x02A3, 0x02A6,
// 0x02A9, MsgProc_CretSkill.cpp), the pick-up answers (0x02A0), the buffs and next-hit effects
// (0x0298) and the extended features (0x0204, MsgProc_CretBuffs.cpp), and the player's values
// (MsgProc_CretValues.cpp): the currencies (0x0236, 0x02B6, 0x0258, 0x0259), HP, MP and inner
// power of any creature (0x0234, 0x02A4, 0x028F, 0x0247), the own abilities and base values
// (0x023B, 0x0240, 0x0249, 0x02AF) and experience (0x0237, 0x0290). Every other message is read
// with its class (a malformed one throws RangeError 2006, which the pump reports) and noted as
// unhandled.
//
// A message about a creature that is not in the registry is released and has no effect.
#pragma once

#include <memory>
#include <string_view>
#include <string>

#include "rt/ByteArray.h"

namespace creatures {
class BaseCreature;
}
namespace network {
class StructBase;
}

class MsgProc_Cret {
public:
    // For the handler's files: the registered creature whose temporary id is m's field, or
    // none; whether c is the own character.
    static std::shared_ptr<creatures::BaseCreature> creatureOf(network::StructBase& m, std::string_view field);
    static bool isOwn(const std::shared_ptr<creatures::BaseCreature>& c);

    // Takes every message of the family; keeps no reference to pbuf.
    static int ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- reactions ----
    // 0x0201: the player enters a stage; the map view takes the message and changes map.
    static void onStageEntry(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0209: the server confirms the stage: the route across maps goes on, a player sent to an
    // NPC steps off its cell, and the ground items are checked.
    static void onStageReady(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02B8 and 0x029D: an item comes onto or leaves the ground.
    static void onMapItemAdd(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMapItemDel(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02AA: the server's options arrived. A new character gets the defaults (which are sent
    // back); otherwise the store takes them over and, in the game, the settings dialog shows them.
    static void onUserSettings(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0202 (pooled), 0x023D, 0x023C, 0x023E: a creature comes into sight; the registry takes
    // the message. 0x0203 (pooled): it leaves sight.
    static void onInSight(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCreatePlayer(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCreateMonster(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCreatePet(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onOutOfSight(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x023F: a compact feature change; 0x0228: a whole feature record.
    static void onFeatureChange(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onIcon(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0221: a creature is set down on another cell at once.
    static void onSpaceMove(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x021F (pooled): a step. With an error code it applies at once; without, it is queued on
    // the creature, but the own character's steps only for move types 1 and 2.
    static void onMove(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0296: a spell, played on the caster (on the target for 4007).
    static void onSpell(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0297: a hit, applied at once.
    static void onBeaten(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0246: a revival drops the queued deaths and applies at once; a death is queued.
    static void onLifeState(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x029E: a ground spell effect is laid on a cell (kind 304 plays as 303; kind 1 is known by
    // its cell, x * 1000 + y, and lasts 10 s). 0x029F: the first ground effect of that id plays
    // its closing frames and ends.
    static void onMapMagicAdd(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMapMagicDel(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02AB: changes nothing.
    static void onSafeZone(const std::shared_ptr<rt::ByteArray>&) {}

    // ---- money, vital values, abilities and experience (MsgProc_CretValues.cpp) ----
    // After each currency message the HUD dispatches the wallet refresh event.
    // 0x0236: gold, or the limit notice and no change; a gain above 0 floats on the HUD.
    static void onGold(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02B6: bound gold, or the limit notice; the gain floats in both cases.
    static void onBindGold(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0258 and 0x0259: coins and bound coins, never a gain number.
    static void onCoin(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onBindCoin(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x028F: a player's inner power (a creature that is no player is left alone); 0x0247: a
    // creature's bars are redrawn with its own values.
    static void onNeigong(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onNeigongChange(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0234: a creature's HP and MP, with a damage number in a fight (at most one per 100 ms on
    // others than the own character); the HUD's target panel follows. 0x02A4: MP after a spell.
    static void onLifeOrMagic(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onSpellMp(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x023B: the own fight attributes (the maxima of HP and MP from the record); 0x0240: the
    // own base values (the current HP and MP from the record); 0x0249: dropped; 0x02AF: another
    // creature's attributes.
    static void onAbility(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onBaseAbility(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onCretBaseAbility(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onGetAbility(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0237: the experience total, to the bar or, while it is paused, to the experience ball;
    // 0x0290: an inner-power experience gain, shown once the HUD exists.
    static void onExperience(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onNeigongExp(const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the session and the own character's matters (MsgProc_CretSession.cpp) ----
    // 0x020A: the session moves to the game server the message names (the address text, else
    // the address bytes) and logs in there again; the zone and the cross-server names follow,
    // and the own character's buffs are forgotten.
    static void onChangeServer(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0205: a ban with an end time turns reconnecting off and shows the end 1000 ms later.
    static void onBan(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0238: a creature's new level; the own character's level-up also plays effect 10000,
    // takes the new experience, tells the HUD and the server's scripts, and reports to the
    // channel 2000 ms later.
    static void onGradeUp(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x025B: the own guild points.
    static void onGuildPoints(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x024B: the server ends the session: back to server selection without reconnecting; off
    // the desktop the channel account logs out 500 ms later.
    static void onForceOffline(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02AD: a pet of the own character died or lives.
    static void onPetDie(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02A7: the own PK mode.
    static void onPkModel(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0233 (pooled): another creature's magic is queued on it; the own character's shows
    // error 2 and is dropped.
    static void onMagic(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0288: a tip, "<dialog>`<type>`<text>", shown unless the text is "0".
    static void onTip(const std::shared_ptr<rt::ByteArray>& pbuf);
    // The channel report of a level reached, 2000 ms after the level-up.
    static void reportLevelUp(int level);

    // ---- chat and skills (MsgProc_CretChat.cpp, MsgProc_CretSkill.cpp) ----
    // 0x0239: a chat line, centre notice or banner. A centre notice (channel 14) also goes to
    // the stage's notice strip. Item links "<i>name,Base64 record</i>" become the name in the
    // item's colour; a link that cannot be read stays as it is. A banner line is shown on the
    // HUD's banner. The line then goes to the chat window.
    static void onChat(const std::shared_ptr<rt::ByteArray>& pbuf);
    // The text with its item links rendered, as onChat shows it (at most kChatLinkPasses
    // passes; one more reports the runaway text to the server and the "chat" log).
    static constexpr int kChatLinkPasses = 200;
    static std::string renderChatLinks(const std::string& text);
    // The text of a received line as the chat store files it: a JSON text (a voice record) as
    // received, since it is data (ui/chatsystem/ChatLine.h escapes what it shows of it); a line of
    // the server's own channels with its item links drawn; a player's line escaped around its
    // item links (escapePlayerText), then the links drawn.
    static std::string chatText(int channel, const std::string& received);
    // A player's chat text made safe for markup (starling::utils::Markup::text), except the
    // "<i>" and "</i>" around each item link (its name and value are escaped inside). A JSON
    // text is not passed here: it is filed as received (see ui/chatsystem/ChatLine.h).
    static std::string escapePlayerText(const std::string& text);
    // 0x029A, 0x029B: the answers to setting and removing a short-cut of the skill bar.
    static void onSetShortCut(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onDelShortCut(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0299: one skill added or changed; 0x02A3: the whole skill list.
    static void onSkillAdd(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onAllSkills(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x02A9: a skill's lock and continuous casting; 0x02A6: the cool-downs of a cast.
    static void onSkillSetting(const std::shared_ptr<rt::ByteArray>& pbuf);
    static void onMagicCold(const std::shared_ptr<rt::ByteArray>& pbuf);
    // ---- end of chat and skills ----

    // ---- pick-up answers, buffs and the treasure box (MsgProc_CretBuffs.cpp) ----
    // 0x02A0: the answer to the player's pick-up: the gain text, the other owner's notice (and
    // a retry of that item 20 s later), the full bag, or a vanished item taken off the ground.
    static void onPickItem(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0298: action 0 arms the next hit's effect, 1 adds a buff, 2 removes one (and disarms
    // the next hit of that id), 3 refreshes one; the HUD's buff list follows.
    static void onNextHitEffect(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x0204: a creature's extended features; the treasure box (base id 88) becomes the map's
    // box record, which a message naming its carrier without a box clears.
    static void onFeatureEx(const std::shared_ptr<rt::ByteArray>& pbuf);
};
