// The creature family's messages: byte 0 picks a class of the family's table, the rest is decoded
// as that class, once as the body behind a message head of its id and once from the pool, and
// every field is read by name, the masked appearance values and the tail records too.
// Checks: only RangeError comes out (a count or length beyond the bytes); a tail never holds
// more than the bytes can (items of 12, skills of 17 bytes, a text no longer than its count, no
// more masked values than fields), and the read position passes the end only to the end of a
// fixed part the bytes do not hold.
// The whole input is also a chat item link's record, Base64 in a chat text: the link is rendered
// exactly when the record reads, and reading it never throws. The chat and skill rows also go
// through the avatar handler: only RangeError comes out, the skill map holds skill records only
// and the skill bar skill or item records only. The pick-up, buff and extended-feature messages
// run through the avatar handler on a small game (PlateBranches.h, with its own checks).
//
// Seeds (fuzz/seeds/fuzz_world_messages/) were made with python3 (struct.pack, little-endian):
//   masked: bytes([20]) + bytes(33) + struct.pack("<Ii", 0x01400000, 2) + struct.pack("<bi", 2, 7)
//           + bytes([4]) + b"abcd"            (row 20, 0x023D: bits 22 and 24)
//   items:  bytes([3]) + struct.pack("<II", 9, 2) + bytes(range(24))   (row 3, 0x0204)
//   skills: bytes([46]) + struct.pack("<i", 2) + bytes(34)            (row 46, 0x02A3)
//   chat:   bytes([17]) + bytes(139) + struct.pack("<i", 3) + b"hi\0"   (row 17, 0x0239)
//   link:   bytes(8) + struct.pack("<i", 100) + bytes(66) + struct.pack("<i", 1) + bytes([1, 2])
//           + struct.pack("<i", 3)            (an item link record with one property)
//   pick-gone: bytes([45, 2]) + struct.pack("<IIHH", 1, 0, 3, 3)        (row 45, 0x02A0)
//   pick-ok:   bytes([45, 0]) + struct.pack("<IIHH", 2, 0, 3, 3)
//   buff-off:  bytes([38]) + struct.pack("<iBIBi", 30, 2, 0, 0, 0)      (row 38, 0x0298)
//   box:       bytes([3]) + struct.pack("<II", 8, 2) + struct.pack("<III", 88, 0, 0)
//              + struct.pack("<III", 5, 1, 1)                           (row 3, 0x0204)
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "MessageFuzz.h"
#include "MsgProc_Cret.h"
#include "PlateBranches.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "MsgDefines/AvatarMsgs/stCretFeatureEx.h"
#include "MsgDefines/AvatarMsgs/stMapCreatePet.h"
#include "MsgDefines/AvatarMsgs/stNewCreatureChangeFeature.h"
#include "MsgDefines/AvatarMsgs/stTipMsg.h"
#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "StructDefines/stItemBase.h"
#include "starling/utils/Base64.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/chatsystem/stChatItemMsgStr.h"
#include "ui/skill/MsgDef/AvatarAllSkillsDecoder.h"

