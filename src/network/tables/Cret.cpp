/*
 * Builds one constant table for the creature messages, pairing message types with functions of
 * MsgProc_Cret, and returns a reference to it. The types come from several places: most are found
 * through the using directive for MsgDefines::AvatarMsgs, while the stage-ready message and the
 * skill and settings messages are written with their full namespaces. A row may carry a reaction,
 * a command number with no reaction, or neither. Nothing is registered before the first call,
 * which constructs the whole table; after that the function does no more work than returning it.
 */
#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatarMapMoveDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatarPickItemEndecoder.h"
#include "MsgDefines/AvatarMsgs/AvatarUseItemEncoder.h"
#include "MsgDefines/AvatarMsgs/AvatarguildJiFenDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatarguildgongxianDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatarstForceOffline.h"
#include "MsgDefines/AvatarMsgs/AvaterBeatenDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterIconDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterMoveEncoder.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"
#include "MsgDefines/AvatarMsgs/AvatorAbilityDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorMagicEncoder.h"
#include "MsgDefines/AvatarMsgs/AvatorNextHitEffectDecoder.h"
#include "MsgDefines/AvatarMsgs/AvatorSpellDecoder.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "MsgDefines/AvatarMsgs/CretLifestateChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/ExperienceUpDecoder.h"
#include "MsgDefines/AvatarMsgs/GoldChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/GradeUpDecoder.h"
#include "MsgDefines/AvatarMsgs/InitGameStageDecoder.h"
#include "MsgDefines/AvatarMsgs/LifeOrMagicChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/LoginBanPlayer.h"
#include "MsgDefines/AvatarMsgs/MapItemEventAdd.h"
#include "MsgDefines/AvatarMsgs/MapItemEventDel.h"
#include "MsgDefines/AvatarMsgs/MapMagicEventAdd.h"
#include "MsgDefines/AvatarMsgs/MapMagicEventDel.h"
#include "MsgDefines/AvatarMsgs/OriginalBindCoinChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/OriginalCoinChangeDecoder.h"
#include "MsgDefines/AvatarMsgs/stChangeGameSvrCmd.h"
#include "MsgDefines/AvatarMsgs/stClickFunctions.h"
#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"
#include "MsgDefines/AvatarMsgs/stCretBaseAbility.h"
#include "MsgDefines/AvatarMsgs/stCretBindGoldChangeCmd.h"
#include "MsgDefines/AvatarMsgs/stCretChuanNeiGongAddExp.h"
#include "MsgDefines/AvatarMsgs/stCretChuanNeigongzhifasong.h"
#include "MsgDefines/AvatarMsgs/stCretFeatureEx.h"
#include "MsgDefines/AvatarMsgs/stCretGetAbility.h"
#include "MsgDefines/AvatarMsgs/stCretNGValueChange.h"
#include "MsgDefines/AvatarMsgs/stCretPetDie.h"
#include "MsgDefines/AvatarMsgs/stCretPkModelEnDecoder.h"
#include "MsgDefines/AvatarMsgs/stCretSafeZoneTypeDecoder.h"
#include "MsgDefines/AvatarMsgs/stMapCreatePet.h"
#include "MsgDefines/AvatarMsgs/stNewCreatureChangeFeature.h"
#include "MsgDefines/AvatarMsgs/stTipMsg.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgProc_Cret.h"
#include "network/MessageTables.h"
#include "ui/skill/MsgDef/AvatarAllSkillsDecoder.h"
#include "ui/skill/MsgDef/AvatarDelSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/AvatarMagicCold.h"
#include "ui/skill/MsgDef/AvatarSetSkillShortCutsEnDeCoder.h"
#include "ui/skill/MsgDef/AvatarSkillAddDecoder.h"
#include "ui/skill/MsgDef/AvatarSpellChangeDecoder.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/skill/MsgDef/stSkillSetCmd.h"

