// The main screen built from the kit's layout "control" (BM_BuildHud: the layout's controls,
// the required-control checks, the bindings and construction's set-up) against building the same
// layout into a plain dialog without the screen's set-up (BM_BuildHudLayoutPlain). The goal is a
// ratio within 1.3. No display: the controls are built and recorded, their atlas is never
// loaded. A Release build measured 0.91 ms against 0.80 ms (1.14).
//
// BM_BagFromMenuAndCover opens the bag from its menu button and closes it from a tap on the dark
// cover, 1,000 times, against BM_BagDirect, which shows and closes the same window directly: the
// goal is a ratio within 1.2, with the screen's children and the cover's listener the same before
// and after (one cover, one listener). BM_BagFromMenuAndCoverUnsent is the same with the bag's
// script call taken by the message layer's send hook. A Release build measured 6.9 ms (with the
// call sent), 3.3 ms (unsent) and 1.8 ms (direct): the message layer's compression of each message
// (a zlib stream like compress2's, whose reset clears its 64 KB hash table) is 3.6 ms of the
// 1,000 opens, the script call's message 0.6 ms, and the screen's own cover, checks and closing
// walk about 0.5 ms.
//
// BM_FrameWithHud is a frame of the creature frame benchmark's 300-creature scene (the map
// view's update, the stage's enter-frame work and one drawing pass on the software renderer)
// with the main screen shown from the kit's layout and atlas over the map, against
// BM_FrameWithoutHud, the same frame without it: the goal is a ratio within 1.25, and the
// counter "allocs" (heap allocations per frame in steady state) 0. A Release build measured
// 41.2 ms against 39.0 ms (1.06), allocs 0.9 against 1.1: the allocations are the scene's own.
// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): the icons' first list
// 5.7x the direct buttons (4.3x with the calls unsent; goal 2x, not met), the repeat 0.88x (0.82x
// unsent; goal 0.3x, not met against the direct build, met against the first list: 0.16x); the
// bag from its menu and the cover 0.99x the direct show and close (goal 1.2x, met; no error).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CountedNew.h"
#include "starling/utils/Base64.h"
#include "HudScene.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/VmpkWriter.h"
#include "component/K3Button.h"
#include "component/K3ContentPanel.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "network/Struct.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/rendering/WorkCounters.h"
#include "starling/utils/StageTimer.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "ui/bag.h"
#include "mydb_gamecfg.h"
#include "rt/DynamicObject.h"
#include "starling/utils/HashMap.h"
#include "ui/control.h"
#include "rt/Clock.h"
#include "ui/skill/StructDef/stSkillLvl.h"

