// Server answers and data texts of the sea realm's windows: the entry window's records (its own
// reply route "SeafantasyDialog`7"), its stage, shop and delay texts, and the panel's main-screen
// replies 52 to 54 on a realm map and on a dungeon map.
//
// Input: byte 0 picks the case by its value modulo 4: 0 the entry window's reply (the rest, after
// "7+" when byte 0 / 4 is odd); 1 the texts ("canghai", 1), 2 and 5, the rest cut at the first two
// newlines, for a new entry window and its shop; 2 and 3 a main-screen reply on the realm map 201
// and on the dungeon map 203 (number 52, 53 or 54 by byte 0 / 4 modulo 3, then the rest).
// Checks: only the runtime's errors come out; no list holds more rows than its text has parts;
// then the next answers are handled as ever: one record of a known item, the kit's stage list
// with its three award cells, and a realm map's open data with its reward cell.
//
// Seeds (fuzz/seeds/fuzz_searealm/) are readable: the byte, then the text.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ActWindowSession.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "WindowSchedule.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/seafantasy/CanghaiDialog.h"
#include "ui/seafantasy/CanghaiShopDialog.h"
#include "ui/seafantasy/Canghaishow.h"
#include "ui/seafantasy/SeafantasyDialog.h"
#include "ui/seafantasy/fantasyShow.h"

namespace {

using ui::seafantasy::CanghaiDialog;
using ui::seafantasy::CanghaiShopDialog;
using ui::seafantasy::Canghaishow;
using ui::seafantasy::fantasyShow;
using ui::seafantasy::SeafantasyDialog;

constexpr const char* kStages = "201,202,203";
constexpr const char* kShop = "a,12,100+b,13,200";

void texts(const std::string& stages, const std::string& shop, const std::string& delay) {
    std::string table;
    const auto add = [&](const char* type, int id, const std::string& str) {
        table += std::string("@node type=") + type + " id=" + std::to_string(id) + " str=" + str + "\r\n";
    };
    add("canghai", 1, stages);
    add("canghai", 2, shop);
    add("canghai", 3, "<font color='#ffe0a0'>%s</font>@%s");
    add("canghai", 4, "<font color='#%s'>%s</font>");
    add("canghai", 5, delay);
    add("canghai", 6, "realm,t,time,sea_pic1,140,40");
    add("canghai", 7, "dungeon,t,time,sea_pic2,140,40");
    add("canghai", 8, "leave?");
    starling::utils::BdfManager::resetGlobalString();
    try {
        const auto gbk = rt::encodeText(table, "gb2312");
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
        starling::utils::BdfManager::setGlobalString("string");
    } catch (const rt::Error&) {
        // Text the table cannot hold: the windows read what was kept.
    }
}

struct Session {
    Session() {
        fuzzsupport::quietSession();
        for (const char* layout : {"seafantasy", "canghaishop", "canghaihuanjing"}) fuzzsupport::installLayout(layout);
        layouts.emplace(std::initializer_list<const char*>{"seafantasy", "canghaishop", "canghaihuanjing"});
        auto assets = starling::utils::AssetManager::getme();
        const auto add = [&](const char* name, const std::string& csv) {
            assets->addByteArray(name, std::make_shared<rt::ByteArray>(csv.data(), csv.size()));
        };
        add("mydb_item_base_tbl", "id,name,type,namecolor\r\n12,p1,1,4\r\n13,p2,1,5\r\n21,p3,1,6\r\n");
        add("clientdb_canghai_tbl",
            "mapid,name,enter,awardsID,maptype,complete,material,over\r\n201,s1,e1,12+13+21,0,c,m,o\r\n203,s3,e3,13,1,c,m,o\r\n");
        mydb_gamecfg::Init_mydb_cfg();
        layers = fuzzsupport::startGameOnLayers();
    }
    // The window shown, once its controls are built (its atlas never comes without a display);
    // one closed before is built again from the layouts read once.
    template <class D>
    std::shared_ptr<D> shown(int control) {
        layouts->restore();
        auto d = D::getme();
        d->setVisible(true);
        driver.runUntil([&] { return d->getComponent(control) != nullptr; }, 50);
        fuzzsupport::check(d->getComponent(control) != nullptr);
        return d;
    }
    static void guarded(const std::function<void()>& f) {
        try {
            f();
        } catch (const rt::Error&) {
            // The runtime's own errors are a handler's answer to malformed text.
        }
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    std::optional<fuzzsupport::KeptLayouts> layouts;
};

size_t parts(const std::string& text, const char* sep) { return rt::split(text, sep).size(); }

// The entry window and its shop, which read the texts when they are built.
void closeEntry() {
    if (auto d = SeafantasyDialog::instance()) d->Close();
    if (auto d = CanghaiShopDialog::instance()) d->Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session setup;
    if (size < 1) return 0;
    const int pick = data[0] % 4;
    const int more = data[0] / 4;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    texts(kStages, kShop, "1000");
    switch (pick) {
    case 0: {
        const auto d = setup.shown<SeafantasyDialog>(SeafantasyDialog::kStageList);
        const std::string reply = (more % 2 ? "7+" : "") + rest;
        Session::guarded([&] { d->OnScriptMsg({reply}); });
        fuzzsupport::check(size_t(d->getListBox(SeafantasyDialog::kRecordList)->comCount()) <= parts(reply, "+"));
        break;
    }
    case 1: {
        closeEntry();
        const auto cut = rt::split(rest, "\n");
        const std::string stages = cut.size() > 0 ? cut[0] : "", shop = cut.size() > 1 ? cut[1] : "", delay = cut.size() > 2 ? cut[2] : "";
        texts(stages, shop, delay);
        const auto d = setup.shown<SeafantasyDialog>(SeafantasyDialog::kStageList);
        fuzzsupport::check(size_t(d->getListBox(SeafantasyDialog::kStageList)->comCount()) <= parts(stages, ","));
        fuzzsupport::check(SeafantasyDialog::delayTime() > 0);
        const auto shop_ = setup.shown<CanghaiShopDialog>(CanghaiShopDialog::kList);
        fuzzsupport::check(size_t(shop_->getListBox(CanghaiShopDialog::kList)->comCount()) <= parts(shop, "+"));
        break;
    }
    default: {
        // The panel made on the map of the case: one kept from before was made on the realm map
        // 201 (the next answers below make it there).
        if (const auto d = CanghaiDialog::instance(); d && pick == 3) d->Close();
        gamemap::getme()->m_nMapID = pick == 2 ? 201 : 203;
        setup.shown<CanghaiDialog>(1);
        const char* numbers[] = {"52+", "53+", "54+"};
        const std::string reply = numbers[more % 3] + rest;
        Session::guarded([&] { ui::control::getme()->OnScriptMsg({reply}); });
        break;
    }
    }
    setup.driver.turns(2, 16);
    // The windows kept unless made from the input's texts, on the dungeon map, or left sliding out
    // (a show does not stop that).
    if (pick == 1) closeEntry();
    if (const auto d = CanghaiDialog::instance(); d && pick == 3) d->Close();
    for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{SeafantasyDialog::instance(), CanghaiShopDialog::instance(),
                                                                         CanghaiDialog::instance()})
        if (d && d->isclosing) d->Close();

