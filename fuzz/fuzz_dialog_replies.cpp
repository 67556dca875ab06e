// Server replies to the windows that read their fields from "<n>+<fields>" answers, through the
// bridge's dispatcher (LuaScript::script with "opendialog`<window>`<reply>"). Windows: the divine
// furnace (layout "godfurnace" of the sample world, four tracks of 20 ids with an empty one) and
// the hero summon window (layout "herosummondialog", the five heroes' rows) and the body training
// window (layout "ui_lianti").
//
// Input: byte 0 picks the window (below 0x50 the furnace, 0x60 to 0x6f body training, else the
// heroes) and a prefix (a reply number with its "+", or none); the rest is the reply's text after
// it (back-quotes in it make further fields of the command).
// Checks: only the runtime's errors come out; the furnace's tracks keep what was read, nothing
// allocated beyond them, and its list never holds more rows than its track has entries; the next
// reply is handled as ever (a fresh level of system 2 with 3 steps done and a count of 12 shows
// 9 rows, 3 of them received; the heroes' data with 60013 summonable presses its tab, shows the
// summon button alone, at most five equipment cells and a count-down of 0 to 30 minutes; the
// body training's part data shows its part, experience, order and lists, and a step's answer
// moves the bar).
//
// Byte 0 from 0x50 to 0x5f drives the reward hall (layout "rewardHall", six pages of one kind
// each): open for an odd byte, else absent so that the bridge makes it for the command; its
// prefix by byte / 2; then a fresh hall lists the pages 3 and 1 with page 1 selected, and its
// login page, once chosen, shows day 3 with its one award.
//
// Byte 0 from 0x70 to 0x7f drives the wings window's automatic upgrade instead (layout
// "godwingnew", on the fake clock): each further byte is one event, by its value modulo 8: the
// answers 2 with continue flag 1, with flag 0, without flag and with a stage change, 77, a tap on
// the auto button, a tick of the auto-buy box, or frames of (byte / 8) × 32 ms. Checks: only the
// runtime's errors come out; two automatic requests are never less than 1000 ms apart; none is
// sent after a stop (an event or a frame sends one only while the automatic upgrade runs, or
// when its tap starts it); nothing is pending once the window is closed.
//
// Seeds (fuzz/seeds/fuzz_dialog_replies/) are readable: the prefix byte, then the text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3ListBox.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/control.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "component/K3CheckBox.h"
#include "rt/Clock.h"
#include "rt/Event.h"
#include "mydb_gamecfg.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::godfurnace::godfurnaceDialog;

const char* const kPrefixes[] = {"", "1+", "2+", "3+", "4+", "5+", "9+", "-1+", "1+3+5001+5002+100+250+"};
const char* const kBodyPrefixes[] = {"", "1+", "2+", "2+1+", "2+2", "1+0=1-1=", "1+++++++", "1+0=9+9+0+4=",
                                     "1+0=0+0+0+++++0+9="};
const char* const kHallPrefixes[] = {"", "11+", "12+", "4+", "4+3+", "4+3+0+0+0+0+0+0+0+", "11+3+1+", "1+", "3+", "5+"};
const char* const kSignInPrefixes[] = {"1+", "2+", "2+2024+", "2+2024+2+", "2+2024+2+14+", "2+2024+2+14+3+0+",
                                      "2+2024+2+14+3+1+5=1+", "2+2024+2+14+3+1+2=1+5=1+10=7001=1-", "1+1+31+"};
const char* const kHeroPrefixes[] = {"", "1+", "1+t+", "1+t+45+0+", "1+t+99999999999+60013+", "2", "3", "4+", "5", "1+t+1+0+60099-1+"};

using ui::herosummon::herosummondialog;

