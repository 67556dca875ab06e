// The guild window (kit layout "guildDialog") beside a reference in the same run:
//   - BM_GuildOpen: getme (the layout built, the overview filled from the cached guild and its
//     three requests sent to a captured socket) and Close, against BM_GuildLayoutAlone, building
//     the same layout into a plain dialog without LoadokInit and closing it (goal within 1.5×).
// No display: the atlas is never loaded.
// Measured in the sanitizer build (shared machine): the window 3.0 ms against the layout's
// 2.3 ms (1.3×, within the goal).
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
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"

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
        const auto bytes =
            assetkit::LayoutWriter::write(source("assets/ui/guildDialog.json"), assetkit::LayoutWriter::Encoding::Json, false);
        std::ofstream(root + "/app/assets/ui/guildDialog.Xml", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

}  // namespace

BENCHMARK_MAIN();
