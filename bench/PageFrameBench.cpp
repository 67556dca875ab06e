// The inner power page's frames: 100 frames of the bar's fill (BM_InnerPowerFill: an answer
// filling from 0 by a hundredth of the maximum per frame, 99 frames of fill and one frame after
// it stopped) against the same answer shown at once and 100 frames with the page idle
// (BM_InnerPowerIdle). The goal is a ratio within 1.5. The character panel is built from the
// kit's layout "hero" and stands on the stage of a software Starling; a frame is one turn of the
// main loop (the stage advanced and drawn).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3ProgressBar.h"
#include "KitWindowStage.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Stage.h"
#include "ui/character/characterDialog.h"
#include "ui/character/neigongPanel.h"

namespace {

using ui::character::characterDialog;

// The character panel with its inner power tab selected. Kept for the run.
std::shared_ptr<characterDialog> innerPowerTab() {
    static std::shared_ptr<characterDialog> d;
    if (d) return d;
    benchsupport::kitWindowStage({"hero"});
    Game::create();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    d = characterDialog::getme();
    d->setTabSelect(2);
    if (!d->m_cNeigong) std::abort();
    return d;
}

// The panel on the stage for one benchmark: taken off again before the program's statics go.
struct OnStage {
    explicit OnStage(const std::shared_ptr<characterDialog>& d) : d_(d) {
        starling::core::Starling::currentOrThrow().stage()->addChild(d);
        if (!d->m_cNeigong->templte->stage()) std::abort();
    }
    ~OnStage() { d_->removeFromParent(); }
    std::shared_ptr<characterDialog> d_;
};

// The experience stops short of the need, so the fill never asks for an upgrade.
const std::string kAnswer = "3+5+x=1500+100000+99000+320+10";

void frames() {
    for (int i = 0; i < 100; ++i) rt::MainLoop::instance().turn();
}

void BM_InnerPowerFill(benchmark::State& state) {
    const auto d = innerPowerTab();
    const auto page = d->m_cNeigong;
    const OnStage shown(d);
    for (auto _ : state) {
        page->m_boIsUp = true;
        page->nRecordcurrExp = 0;
        d->OnScriptMsg({kAnswer});
        frames();
    }
    if (page->animating() || page->m_cExp->value() != 99000) state.SkipWithError("the fill did not end at 99000 in 100 frames");
}
BENCHMARK(BM_InnerPowerFill);

void BM_InnerPowerIdle(benchmark::State& state) {
    const auto d = innerPowerTab();
    const auto page = d->m_cNeigong;
    const OnStage shown(d);
    for (auto _ : state) {
        page->m_boIsUp = false;
        d->OnScriptMsg({kAnswer});
        frames();
    }
}
BENCHMARK(BM_InnerPowerIdle);

}  // namespace
