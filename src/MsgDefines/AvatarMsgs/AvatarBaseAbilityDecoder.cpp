#include "MsgDefines/AvatarMsgs/AvatarBaseAbilityDecoder.h"

namespace MsgDefines::AvatarMsgs {

AvatarBaseAbilityDecoder::AvatarBaseAbilityDecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("dwLevel", TYPE_INT);
    AddProperty("i64NowExp", TYPE_INT64);
    AddProperty("i64MaxExp", TYPE_INT64);
    AddProperty("nNowHp", TYPE_INT);
    AddProperty("nNowMp", TYPE_INT);
    AddProperty("dwGold", TYPE_INT);
    AddProperty("dwSavedGold", TYPE_DWORD);
    AddProperty("dwBindGold", TYPE_DWORD);
    AddProperty("dwZhuGold", TYPE_DWORD);
    AddProperty("dwGiftsGold", TYPE_DWORD);
    AddProperty("dwJiFenGold", TYPE_DWORD);
    AddProperty("dwAchiPoint", TYPE_DWORD);
    AddProperty("i64NowSpirit", TYPE_INT64);
    AddProperty("wNowSoulDevil", TYPE_WORD);
    AddProperty("wNowKilling", TYPE_WORD);
    AddProperty("btPkModel", TYPE_BYTE);
    AddProperty("dwHonorNum", TYPE_DWORD);
    AddProperty("dwGuildDedication", TYPE_DWORD);
    AddProperty("dwExperience", TYPE_DWORD);
    AddProperty("btStorageCount", TYPE_BYTE);
    AddProperty("i64Fame", TYPE_INT64);
    AddProperty("i64TotalFame", TYPE_INT64);
    AddProperty("i64Diamond", TYPE_INT64);
    AddProperty("nNeigongMax", TYPE_INT);
    AddProperty("nNeigongnum", TYPE_INT);
    AddProperty("nFight", TYPE_DWORD);
    AddProperty("dwBindRmb", TYPE_DWORD);
    read(data);
}

}  // namespace MsgDefines::AvatarMsgs
