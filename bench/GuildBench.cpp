// The guild window (kit layout "guildDialog") beside a reference in the same run:
//   - BM_GuildOpen: getme (the layout built, the overview filled from the cached guild and its
//     three requests sent to a captured socket) and Close, against BM_GuildLayoutAlone, building
//     the same layout into a plain dialog without LoadokInit and closing it (goal within 1.5×).
//   - BM_GuildMembersShown: a member list of 200 (0x2A0C) through the guild handler onto the
//     built members page (decoded, sorted, paged, five rows filled), against
//     BM_GuildMembersDecode, decoding the same message alone (goal within 2×).
//   - BM_GuildStorageListed: a storage listing of 300 items in two parts (modes 0 and 2) with
//     both filters on onto the built storage page (the cells of the items that pass and the
//     padding), against BM_GuildStorageCellsAlone, setitem on as many cells directly (goal
//     within 1.5×).
//   - BM_GuildRedPacketStatus: a red-packet status of 100 entries (reply 1) onto the built
//     red-packet page, against BM_GuildRedPacketSplit, splitting the same text alone into its
//     pieces, entries, values and parts (goal within 3×).
//   - BM_AllianceListShown: the alliance window's list of 100 guilds (reply 1: split, paged, the
//     five rows of page 1 filled), against BM_AllianceListSplit, splitting the same text alone
//     into its entries and fields (goal within 3×).
// No display: the atlas is never loaded.
// Measured in the sanitizer build (shared machine): the window 3.0 ms against the layout's
// 2.3 ms (1.3×, within the goal); 200 members shown 1.14 ms against their decoding's 0.64 ms
// (1.8×, within the goal); the storage listing 1.30 ms against 300 cells' setitem 1.09 ms (1.2×,
// within the goal; the grid keeps its cells for the next listing); the red-packet status
// 0.91 ms against its splitting 0.89 ms (1.0×, within the goal); the alliance list of 100 guilds
// shown 0.21 ms against its splitting 0.32 ms (0.6×: the window splits only the shown page's
// entries into fields; within the goal).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "MsgProc_Guild.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Dialog.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "component/K3Tab.h"
#include "rt/Charset.h"
#include "ui/alliance/allianceDialog.h"
#include "ui/alliance/alliancecell.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildListRow.h"
#include "ui/guild/myguildTemData.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "component/K3TouchSheet.h"
#include "rt/Text.h"
#include "ui/item/itembox.h"

