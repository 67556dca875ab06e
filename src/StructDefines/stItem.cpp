/*
 * Turns an item's wire record into plain members, lets the client query and edit them, and packs
 * them back. read() and clone() fill the base buffer, then setitemvalue() decodes it and getbase()
 * looks up the item's base and effect data. Edits stay in the members until data() writes them
 * into the buffer and answers a copy. The extra properties are split by origin into two lists that
 * share one UnionData field when packed. The score, the shown name and the id text are cached, so
 * code that changes their sources has to reset them.
 */
#include "StructDefines/stItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/AvatarUseItemEncoder.h"
#include "mydb_gamecfg.h"
#include "network/FieldName.h"
#include "network/Struct.h"
#include "questMsg/transfermanDialog.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Value.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "ui/GMDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasuredialog.h"

namespace StructDefines {

using starling::utils::BaseFunctions;

namespace {

constexpr int kNpSize = 6;  // one stNpProperty on the wire
constexpr int kUnionDataSize = stItem::NONPAREIL_TYPE_MAXCOUNT * kNpSize;

// The extra-property type of a property code; 0 for a code without one. Code 24 (GodWeapon)
// has a type only where the caller says so.
int typeOfCode(int code, bool withGodWeapon) {
    // convertExtValue() asks with GodWeapon, while convertZYExtValue(), converFMtExtValue() and
    // getLuaType() ask without it. The converters take the 0 of an unlisted code, such as 25, as
    // "no such property" and answer 0 without looking at the entries.
    switch (code) {
    case 1: return stItem::NONPAREIL_TYPE_MaxDC;
    case 2: return stItem::NONPAREIL_TYPE_MaxMC;
    case 3: return stItem::NONPAREIL_TYPE_MaxSC;
    case 4: return stItem::NONPAREIL_TYPE_MaxAC;
    case 5: return stItem::NONPAREIL_TYPE_MaxMAC;
    case 6: return stItem::NONPAREIL_TYPE_Lucky;
    case 7: return stItem::NONPAREIL_TYPE_MaxHP;
    case 8: return stItem::NONPAREIL_TYPE_MaxMP;
    case 9: return stItem::NONPAREIL_TYPE_Hit;
    case 10: return stItem::NONPAREIL_TYPE_Juck;
    case 11: return stItem::NONPAREIL_TYPE_Crit;
    case 12: return stItem::NONPAREIL_TYPE_CritResi;
    case 13: return stItem::NONPAREIL_TYPE_AtkCrit;
    case 14: return stItem::NONPAREIL_TYPE_Toughness;
    case 15: return stItem::NONPAREIL_TYPE_Penetrating;
    case 16: return stItem::NONPAREIL_TYPE_ReduceInjuries;
    case 17: return stItem::NONPAREIL_TYPE_Rebound;
    case 18: return stItem::NONPAREIL_TYPE_RestoreHp;
    case 19: return stItem::NONPAREIL_TYPE_RestoreMp;
    case 20: return stItem::NONPAREIL_TYPE_AtkSpeed;
    case 21: return stItem::NONPAREIL_TYPE_AtkVampire;
    case 22: return stItem::NONPAREIL_TYPE_AtkVamMp;
    case 23: return stItem::NONPAREIL_TYPE_Lucky2;
    case 24: return withGodWeapon ? stItem::NONPAREIL_TYPE_GodWeapon : 0;
    case 31: return stItem::NONPAREIL_TYPE_MinDC;
    case 32: return stItem::NONPAREIL_TYPE_MinMC;
    case 33: return stItem::NONPAREIL_TYPE_MinSC;
    case 34: return stItem::NONPAREIL_TYPE_MinAC;
    case 35: return stItem::NONPAREIL_TYPE_MinMAC;
    default: return 0;
    }
}

// The origin test shared by getFMproperty() and getFumoActNum(), so both look at the same entries:
// origin 10 passes, origin 12 does not.
bool isFmOrigin(int from) { return from == 9 || from == 10 || from == 11; }

// A copy of the bytes, position 0 (none stays none).
std::shared_ptr<rt::ByteArray> copyOf(const std::shared_ptr<rt::ByteArray>& b) {
    if (!b) return nullptr;
    auto c = std::make_shared<rt::ByteArray>(b->data(), b->length());
    c->setPosition(0);
    return c;
}

}  // namespace

// The fields are declared before either path, because decoding finds values through the layout.
// The location member is made even earlier, since setitemvalue() writes into it. Without data, the
// members are decoded from the record as it stands after the declarations; with data, a record
// that is too short throws out of the constructor.
stItem::stItem(const std::shared_ptr<rt::ByteArray>& data)
    : location(std::make_shared<stItemLocationNew>(0, 0, 0)) {
    reAddproperty();
    if (!data) {
        setitemvalue();
        return;
    }
    // read() leaves the position right behind the record.
    read(data);
}

// ---- fields ----

void stItem::reAddproperty() {
    stNonpareil.clear();
    // Declaration order is wire order: the 8-byte id at offset 0, the base id at 8, the nested
    // location from 12, and the rest after it. The location is added per object, so the plain
    // fields around it form two separately declared runs.
    static FieldRun id;
    declareOnce(id, [](StructBase& s) {
        s.AddProperty("i64ItemID", TYPE_INT64);
        s.AddProperty("dwBaseID", TYPE_INT);
    });
    // The location record is made when it is first asked for (_location()).
    AddRecord<stItemLocation>("Location");
    static FieldRun values;
    declareOnce(values, [](StructBase& s) {
        s.AddProperty("dwLevel", TYPE_DWORD);
        s.AddProperty("nValue", TYPE_INT);
        s.AddProperty("nMaxValue", TYPE_INT);
        s.AddProperty("boIdent", TYPE_BOOL);
        s.AddProperty("nDura", TYPE_INT);
        s.AddProperty("nMaxDura", TYPE_INT);
        s.AddProperty("dwCount", TYPE_INT);
        s.AddProperty("btBinding", TYPE_DWORD);
        s.AddProperty("btBornFrom", TYPE_BYTE);
        s.AddProperty("dwMakerOnlyId", TYPE_INT);
        s.AddProperty("szMaker", TYPE_STRING, network::Struct::_MAX_NAME_LEN);
        s.AddProperty("dwEffId", TYPE_DWORD);
        s.AddProperty("btQuality", TYPE_BYTE);
        s.AddProperty("btStrengCount", TYPE_BYTE);
        s.AddProperty("btStrengKongCount", TYPE_INT);
        s.AddProperty("dwLuaData", TYPE_BYTES, 28);
        s.AddProperty("dwExpireTime", TYPE_DWORD);
        s.AddProperty("nInsureTimes", TYPE_INT);
        s.AddProperty("btStrengCount2", TYPE_BYTE);
        s.AddProperty("ExtensionProperty", TYPE_BYTES, 251);
        s.AddProperty("btNpPropertyCount", TYPE_BYTE);
        s.AddProperty("UnionData", TYPE_BYTES, kUnionDataSize);
    });
    // Taken after the last declaration, so that it covers all the fields.
    m_size = StructBase::size();
}

// Checks a source before anything in the item changes. A length of 0 means all the bytes from the
// position on, a negative length throws, and a given length must be both present and at least
// RECORD_SIZE. For example, an array of RECORD_SIZE + 10 bytes at position 11 has one byte too
// few. A position past the end counts as no bytes, which avoids an unsigned wrap in the
// subtraction.
void stItem::checkWhole(const rt::ByteArray& s, int nlen) {
    const size_t pos = s.position();
    const size_t available = pos <= s.length() ? s.length() - pos : 0;
    if (nlen < 0) rt::throwIndexOutOfBounds();
    const size_t take = nlen == 0 ? available : static_cast<size_t>(nlen);
    if (take > available || take < static_cast<size_t>(RECORD_SIZE)) rt::throwIndexOutOfBounds();
}

// ---- loading ----

int stItem::read(const std::shared_ptr<rt::ByteArray>& data) {
    // No data is not an error here: the item stays as it is and 0 bytes are reported. clone()
    // throws in the same case.
    if (!data) return 0;
    checkLive();
    checkWhole(*data, 0);
    const uint32_t p = data->position();
    StructBase::read(data);
    // Set from the saved start, so the caller finds the position exactly one record further
    // wherever the base read left it.
    data->setPosition(p + static_cast<uint32_t>(RECORD_SIZE));
    // Both texts derive from the previous record's id and base item, and they are rebuilt on
    // demand only while empty.
    _szI64IDstr.clear();
    szShowName.clear();
    setitemvalue();
    m_boFightValueChanged = true;
    return RECORD_SIZE;
}

void stItem::clone(const std::shared_ptr<rt::ByteArray>& s, int nlen) {
    checkLive();
    if (!s) rt::throwNullReference();
    checkWhole(*s, nlen);
    // The given length serves the check alone. A longer source is accepted, but one record's worth
    // is taken from it.
    StructBase::clone(s, RECORD_SIZE);
    _szI64IDstr.clear();
    szShowName.clear();
    setitemvalue();
}

// Runs clone() unchanged, so the same length rules apply and the cached texts are dropped here
// too.
void stItem::clonewithnoclear(const std::shared_ptr<rt::ByteArray>& s, int nlen) {
    clone(s, nlen);
}

// Decodes the record's buffer into the members and overwrites edits that were not packed. The id,
// location and Lua data are taken straight from the buffer when their fields lie whole inside it,
// and otherwise through the slower field access. The location member must exist, which is why a
// cleared item is stopped by checkLive() first.
void stItem::setitemvalue() {
    static const network::FieldName kItemId("i64ItemID");
    static const network::FieldName kBaseId("dwBaseID");
    static const network::FieldName kLocation("Location");
    static const network::FieldName kCount("dwCount");
    static const network::FieldName kBinding("btBinding");
    static const network::FieldName kEffId("dwEffId");
    static const network::FieldName kQuality("btQuality");
    static const network::FieldName kStrengCount("btStrengCount");
    static const network::FieldName kKongCount("btStrengKongCount");
    static const network::FieldName kLuaData("dwLuaData");
    static const network::FieldName kSoulCount("btStrengCount2");
    static const network::FieldName kNpCount("btNpPropertyCount");
    static const network::FieldName kUnionData("UnionData");
    checkLive();
    const rt::ByteArray& own = bytes();
    // The field's bytes, whole, or null when the record does not hold them.
    auto fieldAt = [&](const network::FieldName& name) -> const uint8_t* {
        // The answer points into the record's own buffer and is good only until that buffer
        // changes, so the code below copies or decodes from it at once.
        const network::StructLayout::FieldRef* f = name.in(layout());
        return f && static_cast<size_t>(f->end) <= own.size() ? own.data() + f->position
                                                                : nullptr;
    };
    // A copy of a byte field (as GetValue gives it), position 0.
    auto copyField = [&](const network::FieldName& name) {
        const network::StructLayout::FieldRef* f = name.in(layout());
        if (f && static_cast<size_t>(f->end) <= own.size()) {
            return std::make_shared<rt::ByteArray>(own.data() + f->position,
                                                   static_cast<size_t>(f->width));
        }
        return copyOf(GetValue(name).asBytes());
    };
    // The id lives in one of two forms: inline bytes, or an array once someone has asked for one.
    // The flag names the valid form, and while it is set the array stays null. This saves an
    // allocation for items whose id is never handed out.
    if (const uint8_t* id = fieldAt(kItemId)) {
        std::memcpy(idBytes_.data(), id, idBytes_.size());
        idInline_ = true;
        _i64ItemID = nullptr;
    } else {
        idInline_ = false;
        _i64ItemID = copyField(kItemId);
    }
    dwBaseID = GetInt(kBaseId);
    // The location record's three CHAR fields, as it holds them: the bytes of its field.
    if (const uint8_t* at = fieldAt(kLocation)) {
        location->btLocation = at[0];
        location->btTableID = at[1];
        location->btIndex = at[2];
    } else {
        const std::shared_ptr<stItemLocation> loc = _location();
        location->btLocation = loc->btLocation();
        location->btTableID = loc->btTableID();
        location->btIndex = loc->btIndex();
    }
    dwCount = GetInt(kCount);
    btBinding = GetInt(kBinding);
    dwEffId = GetInt(kEffId);
    btQuality = GetInt(kQuality);
    btStrengCount = GetInt(kStrengCount);
    btStrengKongCount0 = GetInt(kKongCount);
    const network::StructLayout::FieldRef* lua = kLuaData.in(layout());
    // The widths must agree because the copy takes luaBytes_.size() bytes; from a narrower field
    // it would run into the next one.
    if (const uint8_t* p = fieldAt(kLuaData); p && lua->width == static_cast<int>(luaBytes_.size())) {
        std::memcpy(luaBytes_.data(), p, luaBytes_.size());
        luaInline_ = true;
        _dwLuaData = nullptr;
    } else {
        luaInline_ = false;
        _dwLuaData = copyField(kLuaData);
    }
    btSoulCount = GetInt(kSoulCount);
    btNpPropertyCount = GetInt(kNpCount);
    // Must come after dwBaseID and dwEffId, which it looks up by, and before the type test below,
    // which needs the new ItemBase.
    getbase();

    Nonpareils.clear();
    XL_Nonpareils.clear();
    xlNopareilsChanged = true;
    // UnionData is read as property entries for equipment only. For other types both lists stay
    // empty while btNpPropertyCount keeps the received number, so the count alone does not prove
    // that entries exist.
    if (ItemBase && ItemBase->type == ITEM_TYPE_EQUIP) {
        const uint8_t* u = fieldAt(kUnionData);
        if (!u) rt::throwIndexOutOfBounds();
        // The field holds NONPAREIL_TYPE_MAXCOUNT entries; a larger count reads no further.
        // An entry: ntNpFrom and btNpType (signed bytes), then dwNpNum (LE32).
        const size_t n =
            static_cast<size_t>(std::clamp(btNpPropertyCount, 0, NONPAREIL_TYPE_MAXCOUNT));
        auto isXl = [](int from) {
            return from == NP_GMCREATE || from == NP_STRENGPROPERTY || from == NP_QUESTREWARD;
        };
        // A first pass counts the entries for XL_Nonpareils so that each list reserves its exact
        // size: with five entries, two of them of those origins, the lists reserve 3 and 2.
        size_t xl = 0;
        for (size_t i = 0; i < n; ++i) xl += isXl(static_cast<int8_t>(u[i * kNpSize])) ? 1 : 0;
        Nonpareils.reserve(n - xl);
        XL_Nonpareils.reserve(xl);
        // The entries share one allocation; each list holds them through it.
        const auto all = n ? std::make_shared<cNpProperty[]>(n) : nullptr;
        // Each list element is a shared pointer to one entry that owns the whole block, so a
        // single entry still held elsewhere keeps all of them in memory.
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* e = u + i * kNpSize;
            cNpProperty& p = all[i];
            // The casts keep the sign: an origin byte of 0xFF becomes -1, not 255. In the number
            // the lowest byte comes first, so 2C 01 00 00 gives 300.
            p.ntNpFrom = static_cast<int8_t>(e[0]);
            p.btNpType = static_cast<int8_t>(e[1]);
            p.dwNpNum = static_cast<int32_t>(
                static_cast<uint32_t>(e[2]) | static_cast<uint32_t>(e[3]) << 8 |
                static_cast<uint32_t>(e[4]) << 16 | static_cast<uint32_t>(e[5]) << 24);
            (isXl(p.ntNpFrom) ? XL_Nonpareils : Nonpareils).emplace_back(all, &p);
        }
    }
    m_boFightValueChanged = true;
}

