// The player's options (0x02AA, 66 bytes), in both directions, and the client's one settings
// store: settinginfo, the instance every subsystem reads an option from at the moment of use and
// every editor writes and sends. The game server keeps the options; the client keeps no copy.
//
//   8 boNewHuman BOOL (set by the server for a character without stored options; the client
//     always sends 0), 9 nSize INT (the bytes after it: 53), then 13 to 65 the options: sound,
//     automatic return and potions with their thresholds and item ids, automatic skills, pick-up
//     filters (boPickItemRed an INT at 44), display reductions, refusals, frame rate, automatic
//     voice playback and the refusal of trade (boNoTrade at 65).
//
// A received message from a shorter layout (a smaller nSize) leaves the options it does not
// carry at 0; of a longer one only the declared options are read. Nothing is sent before the
// server's options have arrived in this run (boReceived), so nothing the client does earlier
// overwrites them.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::setting::MsgDef {

class stUserSettingsEndecoder : public network::Struct {
public:
    static constexpr int value = 0x02AA;
    // The settings store, made on first use and never replaced.
    static const std::shared_ptr<stUserSettingsEndecoder>& settinginfo();
    // Set when the server's options arrive; cleared when a role is entered from role selection,
    // whose options the server sends anew.
    static inline bool boReceived = false;

    explicit stUserSettingsEndecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // Reads a received message: the codec's read, the layout's _size and nSize (53) kept, and the
    // options beyond the sender's nSize zero-filled. Answers 0 without data, else the position of
    // the message's own bytes after the fill.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // Sends only once the server's options have arrived; before, only a trace line.
    void send() override;

    // Set by the pick-up level setters when the value changes.
    bool pickitemchange = true;
    bool selectChange = true;

