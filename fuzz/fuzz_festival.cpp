// Server answers to the festival window (layout "festival" of the sample world, the kit's
// activity rows) through the bridge's dispatcher ("opendialog`YunFestivalDialog`<answer>").
//
// Input: byte 0 picks the answer number put before the text (one of the window's own: the list
// 0, the pages' 3, 4, 5, 7, 19, 27, 28, 29, 96 and 97, time 98 and dots 99, the festival's own
// pages' 6, 11, 12, 15, 16, 17 and 30 that nothing handles yet, or none) by its value modulo 21,
// and the tab selected before it by its value / 21 (one of the activities whose pages answer;
// from 11 on the window is closed first, so the answer meets no window); the rest is the answer's
// text after its "+".
// Checks: only the runtime's errors come out; no list holds more than 256 tabs, tiers, places,
// goods or recipes; rank holders never reach the rich text unescaped; the wheel has at most eight
// prizes; then the next answers are handled as ever (a list of three tabs with 5 selected, its
// exchange page's two recipes, the dots of 10 and the time left).
//
// Seeds (fuzz/seeds/fuzz_festival/) are readable: the byte, then the text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunActRankCell.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::active::YunFestivalDialog;

const char* const kAnswers[] = {"0+",  "3+",  "4+",  "5+",  "7+",  "19+", "27+", "28+", "29+", "96+", "97+",
                                "98+", "99+", "6+",  "11+", "12+", "15+", "16+", "17+", "30+", ""};
const char* const kTabs[] = {"5", "9", "19", "18", "22", "10", "3", "27", "29", "4", "13"};
constexpr size_t kPresentTabs = std::size(kTabs);

// The kit's festival rows, read from its table source beside the layouts.
void festivalRows() {
    mydb_gamecfg::mydb_yunFestival_map = fuzzsupport::kitTableRows("clientdb_yunFestival_tbl", false);
    fuzzsupport::check(mydb_gamecfg::mydb_yunFestival_map->size() == 30);
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("festival");
        festivalRows();
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->m_nJob = 1;
        ui::control::getme();
        ui::lua::LuaScript::keepSentCalls(true);
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void reply(const std::string& text) {
    try {
        ui::lua::LuaScript::script("opendialog`YunFestivalDialog`" + text);
    } catch (const rt::Error&) {
        // The runtime's own errors are the dispatcher's answer to a malformed command.
    }
}

std::shared_ptr<YunFestivalDialog> shown(rt::FrameDriver& driver) {
    auto d = YunFestivalDialog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
    fuzzsupport::check(d->m_cActiveOp != nullptr);
    return d;
}

void checkPages(const YunFestivalDialog& d) {
    fuzzsupport::check(d.m_cells.size() <= 256 && d.getListBox(5)->comCount() <= 256);
    fuzzsupport::check(d.m_giftCells.size() <= 256 && d.m_rankCells.size() <= 256 && d.m_rushPurchaseCells.size() <= 256 &&
                       d.m_exchangeCells.size() <= 256 && d.m_shopCells.size() <= 256);
    for (const auto& r : d.m_rankCells) fuzzsupport::check(r->m_cName->text().find('<') == std::string::npos);
    fuzzsupport::check(d.m_turnPage->m_turnItems.size() <= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const std::string text = kAnswers[data[0] % std::size(kAnswers)] +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t tab = data[0] / std::size(kAnswers);
    auto d = shown(setup.driver);
    if (tab < kPresentTabs) {
        reply(std::string("0+") + kTabs[tab] + "+5+27");
        fuzzsupport::check(d->m_cells.contains(kTabs[tab]));
        d->m_cells.at(kTabs[tab])->m_cBtn->onClick();
        fuzzsupport::check(d->m_cCurCell && d->m_cCurCell->getId() == kTabs[tab]);
    } else {
        d->Close();
        fuzzsupport::check(!YunFestivalDialog::instance());
    }
    reply(text);
    if (!d->isDisposed()) checkPages(*d);
    setup.driver.turns(2, 16);

    // The next answers.
    d = shown(setup.driver);
    reply("0+5+10+27");
    fuzzsupport::check(d->m_cells.size() == 3 && d->getListBox(5)->comCount() == 3 && d->m_cCurCell);
    d->m_cells.at("5")->m_cBtn->onClick();
    reply("4+1+0+7001=5=0-7002=5=0-2001=1=1+7003=2=0-2002=1=0+a+b");
    fuzzsupport::check(d->m_exchangeCells.size() == 2);
    reply("99+10=1");
    fuzzsupport::check(d->m_cells.at("10")->tipShown() && !d->m_cells.at("5")->tipShown());
    reply("98+100");
    fuzzsupport::check(d->getComponent(21)->visible() && d->m_residueTime == 100);
    checkPages(*d);
    // The calls sent are not kept.
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