void stItem::getbase() {
    ItemBase = mydb_gamecfg::mydb_item_base_map_get(dwBaseID);
    // Reset first, so that an item without an effect does not keep the one from an earlier lookup.
    // The item's own effect id wins; the base item's id is used only when the own id is 0, and if
    // that is 0 too the effect stays null.
    ItemEffectBase = nullptr;
    int effect = dwEffId;
    if (effect == 0 && ItemBase) effect = ItemBase->effectid();
    if (effect != 0) ItemEffectBase = mydb_gamecfg::mydb_effect_base_map_get(effect);
    szShowName.clear();
    m_boFightValueChanged = true;
}

void stItem::cloneitem(const stItem& item) {
    // Copying an item onto itself would lose its properties, because the lists are emptied before
    // they are filled from the source.
    if (&item == this) return;
    checkLive();
    _szI64IDstr.clear();
    // The fields the members do not hold come along, so a packed copy equals the original.
    if (!item.isCleared()) {
        auto bytes = std::make_shared<rt::ByteArray>(item.bytes().data(), item.bytes().length());
        StructBase::clone(bytes, RECORD_SIZE);
    }
    // Runs after the buffer copy because the source's members may hold edits that its buffer does
    // not have yet. getbase() then repeats the lookup for the copied ids and drops the old shown
    // name.
    setitemvaluefromstitem(item);
    getbase();
}