    bool boBGMusic() { return GetValue("boBGMusic").toBoolean(); }
    void setBoBGMusic(bool v) { SetValue("boBGMusic", v); }
    bool boEfMusic() { return GetValue("boEfMusic").toBoolean(); }
    void setBoEfMusic(bool v) { SetValue("boEfMusic", v); }
    bool boKeepReturnHp() { return GetValue("boKeepReturnHp").toBoolean(); }
    void setBoKeepReturnHp(bool v) { SetValue("boKeepReturnHp", v); }
    int HpReturnValue() { return GetValue("nHpReturnValue").toInt(); }
    void setHpReturnValue(int v) { SetValue("nHpReturnValue", v); }
    int nHpReturnID() { return GetValue("nHpReturnID").toInt(); }
    void setNHpReturnID(int v) { SetValue("nHpReturnID", v); }
    bool boKeepHp() { return GetValue("boKeepHp").toBoolean(); }
    void setBoKeepHp(bool v) { SetValue("boKeepHp", v); }
    int nHpValue() { return GetValue("nHpValue").toInt(); }
    void setNHpValue(int v) { SetValue("nHpValue", v); }
    int HPDrugid() { return GetValue("nHPDrugid").toInt(); }
    void setHPDrugid(int v) { SetValue("nHPDrugid", v); }
    bool boKeepMp() { return GetValue("boKeepMp").toBoolean(); }
    void setBoKeepMp(bool v) { SetValue("boKeepMp", v); }
    int nMpValue() { return GetValue("nMpValue").toInt(); }
    void setNMpValue(int v) { SetValue("nMpValue", v); }
    int MPDrugid() { return GetValue("nMPDrugid").toInt(); }
    void setMPDrugid(int v) { SetValue("nMPDrugid", v); }
    bool boAutoHalfmoon() { return GetValue("boAttID1003").toBoolean(); }
    void setBoAutoHalfmoon(bool v) { SetValue("boAttID1003", v); }
    bool boAttID2004() { return GetValue("boAttID2004").toBoolean(); }
    void setBoAttID2004(bool v) { SetValue("boAttID2004", v); }
    bool boAutohellThunder() { return GetValue("boAttID2005").toBoolean(); }
    void setBoAutohellThunder(bool v) { SetValue("boAttID2005", v); }
    bool boAutoPosion() { return GetValue("boAttID3001").toBoolean(); }
    void setBoAutoPosion(bool v) { SetValue("boAttID3001", v); }
    bool boAttID3005() { return GetValue("boAttID3005").toBoolean(); }
    void setBoAttID3005(bool v) { SetValue("boAttID3005", v); }
    bool boPickItemLv() { return GetValue("boPickItemLv").toBoolean(); }
    void setBoPickItemLv(bool v);
    int nPickItemLvl() { return GetValue("nPickItemLv").toInt(); }
    void setNPickItemLvl(int v);
    bool boPickItemRed() { return GetValue("boPickItemRed").toInt() != 0; }
    void setBoPickItemRed(bool v) { SetValue("boPickItemRed", v ? 1 : 0); }
    bool boPickItemDrug() { return GetValue("boPickItemDrug").toBoolean(); }
    void setBoPickItemDrug(bool v) { SetValue("boPickItemDrug", v); }
    bool boPickItemOther() { return GetValue("boPickItemOther").toBoolean(); }
    void setBoPickItemOther(bool v) { SetValue("boPickItemOther", v); }
    bool boPickItemGold() { return GetValue("boPickItemGold").toBoolean(); }
    void setBoPickItemGold(bool v) { SetValue("boPickItemGold", v); }
    bool boBlockOtherplayer() { return GetValue("boBlock1").toBoolean(); }
    void setBoBlockOtherplayer(bool v) { SetValue("boBlock1", v); }
    bool boBlockguildplayer() { return GetValue("boBlock2").toBoolean(); }
    void setBoBlockguildplayer(bool v) { SetValue("boBlock2", v); }
    bool boBlockplayerTitle() { return GetValue("boBlock3").toBoolean(); }
    void setBoBlockplayerTitle(bool v) { SetValue("boBlock3", v); }
    bool boBlockSummon() { return GetValue("boBlock4").toBoolean(); }
    void setBoBlockSummon(bool v) { SetValue("boBlock4", v); }
    bool boBlockMonster() { return GetValue("boBlock5").toBoolean(); }
    void setBoBlockMonster(bool v) { SetValue("boBlock5", v); }
    bool boBlockTeaminvited() { return GetValue("boBlock6").toBoolean(); }
    void setBoBlockTeaminvited(bool v) { SetValue("boBlock6", v); }
    bool boBlockFriendinvitation() { return GetValue("boBlock7").toBoolean(); }
    void setBoBlockFriendinvitation(bool v) { SetValue("boBlock7", v); }
    bool boFps() { return GetValue("boFps").toBoolean(); }
    void setBoFps(bool v) { SetValue("boFps", v); }
    bool boCloseWing() { return GetValue("boBlock8").toBoolean(); }
    void setBoCloseWing(bool v) { SetValue("boBlock8", v); }
    bool boCloseDress() { return GetValue("boBlock9").toBoolean(); }
    void setBoCloseDress(bool v) { SetValue("boBlock9", v); }
    bool boAutoWroldspeak() { return GetValue("boAutoWroldspeak").toBoolean(); }
    void setBoAutoWroldspeak(bool v) { SetValue("boAutoWroldspeak", v); }
    bool boAutoGuildspeak() { return GetValue("boAutoGuildspeak").toBoolean(); }
    void setBoAutoGuildspeak(bool v) { SetValue("boAutoGuildspeak", v); }
    bool boAutoTeamspeak() { return GetValue("boAutoTeamspeak").toBoolean(); }
    void setBoAutoTeamspeak(bool v) { SetValue("boAutoTeamspeak", v); }
    bool boAutoNearspeak() { return GetValue("boAutoNearspeak").toBoolean(); }
    void setBoAutoNearspeak(bool v) { SetValue("boAutoNearspeak", v); }
    bool boNoTrade() { return GetValue("boNoTrade").toBoolean(); }
    void setBoNoTrade(bool v) { SetValue("boNoTrade", v); }
};

}  // namespace ui::setting::MsgDef