namespace {

using benchsupport::hudLayout;

void quiet() { rt::setLogSink([](rt::LogLevel, const std::string&) {}); }

// The main screen's layout as "assets/ui/control.Xml" of a fresh application folder, and the
// bag's, which the screen's bag button builds.
struct HudFolder {
    HudFolder() {
        root = (std::filesystem::temp_directory_path() / "vomira_bench_hud_XXXXXX").string();
        if (!mkdtemp(root.data())) std::abort();
        rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
        std::filesystem::create_directories(root + "/app/assets/ui");
        std::ofstream(root + "/app/assets/ui/control.Xml", std::ios::binary) << hudLayout();
        static const std::string bag = benchsupport::kitLayout("bag");
        std::ofstream(root + "/app/assets/ui/bag.Xml", std::ios::binary) << bag;
    }
    ~HudFolder() { std::filesystem::remove_all(root); }
    std::string root;
};

void BM_BuildHud(benchmark::State& state) {
    quiet();
    HudFolder folder;
    for (auto _ : state) {
        auto hud = ui::control::getme();
        benchmark::DoNotOptimize(hud->ContentPanel()->m_ALlChildren.size());
        hud->Close();
    }
}

void BM_BuildHudLayoutPlain(benchmark::State& state) {
    quiet();
    HudFolder folder;
    for (auto _ : state) {
        auto d = component::K3UIManager::createdialog("control");
        benchmark::DoNotOptimize(d->ContentPanel()->m_ALlChildren.size());
        d->Close();
    }
}

constexpr int kOpens = 1000;

// sent: the bag's script call goes through the message layer (which compresses every message,
// connected or not); without, the layer's send hook takes it, so the screen's own part is measured.
void bagFromMenuAndCover(benchmark::State& state, bool sent) {
    quiet();
    if (!sent) network::Struct::m_cSendFun = [](network::Struct&) { return false; };
    HudFolder folder;
    const auto hud = ui::control::getme();
    hud->setBGpanelVisible(false);
    const auto cover = hud->_coverCanvas;
    const int children = hud->numChildren();
    const rt::Function listener = rt::fn(hud.get(), &ui::control::onclosewww);
    auto touch = std::make_shared<starling::events::Touch>(0);
    touch->setPhase(starling::events::TouchPhase::ENDED);
    touch->setTarget(cover);
    starling::events::TouchEvent tap(starling::events::Event::TOUCH, {touch});
    rt::Event press("triggered");
    for (auto _ : state) {
        for (int i = 0; i < kOpens; ++i) {
            ui::bag::getme()->needSpaceClose = true;
            hud->onBag(press);
            hud->onclosewww(tap);
        }
    }
    if (hud->numChildren() != children || !cover->hasEventListener(starling::events::Event::TOUCH, listener) ||
        ui::bag::instance())
        state.SkipWithError("the cover or its listener did not come back to one");
    hud->Close();
    network::Struct::m_cSendFun = nullptr;
}

void BM_BagFromMenuAndCover(benchmark::State& state) { bagFromMenuAndCover(state, true); }
void BM_BagFromMenuAndCoverUnsent(benchmark::State& state) { bagFromMenuAndCover(state, false); }

void BM_BagDirect(benchmark::State& state) {
    quiet();
    HudFolder folder;
    const auto hud = ui::control::getme();
    for (auto _ : state) {
        for (int i = 0; i < kOpens; ++i) {
            const auto b = ui::bag::getme();
            b->needSpaceClose = true;
            b->setVisible(true);
            b->Close();
        }
    }
    hud->Close();
}

// ---- a frame of the 300-creature scene with and without the main screen ----

void runHudFrames(benchmark::State& state, bool withHud) {
    auto& s = benchsupport::hudScene();
    const auto hud = ui::control::getme();
    hud->setVisible(withHud);
    auto frame = [&] { benchsupport::hudFrame(s); };
    // Warm: the screen's atlas loads, the packages load, every creature has drawn its pictures.
    for (int i = 0; i < 200 || (withHud && !hud->nComplete && i < 2000); ++i) {
        frame();
        rt::MainLoop::instance().turn();
    }
    if (withHud && (!hud->nComplete || !hud->stage())) state.SkipWithError("the main screen is not shown");
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) frame();
    state.counters["allocs"] =
        benchmark::Counter(double(benchsupport::g_allocs.load() - before) / double(state.iterations()));
    state.counters["creatures"] = double(s.creatures.size());
}