// The five heroes' rows as the table gives them (tab buttons 5 to 9).
void heroRows() {
    mydb_gamecfg::mydb_herosummon_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_herosummon_idMap = std::make_shared<starling::utils::HashMap>();
    for (int i = 1; i <= 5; ++i) {
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(std::to_string(i)));
        row.set("heroId", rt::Value(std::to_string(60010 + i)));
        row.set("btnId", rt::Value(std::to_string(4 + i)));
        row.set("attack", rt::Value(std::to_string(1000 * i + 234)));
        row.set("equipID", rt::Value("501#502#503#504#505#506"));
        mydb_gamecfg::mydb_herosummon_map->put(rt::Value(i), row);
        mydb_gamecfg::mydb_herosummon_idMap->put(rt::Value(std::to_string(60010 + i)), row);
    }
}

// The reward hall's six pages, one of each kind.
void hallRows() {
    mydb_gamecfg::mydb_rewardHall_serId_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_rewardHall_award_map = std::make_shared<starling::utils::HashMap>();
    for (int i = 1; i <= 6; ++i) {
        rt::Value row = rt::Value::newObject();
        row.set("serId", rt::Value(std::to_string(i)));
        row.set("id", rt::Value(std::to_string(i)));
        row.set("panelId", rt::Value(std::to_string(200 + i)));
        row.set("awardId", rt::Value(std::to_string(100 + i)));
        row.set("name", rt::Value("page" + std::to_string(i)));
        mydb_gamecfg::mydb_rewardHall_serId_map->put(rt::Value(i), row);
        mydb_gamecfg::mydb_rewardHall_award_map->put(rt::Value(100 + i), row);
    }
}

std::vector<int> track(int base) {
    std::vector<int> t;
    for (int i = 1; i <= 20; ++i) t.push_back(base + i);
    return t;
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        for (const char* layout : {"godfurnace", "herosummondialog", "godwingnew", "ui_lianti", "rewardHall"})
            std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/" + layout + ".json",
                                       rt::FileRoots::application() + "/assets/ui/" + layout + ".Xml",
                                       std::filesystem::copy_options::overwrite_existing);
        heroRows();
        hallRows();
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

// The furnace window with its four tracks (the kit's texts are not here).
std::shared_ptr<godfurnaceDialog> furnace() {
    auto d = godfurnaceDialog::getme();
    if (d->m_cItemArr1.empty()) {
        d->m_cItemArr1 = track(6000);
        d->m_cItemArr2 = track(6100);
        d->m_cItemArr3 = track(6300);
        d->m_cItemArr4 = track(6200);
        d->m_cItemArr4[0] = 0;
        for (auto* t : {&d->m_cItemArr1, &d->m_cItemArr2, &d->m_cItemArr3, &d->m_cItemArr4}) t->shrink_to_fit();
    }
    d->setVisible(true);
    return d;
}

void reply(const std::string& text, const char* window = "godfurnaceDialog") {
    try {
        ui::lua::LuaScript::script(std::string("opendialog`") + window + "`" + text);
    } catch (const rt::Error&) {
        // The runtime's own errors are the dispatcher's answer to a malformed command.
    }
}

void checkTracks(const godfurnaceDialog& d) {
    for (const auto* t : {&d.m_cItemArr1, &d.m_cItemArr2, &d.m_cItemArr3, &d.m_cItemArr4})
        fuzzsupport::check(t->size() == 20 && t->capacity() == 20);
    fuzzsupport::check(d.m_cTouchsheet && d.m_cTouchsheet->getAllChild().size() <= 20);
}

}  // namespace

// The heroes' window: the reply, then the data the next reply brings.
void heroes(const std::string& text) {
    auto d = herosummondialog::getme();
    d->setVisible(true);
    reply(text, "herosummondialog");
    d = herosummondialog::getme();
    reply("1+t+45+0+60011-2+60013-1", "herosummondialog");
    fuzzsupport::check(d->cur_heroId == 60013 && d->m_iCurLoc == 3 && d->m_items.size() <= 5);
    const auto tab = d->m_curTabBtn.lock();
    fuzzsupport::check(tab && tab->ID() == 7);
    int shown = 0;
    for (int id : {28, 73, 74}) shown += d->getButton(id)->visible() ? id : 0;
    fuzzsupport::check(shown == 28 || shown == 74);
    const int left = d->minutesLeft();
    fuzzsupport::check(left >= 0 && left <= 30);
}

