/*
 * Lays out the 113-byte feature block and keeps the nested appearance object in step with it on
 * reading. The fields before the appearance fill offsets 0 to 32, the appearance 33 to 47 and the
 * fields after it 48 to 112. A read goes into the block's own buffer first and from there into
 * Feature.
 */
#include "StructDefines/stCretFeature.h"

#include "network/FieldName.h"

namespace StructDefines {

stCretFeature::stCretFeature() : Feature(std::make_shared<stSimpleFeature>()) {
    static FieldRun head;
    declareOnce(head, [](StructBase& s) {
        s.AddProperty("btCretType", TYPE_BYTE);
        s.AddProperty("queststate", TYPE_BYTE);
        s.AddProperty("namecolorstate", TYPE_DWORD);
        s.AddProperty("wNowKilling", TYPE_DWORD);
        s.AddProperty("dwCretTypeId", TYPE_INT);
        s.AddProperty("dwMonsterFeatureId", TYPE_INT);
        s.AddProperty("dwMonsterAudioId", TYPE_DWORD);
        s.AddProperty("btMonsterCamp", TYPE_BYTE);
        s.AddProperty("btGroupId", TYPE_DWORD);
        s.AddProperty("btGroupMaster", TYPE_BYTE);
        s.AddProperty("dwClanId", TYPE_DWORD);
        s.AddProperty("btClanMaster", TYPE_BYTE);
    });
    // The appearance is copied out by read(), not bound: writing it does not reach these bytes.
    AddProperty("Feature", TYPE_BYTES, Feature->size());
    // The remaining fields form a run of their own because the appearance between the two runs
    // takes its width from this object's Feature. With 15 bytes there, this run starts at offset
    // 48 and puts n_bo_AllFeature at 57.
    static FieldRun tail;
    declareOnce(tail, [](StructBase& s) {
        s.AddProperty("nTitleId", TYPE_INT);
        s.AddProperty("btBattleCamp", TYPE_BYTE);
        s.AddProperty("dwLightEffect", TYPE_DWORD);
        s.AddProperty("n_bo_AllFeature", TYPE_DWORD);
        s.AddProperty("colortype", TYPE_BYTE);
        s.AddProperty("btGmLv", TYPE_BYTE);
        s.AddProperty("dwVip", TYPE_DWORD);
        s.AddProperty("dwShenJia", TYPE_DWORD);
        s.AddProperty("dwFaBao", TYPE_DWORD);
        s.AddProperty("dwRidePet", TYPE_DWORD);
        s.AddProperty("btIsFriend", TYPE_BYTE);
        s.AddProperty("dwMasterTmpID", TYPE_DWORD);
        s.AddProperty("dwWeaponShineID", TYPE_DWORD);
        s.AddProperty("nLevel", TYPE_INT);
        s.AddProperty("gongxuntile", TYPE_INT);
        s.AddProperty("longequiplvl", TYPE_INT);
        s.AddProperty("godequiplvl", TYPE_INT);
        s.AddProperty("TopId", TYPE_INT);
        s.AddProperty("dwMinGuildId", TYPE_DWORD);
        s.AddProperty("btMinGuildMaster", TYPE_BYTE);
    });
}

// The base read must come first, since Feature is refilled from the bytes it has just stored. The
// result is the base read's count for the whole block; the nested read's own result is not added.
int stCretFeature::read(const std::shared_ptr<rt::ByteArray>& data) {
    static const network::FieldName kFeature("Feature");
    const int n = StructBase::read(data);
    Feature->read(GetValue(kFeature).asBytes());
    return n;
}

}  // namespace StructDefines
