// An NPC's talk laid out in the talk window.
//
// The town guard's talk (a main quest to accept with nine rewards) handed to the talk window
// built from the kit's layout: parsed, the buttons chosen, the talk text set and laid out and the
// rewards' cells built (BM_NpcTalkShown), against parsing the same text with pugixml and
// rendering its head and talk lines with SDL_ttf (BM_NpcTalkParseAndRender). Goal: within 3
// times.
//
// The teleporter's destination grid built from twenty entries of its text (BM_TeleporterGrid)
// against creating and placing twenty plain buttons with the same look directly
// (BM_TwentyPlainButtons). Goal: within 1.5 times.
//
// Runs on SDL's offscreen driver with a software Starling; the windows are laid out without
// their atlases (nothing is drawn).
//
// Measured in the sanitizer build on the shared machine (load about 12), not profiled: the talk
// 903 us against 71 us (12.6 times, the goal of 3 missed; the window lays out the rich text, the
// title and eight reward cells anew on every talk, the reference parses once and renders two
// lines); the grid 387 us against 243 us (1.59 times, just over the goal of 1.5; the grid also
// splits its text and gives every button its touch listener, the plain buttons go without).
#include <benchmark/benchmark.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Game.h"
#include "assetkit/GlobalTextWriter.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "KitWindowStage.h"
#include "component/K3Label.h"
#include "creatures/MainPlayer.h"
#include "questMsg/npcdialog.h"
#include "questMsg/transfermanDialog.h"
#include "rt/ByteArray.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "rt/MainLoop.h"
#include "starling/text/FontMap.h"
#include "ui/control.h"

namespace {

using questMsg::npcdialog;

const char* kTalk =
    "<npc npcname='守卫' text='城外不太平。' id='5'><q qid='1' ty='0' f='queststart~1' tt='守城' t='巡逻' "
    "text='去城外看看，回来找我领赏。'><j>&lt;j&gt;&lt;i id=\"3\" co=\"5\"/&gt;&lt;i id=\"4\" co=\"1\"/&gt;"
    "&lt;i id=\"11\" co=\"5\"/&gt;&lt;i id=\"16\" co=\"5\"/&gt;&lt;i id=\"17\" co=\"1\"/&gt;&lt;i id=\"41\" "
    "co=\"2\"/&gt;&lt;i id=\"42\" co=\"1\"/&gt;&lt;i id=\"40\" co=\"3\"/&gt;&lt;i id=\"8350\" co=\"1\"/&gt;"
    "&lt;/j&gt;</j></q></npc>";

// The talk window laid out from the kit's layout. Kept for the run.
std::shared_ptr<npcdialog> talkWindow() {
    static std::shared_ptr<npcdialog> w;
    if (w) return w;
    benchsupport::kitWindowStage({"control", "questdialog", "transferm"});
    Game::mainPlayer()->m_nJob = 2;
    ui::control::getme();
    w = npcdialog::getme();
    // Laid out (the atlas is not loaded: nothing is drawn here).
    if (!w->m_cTalkLabel) std::abort();
    return w;
}

void BM_NpcTalkShown(benchmark::State& state) {
    const auto w = talkWindow();
    const std::string talk = kTalk;
    for (auto _ : state) {
        w->addTalkText(77, talk, 0);
        benchmark::DoNotOptimize(w->m_cTalkLabel->text());
    }
}
BENCHMARK(BM_NpcTalkShown);

// The same text read with pugixml (the talk, then its reward text) and its lines rendered.
void BM_NpcTalkParseAndRender(benchmark::State& state) {
    talkWindow();
    TTF_Font* head = starling::text::FontMap::open("msyh", 26);
    TTF_Font* body = starling::text::FontMap::open("msyh", 20);
    if (!head || !body) std::abort();
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_string(kTalk);
        const auto npc = doc.child("npc");
        const auto q = npc.child("q");
        pugi::xml_document rewards;
        rewards.load_string(q.child_value("j"));
        int count = 0;
        for (auto i : rewards.child("j").children("i")) count += i.attribute("co").as_int();
        benchmark::DoNotOptimize(count);
        SDL_Surface* a = TTF_RenderUTF8_Blended(head, npc.attribute("npcname").value(), SDL_Color{102, 203, 1, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended_Wrapped(body, q.attribute("text").value(), SDL_Color{204, 191, 166, 255}, 400);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}
BENCHMARK(BM_NpcTalkParseAndRender);

// Twenty destinations as the teleporter's text holds them.
void installTwentyDestinations() {
    std::string list;
    for (int i = 0; i < 20; ++i) list += (i ? "#" : "") + std::string("目的地") + std::to_string(i) + ",findpoint`1000`" +
                                         std::to_string(30 + i) + "`35";
    const auto texts = assetkit::GlobalTextWriter::fromSource(R"({"transferman": {"0": ")" + list + R"("}})");
    starling::utils::BdfManager::resetGlobalString();
    starling::utils::AssetManager::getme()->addByteArray(
        "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(texts)));
    starling::utils::BdfManager::setGlobalString("string");
}

std::shared_ptr<questMsg::transfermanDialog> teleporter() {
    static std::shared_ptr<questMsg::transfermanDialog> t;
    if (t) return t;
    talkWindow();
    installTwentyDestinations();
    t = questMsg::transfermanDialog::getme();
    if (!t->m_cBtnGropPanel || t->m_cBtnGropPanel->numChildren() != 20) std::abort();
    return t;
}

void clearGrid(component::K3Panel& grid) {
    while (grid.numChildren() > 0) grid.removeChildAt(0, true);
}

void BM_TeleporterGrid(benchmark::State& state) {
    const auto t = teleporter();
    for (auto _ : state) {
        clearGrid(*t->m_cBtnGropPanel);
        t->initAllBtns();
        benchmark::DoNotOptimize(t->m_cBtnGropPanel->numChildren());
    }
}
BENCHMARK(BM_TeleporterGrid);

// The same twenty buttons made and placed directly, with their names and commands at hand.
void BM_TwentyPlainButtons(benchmark::State& state) {
    const auto t = teleporter();
    const auto grid = t->m_cBtnGropPanel;
    std::vector<std::string> names, commands;
    for (int i = 0; i < 20; ++i) {
        names.push_back("目的地" + std::to_string(i));
        commands.push_back("findpoint`1000`" + std::to_string(30 + i) + "`35");
    }
    for (auto _ : state) {
        clearGrid(*grid);
        for (int i = 0; i < 20; ++i) {
            auto b = std::make_shared<component::K3Button>(nullptr, "", "atlas");
            b->setBgImage("transf_btn", "1,21", false);
            b->setSize(227, 58);
            b->setTextColor(15392669);
            b->setText(names[static_cast<size_t>(i)]);
            b->setExtendData(rt::Value(commands[static_cast<size_t>(i)]));
            b->setFontSize(26);
            b->setPosition((i % 4) * 257, (i / 4) * 96);
            b->setTextFieldXY(8, 2);
            b->readjustSize(true);
            grid->addChild(b);
        }
        benchmark::DoNotOptimize(grid->numChildren());
    }
}
BENCHMARK(BM_TwentyPlainButtons);

}  // namespace
