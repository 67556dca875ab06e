// Server answers to the feats window (layout "exploit" of the sample world) through the bridge's
// dispatcher ("opendialog`exploitDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text by its value modulo 4 (the data 1,
// the rank-up 2, another number 7, or none) and the character's job by its value / 4 modulo 4
// (0 to 3: job 0 has no rank names); the rest is the answer's text after its "+": levels,
// property texts and points as they come.
// Checks: only the runtime's errors come out; the columns stand where the names say (both, or the
// one with a name at x 165); then the next data answer fills a new window as ever.
//
// Seeds (fuzz/seeds/fuzz_feats/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "ui/control.h"
#include "ui/exploitDialog.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::exploitDialog;

struct Session {
    Session() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("exploit");
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
    }
    static void reply(const std::string& text) {
        try {
            ui::lua::LuaScript::script("opendialog`exploitDialog`" + text);
        } catch (const rt::Error&) {
            // The runtime's own errors are the dispatcher's answer to a malformed command.
        }
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

const char* const kAnswers[] = {"1+", "2+", "7+", ""};

// The columns with a name shown, both at their places or the one alone at x 165.
void checkColumns(const exploitDialog& d) {
    const auto now = d.getPanel(exploitDialog::kNowColumn);
    const auto next = d.getPanel(exploitDialog::kNextColumn);
    fuzzsupport::check(now && next);
    const bool hasNow = !d.getLabel(exploitDialog::kNowName)->text().empty();
    const bool hasNext = !d.getLabel(exploitDialog::kNextName)->text().empty();
    fuzzsupport::check(now->visible() == hasNow && next->visible() == hasNext);
    if (hasNow && hasNext) fuzzsupport::check(now->x() == exploitDialog::kNowX && next->x() == exploitDialog::kNextX);
    if (hasNow && !hasNext) fuzzsupport::check(now->x() == exploitDialog::kAloneX);
    if (!hasNow && hasNext) fuzzsupport::check(next->x() == exploitDialog::kAloneX);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    if (size < 1) return 0;
    Game::mainPlayer()->m_nJob = (data[0] / std::size(kAnswers)) % 4;
    const std::string text = kAnswers[data[0] % std::size(kAnswers)] +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    auto d = exploitDialog::getme();
    d->setVisible(true);
    setup.reply(text);
    if (std::string(kAnswers[data[0] % std::size(kAnswers)]) == "1+") checkColumns(*d);
    setup.driver.turns(2, 16);

    // The next data answer, in a new window.
    d->Close();
    Game::mainPlayer()->m_nJob = 1;
    d = exploitDialog::getme();
    d->setVisible(true);
    setup.reply("1+2+3=5+3=6+300+20");
    fuzzsupport::check(d->m_cExp && d->m_cExp->maxValue() == 300 && d->getLabel(exploitDialog::kPoints)->text() == "20/300");
    d->Close();
    ui::lua::LuaScript::keepSentCalls(false);
    return 0;
}