namespace {

using namespace MsgDefines::AvatarMsgs;
using fuzzsupport::check;

StructDefines::NewCreatureFeature* maskedFeature(network::StructBase& m) {
    if (auto* a = dynamic_cast<AvaterstMapCreateMonster*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<AvaterstMapCreatePlayer*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<stMapCreatePet*>(&m)) return a->feature.get();
    if (auto* a = dynamic_cast<stNewCreatureChangeFeature*>(&m)) return a->feature.get();
    return nullptr;
}

// The tail of a decoded message within the bytes it came from.
void checkTail(network::StructBase& m, const rt::ByteArray& bytes) {
    const size_t n = bytes.length();
    // Past the fixed part even when the bytes end sooner (the codec's read), never further.
    check(bytes.position() <= std::max(n, static_cast<size_t>(m.size())));
    if (auto* f = maskedFeature(m)) {
        check(f->values.size() <= 27);
        fuzzsupport::readAll(*f);
        check(f->cretType != nullptr);
        (void)f->cretType->dwCretTypeId();
    }
    if (auto* ex = dynamic_cast<stCretFeatureEx*>(&m)) {
        check(ex->FeatureExArr.size() * 12 <= n);
        for (auto& item : ex->FeatureExArr) fuzzsupport::readAll(*item);
    }
    if (auto* all = dynamic_cast<ui::skill::MsgDef::AvatarAllSkillsDecoder*>(&m)) {
        check(all->skills.size() * 17 <= n);
        for (auto& s : all->skills) {
            fuzzsupport::readAll(*s);
            (void)s->isColdIng();
        }
    }
    // Each byte decodes to at most 3 bytes of UTF-8 (a replacement character).
    if (auto* chat = dynamic_cast<ChatMessageEnDecoder*>(&m)) check(chat->szChatMsg.size() <= n * 3);
    if (auto* tip = dynamic_cast<stTipMsg*>(&m)) check(tip->strmsg.size() <= n * 3);
}

void decode(const network::StructClass& c, const std::shared_ptr<rt::ByteArray>& bytes,
            bool pooled) {
    try {
        std::shared_ptr<network::StructBase> m =
            pooled ? network::StructBase::getMsg(c, bytes) : c.create(bytes);
        fuzzsupport::readAll(*m);
        checkTail(*m, *bytes);
        if (pooled) {
            network::StructBase::putMsg(m);
        } else {
            m->Clear();
        }
    } catch (const rt::RangeError&) {
    }
}

// The input as the record of an item link inside a chat text.
void chatLink(const uint8_t* data, size_t size) {
    const std::string record = starling::utils::Base64::encode(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = "a<i>n," + record + "</i>b";
    const std::string shown = MsgProc_Cret::renderChatLinks(text);
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    bytes->setPosition(0);
    const auto link = ui::chatsystem::stChatItemMsgStr::parse(bytes);
    check(link ? shown.starts_with("a<font color='#") && shown.ends_with("'>n</font>b") : shown == text);
    if (link) {
        check(link->nps.size() * 6 + 82 <= size);
        link->Clear();
    }
}

// The rows whose reactions are the chat line and the skill messages.
bool chatOrSkill(int id) {
    switch (id) {
    case 0x0239: case 0x0299: case 0x029A: case 0x029B: case 0x02A3: case 0x02A6: case 0x02A9: return true;
    default: return false;
    }
}

void handle(int id, const std::shared_ptr<rt::ByteArray>& bytes) {
    using ui::character::characterDialog;
    try {
        MsgProc_Cret::ProcessMsg(id, bytes);
    } catch (const rt::RangeError&) {
    }
    for (const rt::Value& v : characterDialog::m_cMagicArr->values())
        check(v.instanceAs<ui::skill::StructDef::stSkillLvl>() != nullptr);
    for (const rt::Value& v : characterDialog::m_cShortMagicArr->values())
        check(v.instanceAs<ui::skill::StructDef::stSkillLvl>() || v.instanceAs<StructDefines::stItemBase>());
    check(ui::chatsystem::chatDialog::slot(0).size() <= ui::chatsystem::chatDialog::kAllKept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        fuzzsupport::quietSession();
        return true;
    }();
    (void)quiet;
    static const auto rows = [] {
        std::vector<const network::MessageTable::Row*> out;
        for (const auto& r : network::MessageTables::cret().rows()) out.push_back(&r);
        return out;
    }();
    chatLink(data, size);
    if (size == 0) return 0;
    const network::MessageTable::Row& row = *rows[data[0] % rows.size()];
    decode(*row.message, fuzzsupport::message(row.id, data + 1, size - 1), false);
    decode(*row.message, fuzzsupport::message(row.id, data + 1, size - 1), true);
    // The rest as it stands, head and all.
    auto raw = std::make_shared<rt::ByteArray>(data + 1, size - 1);
    raw->setPosition(0);
    decode(*row.message, raw, false);
    if (chatOrSkill(row.id)) {
        // Each input starts from a few skills on the bar, so that the model stays small.
        using ui::character::characterDialog;
        characterDialog::m_cMagicArr->clear();
        characterDialog::m_cShortMagicArr->clear();
        for (int id : {1, 2}) {
            auto skill = std::make_shared<ui::skill::StructDef::stSkillLvl>();
            skill->SetValue("skillid", id);
            skill->getbase();
            characterDialog::addMagic(skill, true);
        }
        characterDialog::m_cShortMagicArr->put(0, characterDialog::magicOf(1));
        handle(row.id, fuzzsupport::message(row.id, data + 1, size - 1));
    }
    if (fuzzsupport::PlateBranches::handles(row.id)) {
        static fuzzsupport::PlateBranches branches;
        branches.run(row.id, data + 1, size - 1);
    }
    return 0;
}
