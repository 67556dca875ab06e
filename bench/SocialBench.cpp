// The guild family's hot paths, each beside a reference in the same run:
//   - the server-wide guild table (0x2A2B, type 3: replace and rename) of 500 guilds through the
//     guild handler with 300 players in sight, against decoding the same message alone (goal:
//     within 3x);
//   - a member list (0x2A0C) of 200 members decoded, against reading the same bytes as 200
//     member records one after another (goal: within 1.3x).
// Items are messages.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "MsgProc_Guild.h"
#include "creatures/Player.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"

namespace {

namespace msg = ui::guild::MsgDef;
namespace rec = ui::guild::StructDef;

// A message of the id: the head, the fixed part `fill` sets, then the records.
template <class T>
std::shared_ptr<rt::ByteArray> message(int id, void (*fill)(T&, int), int count,
                                       const std::vector<std::shared_ptr<network::StructBase>>& tail) {
    T m;
    m.setCmd(id);
    fill(m, count);
    auto b = std::make_shared<rt::ByteArray>();
    b->writeBytes(*m.data());
    for (const auto& r : tail) b->writeBytes(*r->data());
    const uint32_t s = b->length() - 6;
    for (int i = 0; i < 4; ++i) b->set(i, static_cast<int32_t>((s >> (8 * i)) & 0xFF));
    b->setPosition(0);
    return b;
}

std::shared_ptr<rt::ByteArray> guildTable(int guilds) {
    std::vector<std::shared_ptr<network::StructBase>> tail;
    for (int i = 0; i < guilds; ++i) {
        auto g = std::make_shared<rec::stGSALLGuild>();
        g->SetValue("dwGuildId", i + 1);
        g->SetValue("szGuildName", "帮会" + std::to_string(i + 1));
        g->SetValue("dwGuildLevel", 1 + i % 5);
        tail.push_back(g);
    }
    return message<msg::stGlobalGuildGameSvrGetGuildRet>(
        msg::stGlobalGuildGameSvrGetGuildRet::value,
        [](msg::stGlobalGuildGameSvrGetGuildRet& m, int n) {
            m.SetValue("btType", 3);
            m.SetValue("nCount", n);
        },
        guilds, tail);
}

std::shared_ptr<rt::ByteArray> memberList(int members) {
    std::vector<std::shared_ptr<network::StructBase>> tail;
    for (int i = 0; i < members; ++i) {
        auto r = std::make_shared<rec::stSingleGuildMemberInfo>();
        r->SetValue("szName", "会员" + std::to_string(i));
        r->SetValue("dwLevel", 10 + i % 50);
        tail.push_back(r);
    }
    return message<msg::stGlobalGuildMemberListRet>(
        0x2A0C, [](msg::stGlobalGuildMemberListRet& m, int n) { m.SetValue("nCount", n); }, members,
        tail);
}

// 300 players in sight, in guilds 1 to 500.
void playersInSight() {
    static bool made = false;
    if (made) return;
    made = true;
    for (int i = 0; i < 300; ++i) {
        auto p = std::make_shared<creatures::Player>();
        p->set_szTmpID(std::to_string(5000 + i));
        p->set_m_szName("路人" + std::to_string(i));
        p->m_nGuildID = 1 + (i * 7) % 500;
        CreatureManager::Add(p);
    }
}

void BM_GuildTableThroughHandler(benchmark::State& state) {
    playersInSight();
    const auto bytes = guildTable(500);
    for (auto _ : state) {
        bytes->setPosition(0);
        MsgProc_Guild::ProcessMsg(msg::stGlobalGuildGameSvrGetGuildRet::value, bytes);
    }
    benchmark::DoNotOptimize(MsgProc_Guild::m_allGuildhash()->size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GuildTableThroughHandler);

void BM_GuildTableDecodedAlone(benchmark::State& state) {
    const auto bytes = guildTable(500);
    for (auto _ : state) {
        bytes->setPosition(0);
        msg::stGlobalGuildGameSvrGetGuildRet m(bytes);
        benchmark::DoNotOptimize(m.guilds.size());
        m.Clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GuildTableDecodedAlone);

void BM_MemberListDecoded(benchmark::State& state) {
    const auto bytes = memberList(200);
    for (auto _ : state) {
        bytes->setPosition(0);
        msg::stGlobalGuildMemberListRet m(bytes);
        benchmark::DoNotOptimize(m.stZeroArray.size());
        m.Clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MemberListDecoded);

// The reference: the same records read one after another from where the list starts.
void BM_MemberRecordsReadDirectly(benchmark::State& state) {
    const auto bytes = memberList(200);
    for (auto _ : state) {
        bytes->setPosition(16);
        std::vector<std::shared_ptr<rec::stSingleGuildMemberInfo>> records;
        records.reserve(200);
        for (int i = 0; i < 200; ++i) records.push_back(std::make_shared<rec::stSingleGuildMemberInfo>(bytes));
        benchmark::DoNotOptimize(records.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MemberRecordsReadDirectly);

}  // namespace