namespace network {

// The creature family's messages, both directions (the client's requests have no reaction).
// Handled by MsgProc_Cret (see there for the reactions built so far).
const MessageTable& MessageTables::cret() {
    using namespace MsgDefines::AvatarMsgs;
    // Three rows state their number and pass nullptr: 0x021E for the move request, 0x0232 for the
    // magic request and 0x02F0 for stClickFunctions. The two requests sit beside the decoder rows
    // that do have reactions, so a move uses AvaterMoveEncoder on one row and AvaterMoveDecoder
    // with onMove on the next. Three more rows pass no arguments at all, so neither number nor
    // reaction is given here. The type's name does not settle which shape applies:
    // AvaterStageReadyEncoder has the reaction onStageReady, while AvatarguildgongxianDecoder has
    // none. When adding a row, choose the shape by whether a function must run.
    static const MessageTable table(
        "MsgProc_Cret",
        {
            MessageTable::row<InitGameStageDecoder>(&MsgProc_Cret::onStageEntry),
            MessageTable::row<AvaterInSightCreationDecoder>(&MsgProc_Cret::onInSight),
            MessageTable::row<AvaterInSightDecreationDecoder>(&MsgProc_Cret::onOutOfSight),
            MessageTable::row<stCretFeatureEx>(&MsgProc_Cret::onFeatureEx),
            MessageTable::row<LoginBanPlayer>(&MsgProc_Cret::onBan),
            MessageTable::row<MsgDefines::AvaterStageReadyEncoder>(&MsgProc_Cret::onStageReady),
            MessageTable::row<stChangeGameSvrCmd>(&MsgProc_Cret::onChangeServer),
            MessageTable::row<AvaterMoveEncoder>(0x021E, nullptr),
            MessageTable::row<AvaterMoveDecoder>(&MsgProc_Cret::onMove),
            MessageTable::row<AvatarMapMoveDecoder>(&MsgProc_Cret::onSpaceMove),
            MessageTable::row<AvaterIconDecoder>(&MsgProc_Cret::onIcon),
            MessageTable::row<AvatorMagicEncoder>(0x0232, nullptr),
            MessageTable::row<AvatorMagicDecoder>(&MsgProc_Cret::onMagic),
            MessageTable::row<LifeOrMagicChangeDecoder>(&MsgProc_Cret::onLifeOrMagic),
            MessageTable::row<GoldChangeDecoder>(&MsgProc_Cret::onGold),
            MessageTable::row<ExperienceUpDecoder>(&MsgProc_Cret::onExperience),
            MessageTable::row<GradeUpDecoder>(&MsgProc_Cret::onGradeUp),
            MessageTable::row<ChatMessageEnDecoder>(&MsgProc_Cret::onChat),
            MessageTable::row<AvatorAbilityDecoder>(&MsgProc_Cret::onAbility),
            MessageTable::row<AvaterstMapCreateMonster>(&MsgProc_Cret::onCreateMonster),
            MessageTable::row<AvaterstMapCreatePlayer>(&MsgProc_Cret::onCreatePlayer),
            MessageTable::row<stMapCreatePet>(&MsgProc_Cret::onCreatePet),
            MessageTable::row<stNewCreatureChangeFeature>(&MsgProc_Cret::onFeatureChange),
            MessageTable::row<AvatarBaseAbilityDecoder>(&MsgProc_Cret::onBaseAbility),
            MessageTable::row<CretLifestateChangeDecoder>(&MsgProc_Cret::onLifeState),
            MessageTable::row<stCretNGValueChange>(&MsgProc_Cret::onNeigongChange),
            MessageTable::row<stCretBaseAbility>(&MsgProc_Cret::onCretBaseAbility),
            MessageTable::row<AvatarstForceOffline>(&MsgProc_Cret::onForceOffline),
            MessageTable::row<OriginalCoinChangeDecoder>(&MsgProc_Cret::onCoin),
            MessageTable::row<OriginalBindCoinChangeDecoder>(&MsgProc_Cret::onBindCoin),
            MessageTable::row<AvatarguildJiFenDecoder>(&MsgProc_Cret::onGuildPoints),
            MessageTable::row<AvatarUseItemEncoder>(),
            MessageTable::row<stTipMsg>(&MsgProc_Cret::onTip),
            MessageTable::row<stCretChuanNeigongzhifasong>(&MsgProc_Cret::onNeigong),
            MessageTable::row<stCretChuanNeiGongAddExp>(&MsgProc_Cret::onNeigongExp),
            MessageTable::row<AvatarguildgongxianDecoder>(),
            MessageTable::row<AvatorSpellDecoder>(&MsgProc_Cret::onSpell),
            MessageTable::row<AvaterBeatenDecoder>(&MsgProc_Cret::onBeaten),
            MessageTable::row<AvatorNextHitEffectDecoder>(&MsgProc_Cret::onNextHitEffect),
            MessageTable::row<ui::skill::MsgDef::AvatarSkillAddDecoder>(&MsgProc_Cret::onSkillAdd),
            MessageTable::row<ui::skill::MsgDef::AvatarSetSkillShortCutsEnDeCoder>(
                &MsgProc_Cret::onSetShortCut),
            MessageTable::row<ui::skill::MsgDef::AvatarDelSkillShortCutsEnDeCoder>(
                &MsgProc_Cret::onDelShortCut),
            MessageTable::row<MapItemEventDel>(&MsgProc_Cret::onMapItemDel),
            MessageTable::row<MapMagicEventAdd>(&MsgProc_Cret::onMapMagicAdd),
            MessageTable::row<MapMagicEventDel>(&MsgProc_Cret::onMapMagicDel),
            MessageTable::row<AvatarPickItemEndecoder>(&MsgProc_Cret::onPickItem),
            MessageTable::row<ui::skill::MsgDef::AvatarAllSkillsDecoder>(&MsgProc_Cret::onAllSkills),
            MessageTable::row<ui::skill::MsgDef::AvatarSpellChangeDecoder>(&MsgProc_Cret::onSpellMp),
            MessageTable::row<ui::skill::MsgDef::AvatarMagicCold>(&MsgProc_Cret::onMagicCold),
            MessageTable::row<stCretPkModelEnDecoder>(&MsgProc_Cret::onPkModel),
            MessageTable::row<ui::skill::MsgDef::stSkillSetCmd>(&MsgProc_Cret::onSkillSetting),
            MessageTable::row<ui::setting::MsgDef::stUserSettingsEndecoder>(
                &MsgProc_Cret::onUserSettings),
            MessageTable::row<stCretSafeZoneTypeDecoder>(&MsgProc_Cret::onSafeZone),
            MessageTable::row<stCretPetDie>(&MsgProc_Cret::onPetDie),
            MessageTable::row<stCretGetAbility>(&MsgProc_Cret::onGetAbility),
            MessageTable::row<stCretBindGoldChangeCmd>(&MsgProc_Cret::onBindGold),
            MessageTable::row<MapItemEventAdd>(&MsgProc_Cret::onMapItemAdd),
            MessageTable::row<stClickFunctions>(0x02F0, nullptr),
            MessageTable::row<stClientErrorMsg>(),
        });
    // Initialisation of a local static is guarded by the language: threads that arrive during the
    // first call wait until the table is complete, and if building it throws, the next call tries
    // again. Building it must not lead back into this function, since re-entering the
    // initialisation is undefined behaviour. As the object is const and shared, callers get a
    // read-only view and need not copy or free it.
    return table;
}

}  // namespace network