// Copies the members by value: arrays and property entries are duplicated, so a later edit of one
// item does not reach the other. The base and effect data are left to the caller, cloneitem(),
// which looks them up again.
void stItem::setitemvaluefromstitem(const stItem& item) {
    idInline_ = item.idInline_;
    idBytes_ = item.idBytes_;
    if (idInline_) {
        _i64ItemID = nullptr;
    } else {
        // A source without an id gives an empty array instead of null, so itemIdKey() on the copy
        // answers 0 where it throws on the source.
        _i64ItemID = item._i64ItemID ? copyOf(item._i64ItemID) : std::make_shared<rt::ByteArray>();
    }
    dwBaseID = item.dwBaseID;
    if (item.location) {
        location->btIndex = item.location->btIndex;
        location->btLocation = item.location->btLocation;
        location->btTableID = item.location->btTableID;
    }
    nLocationID = item.nLocationID;
    dwCount = item.dwCount;
    btBinding = item.btBinding;
    dwEffId = item.dwEffId;
    btQuality = item.btQuality;
    btStrengCount = item.btStrengCount;
    btStrengKongCount0 = item.btStrengKongCount0;
    luaInline_ = item.luaInline_;
    luaBytes_ = item.luaBytes_;
    if (luaInline_) {
        _dwLuaData = nullptr;
    } else {
        _dwLuaData = item._dwLuaData ? copyOf(item._dwLuaData) : std::make_shared<rt::ByteArray>();
    }
    btSoulCount = item.btSoulCount;
    btNpPropertyCount = item.btNpPropertyCount;
    Nonpareils.clear();
    for (const auto& p : item.Nonpareils) {
        Nonpareils.push_back(std::make_shared<cNpProperty>(p->ntNpFrom, p->btNpType, p->dwNpNum));
    }
    XL_Nonpareils.clear();
    for (const auto& p : item.XL_Nonpareils) {
        XL_Nonpareils.push_back(
            std::make_shared<cNpProperty>(p->ntNpFrom, p->btNpType, p->dwNpNum));
    }
    m_boFightValueChanged = true;
    xlNopareilsChanged = true;
}