    // The next answers, in the windows kept or new ones.
    texts(kStages, kShop, "1000");
    gamemap::getme()->m_nMapID = 201;
    const auto d = setup.shown<SeafantasyDialog>(SeafantasyDialog::kStageList);
    d->OnScriptMsg({"7+x=y=12"});
    const auto records = d->getListBox(SeafantasyDialog::kRecordList);
    fuzzsupport::check(records->comCount() == 1);
    const auto record = std::dynamic_pointer_cast<fantasyShow>(records->getcom(0));
    fuzzsupport::check(record && record->m_cItem && record->m_cItem->m_nItemId == 12);
    const auto stages = d->getListBox(SeafantasyDialog::kStageList);
    fuzzsupport::check(stages->comCount() == 3);
    const auto first = std::dynamic_pointer_cast<Canghaishow>(stages->getcom(0));
    fuzzsupport::check(first && first->m_cPanle && first->m_cPanle->numChildren() == 3);
    const auto p = setup.shown<CanghaiDialog>(1);
    ui::control::getme()->OnScriptMsg({"52+3+10+60+0+12=2=1"});
    fuzzsupport::check(p->m_iType == CanghaiDialog::TYPE_CANGHAI && p->m_cItem && p->m_cItem->m_nItemId == 12);
    fuzzsupport::check(p->getLabel(8)->text() == "(3/10)");
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    fuzzsupport::endInput();
    return 0;
}
