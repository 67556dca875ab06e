// Server answers to the experience refining window (layout "yunexpdialog" of the sample world,
// the kit's player levels) through the bridge's dispatcher ("opendialog`yunexplvlDialog`<answer>").
//
// Input: byte 0 picks the command put before the text (the offer 1, the purchase's 2, one the
// window does not know, or none) by its value modulo 4, and whether the window is closed first
// (so the answer meets no window) by bit 2; the rest is the answer's text after its "+".
// Checks: only the runtime's errors come out; the level shown is a decimal number from the
// hero's level to one past the table's last row; the count-down shows hh:mm:ss; then the next
// offer is shown as ever (grade 3, its record id, the experience and the level reached).
//
// Seeds (fuzz/seeds/fuzz_exp_refining/) are readable: the byte, then the text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::yunexplvlDialog;

const char* const kCommands[] = {"1+", "2+", "7+", ""};
constexpr int kLevel = 10, kLastRow = 120;

// The kit's player levels, read from its table source beside the layouts.
void levelRows() {
    mydb_gamecfg::mydb_playerability_map = fuzzsupport::kitTableRows("mydb_playerability_tbl", true);
    fuzzsupport::check(mydb_gamecfg::mydb_playerability_map->size() == kLastRow);
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("yunexpdialog");
        levelRows();
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->set_m_nLevel(kLevel);
        ui::control::getme();
        ui::lua::LuaScript::keepSentCalls(true);
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void reply(const std::string& text) {
    try {
        ui::lua::LuaScript::script("opendialog`yunexplvlDialog`" + text);
    } catch (const rt::Error&) {
        // The runtime's own errors are the dispatcher's answer to a malformed command.
    }
}

std::shared_ptr<yunexplvlDialog> shown(rt::FrameDriver& driver) {
    auto d = yunexplvlDialog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->getLabel(yunexplvlDialog::kGradeLabel) != nullptr; }, 50);
    fuzzsupport::check(d->getLabel(yunexplvlDialog::kGradeLabel) != nullptr);
    return d;
}

bool decimal(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void checkShown(yunexplvlDialog& d) {
    const std::string level = d.getLabel(yunexplvlDialog::kLevelLabel)->text();
    if (!level.empty()) {
        fuzzsupport::check(decimal(level) && level.size() <= 3);
        const int n = std::stoi(level);
        fuzzsupport::check(n >= kLevel && n <= kLastRow + 1);
    }
    d.steps = 0;
    d.onFrames();
    const auto time = rt::split(d.getLabel(yunexplvlDialog::kTimeLabel)->text(), ":");
    fuzzsupport::check(time.size() == 3);
    for (const auto& t : time) fuzzsupport::check(decimal(t) && t.size() >= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const std::string text = kCommands[data[0] % std::size(kCommands)] +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    auto d = shown(setup.driver);
    if (data[0] & 4) {
        d->Close();
        fuzzsupport::check(!yunexplvlDialog::instance());
    }
    reply(text);
    if (!d->isDisposed()) checkShown(*d);
    setup.driver.turns(2, 16);

    // The next offer.
    d = shown(setup.driver);
    reply("1+3+700+5+10");
    fuzzsupport::check(d->getLabel(yunexplvlDialog::kGradeLabel)->text() == "3");
    fuzzsupport::check(d->getButton(yunexplvlDialog::kRefineBtn)->getRecordID() == 181);
    fuzzsupport::check(d->getLabel(yunexplvlDialog::kExpLabel)->text() == "700");
    fuzzsupport::check(d->getLabel(yunexplvlDialog::kLevelLabel)->text() == yunexplvlDialog::getlvl(700));
    checkShown(*d);
    // The calls sent are not kept.
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
