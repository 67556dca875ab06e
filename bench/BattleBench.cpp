// The battle hall (kit layout "kfyzdailog") and its count-up (kit layout "kfyzMatching"), each
// beside a reference in the same run:
//   - BM_BattleHallBuild: getme (the layout built, the tabs' captions and listeners, the
//     registration page's texts, award cells and state query) and Close against
//     BM_BattleLayoutAlone, building the same layout into a plain dialog and closing it (goal
//     within 1.3×);
//   - BM_CountUpFrames: 1000 frame steps of a counting window (the elapsed time read, label 3
//     set, the window kept on top of its layer) against BM_CountUpLabelAlone, setting label 3 to
//     the same text 1000 times (goal within 1.2×);
//   - BM_HonourRankReply: a reply 12 changing the level on the built honour rank tab (both cards,
//     bar, label 93, the money labels) against BM_HonourRankDirect, setting the same cards, bar
//     and labels directly (goal within 1.5×);
//   - BM_ShopGridBuild: the seven-cell honour shop grid built (and cleared) against
//     BM_ShopCellsAlone, creating the seven shop cells from their template and entries alone,
//     outside the grid (goal within 1.5×), and against BM_ShopItemsAlone, creating only their
//     seven item cells (for scale: the template's copy is most of a shop cell);
//   - BM_TeamInfoIntoTab: a five-member team info (0x2C0A) through the battle-team handler into
//     the built team tab (the rows filled master first, the labels and buttons) against
//     BM_TeamInfoDecodeAlone, decoding the same message alone (goal within 3×);
//   - BM_TeamPageIntoList: a page of four teams (0x2C04) through the battle-team handler into the
//     built list window (the four rows filled, the page buttons, the applied marks) against
//     BM_TeamPageDecodeAlone, decoding the same message alone (goal within 3×).
// No display: the atlas is never loaded, the award cells draw nothing.
// Measured in the sanitizer build, medians of three: the hall 2.75 ms against 2.25 ms (1.22×);
// the count-up 448 us against 395 us (1.13×; the window keeps its time label at hand); the
// honour reply 287 us against 210 us (1.37×); the shop grid 1.31 ms against its cells alone
// 1.03 ms (1.28×) and against the item cells alone 0.43 ms (3.06×); the five-member team info
// through the handler into the tab 47.6 us against decoding it alone 24.6 us (1.93×); the page of
// four teams through the handler into the list window 30.2 us against decoding it alone 13.5 us
// (2.24×).
// The castle siege window (kit layout "ui_sbkdailog", a reward text of 15 entries):
// BM_SiegeWindowWithRewards builds the window, selects its reward page (the page built, the
// claim listeners, 15 item cells) and closes it, against BM_SiegeRewardCellsAlone, making the
// same 15 item cells alone (goal within 1.5×). Measured in the sanitizer build on a loaded
// machine, medians of three: 2.79 ms against 0.98 ms (2.8×: the window's layout, its two pages
// and their panels, which the reference leaves out, are most of the difference; the goal is not
// met).
// The battle map's frame (HudScene.h: the map view with 20 creatures, the main screen, the
// stage's timers): BM_BattleMapFrameWithBoard draws it with the score board (kit layout
// "kfyzFighting", atlas "ui_kfyzfight") counting down, both scores and two kill digits shown and
// an achievement banner always sliding in or standing; BM_BattleMapFrameWithoutBoard is the same
// frame without the board (goal within 1.05×). The board's step of the stage timer and the due
// one-shot timers run in both frames. Measured in the sanitizer build on a loaded machine
// (--benchmark_filter=BM_BattleMapFrame), medians of three: 6.76 ms against 6.00 ms (1.13×: the
// board's labels, bars, digits and the sliding banner drawn on the software renderer; the goal
// is not met).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LayoutWriter.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3UIManager.h"
#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "mydb_gamecfg.h"
#include "ui/lua/LuaScript.h"
#include "rt/Text.h"
#include "HudScene.h"
#include "KitWindowStage.h"
#include "ui/sbk/KfyzFighting.h"
#include "component/K3Tab.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/sbk/sbkdialog.h"
#include "ui/sbk/KfyzMatching.h"
#include "ui/sbk/KfyzShopCom.h"
#include "ui/sbk/KfyzTeam.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/KfyzTeamMember.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetListRet.h"
#include "ui/sbk/MsgProc_battleTeam.h"
#include "creatures/MainPlayer.h"
#include "ui/sbk/kf_sbkdialog.h"

