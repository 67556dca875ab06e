// Decodes the input as the body of each message of the quest family and of the market's search
// answer (a message head with the class's id put before it), with a fresh decoder and through
// the message pool, and hands the same message to the two families' handlers under every id of
// their tables.
// Checks: only RangeError comes out, and only when a count claims more than the bytes received
// (or is negative); a text tail never holds more bytes than its count; every quest record and
// every offer that was counted is there, each at its fixed size. The handlers raise RangeError,
// and the quest family's also the TypeError a command string lacking a field raises (1010) or a
// command naming what is not there (1009), which the message pump reports.
//
// Seeds (fuzz/seeds/fuzz_quest_market_messages/) were made with python3 (le32 little-endian;
// q = a 2231-byte quest record with id 7, type 1, state 2; o = a 1090-byte offer, base id 20
// at 8, index 5 at 636):
//   text: b'\x00'*8 + le32(6) + b'abcdef'   (talk and command-string layout)
//   doing: b'\x00'*305 + le32(3) + b'xyz';  login: le32(2) + q + q;  create: q;
//   consign: le32(9) + le32(0) + b'\x00' + le32(2) + o + o;  short: le32(5) + q;
//   last-page: le32(0) + le32(2**31 - 1) (the market's answer on the last page of the int range);
//   script-no-field: b'\x00'*4 + le32(7) + b'findnpc' (a command string without its field 1).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "MsgProc_Consignment.h"
#include "MsgProc_Mission.h"
#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "questMsg/MsgDef/TalkWithNPCDecoder.h"
#include "questMsg/MsgDef/stQuestCreate.h"
#include "questMsg/MsgDef/stQuestDoing.h"
#include "questMsg/MsgDef/stQuestFinish.h"
#include "questMsg/MsgDef/stQuestLogin.h"
#include "questMsg/MsgDef/stQuestScriptDataDecoder.h"
#include "questMsg/MsgDef/stQuestSendQuestInfo.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/MsgDef/stConsignSearchRet.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

using namespace questMsg::MsgDef;
using ui::consignSales::MsgDef::stConsignSearchRet;
using ui::consignSales::StructDef::stConsignItem;

namespace {

using fuzzsupport::check;
using fuzzsupport::message;

// The little-endian 32-bit value of the body at `at`, 0 where the body ends (as the codec
// reads a short fixed part: the missing bytes are zero).
int64_t bodyInt(const uint8_t* data, size_t size, size_t at, bool isSigned) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (at + i < size) v |= uint32_t{data[at + i]} << (8 * i);
    }
    return isSigned ? int64_t{static_cast<int32_t>(v)} : int64_t{v};
}

// Bytes of the body after the fixed part.
int64_t tailBytes(size_t size, size_t fixed) {
    return size > fixed ? static_cast<int64_t>(size - fixed) : 0;
}

// A pooled message reloaded from a body shorter than its fixed part keeps the bytes of the one
// before beyond the body (the codec's reload), its count among them: then only the bound on the
// text holds, as nothing follows the fixed part.
template <class T>
void textTail(const uint8_t* data, size_t size, int id, size_t countAt, bool pooled) {
    const bool fresh = !pooled || size >= countAt + 4;
    const int64_t count = bodyInt(data, size, countAt, true);
    const int64_t left = tailBytes(size, countAt + 4);
    try {
        std::shared_ptr<T> m = pooled ? network::StructBase::getMsg<T>(message(id, data, size))
                                      : std::make_shared<T>(message(id, data, size));
        check(!fresh || (count >= 0 && count <= left));
        // Each byte decodes to at most 3 bytes of UTF-8 (a replacement character).
        check(static_cast<int64_t>(m->str.size()) <= left * 3);
        if (pooled) {
            network::StructBase::putMsg(m);
        } else {
            m->Clear();
        }
    } catch (const rt::RangeError&) {
        check(!fresh || count < 0 || count > left);
    }
}

template <class T>
void records(const uint8_t* data, size_t size, int id, size_t countAt, bool isSigned,
             int64_t recordSize) {
    const int64_t count = bodyInt(data, size, countAt, isSigned);
    const int64_t left = tailBytes(size, countAt + 4);
    try {
        T m(message(id, data, size));
        check(count >= 0 && count * recordSize <= left);
        size_t n = 0;
        if constexpr (std::is_same_v<T, stQuestLogin>) {
            n = m.questinfos.size();
            for (auto& q : m.questinfos) check(q->size() == recordSize);
        } else {
            n = m.consignItems.size();
            for (auto& c : m.consignItems) check(c->size() == recordSize);
        }
        check(static_cast<int64_t>(n) == count);
        m.Clear();
    } catch (const rt::RangeError&) {
        check(count < 0 || count * recordSize > left);
    }
}

// Every id of the two tables through their handlers.
void handlers(const uint8_t* data, size_t size) {
    for (const auto* t : {&network::MessageTables::quest(), &network::MessageTables::market()}) {
        for (const auto& row : t->rows()) {
            try {
                if (t == &network::MessageTables::quest()) {
                    MsgProc_Mission::ProcessMsg(row.id, message(row.id, data, size));
                } else {
                    MsgProc_Consignment::ProcessMsg(row.id, message(row.id, data, size));
                }
            } catch (const rt::RangeError&) {
            } catch (const rt::TypeError& e) {
                check(t == &network::MessageTables::quest() &&
                      (e.errorID() == rt::errid::UndefinedTerm || e.errorID() == rt::errid::NullReference));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzzsupport::quietSession();
        // The market window is built from its layout.
        fuzzsupport::installLayout("consignSales");
        return true;
    }();
    (void)ready;
    static const fuzzsupport::KeptLayouts layouts{"consignSales"};
    layouts.restore();

    textTail<TalkWithNPCDecoder>(data, size, 0x0905, 8, false);
    textTail<stQuestDoing>(data, size, 0x0903, 305, false);
    textTail<stQuestScriptDataDecoder>(data, size, 0x0919, 4, false);
    textTail<stQuestScriptDataDecoder>(data, size, 0x0919, 4, true);
    records<stQuestLogin>(data, size, 0x0907, 0, false, questMsg::StructDef::stQuestInfo::kSize);
    records<stConsignSearchRet>(data, size, 0x1F03, 9, true, stConsignItem::kSize);
    {
        stQuestCreate c(message(0x0902, data, size));
        check(c.info && c.info->size() == questMsg::StructDef::stQuestInfo::kSize);
        stQuestSendQuestInfo s(message(0x091B, data, size));
        stQuestFinish f(message(0x0904, data, size));
        (void)f.GetValue("id");
    }

    // The handlers, with the market window open, starting from a fresh main screen each time.
    ui::consignSales::ConsignSalesDialog::getme();
    ui::control::getme()->luaAutoRoadfly = size > 0 && data[0] & 1;
    handlers(data, size);
    ui::consignSales::ConsignSalesDialog::getme()->Close();
    ui::control::getme()->Close();
    ui::lua::LuaScript::toSelectServer();
    fuzzsupport::endInput();
    return 0;
}