namespace {

using ui::guild::guildDialog;
using ui::guild::myguildTemData;

std::string source(const std::string& rel) {
    return rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/" + rel, 1 << 24);
}

// A fresh application folder with the layout, the guild texts, the UI layers and a player of
// guild 7 whose guild is cached.
struct GuildFolder {
    GuildFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_guild_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        for (const char* layout : {"guildDialog", "ui_alliance"}) {
            const auto bytes = assetkit::LayoutWriter::write(source(std::string("assets/ui/") + layout + ".json"),
                                                             assetkit::LayoutWriter::Encoding::Json, false);
            std::ofstream(root + "/app/assets/ui/" + layout + ".Xml", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        const auto texts =
            assetkit::GlobalTextWriter::encode(assetkit::GlobalTextWriter::fromSource(source("assets/texts/guild.json")));
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(texts));
        starling::utils::BdfManager::setGlobalString("string");
        network::TcpSock::getMe()->captureSends([](std::span<const uint8_t>) {});
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Game::mainPlayer()->m_nGuildID = 7;
        Game::mainPlayer()->m_nGuildMaster = 3;
        myguildTemData::myguildid = 7;
        myguildTemData::myguildName = "铁血盟";
        myguildTemData::myguildlvl = 3;
        myguildTemData::myguildmoney = 250;
        myguildTemData::myguildlvupmoney = 1000;
        myguildTemData::myguilmemberCount = 12;
        myguildTemData::myguildNotice = "<b>今晚八点</b> 驻地集合 & 篝火";
    }
    ~GuildFolder() {
        network::TcpSock::getMe()->captureSends({});
        std::filesystem::remove_all(root);
    }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void BM_GuildOpen(benchmark::State& state) {
    GuildFolder f;
    for (auto _ : state) {
        auto d = guildDialog::getme();
        benchmark::DoNotOptimize(d->getLabel(297));
        d->Close();
    }
    auto d = guildDialog::getme();
    if (d->getLabel(297)->text() != "250/1000" || d->getLabel(420)->text() != "12/40")
        state.SkipWithError("the overview is not filled");
    d->Close();
}
BENCHMARK(BM_GuildOpen)->Unit(benchmark::kMicrosecond);

void BM_GuildLayoutAlone(benchmark::State& state) {
    GuildFolder f;
    for (auto _ : state) {
        auto d = std::make_shared<component::K3Dialog>();
        component::K3UIManager::createdialog("guildDialog", d);
        benchmark::DoNotOptimize(d->getLabel(297));
        d->Close();
    }
}
BENCHMARK(BM_GuildLayoutAlone)->Unit(benchmark::kMicrosecond);

// 0x2A0C with `n` members (131-byte records): online and offline, posts 0 to 3, levels 1 to 99.
std::shared_ptr<rt::ByteArray> memberList(int n) {
    std::vector<uint8_t> m(8 + 8 + static_cast<size_t>(n) * 131, 0);
    const uint32_t size = static_cast<uint32_t>(m.size() - 6);
    for (int i = 0; i < 4; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
    m[6] = 0x2A;
    m[7] = 0x0C;
    m[8] = 1;
    m[12] = static_cast<uint8_t>(n);
    m[13] = static_cast<uint8_t>(n >> 8);
    for (int i = 0; i < n; ++i) {
        uint8_t* r = m.data() + 16 + static_cast<size_t>(i) * 131;
        const auto name = rt::encodeText("成员" + std::to_string(i), "gb2312");
        std::copy(name.begin(), name.end(), r);
        r[48] = static_cast<uint8_t>(1 + i % 3);
        r[49] = static_cast<uint8_t>(i % 2);
        r[50] = static_cast<uint8_t>(1 + i * 7 % 99);
        r[54] = static_cast<uint8_t>(i % 4);
        r[122] = static_cast<uint8_t>(i % 3 != 0);
    }
    auto b = std::make_shared<rt::ByteArray>(m.data(), m.size());
    b->setPosition(0);
    return b;
}

void BM_GuildMembersShown(benchmark::State& state) {
    GuildFolder f;
    starling::utils::AssetManager::getme()->addTextureAtlas(
        "ui_guild", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
    auto d = guildDialog::getme();
    d->getTab(88)->setSelectIndex(1);
    const auto message = memberList(200);
    for (auto _ : state) {
        message->setPosition(0);
        MsgProc_Guild::ProcessMsg(0x2A0C, message);
    }
    const auto rows = d->cells(guildDialog::TYPE_MEMBER);
    if (!rows || rows->size() != 5 || !(*rows)[4]->visible() || d->memberlst.size() != 200)
        state.SkipWithError("the members are not shown");
    d->Close();
}
BENCHMARK(BM_GuildMembersShown)->Unit(benchmark::kMicrosecond);

void BM_GuildMembersDecode(benchmark::State& state) {
    GuildFolder f;
    const auto message = memberList(200);
    for (auto _ : state) {
        message->setPosition(0);
        ui::guild::MsgDef::stGlobalGuildMemberListRet m(message);
        benchmark::DoNotOptimize(m.stZeroArray.size());
        m.Clear();
    }
}
BENCHMARK(BM_GuildMembersDecode)->Unit(benchmark::kMicrosecond);

// `n` equipment records of wear level 70: jobs 0 to 3 in turn, prices 0 to 990 (the player of
// job 1 with 500 points can pay about half).
std::vector<std::shared_ptr<StructDefines::stItem>> storageItems(int n) {
    std::vector<std::shared_ptr<StructDefines::stItem>> out;
    for (int i = 0; i < n; ++i) {
        auto base = std::make_shared<StructDefines::stItemBase>();
        base->id = 20000 + i;
        base->name = "物品" + std::to_string(i);
        base->type = 2;
        base->wearlvl = 70;
        base->job = i % 4;
        base->devotevalue = (i * 10) % 1000;
        base->icon = 1 + i % 6;
        auto item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = base->id;
        item->ItemBase = base;
        item->setCount(1);
        out.push_back(item);
    }
    return out;
}

void BM_GuildStorageListed(benchmark::State& state) {
    GuildFolder f;
    starling::utils::AssetManager::getme()->addTextureAtlas(
        "ui_guild", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
    Game::mainPlayer()->m_nJob = 1;
    Game::mainPlayer()->m_GuildJF = 500;
    auto d = guildDialog::getme();
    d->getTab(88)->setSelectIndex(2);
    const auto all = storageItems(300);
    const std::vector<std::shared_ptr<StructDefines::stItem>> first(all.begin(), all.begin() + 150);
    const std::vector<std::shared_ptr<StructDefines::stItem>> second(all.begin() + 150, all.end());
    for (auto _ : state) {
        d->setGuildPackLst(first, 0);
        d->setGuildPackLst(second, 2);
    }
    const auto sheet = d->getTouchSheet(137);
    if (!sheet || sheet->getContentNumChild() < 65 || d->guildbagVp < 38) state.SkipWithError("the storage is not listed");
    d->Close();
}
BENCHMARK(BM_GuildStorageListed)->Unit(benchmark::kMicrosecond);

void BM_GuildStorageCellsAlone(benchmark::State& state) {
    GuildFolder f;
    const auto all = storageItems(300);
    std::vector<std::shared_ptr<ui::item::itembox>> cells;
    for (size_t i = 0; i < all.size(); ++i) cells.push_back(std::make_shared<ui::item::itembox>());
    for (auto _ : state)
        for (size_t i = 0; i < all.size(); ++i) cells[i]->setitem(all[i]);
    for (auto& c : cells) c->dispose();
}
BENCHMARK(BM_GuildStorageCellsAlone)->Unit(benchmark::kMicrosecond);

// A status of `n` entries: an owned piece of every third packet, then n entries of two values
// each (the first open).
std::string redPacketStatus(int n) {
    std::string owned;
    std::string open;
    for (int i = 0; i < n; ++i) {
        if (i % 3 == 0) owned += (owned.empty() ? "" : "+") + ("p" + std::to_string(i) + "=" + std::to_string(1700000000 + i));
        open += (open.empty() ? "" : ":") + ("p" + std::to_string(i) + "=" + std::to_string(1700000000 + i) + "+1|" +
                                              std::to_string(1700000100 + i) + "+");
    }
    return "1&" + owned + "&" + open;
}

void BM_GuildRedPacketStatus(benchmark::State& state) {
    GuildFolder f;
    starling::utils::AssetManager::getme()->addTextureAtlas(
        "ui_guild", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
    auto d = guildDialog::getme();
    d->getTab(88)->setSelectIndex(4);
    const std::string reply = redPacketStatus(100);
    for (auto _ : state) {
        d->OnScriptMsg({reply});
    }
    if (myguildTemData::mycangetHBtime != 1700000199 || d->getLabel(185)->text() != "66")
        state.SkipWithError("the status is not shown");
    d->Close();
}
BENCHMARK(BM_GuildRedPacketStatus)->Unit(benchmark::kMicrosecond);

void BM_GuildRedPacketSplit(benchmark::State& state) {
    const std::string reply = redPacketStatus(100);
    for (auto _ : state) {
        size_t parts = 0;
        for (const auto& piece : rt::split(reply, "&"))
            for (const auto& entry : rt::split(piece, ":"))
                for (const auto& kv : rt::split(entry, "="))
                    for (const auto& value : rt::split(kv, "|")) parts += rt::split(value, "+").size();
        benchmark::DoNotOptimize(parts);
    }
}
BENCHMARK(BM_GuildRedPacketSplit)->Unit(benchmark::kMicrosecond);

// The alliance window's list of n guilds (reply 1): a headline value, then n entries of five
// fields.
std::string allianceList(int n) {
    std::string out = "1+3";
    for (int i = 0; i < n; ++i)
        out += "+帮主" + std::to_string(i) + "-" + std::to_string(71000 + i) + "-帮会" + std::to_string(i) + "-" +
               std::to_string(i % 9 + 1) + "区-" + std::to_string(10 + i % 40);
    return out;
}

void BM_AllianceListShown(benchmark::State& state) {
    GuildFolder f;
    starling::utils::AssetManager::getme()->addTextureAtlas(
        "ui_alliance", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
    auto d = ui::alliance::allianceDialog::getme();
    const std::string reply = allianceList(100);
    for (auto _ : state) d->OnScriptMsg({reply});
    if (d->m_maxAllPage != 20 || d->m_allDatas.size() != 100 || d->m_allGuilds[4]->m_masterId != "71004")
        state.SkipWithError("the list is not shown");
    d->Close();
}
BENCHMARK(BM_AllianceListShown)->Unit(benchmark::kMicrosecond);

void BM_AllianceListSplit(benchmark::State& state) {
    const std::string reply = allianceList(100);
    for (auto _ : state) {
        size_t parts = 0;
        for (const auto& entry : rt::split(reply, "+")) parts += rt::split(entry, "-").size();
        benchmark::DoNotOptimize(parts);
    }
}
BENCHMARK(BM_AllianceListSplit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
