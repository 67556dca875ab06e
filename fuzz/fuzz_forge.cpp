// The forge's outside data: the server's replies to the forging window, the rows of the
// strengthening tables and the server's property texts.
//
// Input: byte 0 picks the case (mod 3), the rest is its text:
//   0  a reply to the forging window (element 0 of OnScriptMsg) while a level-5 item of a few
//      table rows is in the strengthening cell, then a strengthen press and the option toggled
//   1  rows of both strengthening tables: lines of comma-separated column texts in the tables'
//      column order (job, part, level, the ten additions, then the odds and costs or the soul
//      amounts), built with init, then looked up and written as every row text
//   2  a server property text through arrtoValue, getLuaProp and the strength record
// Checks: only the runtime's errors come out, and nothing is sent but through the captured
// socket.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "component/K3CheckBox.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "ui/bag.h"
#include "ui/forging/forgingDialog.h"
#include "ui/porpertyAddVO.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"
#include "ui/strengthensystem/strengthenproperty.h"

namespace {

using ui::forging::forgingDialog;
using ui::strengthenMsg::strengthenItemStruct;

constexpr const char* kForging[] = {"job",   "part",  "level", "mindc", "maxdc",   "minmc",        "maxmc",
                                    "minsc", "maxsc", "minac", "maxac", "minmac",  "maxmac",       "success",
                                    "usegold", "useyb", "increasegold", "increaseyb"};
constexpr const char* kSoul[] = {"job",   "part",  "level",  "mindc",  "maxdc",   "minmc",  "maxmc",      "minsc",
                                 "maxsc", "minac", "maxac", "minmac", "maxmac", "usesoul", "recoverysoul"};

mydb_gamecfg::RowArray rows(const std::string& text, const char* const* columns, size_t count) {
    auto out = std::make_shared<mydb_gamecfg::Rows>();
    for (const std::string& line : rt::split(text, "\n")) {
        if (line.empty()) {
            out->push_back(nullptr);
            continue;
        }
        auto row = rt::DynamicObject::make();
        const auto cells = rt::split(line, ",");
        for (size_t i = 0; i < cells.size() && i < count; ++i) row->set(columns[i], rt::Value(cells[i]));
        out->push_back(row);
    }
    return out;
}

void rebuild(const mydb_gamecfg::RowArray& forging, const mydb_gamecfg::RowArray& soul) {
    mydb_gamecfg::mydb_forging_Array = forging;
    mydb_gamecfg::mydb_InSoul_Array = soul;
    strengthenItemStruct::m_cForStruct.reset();
    strengthenItemStruct::m_cSoulStruct.reset();
    strengthenItemStruct::init();
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string app = rt::FileRoots::application();
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/forging.json", app + "/assets/ui/forging.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        // A level-5 item with two locked slots of maximum 12, and the table rows around it.
        item = std::make_shared<StructDefines::stItem>();
        item->dwBaseID = 8951;
        item->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{7, 0, 0, 0, 0, 0, 0, 0}));
        item->ItemBase = std::make_shared<StructDefines::stItemBase>();
        item->ItemBase->job = 1;
        item->ItemBase->subtype = 3;
        item->ItemBase->m_nMaxstrengcount = 12;
        item->btStrengCount = 5;
        item->btStrengKongCount0 = 2;
        ui::bag::m_cAllItemMap->setItem(item);
        forgingRows = rows("1,3,5,5,12,0,0,0,0,2,3,0,0,65,5000,50,2500,25\n1,3,6,6,14,0,0,0,0,3,3,0,0,58,6000,60,3000,30",
                           kForging, 18);
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::shared_ptr<StructDefines::stItem> item;
    mydb_gamecfg::RowArray forgingRows;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (mode == 0) {
            rebuild(setup.forgingRows, nullptr);
            auto w = forgingDialog::getme();
            w->setItembaseMsg(setup.item);
            w->m_dwI64ID = setup.item->getItemId();
            w->OnScriptMsg({text});
            rt::Event e(starling::events::Event::TRIGGERED);
            w->m_pressGap.m_iBtnClickGap = 0;
            w->onIntensify(e);
            if (auto box = w->getCheckbox(forgingDialog::kUseMoney)) box->setSelected(!box->selected());
            w->__onSelectUseMoney(e);
            w->OnScriptMsg({text});
        } else if (mode == 1) {
            const size_t cut = text.find('\0');
            rebuild(rows(text.substr(0, cut), kForging, 18),
                    rows(cut == std::string::npos ? "" : text.substr(cut + 1), kSoul, 15));
            for (int job = 0; job <= 3; ++job) {
                for (int level = -1; level <= 13; ++level) {
                    const auto& r = strengthenItemStruct::m_cForStruct->getstruct(job, 3, level);
                    const auto& s = strengthenItemStruct::m_cSoulStruct->getstruct(job, 3, level);
                    ui::porpertyAddVO vo;
                    (void)strengthenItemStruct::getAddProp(r, s, "74e60e", &vo);
                    (void)r.getProp("ffffff");
                    (void)r.gettipsProp("ffffff");
                    (void)r.gettipsChinese("ffffff");
                    (void)forgingDialog::setProp(*setup.item, level, level);
                }
            }
        } else {
            ui::porpertyAddVO vo;
            (void)strengthenItemStruct::getLuaProp(text, "#ff0000", &vo);
            for (int type = 0; type <= 35; ++type) (void)strengthenItemStruct::arrtoValue(text, type, "min");
            ui::strengthensystem::strengthenproperty p;
            p.setValue(1, 2, text);
            for (int n = 0; n <= 23; ++n) (void)p.arrtoValue(n, "max");
        }
    } catch (const rt::Error&) {
        // The runtime's errors are the only ones allowed out.
    }
    return 0;
}
