#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

#include <algorithm>
#include <vector>

#include "component/SessionScope.h"
#include "rt/Log.h"

namespace ui::setting::MsgDef {

const std::shared_ptr<stUserSettingsEndecoder>& stUserSettingsEndecoder::settinginfo() {
    static const auto store = std::make_shared<stUserSettingsEndecoder>();
    return store;
}

namespace {

// The offset of the first option, right after nSize.
constexpr int kOptionsAt = 13;

}  // namespace

stUserSettingsEndecoder::stUserSettingsEndecoder(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("boNewHuman", TYPE_BOOL);
    AddProperty("nSize", TYPE_INT);
    AddProperty("boBGMusic", TYPE_BOOL);
    AddProperty("boEfMusic", TYPE_BOOL);
    AddProperty("boKeepReturnHp", TYPE_BOOL);
    AddProperty("nHpReturnValue", TYPE_BYTE);
    AddProperty("nHpReturnID", TYPE_INT);
    AddProperty("boKeepHp", TYPE_BOOL);
    AddProperty("nHpValue", TYPE_BYTE);
    AddProperty("nHPDrugid", TYPE_INT);
    AddProperty("boKeepMp", TYPE_BOOL);
    AddProperty("nMpValue", TYPE_BYTE);
    AddProperty("nMPDrugid", TYPE_INT);
    AddProperty("boAttID1003", TYPE_BOOL);
    AddProperty("boAttID1004", TYPE_BOOL);
    AddProperty("boAttID2004", TYPE_BOOL);
    AddProperty("boAttID2005", TYPE_BOOL);
    AddProperty("boAttID3001", TYPE_BOOL);
    AddProperty("boAttID3005", TYPE_BOOL);
    AddProperty("boPickItemLv", TYPE_BOOL);
    AddProperty("nPickItemLv", TYPE_INT);
    AddProperty("boPickItemRed", TYPE_INT);
    AddProperty("boPickItemDrug", TYPE_BOOL);
    AddProperty("boPickItemOther", TYPE_BOOL);
    AddProperty("boPickItemGold", TYPE_BOOL);
    AddProperty("boBlock1", TYPE_BOOL);
    AddProperty("boBlock2", TYPE_BOOL);
    AddProperty("boBlock3", TYPE_BOOL);
    AddProperty("boBlock4", TYPE_BOOL);
    AddProperty("boBlock5", TYPE_BOOL);
    AddProperty("boBlock6", TYPE_BOOL);
    AddProperty("boBlock7", TYPE_BOOL);
    AddProperty("boFps", TYPE_BOOL);
    AddProperty("boBlock8", TYPE_BOOL);
    AddProperty("boBlock9", TYPE_BOOL);
    AddProperty("boAutoWroldspeak", TYPE_BOOL);
    AddProperty("boAutoGuildspeak", TYPE_BOOL);
    AddProperty("boAutoTeamspeak", TYPE_BOOL);
    AddProperty("boAutoNearspeak", TYPE_BOOL);
    AddProperty("boNoTrade", TYPE_BOOL);
    read(data);
    setCmd(value);
}

int stUserSettingsEndecoder::read(const std::shared_ptr<rt::ByteArray>& data) {
    const rt::Value layoutSize = GetValue("_size");
    // The option bytes the received message holds, whatever its count says.
    const int64_t received =
        data ? int64_t{data->bytesAvailable()} - kOptionsAt : int64_t{0};
    Struct::read(data);
    SetValue("_size", layoutSize);
    const int64_t oldCount = GetValue("nSize").toInt();
    const int newCount = layoutSize.toInt() - 7;
    SetValue("nSize", newCount);
    if (!data) return 0;
    // The count comes from the sender: only the part of the options it did not supply is filled,
    // and never outside the layout (a negative count fills all of it); options the count claims
    // but the message does not hold are not supplied either.
    const auto supplied =
        static_cast<int>(std::clamp<int64_t>(std::min(oldCount, received), 0, newCount));
    rt::ByteArray& own = bytes();
    own.setPosition(static_cast<uint32_t>(kOptionsAt + supplied));
    if (supplied < newCount) {
        const std::vector<uint8_t> zeros(static_cast<size_t>(newCount - supplied), 0);
        own.writeRaw(zeros.data(), zeros.size());
        writeThrough();
    }
    return static_cast<int>(own.position());
}

void stUserSettingsEndecoder::send() {
    if (!boReceived) {
        rt::trace("收到包之前,不保存当前状态");
        return;
    }
    Struct::send();
}

void stUserSettingsEndecoder::setBoPickItemLv(bool v) {
    if (v != boPickItemLv() && !pickitemchange) pickitemchange = true;
    SetValue("boPickItemLv", v);
}

void stUserSettingsEndecoder::setNPickItemLvl(int v) {
    if (v != nPickItemLvl() && !pickitemchange) pickitemchange = true;
    SetValue("nPickItemLv", v);
}

namespace {

// The store holds the role's options: the next role starts from none of them (a new character's
// defaults keep a few options of the store, and nothing is sent before its own options come).
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::setting::MsgDef::stUserSettingsEndecoder options", [] {
        stUserSettingsEndecoder fresh;
        stUserSettingsEndecoder::settinginfo()->clone(fresh.data());
        fresh.Clear();
        stUserSettingsEndecoder::boReceived = false;
    });

}  // namespace

}  // namespace ui::setting::MsgDef