// The wings window's automatic upgrade driven by the events of the input.
void wings(rt::FrameDriver& driver, const uint8_t* events, size_t size) {
    using ui::godwing::shenyiDialog;
    auto d = shenyiDialog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->m_cExpbar != nullptr; }, 50);
    fuzzsupport::check(d->m_cExpbar != nullptr);
    // Shown as though its atlas had come (there is no display here): the automatic steps of a
    // hidden window do nothing.
    d->nComplete = true;
    d->setVisible(true);
    fuzzsupport::check(d->isVisible());
    const auto box = d->getCheckbox(shenyiDialog::kAutoBuyBox);
    fuzzsupport::check(box != nullptr);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    size_t seen = 0;
    int64_t lastAuto = INT64_MIN / 2;
    // The automatic requests sent since the last look: each a second after the one before,
    // and only when allowed.
    auto look = [&](bool allowed) {
        const auto& calls = ui::lua::LuaScript::sentCalls();
        for (; seen < calls.size(); ++seen) {
            const std::string& t = calls[seen].text;
            if (t.rfind("shuxingxitong_shengji(shenyiDialog`2,9,", 0) != 0 || t.size() < 2 || t[t.size() - 2] != '1') continue;
            fuzzsupport::check(allowed);
            const int64_t now = rt::nowMs64();
            fuzzsupport::check(now - lastAuto >= shenyiDialog::kAutoGapMs);
            lastAuto = now;
        }
    };
    rt::Event tap("triggered");
    for (size_t i = 0; i < size && i < 256; ++i) {
        const uint8_t b = events[i];
        const bool running = d->m_bAutoG;
        try {
            switch (b % 8) {
            case 0: d->OnScriptMsg({"2+0+" + std::to_string(b) + "+100+1"}); break;
            case 1: d->OnScriptMsg({"2+0+" + std::to_string(b) + "+100+0"}); break;
            case 2: d->OnScriptMsg({"2+0+" + std::to_string(b) + "+100"}); break;
            case 3: d->OnScriptMsg({"2+5+2002+2003+0+200+6000-4+6"}); break;
            case 4: d->OnScriptMsg({"77"}); break;
            case 5: d->__autojingjie(tap); break;
            case 6:
                box->setSelected(!box->selected());
                d->onAutoBuy(tap);
                break;
            default:
                for (int t = 0; t < b / 8; ++t) {
                    const bool before = d->m_bAutoG;
                    driver.turn(32);
                    look(before);
                }
                break;
            }
        } catch (const rt::Error&) {
        }
        look(running || (b % 8 == 5 && d->m_bAutoG));
        if (!d->m_bAutoG) {
            // Stopped: nothing is pending, and the frames send nothing.
            fuzzsupport::check(!d->autoPending());
        }
    }
    d->Close();
    fuzzsupport::check(!d->autoPending() && !shenyiDialog::instance());
    driver.turns(4, 500);
    look(false);
}

// The body training window: the reply, then part data and a step's answer.
void body(const std::string& text) {
    using ui::PracticeBody::PracticeBodyDialog;
    auto d = PracticeBodyDialog::getme();
    d->setVisible(true);
    reply(text, "PracticeBodyDialog");
    d = PracticeBodyDialog::getme();
    reply("1+0=9-1=17-19=40+9+17+4=10-3=25+30+240+172=3+0+24=7", "PracticeBodyDialog");
    fuzzsupport::check(d->NumBer == 240 && d->m_cExpbar->value() == 30 && d->getLabel(53)->text() == "30/240");
    fuzzsupport::check(d->pro == 1 && d->pin == 3 && d->jie == 1 && !d->m_cPD);
    fuzzsupport::check(d->getAnimation(64)->m_BgName == "lianti_green" && d->getAnimation(67)->m_BgName == "lianti_blue");
    fuzzsupport::check(!d->stri.empty() && d->stri.size() < 1000);
    reply("2+1+77", "PracticeBodyDialog");
    fuzzsupport::check(d->m_cExpbar->value() == 77);
}