// ---- packing ----

void stItem::setPropertytoData() {
    // The id is written from its first 8 bytes, zero-filled when shorter.
    auto id = std::make_shared<rt::ByteArray>();
    id->setLength(8);
    if (const auto [from, n] = idView(); n) std::memcpy(id->data(), from, std::min<size_t>(8, n));
    SetValue("i64ItemID", rt::Value(id));
    SetValue("dwBaseID", dwBaseID);
    // Through the nested record, which writes through to this one and stays in step with it.
    const std::shared_ptr<stItemLocation> loc = _location();
    loc->setBtLocation(location->btLocation);
    loc->setBtTableID(location->btTableID);
    loc->setBtIndex(location->btIndex);
    SetValue("dwCount", dwCount);
    SetValue("btBinding", btBinding);
    SetValue("dwEffId", dwEffId);
    SetValue("btQuality", btQuality);
    SetValue("btStrengCount", btStrengCount);
    SetValue("btStrengKongCount", btStrengKongCount0);
    // With neither form present, as opposed to an empty array, nothing is written and the buffer
    // keeps the Lua bytes it has.
    if (luaInline_) {
        SetValue("dwLuaData",
                 rt::Value(std::make_shared<rt::ByteArray>(luaBytes_.data(), luaBytes_.size())));
    } else if (_dwLuaData) {
        SetValue("dwLuaData", rt::Value(copyOf(_dwLuaData)));
    }
    SetValue("btStrengCount2", btSoulCount);
    if (ItemBase && ItemBase->type == ITEM_TYPE_EQUIP) {
        // Both lists, as many entries as the field holds; the count says how many there are.
        auto u = std::make_shared<rt::ByteArray>();
        u->setLength(static_cast<uint32_t>(kUnionDataSize));
        int written = 0;
        // The ordinary entries go first and the XL ones after them, so repacking can change the
        // received order. That does no harm to the split, since setitemvalue() sorts entries by
        // origin and not by place.
        for (const auto* list : {&Nonpareils, &XL_Nonpareils}) {
            for (const auto& p : *list) {
                // Leaves the inner loop only. The second list is still visited, and the same test
                // ends it before its first entry.
                if (written == NONPAREIL_TYPE_MAXCOUNT) break;
                const std::shared_ptr<stNpProperty> np = p->tostNpProperty();
                std::memcpy(u->data() + written * kNpSize, np->data()->data(), kNpSize);
                np->Clear();
                ++written;
            }
        }
        SetValue("UnionData", rt::Value(u));
        // The number comes from the entries written, not from the member: three ordinary and two
        // XL entries give 5, whatever btNpPropertyCount says. The member itself is not changed.
        SetValue("btNpPropertyCount", written);
    } else {
        // Not interpreted: the received properties stay as they are.
        SetValue("btNpPropertyCount", btNpPropertyCount);
    }
}

