// StructDefines::stItem: one item instance (in the bag, the warehouse, a worn slot, a mail, another
// player's equipment) as the 636-byte wire record that item messages carry, and as the unpacked
// values the client works with: its item-table and effect-table rows, its extra properties split
// into two lists by origin, and cached derived values (id text, show name, equipment score).
//
// Wire layout (little-endian, 636 bytes, no message head):
//
//   0 i64ItemID     INT64   8     97 dwEffId        DWORD  4    143 btStrengCount2     BYTE    1
//   8 dwBaseID      INT     4    101 btQuality      BYTE   1    144 ExtensionProperty  BYTES 251
//  12 Location      BYTES   3    102 btStrengCount  BYTE   1    395 btNpPropertyCount  BYTE    1
//  15 dwLevel       DWORD   4    103 btStrengKongCount INT 4    396 UnionData          BYTES 240
//  19 nValue        INT     4    107 dwLuaData      BYTES 28
//  23 nMaxValue     INT     4    135 dwExpireTime   DWORD  4
//  27 boIdent       BOOL    1    139 nInsureTimes   INT    4
//  28 nDura, 32 nMaxDura, 36 dwCount (INT), 40 btBinding (DWORD), 44 btBornFrom (BYTE),
//  45 dwMakerOnlyId (INT), 49 szMaker (STRING 48)
//
// UnionData holds up to 40 extra properties (6-byte stNpProperty each, from offset 0) and is
// interpreted for equipment only (item-base type ITEM_TYPE_EQUIP).
//
// The record keeps the bytes it was loaded from. Reading unpacks the fields the client uses into
// members; packing (data) writes the members back over the kept bytes, so fields the client
// never unpacks (level, durability, maker, expiry, the extension block) survive a round trip and
// every field stays readable by name with GetValue. For equipment, packing writes the entries of
// both property lists (at most 40) into UnionData, and btNpPropertyCount as the number written.
//
// Loading from fewer than 636 bytes after the position throws RangeError 2006 and changes nothing;
// a reader of a counted list of items stops there.
//
// The equipment score is cached for each job; any change of the values sets
// m_boFightValueChanged, which drops the scores of every job.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StructDefines/cNpProperty.h"
#include "StructDefines/stItemBase.h"
#include "StructDefines/stItemEffect.h"
#include "StructDefines/stItemLocation.h"
#include "StructDefines/stItemLocationNew.h"
#include "StructDefines/stItem_XL_Props_data.h"
#include "StructDefines/stNpProperty.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"

namespace StructDefines {

class stItem : public network::StructBase {
public:
    // ---- extra-property types ----
    static constexpr int NONPAREIL_TYPE_MaxHP = 1;
    static constexpr int NONPAREIL_TYPE_MaxMP = 2;
    static constexpr int NONPAREIL_TYPE_MaxDC = 3;
    static constexpr int NONPAREIL_TYPE_MinDC = 4;
    static constexpr int NONPAREIL_TYPE_MaxMC = 5;
    static constexpr int NONPAREIL_TYPE_MinMC = 6;
    static constexpr int NONPAREIL_TYPE_MaxSC = 7;
    static constexpr int NONPAREIL_TYPE_MinSC = 8;
    static constexpr int NONPAREIL_TYPE_MaxAC = 9;
    static constexpr int NONPAREIL_TYPE_MinAC = 10;
    static constexpr int NONPAREIL_TYPE_MaxMAC = 11;
    static constexpr int NONPAREIL_TYPE_MinMAC = 12;
    static constexpr int NONPAREIL_TYPE_Hit = 13;
    static constexpr int NONPAREIL_TYPE_Juck = 14;
    static constexpr int NONPAREIL_TYPE_RestoreHp = 15;
    static constexpr int NONPAREIL_TYPE_RestoreMp = 16;
    static constexpr int NONPAREIL_TYPE_Lucky = 17;
    static constexpr int NONPAREIL_TYPE_Curse = 18;
    static constexpr int NONPAREIL_TYPE_AtkSpeed = 19;
    static constexpr int NONPAREIL_TYPE_AtkVampire = 20;
    static constexpr int NONPAREIL_TYPE_AtkVamMp = 21;
    static constexpr int NONPAREIL_TYPE_Crit = 22;
    static constexpr int NONPAREIL_TYPE_CritResi = 23;
    static constexpr int NONPAREIL_TYPE_AtkCrit = 24;
    static constexpr int NONPAREIL_TYPE_Toughness = 25;
    static constexpr int NONPAREIL_TYPE_Penetrating = 26;
    static constexpr int NONPAREIL_TYPE_ReduceInjuries = 27;
    static constexpr int NONPAREIL_TYPE_Rebound = 28;
    static constexpr int NONPAREIL_TYPE_Lucky2 = 29;
    static constexpr int NONPAREIL_TYPE_GodWeapon = 30;
    // The number of extra properties the wire record holds.
    static constexpr int NONPAREIL_TYPE_MAXCOUNT = 40;
    static constexpr int NONPAREIL_TYPE_STRENGTHENCOUNT = 100;