void BM_FrameWithHud(benchmark::State& state) { runHudFrames(state, true); }
void BM_FrameWithoutHud(benchmark::State& state) { runHudFrames(state, false); }
// The function icons: an open list of 40 keys applied to a 60-entry configuration on a fresh
// screen (BM_IconsOpenList), the same list applied again (BM_IconsOpenListAgain, which rebuilds
// nothing), against creating and placing 40 buttons with the same images directly
// (BM_IconsDirect). Goals: within 2x for the first, within 0.3x for the repeat. The list holds
// 18, 19, 23 and 27, whose attention animations the direct buttons do not have; the first list
// sends four script calls (the recharge requests of 18 and 19, the reward questions of 23 and
// 27), every repeat the two of 23 and 27. The Unsent variants hand those calls to the message
// layer's send hook, which takes them before compression. A Release build, medians of three:
// 108 us (sent) and 82 us (unsent) against 29.5 us direct (3.6x and 2.8x); the repeat 22.7 us
// and 14.6 us (0.77x and 0.49x the direct build, 0.21x and 0.18x the first list). Each sent
// call costs about 5 us in the message layer (its zlib reset clears a 128 KB hash table); the
// rest beyond the direct build is the icons' own work the direct buttons skip: each icon's
// record read from its entry, its tap listener, the four animations and building the calls.
// The repeat reads no unchanged entry again, lays nothing out when nothing went and restarts
// the running animations once per list. In the sanitizer build, medians of three in one run on
// a loaded machine (load 19): the first list 1.15 ms against 0.56-0.60 ms direct (about 2x),
// the repeat 0.25-0.30 ms (0.45-0.5x). Of the repeat's profile the two script calls are 10 %,
// placing the icons 14 % and restarting the animations 8 %; the search of each entry among the
// records and of each old key in the new list, 19 % as linear searches, are now by hashing,
// which the run's noise hides. The repeat's 0.3x holds only without the two calls the open list
// must send again each time.
// The message layer's share, measured again: a short message's zlib reset (64 KB of hash heads
// cleared) is about 0.8 us of its ~3 us, the rest zlib's own block. Messages of up to 32 bytes
// now skip that clearing (CodecBench's send of a 10-byte body: about 0.65x), but these four
// calls carry a function name and its arguments, 38-42 bytes, and keep the default compressor:
// a smaller hash table can choose other matches for them, and the bytes sent stay those of a
// fresh stream. In one session (Release, 15 interleaved pairs each, the builds before and after
// side by side, load 30): the first list 4.36x the direct build before, 4.78x after (4.95x and
// 4.79x in another pair of runs at load 14): no change beyond the noise. The 2x goal is out of
// reach of the message layer: the unsent list is 3.7-4.3x the direct build by itself.
// A later Release session (bench-pairs -n 15, load 11): the first list 89.5 us (4.86x) and unsent
// 65.3 us (3.69x) against 18.1 us direct (goal 2x, not met). Of the first list's profile
// (perf, Release; the screen's build outside the timing left out): the four script calls 26 %
// (compression 19 %), the 40 buttons made 16 % (as the direct build does), the attention
// animations copied and started 10 %, placing the icons 9 %, each icon's record 5 % and its
// tap listener 4 %. The direct build makes only the buttons with their pictures.
constexpr int kIconEntries = 60;
constexpr int kIconsOpen = 40;

std::vector<std::string> iconConfiguration() {
    std::vector<std::string> f{"192", "90&-8&410&100&630&209&539", "3", "5"};
    for (int i = 1; i <= kIconEntries; ++i)
        f.push_back(std::to_string(i) + "=" + std::to_string(i) + "=hud_btn=opendialog*ui_activeDialog");
    return f;
}

std::vector<std::string> iconOpenList() {
    std::vector<std::string> f{"19"};
    for (int i = 1; i <= kIconsOpen; ++i) f.push_back(std::to_string(i + 10));
    return f;
}

// sent: the open list's script calls (the first-recharge and daily-recharge requests of icons
// 18 and 19) go through the message layer; without, its send hook takes them.
void iconsOpenList(benchmark::State& state, bool sent) {
    quiet();
    if (!sent) network::Struct::m_cSendFun = [](network::Struct&) { return false; };
    HudFolder folder;
    const auto config = iconConfiguration(), list = iconOpenList();
    for (auto _ : state) {
        state.PauseTiming();
        ui::control::getme()->Close();
        const auto hud = ui::control::getme();
        hud->setIconConfig(config);
        state.ResumeTiming();
        hud->setOpenIcons(list);
        benchmark::DoNotOptimize(hud->cur_showIconBtns.size());
    }
    if (ui::control::getme()->cur_showIconBtns.size() != kIconsOpen) state.SkipWithError("not every icon came");
    ui::control::getme()->Close();
    network::Struct::m_cSendFun = nullptr;
}

void BM_IconsOpenList(benchmark::State& state) { iconsOpenList(state, true); }
void BM_IconsOpenListUnsent(benchmark::State& state) { iconsOpenList(state, false); }

void iconsOpenListAgain(benchmark::State& state, bool sent) {
    quiet();
    if (!sent) network::Struct::m_cSendFun = [](network::Struct&) { return false; };
    HudFolder folder;
    const auto hud = ui::control::getme();
    hud->setIconConfig(iconConfiguration());
    const auto list = iconOpenList();
    hud->setOpenIcons(list);
    for (auto _ : state) {
        hud->setOpenIcons(list);
        benchmark::DoNotOptimize(hud->cur_showIconBtns.size());
    }
    hud->Close();
    network::Struct::m_cSendFun = nullptr;
}