// Packs the members again on each call, so edits made since the last one are included. The caller
// gets a copy at position 0 and can change it without touching the record. A cleared item is
// refused first, because packing uses the location member that Clear() drops.
std::shared_ptr<rt::ByteArray> stItem::data() {
    checkLive();
    setPropertytoData();
    return copyOf(StructBase::data());
}

void stItem::Clear() {
    StructBase::Clear();
    ItemBase = nullptr;
    ItemEffectBase = nullptr;
    _szI64IDstr.clear();
    nLocationID = 0;
    // i64ItemID() hands out this same array, so a caller that still holds it finds it empty from
    // here on. The Lua data below behaves alike.
    if (_i64ItemID) _i64ItemID->clear();
    _i64ItemID = nullptr;
    idInline_ = false;
    location = nullptr;
    szShowName.clear();
    if (_dwLuaData) _dwLuaData->clear();
    _dwLuaData = nullptr;
    luaInline_ = false;
    Nonpareils.clear();
    XL_Nonpareils.clear();
    stNonpareil.clear();
    xlNopareilsChanged = true;
}

// ---- record ----

std::shared_ptr<stItemLocation> stItem::_location() {
    // The cast relies on reAddproperty() having declared "Location" with this record type; the two
    // must be changed together.
    return std::static_pointer_cast<stItemLocation>(nestedRecord("Location"));
}

// Gives the id's bytes in whichever form is valid without converting it, so it can serve const
// methods. The pointer refers to the item's own storage and holds until the id changes; with no id
// it is null with length 0.
std::pair<const uint8_t*, size_t> stItem::idView() const {
    if (idInline_) return {idBytes_.data(), idBytes_.size()};
    if (_i64ItemID) return {_i64ItemID->data(), _i64ItemID->length()};
    return {nullptr, 0};
}

std::shared_ptr<rt::ByteArray> stItem::dwLuaData() {
    // The caller may write into the array it gets, so from this call on the array is the valid
    // form and the one that packing reads. The inline copy is not used again until the next decode
    // or copy into this item.
    if (luaInline_) {
        _dwLuaData = std::make_shared<rt::ByteArray>(luaBytes_.data(), luaBytes_.size());
        luaInline_ = false;
    }
    if (_dwLuaData) _dwLuaData->setPosition(0);
    return _dwLuaData;
}

std::shared_ptr<rt::ByteArray> stItem::i64ItemID() {
    if (idInline_) {
        _i64ItemID = std::make_shared<rt::ByteArray>(idBytes_.data(), idBytes_.size());
        idInline_ = false;
    }
    // Rewound on each call so that a reader starts at the first byte. Callers share the one array
    // and therefore its position as well.
    if (_i64ItemID) _i64ItemID->setPosition(0);
    return _i64ItemID;
}

const std::string& stItem::szI64IDstr() {
    // Built on first use and kept; read(), clone(), cloneitem() and Clear() empty it so that the
    // next call builds it anew.
    if (_szI64IDstr.empty()) _szI64IDstr = BaseFunctions::ReadInt64Str2(i64ItemID());
    return _szI64IDstr;
}

std::string stItem::getItemId() {
    // Formats the inline bytes directly, which leaves the id inline; going through i64ItemID()
    // would turn it into an array.
    if (idInline_) return BaseFunctions::ReadInt64Str(idBytes_.data(), idBytes_.size());
    return BaseFunctions::ReadInt64Str(i64ItemID());
}

// Packs up to eight id bytes into an integer, lowest byte first: bytes 01 02 followed by zeros
// give 0x0201, or 513. A shorter id counts as zero-filled, and an item without an id throws
// instead of answering a key that another item could have.
uint64_t stItem::itemIdKey() const {
    if (!idInline_ && !_i64ItemID) rt::throwNullReference();  // as getItemId
    const auto [bytes, n] = idView();
    uint64_t key = 0;
    for (size_t i = 0; i < std::min<size_t>(n, 8); ++i) key |= uint64_t{bytes[i]} << (8 * i);
    return key;
}

std::string stItem::getItemId2() { return BaseFunctions::ReadInt64Str2(i64ItemID()); }

// ---- extra properties ----

size_t stItem::window() const {
    // The entries in force are those that both the list and the count cover. Four entries with a
    // count of 2 give 2; six received entries of which two went to XL_Nonpareils give 4. A
    // negative count gives 0, so it never becomes a huge unsigned number.
    return std::min(Nonpareils.size(), static_cast<size_t>(std::max(btNpPropertyCount, 0)));
}

// Sums the entries that match both type and origin exactly. Subtype 0 means origin 0 here, not any
// origin as in getextproperty(). The sum runs in 64 bits and is brought to 32 at the end.
int stItem::getproperty(int nType, int nSubType) const {
    int64_t sum = 0;
    for (size_t i = 0; i < window(); ++i) {
        const cNpProperty& p = *Nonpareils[i];
        if (p.btNpType == nType && p.ntNpFrom == nSubType) sum += p.dwNpNum;
    }
    return rt::toInt32(sum);
}

// Sums the entries of a type more loosely than getproperty(): subtype 0 accepts any origin, and
// another subtype also lets in quest reward and GM-created entries.
int stItem::getextproperty(int nType, int nSubType) const {
    int64_t sum = 0;
    for (size_t i = 0; i < window(); ++i) {
        const cNpProperty& p = *Nonpareils[i];
        if (p.btNpType != nType) continue;
        if (nSubType == 0 || p.ntNpFrom == nSubType || p.ntNpFrom == NP_QUESTREWARD ||
            p.ntNpFrom == NP_GMCREATE) {
            sum += p.dwNpNum;
        }
    }
    return rt::toInt32(sum);
}