namespace {

using ui::sbk::kf_sbkdialog;
using ui::sbk::KfyzMatching;

constexpr int kFrames = 1000;

// The kit's layout into an application folder.
void writeLayout(const std::string& root, const std::string& name) {
    const std::string source = rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + name + ".json", 1 << 24);
    const auto bytes = assetkit::LayoutWriter::write(source, assetkit::LayoutWriter::Encoding::Json, false);
    std::ofstream(root + "/app/assets/ui/" + name + ".Xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The battle's texts as the global text table; no script call is kept.
void installBattleTexts() {
    const auto texts = assetkit::GlobalTextWriter::fromSource(
        rt::readFileText(std::string(VOMIRA_SOURCE_DIR) + "/assets/texts/battle.json", 1 << 20));
    const auto encoded = assetkit::GlobalTextWriter::encode(texts);
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(encoded));
    starling::utils::BdfManager::setGlobalString("string");
    ui::lua::LuaScript::keepSentCalls(false);
}

// A fresh application folder with the two layouts, the UI layers and the battle's texts.
struct BattleFolder {
    BattleFolder() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        root = (std::filesystem::temp_directory_path() / "vomira_bench_battle_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        for (const char* layout : {"kfyzdailog", "kfyzMatching", "kfyzTeam"}) writeLayout(root, layout);
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        ui::control::getme();
        installBattleTexts();
    }
    ~BattleFolder() { std::filesystem::remove_all(root); }
    std::string root;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void BM_BattleHallBuild(benchmark::State& state) {
    BattleFolder f;
    for (auto _ : state) {
        auto d = kf_sbkdialog::getme();
        benchmark::DoNotOptimize(d->getPanel(kf_sbkdialog::kAwards)->numChildren());
        d->Close();
    }
    auto d = kf_sbkdialog::getme();
    const auto awards = d->getPanel(kf_sbkdialog::kAwards);
    int cells = 0;
    for (int i = 0; i < awards->numChildren(); ++i) cells += std::dynamic_pointer_cast<ui::item::itembox>(awards->getChildAt(i)) ? 1 : 0;
    if (cells != 3) state.SkipWithError("the hall shows no three awards");
    d->Close();
}

void BM_BattleLayoutAlone(benchmark::State& state) {
    BattleFolder f;
    for (auto _ : state) {
        auto d = std::make_shared<component::K3Dialog>();
        component::K3UIManager::createdialog("kfyzdailog", d);
        benchmark::DoNotOptimize(d->getPanel(kf_sbkdialog::kAwards));
        d->Close();
    }
}

// The count-up among two other windows of its layer, as it is while other windows open.
struct CountingWindow {
    CountingWindow() : w(KfyzMatching::getme()) {
        f.layers[0]->addChild(w);
        for (int i = 0; i < 2; ++i) f.layers[0]->addChild(std::make_shared<starling::display::Sprite>());
        w->start();
    }
    ~CountingWindow() {
        w->stop();
        w->Close();
    }
    BattleFolder f;
    std::shared_ptr<KfyzMatching> w;
};

void BM_CountUpFrames(benchmark::State& state) {
    CountingWindow c;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) c.w->onEnterFrame();
        benchmark::DoNotOptimize(c.w->getLabel(KfyzMatching::kTimeLabel)->text());
    }
    auto* layer = c.w->parent();
    if (!layer || layer->getChildIndex(c.w.get()) != layer->numChildren() - 1) state.SkipWithError("the count-up is not on top");
}