void BM_IconsOpenListAgain(benchmark::State& state) { iconsOpenListAgain(state, true); }
void BM_IconsOpenListAgainUnsent(benchmark::State& state) { iconsOpenListAgain(state, false); }

void BM_IconsDirect(benchmark::State& state) {
    quiet();
    HudFolder folder;
    const auto hud = ui::control::getme();
    const auto holder = hud->getPanel(280);
    for (auto _ : state) {
        state.PauseTiming();
        holder->removeChildren(0, -1, true);
        state.ResumeTiming();
        for (int i = 0; i < kIconsOpen; ++i) {
            auto btn = std::make_shared<component::K3Button>(nullptr, "", "atlas");
            btn->setBgImage("hud_btn", "1");
            btn->setX(410 - (i % 8) * 90);
            btn->setY(-8 + (i / 8) * 100);
            holder->addChild(btn);
        }
        benchmark::DoNotOptimize(holder->numChildren());
    }
    hud->Close();
}

// The tip icon row's glow in the main screen's frame: the screen shown on a software-rendered
// stage with tip icons 372 and 441 up and their glow blinking (BM_HudFrameTipGlow), against the
// same frame with the row hidden (BM_HudFrame). The counter "allocs" is the heap allocations
// per frame in steady state (goal 0). The glow's own cost per frame is the difference of the two:
// in the sanitizer test build 222 us against 211 us (11 us, 1.05x), one allocation per frame in
// both, the glow adding none.
struct HudStage {
    HudStage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        native = std::make_shared<starling::native::Stage>(683, 384, "bench");
        starling = std::make_shared<starling::core::Starling>(
            [] { return std::make_shared<starling::display::Sprite>(); }, native, std::nullopt, "software");
        timer = starling::utils::StageTimer::install(*starling);
        starling->start();
        driver.turn(0);
        hud = ui::control::getme();
        hud->setVisible(true);
        std::dynamic_pointer_cast<starling::display::Sprite>(starling->root())->addChild(hud);
    }
    ~HudStage() {
        hud->clearTipAni();
        hud->Close();
    }
    HudFolder folder;
    rt::FrameDriver driver;
    std::shared_ptr<starling::native::Stage> native;
    std::shared_ptr<starling::core::Starling> starling;
    std::shared_ptr<starling::utils::StageTimer> timer;
    std::shared_ptr<ui::control> hud;
};

void hudFrames(benchmark::State& state, bool glow) {
    quiet();
    HudStage s;
    for (int id : {372, 441})
        if (const auto tip = s.hud->getPanel(id)) tip->setVisible(glow);
    s.hud->rushButton();
    if (glow && s.hud->m_showAniTips.size() != 2) state.SkipWithError("the tip icons did not come");
    s.driver.turns(60, 16);
    const long before = benchsupport::g_allocs.load();
    for (auto _ : state) s.driver.turn(16);
    state.counters["allocs"] = benchmark::Counter(double(benchsupport::g_allocs.load() - before) / double(state.iterations()));
}

void BM_HudFrameTipGlow(benchmark::State& state) { hudFrames(state, true); }
void BM_HudFrame(benchmark::State& state) { hudFrames(state, false); }

// The heap allocations, text compositions and textures made from here on, per frame.
struct FrameCounts {
    long allocs = benchsupport::g_allocs.load();
    uint64_t texts = starling::rendering::textCompositionsMade();
    uint64_t textures = starling::rendering::texturesMade();
    double allocsPer(double frames) const { return double(benchsupport::g_allocs.load() - allocs) / frames; }
    double textsPer(double frames) const { return double(starling::rendering::textCompositionsMade() - texts) / frames; }
    double texturesPer(double frames) const { return double(starling::rendering::texturesMade() - textures) / frames; }
};