// The origin is fixed to 9, 10 and 11, so the subtype argument has no effect. It keeps the
// parameter list like that of the other two sums.
int stItem::getFMproperty(int nType, int /*nSubType*/) const {
    int64_t sum = 0;
    for (size_t i = 0; i < window(); ++i) {
        const cNpProperty& p = *Nonpareils[i];
        if (p.btNpType == nType && isFmOrigin(p.ntNpFrom)) sum += p.dwNpNum;
    }
    return rt::toInt32(sum);
}

int stItem::convertExtValue(int nType, int nSubType) const {
    const int t = typeOfCode(nType, true);
    return t ? getextproperty(t, nSubType) : 0;
}

int stItem::convertZYExtValue(int nType, int nSubType) const {
    const int t = typeOfCode(nType, false);
    return t ? getproperty(t, nSubType) : 0;
}

int stItem::converFMtExtValue(int nType, int nSubType) const {
    const int t = typeOfCode(nType, false);
    return t ? getFMproperty(t, nSubType) : 0;
}

// Counts entries, not distinct types or amounts: two MaxDC entries from origins 9 and 10 count as
// 2, and an entry whose number is 0 still counts.
int stItem::getFumoActNum() const {
    int n = 0;
    for (size_t i = 0; i < window(); ++i) {
        const cNpProperty& p = *Nonpareils[i];
        if (!isFmOrigin(p.ntNpFrom)) continue;
        switch (p.btNpType) {
        case NONPAREIL_TYPE_MaxDC:
        case NONPAREIL_TYPE_MaxMC:
        case NONPAREIL_TYPE_MaxSC:
        case NONPAREIL_TYPE_MaxAC:
        case NONPAREIL_TYPE_MaxMAC: ++n; break;
        default: break;
        }
    }
    return n;
}

// Answers the first entry of the type and ignores later ones: with 5 and then 7 it gives 5, where
// getextproperty() with subtype 0 gives 12. A result of 0 can mean either no entry or an entry of
// 0.
int stItem::getNonpareil(int nloc) const {
    for (size_t i = 0; i < window(); ++i) {
        if (Nonpareils[i]->btNpType == nloc) return Nonpareils[i]->dwNpNum;
    }
    return 0;
}

void stItem::setNonpareil(int nloc, int nadd, int nType) {
    szShowName.clear();
    // A changed value changes the score as much as a new entry does.
    m_boFightValueChanged = true;
    // Searches the whole list, not just the counted part, and replaces both number and origin of
    // the first match, so a type already present gains no second entry.
    for (const auto& p : Nonpareils) {
        if (p->btNpType == nloc) {
            p->dwNpNum = nadd;
            p->ntNpFrom = nType;
            return;
        }
    }
    // Both lists are packed into the same UnionData field, so their joint size is limited as well
    // as the count. When there is no room the new property is dropped without an error. Raising
    // the count along with the list brings the new entry into the range the queries look at.
    if (btNpPropertyCount < NONPAREIL_TYPE_MAXCOUNT &&
        Nonpareils.size() + XL_Nonpareils.size() < static_cast<size_t>(NONPAREIL_TYPE_MAXCOUNT)) {
        Nonpareils.push_back(std::make_shared<cNpProperty>(nType, nloc, nadd));
        ++btNpPropertyCount;
    }
}

// Adds to the present number where setNonpareil() replaces it, and leaves the entry's origin
// alone: 5 plus 3 gives 8.
void stItem::setNonpareilByNow(int nloc, int nadd) {
    szShowName.clear();
    m_boFightValueChanged = true;
    for (size_t i = 0; i < window(); ++i) {
        cNpProperty& p = *Nonpareils[i];
        if (p.btNpType == nloc) {
            p.dwNpNum = rt::toInt32(static_cast<int64_t>(p.dwNpNum) + nadd);
            return;
        }
    }
    // Without a match, the slot just behind the counted entries is reused, with origin 0: a list
    // of three with a count of 2 gets its third entry replaced and a count of 3. The list itself
    // never grows here, so when the count already covers it nothing is added.
    if (btNpPropertyCount >= 0 && static_cast<size_t>(btNpPropertyCount) < Nonpareils.size()) {
        Nonpareils[static_cast<size_t>(btNpPropertyCount)] =
            std::make_shared<cNpProperty>(0, nloc, nadd);
        ++btNpPropertyCount;
    }
}

void stItem::clearNonpareil() {
    // The entries are shared objects, so they are zeroed before the list lets go of them; whoever
    // still holds one sees an empty property. XL_Nonpareils is left alone.
    for (size_t i = 0; i < window(); ++i) {
        Nonpareils[i]->ntNpFrom = 0;
        Nonpareils[i]->btNpType = 0;
        Nonpareils[i]->dwNpNum = 0;
    }
    Nonpareils.clear();
    btNpPropertyCount = 0;
    m_boFightValueChanged = true;
}

void stItem::clearNtypePro(int /*NpType*/) {
    // Only the luck entries are cleared, whichever type is named.
    for (size_t i = 0; i < window(); ++i) {
        // The entry stays in place with a number of 0, so the count and the order of the others do
        // not move.
        if (Nonpareils[i]->btNpType == NONPAREIL_TYPE_Lucky) Nonpareils[i]->dwNpNum = 0;
    }
    m_boFightValueChanged = true;
}

