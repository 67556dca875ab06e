// Server replies and text-table data through the demon ornament window, built from the
// sample world's layouts. The demon ornament window: its replies ("1+<result>", the identify
// page's 2 and unknown ones), its category and recipe texts ("moshi_str" 1 and 2, which lay out
// the category rows and the recipe grid) and a recipe's material list.
//
// Input: byte 0 picks the case (mod 3), the rest is its text:
//   0  "moshi_str" 1, a zero byte, "moshi_str" 2: a new window from those texts, every category
//      chosen in turn and every recipe cell of each tapped
//   1  a reply to the window (element 0 of OnScriptMsg), after recipe "5001=1#5002=1#6001=1"
//   2  a recipe's cost text: its detail against a bag of a few items, then reply "1+1" and the
//      compose button
// Checks: only the runtime's errors come out, and nothing is sent but through the captured
// socket.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Game.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "StructDefines/stItem.h"
#include "component/K3Button.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/bag.h"
#include "ui/moshi/Moshi.h"
#include "ui/moshi/MoshiCell.h"
#include "ui/moshi/MoshiCell2.h"

namespace {

using ui::moshi::Moshi;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string app = rt::FileRoots::application();
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/ui_moshi.json", app + "/assets/ui/ui_moshi.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        // A few carried items: materials, a strengthened one and a specific one.
        int n = 0;
        for (const auto& [base, count, streng] : {std::tuple{5001, 3, 0}, {5001, 2, 1}, {6001, 1, 0}, {6002, 1, 0}}) {
            auto item = std::make_shared<StructDefines::stItem>();
            item->dwBaseID = base;
            item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{static_cast<uint8_t>(++n), 0, 0, 0, 0, 0, 0, 0}));
            item->setCount(count);
            item->btStrengCount = streng;
            ui::bag::m_cAllItemMap->setItem(item);
        }
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

// The window's texts: the two data texts as given, in the text table's record form.
void installTexts(const std::string& categories, const std::string& recipes) {
    starling::utils::BdfManager::resetGlobalString();
    const std::string table = "@node type=moshi_str id=1 str=" + categories + "\r\n@node type=moshi_str id=2 str=" +
                              recipes + "\r\n@node type=moshi_text id=4 str=help\r\n";
    const auto gbk = rt::encodeText(table, "gb2312");
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
    starling::utils::BdfManager::setGlobalString("string");
}

mydb_gamecfg::Rows recipe(const std::string& cost) {
    auto row = rt::DynamicObject::make();
    row->set("id", rt::Value("101"));
    row->set("job", rt::Value("1"));
    row->set("probability", rt::Value("80%"));
    row->set("acquisition", rt::Value("101"));
    row->set("cost", rt::Value(cost));
    return {row};
}

void chooseEverything(Moshi& w) {
    const auto list = w.getListBox(Moshi::kCategoryList);
    if (!list) return;
    const auto rows = list->getAllChild();
    for (const auto& r : rows) {
        auto row = std::dynamic_pointer_cast<ui::moshi::MoshiCell>(r);
        if (!row) continue;
        row->valueselect();
        const auto grid = w.getPanel(Moshi::kGrid);
        for (int i = 1; grid && i < grid->numChildren(); ++i)
            if (auto cell = std::dynamic_pointer_cast<ui::moshi::MoshiCell2>(grid->getChildAt(i))) cell->callclick();
    }
}

}  // namespace

static int oneInput(const uint8_t* data, size_t size);

// Each input leaves the process as it found it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = oneInput(data, size);
    fuzzsupport::endInput();
    return result;
}

static int oneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static const fuzzsupport::KeptLayouts layouts{"ui_moshi"};
    layouts.restore();
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (mode == 0) {
            const size_t cut = text.find('\0');
            installTexts(text.substr(0, cut), cut == std::string::npos ? "" : text.substr(cut + 1));
            if (auto old = Moshi::instance()) old->Close();
            chooseEverything(*Moshi::getme());
        } else if (mode == 1) {
            auto w = Moshi::getme();
            w->Composite(recipe("5001=1#5002=1#6001=1"));
            w->OnScriptMsg({text});
        } else {
            auto w = Moshi::getme();
            w->Composite(recipe(text));
            w->OnScriptMsg({"1+1"});
            rt::Event e(starling::events::Event::TRIGGERED);
            w->onSend(e);
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