// The reward hall, open (odd byte 0) or absent (the bridge makes it for the command and closes
// it again); then a fresh hall lists two pages and its login page shows day 3.
void hall(bool open, const std::string& text) {
    using ui::active::YunRewardHallDialog;
    if (open) YunRewardHallDialog::getme()->setVisible(true);
    reply(text, "YunRewardHallDialog");
    if (const auto d = YunRewardHallDialog::instance()) d->Close();
    const auto d = YunRewardHallDialog::getme();
    d->setVisible(true);
    d->OnScriptMsg({"11+3+1"});
    fuzzsupport::check(d->m_cells.size() == 2 && d->m_cCurCell == d->m_cells.at(1));
    d->onCell(d->m_cells.at(3));
    d->OnScriptMsg({"4+3+2+2+0+1+1+1+1+3-7001=1"});
    fuzzsupport::check(d->m_loginCells.size() == 7 && d->m_cCruLoginCell && d->m_cCruLoginCell->getIndex() == 3);
    fuzzsupport::check(d->getComponent(22)->numChildren() == 1);
    d->Close();

    // The sign-in page built, the text as its command, then a month view is always drawn.
    const auto s = YunRewardHallDialog::getme();
    s->setVisible(true);
    s->OnScriptMsg({"11+1+3"});
    s->OnScriptMsg({kSignInPrefixes[text.size() % std::size(kSignInPrefixes)] + text});
    s->OnScriptMsg({"1+14"});
    if (const auto first = s->getButton(40)) first->onClick();
    s->OnScriptMsg({"2+2024+3+14+3+0+5=1+5=7001=1-7002=1"});
    fuzzsupport::check(s->m_calendarCells.size() == 6 && s->m_dDate && s->m_dDate->monthUTC() == 2);
    fuzzsupport::check(s->m_calendarCells[2][4]->m_isToday && s->m_calendarCells[2][4]->state() == 1);
    fuzzsupport::check(s->m_cCurAwardTab && s->m_cCurAwardTab->ID() == 41);
    s->Close();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static int level = 0;
    if (size < 1) return 0;
    if (data[0] >= 0x70 && data[0] < 0x80) {
        wings(setup.driver, data + 1, size - 1);
        return 0;
    }
    if (data[0] >= 0x50 && data[0] < 0x60) {
        hall(data[0] % 2 == 1,
             kHallPrefixes[(data[0] / 2) % std::size(kHallPrefixes)] + std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x60 && data[0] < 0x70) {
        body(kBodyPrefixes[data[0] % std::size(kBodyPrefixes)] + std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x80) {
        heroes(kHeroPrefixes[data[0] % std::size(kHeroPrefixes)] +
               std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    auto d = furnace();
    const std::string text = kPrefixes[data[0] % std::size(kPrefixes)] +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    reply(text);
    d = furnace();
    checkTracks(*d);
    // The next reply: a new level of system 2.
    ++level;
    reply("2+3+" + std::to_string(7000000 + level) + "+1+1+1+0+0+12");
    checkTracks(*d);
    fuzzsupport::check(d->_curnty7p == 11 && d->_currID == 7000000 + level);
    int received = 0;
    for (const auto& r : d->m_cTouchsheet->getAllChild())
        received += std::dynamic_pointer_cast<ui::godfurnace::debrispanel>(r)->isReceive;
    fuzzsupport::check(d->m_cTouchsheet->getAllChild().size() == 9 && received == 3);
    return 0;
}