    // ---- extra-property origins ----
    static constexpr int NP_MONSTERDROP = 1;
    static constexpr int NP_GMCREATE = 2;
    static constexpr int NP_STRENGPROPERTY = 3;
    static constexpr int NP_QUESTREWARD = 4;

    // ---- pick-up kinds ----
    static constexpr int PICKITEM_TYPE_USUALLY = 0;
    static constexpr int PICKITEM_TYPE_EQUIP = 1;
    static constexpr int PICKITEM_TYPE_DRUG = 2;

    // ---- currency item ids ----
    static constexpr int _EXP_ID_ = 20001;
    static constexpr int _GOLD_ID_ = 20015;
    static constexpr int _BINGGOLD_ID = 20006;
    static constexpr int _LIJIN_ID_ = 20003;

    // ---- item types ----
    static constexpr int ITEM_TYPE_STONE = 11;
    static constexpr int ITEM_TYPE_EQUIPDIAMOND = 14;
    static constexpr int ITEM_TYPE_USUALLY = 0;
    static constexpr int ITEM_TYPE_NOBUTTON = 1;
    static constexpr int ITEM_TYPE_EQUIP = 2;
    static constexpr int ITEM_TYPE_DRUG = 3;
    static constexpr int ITEM_TYPE_DRUGALL = 6;
    static constexpr int ITEM_TYPE_DIAMOND = 14;
    static constexpr int ITEM_TYPE_ORCSOUL = 15;

    // ---- special item ids ----
    static constexpr int ITEM_BLACKMIMEID = 27;
    static constexpr int ITEM_SUPERBLACKMIMEID = 28;
    static constexpr int ITEM_SEVENDIAMOND = 34;
    static constexpr int ITEM_UPSTAR = 10000;
    static constexpr int ITEM_WEAPONRESETDIAMOND = 161;
    static constexpr int ITEM_WEAPONRESUPERDIAMOND = 172;
    static constexpr int ITEM_WEAPONRESETZERODIAMOND = 174;
    static constexpr int ITEM_LIN_GOLD = 200;
    static constexpr int ITEM_LIN_WOOD = 201;
    static constexpr int ITEM_LIN_WATER = 202;
    static constexpr int ITEM_LIN_FIRE = 203;
    static constexpr int ITEM_LIN_EARTH = 204;
    static constexpr int ITEM_REMOVEDIAMOND = 268;

    // ---- equipment slots ----
    static constexpr int EQUIP_HEADDRESS = 0;
    static constexpr int EQUIP_NECKLACE = 1;
    static constexpr int EQUIP_CLOTHES = 2;
    static constexpr int EQUIP_WEAPONS = 3;
    static constexpr int EQUIP_BRACELET_LEFT = 4;
    static constexpr int EQUIP_BRACELET_RIGHT = 5;
    static constexpr int EQUIP_RING_LEFT = 6;
    static constexpr int EQUIP_RING_RIGHT = 7;
    static constexpr int EQUIP_SHOES = 8;
    static constexpr int EQUIP_SPARE = 9;
    static constexpr int EQUIP_BLOOD = 10;
    static constexpr int EQUIP_SHIELD = 11;
    static constexpr int EQUIP_JEWEL = 12;
    static constexpr int EQUIP_SOUL = 13;
    static constexpr int EQUIP_HONOR = 14;
    static constexpr int EQUIP_WING = 15;
    static constexpr int EQUIP_HJ = 16;
    static constexpr int EQUIP_HX = 17;
    static constexpr int EQUIP_MJ = 18;
    static constexpr int EQUIP_DZ = 19;
    static constexpr int EQUIP_DOULI = 20;
    static constexpr int EQUIP_TOUJIN = 21;
    static constexpr int EQUIP_HUXIN = 22;
    static constexpr int EQUIP_SHOULIAN = 23;
    static constexpr int EQUIP_YUPEI = 24;
    static constexpr int EQUIP_ZHANGU = 25;
    static constexpr int EQUIP_MAX_COUNT = 25;