void BM_CountUpLabelAlone(benchmark::State& state) {
    CountingWindow c;
    const auto label = c.w->getLabel(KfyzMatching::kTimeLabel);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i)
            label->setText(KfyzMatching::formatTime(static_cast<double>(c.w->m_clock.elapsedSeconds())));
        benchmark::DoNotOptimize(label->text());
    }
}

// The hall on its honour rank and shop pages, with ranks 1 to 4 in the honour-rank table.
struct HonourHall {
    HonourHall() {
        mydb_gamecfg::mydb_honourRank_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_honourRank_Array = std::make_shared<mydb_gamecfg::Rows>();
        for (int level = 1; level <= 4; ++level) {
            rt::Value row = rt::Value::newObject();
            row.set("id", rt::Value(std::to_string(level)));
            row.set("op", rt::Value("kfyz_rank" + std::to_string(level)));
            row.set("width", rt::Value(std::to_string(70 + level * 8)));
            row.set("height", rt::Value(std::to_string(70 + level * 8)));
            row.set("pro0", rt::Value("<font color='#ffcc66'>rank</font><br>attack +" + std::to_string(level * 20)));
            mydb_gamecfg::mydb_honourRank_map->put(rt::Value(std::to_string(level)), row);
            mydb_gamecfg::mydb_honourRank_Array->push_back(row.asObject());
        }
        d = kf_sbkdialog::getme();
        d->getTabButton(kf_sbkdialog::kTabRank)->onClick();
        d->getTabButton(kf_sbkdialog::kTabShop)->onClick();
    }
    ~HonourHall() { d->Close(); }
    BattleFolder f;
    std::shared_ptr<kf_sbkdialog> d;
};

void BM_HonourRankReply(benchmark::State& state) {
    HonourHall h;
    int level = 1;
    for (auto _ : state) {
        level = level == 1 ? 2 : 1;
        h.d->OnScriptMsg({"12+" + std::to_string(level) + "+0+0+500+120"});
        benchmark::DoNotOptimize(h.d->getLabel(kf_sbkdialog::kHonLabel)->text());
    }
    if (h.d->m_iCurLevel != level || !h.d->getPanel(kf_sbkdialog::kNextCard)->visible()) state.SkipWithError("the cards do not show");
}

void BM_HonourRankDirect(benchmark::State& state) {
    HonourHall h;
    const auto& d = h.d;
    const auto curImage = d->getPanel(kf_sbkdialog::kCurImage), nextImage = d->getPanel(kf_sbkdialog::kNextImage);
    const auto curPro = d->getLabel(kf_sbkdialog::kCurPro), nextPro = d->getLabel(kf_sbkdialog::kNextPro);
    const auto cur = d->getPanel(kf_sbkdialog::kCurCard), next = d->getPanel(kf_sbkdialog::kNextCard);
    const auto both = d->getPanel(kf_sbkdialog::kBothCards);
    const auto bar = d->getProgressbar(kf_sbkdialog::kHonBar);
    const auto label = d->getLabel(kf_sbkdialog::kHonLabel);
    int level = 1;
    for (auto _ : state) {
        level = level == 1 ? 2 : 1;
        d->setRankPro(curImage, curPro, mydb_gamecfg::mydb_honourRank_get(std::to_string(level)));
        d->setRankPro(nextImage, nextPro, mydb_gamecfg::mydb_honourRank_get(std::to_string(level + 1)));
        cur->setVisible(true);
        cur->setX(kf_sbkdialog::kCurX);
        next->setVisible(true);
        next->setX(kf_sbkdialog::kNextX);
        both->setVisible(true);
        bar->setMaxValue(500);
        bar->setValue(120);
        label->setText("120/500");
        d->showMoney();
        benchmark::DoNotOptimize(label->text());
    }
}

void BM_ShopGridBuild(benchmark::State& state) {
    HonourHall h;
    const auto sheet = h.d->getTouchSheet(kf_sbkdialog::kShopGrid);
    for (auto _ : state) {
        sheet->Clear(true);
        h.d->initComs();
        benchmark::DoNotOptimize(sheet->getContents()->numChildren());
    }
    if (sheet->getContents()->numChildren() != 7) state.SkipWithError("the grid has no seven cells");
}

