/*
 * Declares the fields of one ranking entry and, when given an array, fills them from it straight
 * away. The AddProperty calls carry no offsets, so their order alone places the fields; moving,
 * adding or dropping one shifts those behind it.
 */
#include "ui/top/StructDef/stTopInfo.h"

#include "StructDefines/PlatformMarks.h"
#include "network/CountedTail.h"
#include "network/Struct.h"

namespace ui::top::StructDef {

stTopInfo::stTopInfo(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("dwLevel", TYPE_INT);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szGuildName", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("szGuildPositionLvl", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
    AddProperty("nEquipScore", TYPE_INT);
    AddProperty("dwGold", TYPE_DWORD);
    AddProperty("nCountryid", TYPE_INT);
    AddProperty("nNowRankNum", TYPE_INT);
    AddProperty("nLastRankNum", TYPE_INT);
    AddProperty("i64Exp", TYPE_INT64);
    AddProperty("dwLvlUpTime", TYPE_DWORD);
    AddProperty("dwFengshenScore", TYPE_DWORD);
    AddProperty("dwFengshenChallengeTimes", TYPE_DWORD);
    AddProperty("dwFengshenWinningStreakTimes", TYPE_DWORD);
    AddProperty("nArenaWinNum", TYPE_INT);
    AddProperty("nDC", TYPE_INT);
    AddProperty("nMC", TYPE_INT);
    AddProperty("nSC", TYPE_INT);
    AddProperty("btIsOnline", TYPE_BYTE);
    AddProperty("nKills", TYPE_INT);
    AddProperty("nFinish", TYPE_INT);
    AddProperty("nPreKills", TYPE_INT);
    AddProperty("nPreFinish", TYPE_INT);
    // The platform marks are declared by a shared helper at this point in the sequence, between
    // nPreFinish and btShenzhuanglevel2.
    StructDefines::declarePlatformMarks(*this);
    AddProperty("btShenzhuanglevel2", TYPE_BYTE);
    AddProperty("btShenzhuanglevel1", TYPE_BYTE);
    AddProperty("btShenyilevel", TYPE_BYTE);
    // Reading comes last because it fills the fields declared so far. Without an array the entry
    // just has its fields declared.
    if (data) network::CountedTail::readFixedPart(*this, data);
}

}  // namespace ui::top::StructDef