int stItem::getLuaType(int nType) {
    // Codes 1 to 23 and 31 to 35 go through the table, and 40 to 49 map to 30 to 39, so 45 gives
    // 35. Anything else, 24 included, gives -1 and not the table's 0.
    if ((nType >= 1 && nType <= 23) || (nType >= 31 && nType <= 35)) {
        return typeOfCode(nType, false);
    }
    if (nType >= 40 && nType <= 49) return nType - 10;
    return -1;
}

void stItem::updataXLprops() {
    // The texts are rebuilt only after the XL list was decoded or copied anew; otherwise the
    // previous object stays in use. Code that changes XL_Nonpareils has to set the flag as well.
    if (!xlNopareilsChanged) return;
    xlNopareilsChanged = false;
    XL_Props_Str = std::make_shared<rt::DynamicObject>();
    for (const auto& p : XL_Nonpareils) {
        const std::string key = std::to_string(p->btNpType);
        // Several entries of one type gather under one key, the type's decimal number, with one
        // text per entry in list order.
        auto texts = XL_Props_Str->get(key).instanceAs<stItem_XL_Props_data>();
        if (!texts) {
            texts = std::make_shared<stItem_XL_Props_data>(p->btNpType);
            XL_Props_Str->set(key, rt::Value(texts));
        }
        texts->addp(std::to_string(p->dwNpNum));
    }
    // Each maximum/minimum pair shows as "min-max" under both keys. A maximum without its
    // minimum has nothing to pair with and keeps its own texts.
    static constexpr int kPairs[][2] = {{NONPAREIL_TYPE_MaxDC, NONPAREIL_TYPE_MinDC},
                                        {NONPAREIL_TYPE_MaxMC, NONPAREIL_TYPE_MinMC},
                                        {NONPAREIL_TYPE_MaxSC, NONPAREIL_TYPE_MinSC},
                                        {NONPAREIL_TYPE_MaxAC, NONPAREIL_TYPE_MinAC},
                                        {NONPAREIL_TYPE_MaxMAC, NONPAREIL_TYPE_MinMAC}};
    for (const auto& pair : kPairs) {
        const std::string maxKey = std::to_string(pair[0]);
        const std::string minKey = std::to_string(pair[1]);
        auto maxTexts = XL_Props_Str->get(maxKey).instanceAs<stItem_XL_Props_data>();
        auto minTexts = XL_Props_Str->get(minKey).instanceAs<stItem_XL_Props_data>();
        if (!maxTexts || !minTexts) continue;
        auto a = std::make_shared<stItem_XL_Props_data>(pair[0]);
        auto b = std::make_shared<stItem_XL_Props_data>(pair[1]);
        // The number of joined texts follows the minimum's entries and is read once before the
        // loop. A minimum of 3 and a maximum of 8 give "3-8", stored under both types, so a lookup
        // by either one finds the range.
        const uint32_t n = minTexts->plength();
        for (uint32_t i = 0; i < n; ++i) {
            std::string text = minTexts->getp();
            text += "-";
            text += maxTexts->getp();
            a->addp(text);
            b->addp(text);
        }
        maxTexts->dispose();
        minTexts->dispose();
        XL_Props_Str->set(minKey, rt::Value(b));
        XL_Props_Str->set(maxKey, rt::Value(a));
    }
}

// ---- score ----

int stItem::getEquipScore(int job) {
    if (!ItemBase) return 0;
    if (ItemBase->type != ITEM_TYPE_EQUIP && ItemBase->type != ITEM_TYPE_ORCSOUL) return 0;
    // One flag stands for any change to the inputs. It drops the scores of all jobs at once, and
    // each is then computed again when it is next asked for.
    if (m_boFightValueChanged) {
        m_boFightValueChanged = false;
        m_jobScoreValid.fill(false);
    }
    // Jobs 0 to 3 have a slot each and all other numbers share the last. Sharing is sound because
    // computeScore() gives each of those the same result, with no attack part.
    const size_t slot = job >= 0 && job <= 3 ? static_cast<size_t>(job) : kScoreSlots - 1;
    if (!m_jobScoreValid[slot]) {
        m_jobScores[slot] = computeScore(job);
        m_jobScoreValid[slot] = true;
    }
    dwFightValue = m_jobScores[slot];
    return dwFightValue;
}

int stItem::computeScore(int job) const {
    // v[c]: the value of property code c.
    std::array<int32_t, 36> v{};
    // Without effect data all values stay 0 and so does the score, even if the item has extra
    // properties.
    if (const stItemEffect* e = ItemEffectBase.get()) {
        for (int c : {31, 32, 33, 34, 35}) {
            v[static_cast<size_t>(c)] = rt::toInt32(int64_t{e->getminvalue(c)} + convertExtValue(c));
        }
        for (int c : {1, 2, 3, 4, 5, 7, 8}) {
            v[static_cast<size_t>(c)] = rt::toInt32(int64_t{e->getmaxvalue(c)} + convertExtValue(c));
        }
        // These codes take their value from the extra properties alone; the effect data adds to
        // the minimum and maximum codes above.
        for (int c : {6, 9, 10, 11, 12, 13, 14, 15, 16}) {
            v[static_cast<size_t>(c)] = convertExtValue(c);
        }
        for (int c : {23, 24}) {
            // These two are stored in units of 1/100000 and only whole units score: 250000 counts
            // as 2 and 99999 as 0. Rounding is downward, so -1 counts as -1.
            v[static_cast<size_t>(c)] =
                static_cast<int32_t>(std::floor(convertExtValue(c) / 100000.0));
        }
    }
    // Every term is an integer, so the sum is exact in 64 bits; the score is its size, capped at
    // the largest int so that huge or negative properties never turn it negative.
    auto d = [&](int c) { return int64_t{v[static_cast<size_t>(c)]}; };
    int64_t attack = 0;
    switch (job) {
    case 0:
        // The best minimum and the best maximum are chosen separately and may come from different
        // kinds of attack: minimums 3, 9, 1 and maximums 10, 5, 20 give 9 * 5 + 20 * 10 = 245.
        attack = std::max({d(31), d(32), d(33)}) * 5 + std::max({d(1), d(2), d(3)}) * 10;
        break;
    case 1: attack = d(31) * 5 + d(1) * 10; break;
    case 2: attack = d(32) * 5 + d(2) * 10; break;
    case 3: attack = d(33) * 5 + d(3) * 10; break;
    default: break;
    }
    const int64_t total = attack + d(9) * 4 + d(15) * 40 + d(11) * 6 + d(12) * 6 + d(16) * 40 +
                          d(4) * 10 + d(34) * 5 + d(35) * 5 + d(5) * 10 + d(10) * 4 + d(14) * 5 +
                          d(7) + d(8) + d(13) * 5 + d(6) * 200 + d(23) * 1500 + d(24) * 6000;
    const int64_t size = total < 0 ? -total : total;
    return static_cast<int>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()));
}