void BM_ShopCellsAlone(benchmark::State& state) {
    HonourHall h;
    const auto tpl = h.d->getPanel(kf_sbkdialog::kShopCell);
    const auto entries = rt::split(starling::utils::BdfManager::globalText("kfsbk", 29), std::string_view("+"));
    for (auto _ : state) {
        for (const auto& entry : entries) {
            const auto cell = std::make_shared<ui::sbk::KfyzShopCom>(tpl);
            cell->setInfo(entry);
            benchmark::DoNotOptimize(cell->m_key);
            cell->dispose();
        }
    }
    if (entries.size() != 7) state.SkipWithError("no seven goods");
}

void BM_ShopItemsAlone(benchmark::State& state) {
    HonourHall h;
    const auto holder = std::make_shared<component::K3Panel>();
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            auto cell = std::make_shared<ui::item::itembox>(ui::item::itembox::kDefaultType);
            cell->setItemIdandCount(9103 + i, 1, 0, 0, 0);
            holder->addChild(cell);
        }
        benchmark::DoNotOptimize(holder->numChildren());
        while (holder->numChildren() > 0) {
            const auto c = holder->getChildAt(0);
            holder->removeChildAt(0);
            c->dispose();
        }
    }
}

// A team info (0x2C0A, btType 0) of five members "m0" to "m4", the server listing the master "m2"
// third, every member online and ready.
std::shared_ptr<rt::ByteArray> fiveMemberInfo() {
    std::vector<uint8_t> b(6, 0);
    b.insert(b.end(), {0x2C, 0x0A, 0});
    std::vector<uint8_t> team(198, 0);
    team[4] = 'T';
    team[120 + 12] = 'm';
    team[120 + 13] = '2';
    b.insert(b.end(), team.begin(), team.end());
    b.insert(b.end(), {5, 0, 0, 0});
    for (int k = 0; k < 5; ++k) {
        std::vector<uint8_t> m(116, 0);
        m[0] = 'm';
        m[1] = static_cast<uint8_t>('0' + k);
        m[106] = static_cast<uint8_t>(k + 1);  // fight value
        m[114] = 1;                            // online
        m[115] = 1;                            // ready
        b.insert(b.end(), m.begin(), m.end());
    }
    return std::make_shared<rt::ByteArray>(b.data(), b.size());
}

void BM_TeamInfoIntoTab(benchmark::State& state) {
    BattleFolder f;
    auto d = kf_sbkdialog::getme();
    d->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
    Game::mainPlayer()->set_m_szName("m2");
    const auto bytes = fiveMemberInfo();
    for (auto _ : state) {
        bytes->setPosition(0);
        ui::sbk::MsgProc_battleTeam::ProcessMsg(0x2C0A, bytes);
        benchmark::DoNotOptimize(d->m_iMemCount);
    }
    if (d->m_members.size() != 5 || d->m_members[0]->getName() != "m2" || !d->m_bIsAllReady)
        state.SkipWithError("the rows do not show the team");
    d->Close();
}

void BM_TeamInfoDecodeAlone(benchmark::State& state) {
    BattleFolder f;
    const auto bytes = fiveMemberInfo();
    size_t members = 0;
    for (auto _ : state) {
        bytes->setPosition(0);
        ui::sbk::MsgDef::stGlobalMinGuildCurGuildInfoRet ret(bytes);
        members = ret.members.size();
        benchmark::DoNotOptimize(members);
        ret.Clear();
    }
    if (members != 5) state.SkipWithError("five members not read");
}