// The status displays in the main screen's frame: 20 buff rows of 20 types counting down, the
// wine buff on, both globes and bars changing every frame and a gold gain rising
// (BM_HudFrameStatusBusy), against the same screen with the rows and the wine buff set up once
// and nothing changing (BM_HudFrameStatusIdle). The goal is a ratio within 1.5; "allocs" is the
// heap allocations per frame in steady state, "texts_per_s" the text compositions per second of
// 16 ms frames (goal: the visible changes, here the 20 rows' count-downs once a second each) and
// "textures_per_frame" the textures made per frame (goal 0). A Release build, medians of three:
// 173 us against 164 us (1.05×), 20.0 texts a second, no texture; 10.3 allocations a frame
// busy against 1.0 idle (the globes' masks drawn again and the count-downs' texts). A changed
// text of the same pixel size is drawn into its field's texture in place; before that every
// count-down second made a texture (0.32 a frame).
void statusFrames(benchmark::State& state, bool busy) {
    quiet();
    HudStage s;
    auto& table = mydb_gamecfg::mydb_drugbuff_map;
    table = std::make_shared<starling::utils::HashMap>();
    for (int id = 1; id <= 20; ++id) {
        auto row = rt::DynamicObject::make();
        row->set("show", "0");
        row->set("bufftype", "type" + std::to_string(id));
        row->set("buffname", "buff_" + std::to_string(id));
        row->set("bufftips", "tips");
        row->set("showtype", busy ? "1" : "2");
        table->put(rt::Value(std::to_string(id)), rt::Value(row));
    }
    for (int id = 1; id <= 20; ++id) s.hud->addBuff(id, 3600, id);
    s.hud->showWineBuff(7, busy ? 1 : 2);
    s.hud->setHpMpValue(500, 1000, 500, 1000);
    s.driver.turns(60, 16);
    const FrameCounts counts;
    int n = 0;
    for (auto _ : state) {
        if (busy) {
            ++n;
            s.hud->setHpMpValue(500 + n % 400, 1000, 900 - n % 400, 1000);
            if (n % 30 == 0) s.hud->GoldandExpShowChange(1, n);
            s.hud->UpdateExpChange();
        }
        s.driver.turn(16);
    }
    const double frames = double(state.iterations());
    state.counters["allocs"] = benchmark::Counter(counts.allocsPer(frames));
    // Text compositions per second of the 16 ms frames, and textures made per frame.
    state.counters["texts_per_s"] = benchmark::Counter(counts.textsPer(frames * 0.016));
    state.counters["textures_per_frame"] = benchmark::Counter(counts.texturesPer(frames));
}

void BM_HudFrameStatusBusy(benchmark::State& state) { statusFrames(state, true); }
void BM_HudFrameStatusIdle(benchmark::State& state) { statusFrames(state, false); }

// The messages in the main screen's frame: the marquee running, the general count-down and 21
// chat rows (BM_HudFrameMessages), against the same screen with the 21 rows and nothing moving
// (BM_HudFrameMessagesIdle). The goal is a ratio within 1.3 and no text composed for the
// marquee's moves: "texts_per_s" counts the text compositions per second of 16 ms frames (goal:
// the count-down's one a second). In the sanitizer test build: 256 us against 244 us (1.05×),
// 1.0 text a second, 1.4 allocations a frame against 1.0.
void messageFrames(benchmark::State& state, bool running) {
    quiet();
    HudStage s;
    for (int i = 0; i < ui::control::kChatRows; ++i)
        s.hud->onsetChatTip("[world] hero: line " + std::to_string(i) + " <i>Sword,1203</i>");
    if (running) {
        s.hud->showBanner("<font color='#ff0000'>Sword</font> was found by a hero of the town");
        s.hud->showCountDown({"58", "360000"});
    }
    s.driver.turns(60, 16);
    const long before = benchsupport::g_allocs.load();
    const uint64_t textsBefore = starling::rendering::textCompositionsMade();
    for (auto _ : state) s.driver.turn(16);
    const double frames = double(state.iterations());
    state.counters["allocs"] = benchmark::Counter(double(benchsupport::g_allocs.load() - before) / frames);
    state.counters["texts_per_s"] =
        benchmark::Counter(double(starling::rendering::textCompositionsMade() - textsBefore) / (frames * 0.016));
}

void BM_HudFrameMessages(benchmark::State& state) { messageFrames(state, true); }
void BM_HudFrameMessagesIdle(benchmark::State& state) { messageFrames(state, false); }