// ---- names ----

namespace {

// Item ids whose use does more than the use message.
constexpr int kItemNoUseMessage = 1203;
constexpr int kItemSpecialExchange = 105;
constexpr int kItemTeleporter = 85;
constexpr int kItemTreasure = 89;
constexpr int kItemGameMaster = 90;

// The bag dialog when it exists and is shown.
std::shared_ptr<ui::bag> openBag() {
    // A bag that exists but is hidden counts as none, so callers need a single null test.
    auto b = ui::bag::instance();
    return b && b->isVisible() ? b : nullptr;
}

// Closes the bag when it is shown, and hides the dialog cover with it.
void closeBag() {
    // The cover is hidden only together with a shown bag; if the bag was not open, a cover that
    // belongs to another dialog stays.
    if (auto b = openBag()) {
        b->Close();
        ui::control::getme()->setBGpanelVisible(false, 1);
    }
}

}  // namespace

// Runs the item's local effect and, unless the case turns it off, sends the use message. It
// answers false while the item is cooling down or when the treasure dialog may not open, and true
// otherwise, even after an error that ended in the alert.
bool stItem::useItem() {
    bool send = false;
    try {
        // Missing base data is raised as an error, so it ends in the same alert as a failing
        // dialog. As the send flag is still false at this point, no message goes out.
        if (!ItemBase) rt::throwNullReference();
        if (ItemBase->isColdIng()) return false;
        ItemBase->SetColdTime(1000);
        send = true;
        const auto main = ui::control::getme();
        switch (dwBaseID) {
            case kItemNoUseMessage:
                send = false;
                break;
            case kItemSpecialExchange:
                ui::lua::LuaScript::script("opendialog`tejieduihuanDialog`1,1");
                break;
            case kItemTeleporter: {
                closeBag();
                // Must follow closeBag(), which hides the cover when it closes the bag; in the
                // other order the dialog would open without its cover.
                main->setBGpanelVisible(true, 1);
                const auto t = questMsg::transfermanDialog::getme();
                t->setPosition(static_cast<int>(Kelb_Main::StageWidth * 0.5 - t->width() * 0.5),
                               static_cast<int>(Kelb_Main::StageHeight * 0.5 - t->height() * 0.5));
                t->setVisible(true);
                t->setpayofmoneyTransferman(true);
                break;
            }
            case kItemTreasure:
                // This exit comes after the cooldown was started, so a refused attempt still makes
                // the next one wait.
                if (!ui::treasure::treasuredialog::checkOpen()) return false;
                if (auto b = openBag()) main->ClosethisDialog(b);
                main->setBGpanelVisible(true, 1);
                send = false;
                break;
            case kItemGameMaster:
                closeBag();
                main->setBGpanelVisible(true, 1);
                ui::GMDialog::getme()->setVisible(true);
                send = false;
                break;
            default:
                break;
        }
    } catch (const rt::Error&) {
        ui::alertdialogmanager::setAlertDialog(
            nullptr, starling::utils::BdfManager::globalText("system", 213));
        ui::control::getme()->setBGpanelVisible(false, 1);
    }
    if (send) {
        auto msg = std::make_shared<MsgDefines::AvatarMsgs::AvatarUseItemEncoder>();
        msg->SetValue("i64id", i64ItemID());
        // The player's temporary id is kept as decimal text and is sent as a number. The same id
        // fills both the owner and the target field, so the item is used on the player's own
        // creature.
        const rt::Value tmpId(rt::parseInt(Game::mainPlayer()->m_strTmpID(), 10));
        msg->SetValue("dwCretOwnerTempId", tmpId);
        msg->SetValue("dwCretTmpId", tmpId);
        msg->send();
        msg->Clear();
    }
    return true;
}

std::string stItem::name() const { return ItemBase ? ItemBase->showname() : std::string(); }

const std::string& stItem::showname() {
    // Kept until a decode, a base lookup or a property change empties it. An empty name cannot be
    // told from an unset one, so an item without base data asks again on each call.
    if (szShowName.empty()) szShowName = name();
    return szShowName;
}

// White stands in when the base item is not known.
uint32_t stItem::getShowColor() const { return ItemBase ? ItemBase->namecolor : 0xFFFFFFu; }

}  // namespace StructDefines