// A page (0x2C04) of four teams "A" to "D" of five members, the second one full, page 2 of 3.
std::shared_ptr<rt::ByteArray> fourTeamPage() {
    std::vector<uint8_t> b(6, 0);
    b.insert(b.end(), {0x2C, 0x04, 0, 3, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0});
    for (int k = 0; k < 4; ++k) {
        std::vector<uint8_t> t(198, 0);
        t[4] = static_cast<uint8_t>('A' + k);
        t[68] = 5;                                         // of five members
        t[120] = static_cast<uint8_t>(k == 1 ? 5 : 2);     // members now
        t[132] = 'm';                                      // the masters
        t[194] = static_cast<uint8_t>(k + 1);              // fight value
        b.insert(b.end(), t.begin(), t.end());
    }
    return std::make_shared<rt::ByteArray>(b.data(), b.size());
}

void BM_TeamPageIntoList(benchmark::State& state) {
    BattleFolder f;
    auto d = ui::sbk::KfyzTeamDialog::getme();
    // The applied list in (team "C"): every page marks its rows.
    std::vector<uint8_t> applied(6, 0);
    applied.insert(applied.end(), {0x2C, 0x0D, 1, 0, 0, 0});
    std::vector<uint8_t> c(198, 0);
    c[4] = 'C';
    applied.insert(applied.end(), c.begin(), c.end());
    d->setAppliedTeams(std::make_shared<rt::ByteArray>(applied.data(), applied.size()));
    d->m_bIsFirst = false;
    const auto bytes = fourTeamPage();
    for (auto _ : state) {
        bytes->setPosition(0);
        ui::sbk::MsgProc_battleTeam::ProcessMsg(0x2C04, bytes);
        benchmark::DoNotOptimize(d->m_iPage);
    }
    if (d->m_teams.size() != 4 || d->m_teams[2]->getState() != ui::sbk::KfyzTeam::STATE_APPLIED ||
        d->m_teams[1]->getState() != ui::sbk::KfyzTeam::STATE_FULL || d->m_iPage != 2)
        state.SkipWithError("the rows do not show the page");
    d->Close();
}

void BM_TeamPageDecodeAlone(benchmark::State& state) {
    BattleFolder f;
    const auto bytes = fourTeamPage();
    size_t teams = 0;
    for (auto _ : state) {
        bytes->setPosition(0);
        ui::sbk::MsgDef::stGlobalMinGuildGetListRet ret(bytes);
        teams = ret.teams.size();
        benchmark::DoNotOptimize(teams);
        ret.Clear();
    }
    if (teams != 4) state.SkipWithError("four teams not read");
}

}  // namespace

// The castle siege window (kit layout "ui_sbkdailog") with a reward text of 15 entries, five a
// list.
struct SiegeFolder {
    SiegeFolder() {
        benchsupport::kitWindowStage({"ui_sbkdailog"});
        std::string lists;
        for (int k = 0; k < 3; ++k) {
            if (k) lists += "#";
            for (int i = 0; i < 5; ++i) lists += (i ? "+" : "") + std::to_string(10450 + k * 5 + i % 5) + "=" + std::to_string(i + 1);
        }
        const auto texts = assetkit::GlobalTextWriter::fromSource("{\"sbkreward\": {\"0\": \"" + lists + "\"}}");
        starling::utils::BdfManager::resetGlobalString();
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
        starling::utils::BdfManager::setGlobalString("string");
    }
};

void BM_SiegeWindowWithRewards(benchmark::State& state) {
    SiegeFolder f;
    int cells = 0;
    for (auto _ : state) {
        auto d = ui::sbk::sbkdialog::getme();
        d->setVisible(true);
        d->getTab(ui::sbk::sbkdialog::kTab)->setSelectIndex(1);
        cells = 0;
        for (int id : ui::sbk::sbkdialog::kListPanels)
            for (int i = 0; i < d->getPanel(id)->numChildren(); ++i)
                cells += std::dynamic_pointer_cast<ui::item::itembox>(d->getPanel(id)->getChildAt(i)) ? 1 : 0;
        d->Close();
    }
    if (cells != 15) state.SkipWithError("the reward page holds another number of cells");
}

