#include "StructDefines/stCretFeature.h"

#include "network/FieldName.h"

namespace StructDefines {

stCretFeature::stCretFeature() : Feature(std::make_shared<stSimpleFeature>()) {
    AddProperty("btCretType", TYPE_BYTE);
    AddProperty("queststate", TYPE_BYTE);
    AddProperty("namecolorstate", TYPE_DWORD);
    AddProperty("wNowKilling", TYPE_DWORD);
    AddProperty("dwCretTypeId", TYPE_INT);
    AddProperty("dwMonsterFeatureId", TYPE_INT);
    AddProperty("dwMonsterAudioId", TYPE_DWORD);
    AddProperty("btMonsterCamp", TYPE_BYTE);
    AddProperty("btGroupId", TYPE_DWORD);
    AddProperty("btGroupMaster", TYPE_BYTE);
    AddProperty("dwClanId", TYPE_DWORD);
    AddProperty("btClanMaster", TYPE_BYTE);
    // The appearance is copied out by read(), not bound: writing it does not reach these bytes.
    AddProperty("Feature", TYPE_BYTES, Feature->size());
    AddProperty("nTitleId", TYPE_INT);
    AddProperty("btBattleCamp", TYPE_BYTE);
    AddProperty("dwLightEffect", TYPE_DWORD);
    AddProperty("n_bo_AllFeature", TYPE_DWORD);
    AddProperty("colortype", TYPE_BYTE);
    AddProperty("btGmLv", TYPE_BYTE);
    AddProperty("dwVip", TYPE_DWORD);
    AddProperty("dwShenJia", TYPE_DWORD);
    AddProperty("dwFaBao", TYPE_DWORD);
    AddProperty("dwRidePet", TYPE_DWORD);
    AddProperty("btIsFriend", TYPE_BYTE);
    AddProperty("dwMasterTmpID", TYPE_DWORD);
    AddProperty("dwWeaponShineID", TYPE_DWORD);
    AddProperty("nLevel", TYPE_INT);
    AddProperty("gongxuntile", TYPE_INT);
    AddProperty("longequiplvl", TYPE_INT);
    AddProperty("godequiplvl", TYPE_INT);
    AddProperty("TopId", TYPE_INT);
    AddProperty("dwMinGuildId", TYPE_DWORD);
    AddProperty("btMinGuildMaster", TYPE_BYTE);
}

int stCretFeature::read(const std::shared_ptr<rt::ByteArray>& data) {
    static const network::FieldName kFeature("Feature");
    const int n = StructBase::read(data);
    Feature->read(GetValue(kFeature).asBytes());
    return n;
}

}  // namespace StructDefines
