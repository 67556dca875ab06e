// The player's settings (0x02AA, 66 bytes), both the message and the client's one settings store
// (settinginfo), which every option is read from at the moment it is used. Only the layout and
// the accessors the shell and the ground items read are here so far; receiving and sending the
// store join with the settings messages.
#pragma once

#include <memory>

#include "network/Struct.h"
#include "rt/ByteArray.h"

namespace ui::setting::MsgDef {

class stUserSettingsEndecoder : public network::Struct {
public:
    static constexpr int value = 0x02AA;

    explicit stUserSettingsEndecoder(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The settings store, made when first asked for; never null.
    static const std::shared_ptr<stUserSettingsEndecoder>& settinginfo();

    bool boBGMusic() { return flag("boBGMusic"); }
    void setBoBGMusic(bool v) { SetValue("boBGMusic", v); }
    bool boFps() { return flag("boFps"); }
    void setBoFps(bool v) { SetValue("boFps", v); }
    bool boBlockSummon() { return flag("boBlock4"); }
    void setBoBlockSummon(bool v) { SetValue("boBlock4", v); }
    bool boPickItemLv() { return flag("boPickItemLv"); }
    void setBoPickItemLv(bool v) { SetValue("boPickItemLv", v); }
    int nPickItemLvl() { return GetValue("nPickItemLv").toInt(); }
    void setNPickItemLvl(int v) { SetValue("nPickItemLv", v); }
    // An int field holding 0 or 1.
    bool boPickItemRed() { return flag("boPickItemRed"); }
    void setBoPickItemRed(bool v) { SetValue("boPickItemRed", v ? 1 : 0); }
    bool boPickItemDrug() { return flag("boPickItemDrug"); }
    void setBoPickItemDrug(bool v) { SetValue("boPickItemDrug", v); }
    bool boPickItemOther() { return flag("boPickItemOther"); }
    void setBoPickItemOther(bool v) { SetValue("boPickItemOther", v); }
    bool boPickItemGold() { return flag("boPickItemGold"); }
    void setBoPickItemGold(bool v) { SetValue("boPickItemGold", v); }

private:
    bool flag(std::string_view name) { return GetValue(name).toBoolean(); }
};

}  // namespace ui::setting::MsgDef