// setTipstr of a notice of five item tags, against Base64-decoding the five records alone (goal
// within 3×). In the sanitizer test build 104 us against 25.6 us (4.1×, above the goal): reading
// each record into an item and looking its base up costs more than the decoding.
std::string fiveTagNotice(std::vector<std::string>* records) {
    std::string text = "got";
    for (int i = 0; i < 5; ++i) {
        std::vector<uint8_t> record(82, 0);
        record[0] = uint8_t(i + 1);
        record[8] = uint8_t(100 + i);
        std::string b64 = starling::utils::Base64::encodeByteArray(rt::ByteArray(record));
        if (records) records->push_back(b64);
        for (char& c : b64)
            if (c == '+') c = '*';
        text += " <i>item" + std::to_string(i) + "," + b64 + "</i>";
    }
    return text;
}

void BM_SetTipstrFiveTags(benchmark::State& state) {
    quiet();
    const std::string text = fiveTagNotice(nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(ui::control::setTipstr(text));
}

void BM_DecodeFiveRecords(benchmark::State& state) {
    quiet();
    std::vector<std::string> records;
    fiveTagNotice(&records);
    for (auto _ : state)
        for (const auto& r : records) benchmark::DoNotOptimize(starling::utils::Base64::decodeToByteArray(r));
}

// The skill wheel in the main screen's frame: eight slots cooling (their sectors turning
// every frame), one of them blinking and one highlighted (BM_HudFrameSkillsCooling), against the
// same eight slots idle (BM_HudFrameSkillsIdle). The goal is a ratio within 1.3, with
// "texts_per_frame" (text compositions) and "textures_per_frame" (textures made) 0: the sector
// frames' names are made once and their textures come from the atlas. The cool-downs restart
// whenever they run out, so the busy frame keeps every slot busy.
void skillFrames(benchmark::State& state, bool cooling) {
    quiet();
    HudStage s;
    std::vector<std::shared_ptr<ui::skill::StructDef::stSkillLvl>> skills;
    for (int i = 0; i < 8; ++i) {
        auto skill = std::make_shared<ui::skill::StructDef::stSkillLvl>();
        skill->skillid = 2001 + i;
        skills.push_back(skill);
        s.hud->setMagicBtn(i, skill);
    }
    ui::control::setNowSkillID(cooling ? 2002 : 1000);
    const auto restart = [&] {
        for (size_t i = 0; i < skills.size(); ++i) {
            if (!skills[i]->isColdIng()) skills[i]->SetColdTime(10000 + static_cast<int>(i) * 1000);
            if (i == 0 && skills[i]->m_nShineTime == 0) skills[i]->m_nShineTime = rt::getTimer() + 60000;
        }
        s.hud->coldMagicContainer();
    };
    if (cooling) restart();
    s.driver.turns(60, 16);
    const FrameCounts counts;
    int n = 0;
    for (auto _ : state) {
        if (cooling && ++n % 300 == 0) restart();
        s.driver.turn(16);
    }
    const double frames = double(state.iterations());
    state.counters["allocs"] = benchmark::Counter(counts.allocsPer(frames));
    state.counters["texts_per_frame"] = benchmark::Counter(counts.textsPer(frames));
    state.counters["textures_per_frame"] = benchmark::Counter(counts.texturesPer(frames));
}

void BM_HudFrameSkillsCooling(benchmark::State& state) { skillFrames(state, true); }
void BM_HudFrameSkillsIdle(benchmark::State& state) { skillFrames(state, false); }

}  // namespace

BENCHMARK(BM_HudFrameSkillsCooling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameSkillsIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameStatusBusy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameStatusIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameTipGlow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconsOpenList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconsOpenListUnsent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconsOpenListAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconsOpenListAgainUnsent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconsDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BagFromMenuAndCover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BagFromMenuAndCoverUnsent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BagDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildHudLayoutPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameMessages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameMessagesIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetTipstrFiveTags)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFiveRecords)->Unit(benchmark::kMicrosecond);
// The scene sets the folders and the clock for the rest of the run: its benchmarks come last.
BENCHMARK(BM_FrameWithoutHud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithHud)->Unit(benchmark::kMillisecond);