    // ---- strengthening results ----
    static constexpr int STRENG_NO = 0;
    static constexpr int STRENG_SUCCESS = 1;
    static constexpr int STRENG_FAIL = 2;
    static constexpr int STRENG_DELETE = 3;
    static constexpr int STRENG_SUPERFAIL = 4;

    // The size of the wire record.
    static constexpr int RECORD_SIZE = 636;
    // The same, as the readers of counted record lists name it.
    static constexpr int kSize = RECORD_SIZE;

    // An empty record (all zeros), or one read from data at its position; the position then
    // lies right behind the record.
    explicit stItem(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // ---- codec operations ----
    // A new array holding the packed record, position 0.
    std::shared_ptr<rt::ByteArray> data() override;
    // Loads the record from nlen bytes of s from its position (0: the rest of s); s's position
    // does not move. Fewer than 636 bytes throw RangeError 2006.
    void clone(const std::shared_ptr<rt::ByteArray>& s, int nlen = 0) override;
    // Releases the record; it must not be used afterwards.
    void Clear() override;
    int size() const override { return m_size; }
    // Loads the record from data at its position, moves the position past it and answers the
    // number of bytes taken (636). Null data answers 0 and changes nothing.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;

    // ---- record ----
    // The 28 script-data bytes, rewound.
    std::shared_ptr<rt::ByteArray> dwLuaData();
    void setDwLuaData(std::shared_ptr<rt::ByteArray> v) {
        _dwLuaData = std::move(v);
        luaInline_ = false;
    }
    // The 8 id bytes, rewound.
    std::shared_ptr<rt::ByteArray> i64ItemID();
    void setI64ItemID(std::shared_ptr<rt::ByteArray> v) {
        _i64ItemID = std::move(v);
        idInline_ = false;
    }
    // The id as two-word hexadecimal text, cached until the next load.
    const std::string& szI64IDstr();
    void setSzI64IDstr(std::string v) { _szI64IDstr = std::move(v); }
    // Looks up the item-base and effect rows again.
    void getbase();
    // Makes this record a copy of item's values.
    void cloneitem(const stItem& item);
    // The same as clone: every field stays readable by name either way.
    void clonewithnoclear(const std::shared_ptr<rt::ByteArray>& s, int nlen = 0);
    int count() const { return dwCount; }
    void setCount(int v) { dwCount = v; }
    // The id as eight-byte decimal text.
    std::string getItemId();
    // The id as two-word hexadecimal text (not cached).
    std::string getItemId2();
    // The id's 8 bytes as one little-endian number (bytes the id lacks are 0): equal for two
    // items exactly when their getItemId texts are. Without id bytes it throws as getItemId.
    uint64_t itemIdKey() const;
    int getItemLocationId() const { return location ? location->btLocation : 0; }

    // ---- extra properties ----
    int getItemNonpareilCount() const { return static_cast<int>(Nonpareils.size()); }
    // Sums of the values over the first btNpPropertyCount entries of Nonpareils.
    int getproperty(int nType, int nSubType = 0) const;
    int getextproperty(int nType, int nSubType = 0) const;
    int getFMproperty(int nType, int nSubType = 0) const;
    // The same sums addressed by property code.
    int convertExtValue(int nType, int nSubType = 0) const;
    int convertZYExtValue(int nType, int nSubType = 1) const;
    int converFMtExtValue(int nType, int nSubType = 0) const;
    int getFumoActNum() const;
    int getNonpareil(int nloc) const;
    void setBastQCount(int n) { nBestqualityCount = n; }
    int getBastQCount() const { return nBestqualityCount; }
    // Sets the value and origin of the first entry of type nloc, or appends one while the
    // record holds fewer than NONPAREIL_TYPE_MAXCOUNT.
    void setNonpareil(int nloc, int nadd, int nType = NP_QUESTREWARD);
    void setNonpareilByNow(int nloc, int nadd);
    void clearNonpareil();
    void clearNtypePro(int NpType);
    // The property index that server scripts use for a property code, -1 for none.
    static int getLuaType(int nType);
    void updataXLprops();

    // ---- score, names, predicates ----
    // The equipment score for a character of the job (0 any, 1 warrior, 2 wizard, 3 taoist).
    int getEquipScore(int job = 0);
    void LockOrc() { OrcSoul = 1; }
    void unLockOrc() { OrcSoul = 0; }
    int getLockOrc() const { return OrcSoul; }
    std::string name() const;
    const std::string& showname();
    uint32_t getShowColor() const;
    bool isMarryItem() const { return btBinding == 2; }
    bool isDrug() const { return false; }
    bool canUpdateEquip() const { return false; }
    bool canUpdateWeapon() const { return false; }
    // Uses the item: unless the cool-down of its item base is running, starts it (at least
    // 1000 ms, shared by every item of the base id), opens what some item ids open, and sends the
    // use (0x026C) with the main player's temporary id. Answers false when the cool-down or a
    // closed feature refuses the use. An item without a base row shows the alert "system" 213,
    // hides the dialog cover and sends nothing.
    bool useItem();

    std::shared_ptr<stItemBase> ItemBase;
    std::shared_ptr<stItemEffect> ItemEffectBase;
    std::string _szI64IDstr;
    int nLocationID = -1;
    int OrcSoul = 0;
    bool bWXCount = true;
    bool baseCount = true;
    std::vector<std::shared_ptr<stNpProperty>> stNonpareil;
    int nBestqualityCount = 0;
    // The id bytes (made from the loaded bytes the first time they are asked for).
    std::shared_ptr<rt::ByteArray> _i64ItemID;
    int dwBaseID = 0;
    std::shared_ptr<stItemLocationNew> location;
    // The nested wire record of the field Location, made the first time it is asked for.
    std::shared_ptr<stItemLocation> _location();
    int dwCount = 0;
    int btBinding = 0;
    int dwEffId = 0;
    int btQuality = 0;
    int btStrengCount = 0;
    int btStrengKongCount0 = 0;
    int btStrengKongCount1 = 0;
    int btStrengKongCount2 = 0;
    int btStrengKongCount3 = 0;
    int btStrengKongCount4 = 0;
    int btStrengKongCount5 = 0;
    int btStrengKongCount6 = 0;
    int btStrengKongCount7 = 0;
    int btSoulCount = 0;
    // The script-data bytes (made from the loaded bytes the first time they are asked for).
    std::shared_ptr<rt::ByteArray> _dwLuaData;
    int btNpPropertyCount = 0;
    // The score last computed.
    int dwFightValue = 0;
    // Set by every change of the values: the scores of every job are computed again.
    bool m_boFightValueChanged = true;
    std::vector<std::shared_ptr<cNpProperty>> Nonpareils;
    std::vector<std::shared_ptr<cNpProperty>> XL_Nonpareils;
    bool xlNopareilsChanged = false;
    int m_size = 0;
    std::string szShowName;
    // Property type as decimal text -> stItem_XL_Props_data. None until updataXLprops fills it
    // (most items are never shown): none stands for no texts.
    std::shared_ptr<rt::DynamicObject> XL_Props_Str;

private:
    // Score slots: jobs 0 to 3, and one for every other job.
    static constexpr int kScoreSlots = 5;

    void reAddproperty();
    // Unpacks the fields into the members and looks up the rows.
    void setitemvalue();
    void setitemvaluefromstitem(const stItem& item);
    // Writes the members over the record's bytes.
    void setPropertytoData();
    // Throws RangeError 2006 unless s holds a whole record after its position (nlen 0: the
    // rest of s).
    static void checkWhole(const rt::ByteArray& s, int nlen);
    // The number of entries of Nonpareils the queries see.
    size_t window() const;
    int computeScore(int job) const;

    // The id and script-data bytes as loaded, kept in the record until an array of them is
    // asked for (most items are never asked): while idInline_ is set they stand for
    // _i64ItemID, while luaInline_ is set for _dwLuaData.
    std::array<uint8_t, 8> idBytes_{};
    std::array<uint8_t, 28> luaBytes_{};
    bool idInline_ = false;
    bool luaInline_ = false;
    // The id bytes and their count, wherever they are kept (none: null and 0).
    std::pair<const uint8_t*, size_t> idView() const;

    std::array<int, kScoreSlots> m_jobScores{};
    std::array<bool, kScoreSlots> m_jobScoreValid{};
};

}  // namespace StructDefines