void BM_SiegeRewardCellsAlone(benchmark::State& state) {
    SiegeFolder f;
    const auto strip = std::make_shared<starling::display::Sprite>();
    for (auto _ : state) {
        strip->removeChildren(0, -1, true);
        for (int i = 0; i < 15; ++i) {
            auto cell = std::make_shared<ui::item::itembox>(ui::item::itemboxContainerPanel::TYPE_RAPE);
            cell->isShowOpera = false;
            cell->setItemIdandCount(10450 + i, i % 5 + 1, 0, 0, 0);
            cell->setPosition((i % 2) * 108 + 44, (i / 2) * 88 + 52);
            strip->addChild(cell);
        }
    }
    strip->removeChildren(0, -1, true);
}

// The battle map's scene, with the board or without.
struct BattleMapScene {
    BattleMapScene() : s(benchsupport::hudScene(20, {"ui_base", "ui_control", "ui_kfyzfight"})) {
        writeLayout(s.world.folder, "kfyzFighting");
        installBattleTexts();
        // On the map: the main screen's replies are taken.
        Kelb_Main::ClientMapchangeComplete = true;
        // The hall's benchmarks before leave a main screen on their own layers.
        if (const auto old = ui::control::instance(); old && old->stage() != s.starling->stage().get()) old->Close();
        hud = ui::control::getme();
        hud->setVisible(true);
        for (int i = 0; i < 600 && !hud->nComplete; ++i) {
            benchsupport::hudFrame(s);
            rt::MainLoop::instance().turn();
        }
    }
    // The board shown and laid out with its scores and kill count; false when it never came.
    bool showBoard() {
        board = ui::sbk::KfyzFighting::getme();
        board->setVisible(true);
        for (int i = 0; i < 600 && !board->nComplete; ++i) {
            benchsupport::hudFrame(s);
            rt::MainLoop::instance().turn();
        }
        ui::lua::LuaScript::script("opendialog`control`64+1=35+2=20+200");
        ui::lua::LuaScript::script("opendialog`control`65+12");
        return board->nComplete;
    }
    void frame() {
        // A banner always on its way: the next one queued as the last one ends.
        if (board && !board->m_bIsShowing && board->m_skillAchs.empty())
            ui::lua::LuaScript::script("opendialog`control`66+2+三连杀");
        benchsupport::hudFrame(s);
        // The board's step of the stage timer's pass, which the scene's frames leave out, and the
        // due one-shot timers (the banner's steps).
        if (board) board->onEnterFrame();
        auto& timers = rt::MainLoop::instance().timers();
        timers.beginTurn();
        timers.runDue();
    }
    benchsupport::Scene& s;
    std::shared_ptr<ui::control> hud;
    std::shared_ptr<ui::sbk::KfyzFighting> board;
};

void BM_BattleMapFrameWithBoard(benchmark::State& state) {
    BattleMapScene scene;
    if (!scene.hud->nComplete || !scene.showBoard()) {
        state.SkipWithError("the board never showed");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.frame();
    int banners = 0;
    for (auto _ : state) {
        scene.frame();
        banners += scene.board->m_bIsShowing ? 1 : 0;
    }
    state.counters["bannerShare"] = benchmark::Counter(banners, benchmark::Counter::kAvgIterations);
    if (scene.board->getLabel(14)->text() != "35" || scene.board->getPanel(7)->numChildren() != 2)
        state.SkipWithError("the board shows no scores or kill digits");
    if (scene.board->getLabel(21)->text() == "00:10:00") state.SkipWithError("the count-down did not run");
    scene.board->Close();
    scene.board.reset();
}

void BM_BattleMapFrameWithoutBoard(benchmark::State& state) {
    BattleMapScene scene;
    if (!scene.hud->nComplete) {
        state.SkipWithError("the main screen never showed");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.frame();
    for (auto _ : state) scene.frame();
}

BENCHMARK(BM_BattleHallBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleLayoutAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountUpFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountUpLabelAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HonourRankReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HonourRankDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopGridBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopCellsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopItemsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeamInfoIntoTab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SiegeWindowWithRewards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SiegeRewardCellsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeamInfoDecodeAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeamPageIntoList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeamPageDecodeAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleMapFrameWithBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleMapFrameWithoutBoard)->Unit(benchmark::kMicrosecond);
