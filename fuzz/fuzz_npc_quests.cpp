// The weekly, travel and mining quest windows and the gathering bar (from the sample world's
// layouts) with outside texts: the server's replies through the bridge's dispatcher
// ("opendialog`<window>`<reply>") and reward texts (valid, broken and deeply nested XML). The
// input is a run of steps, each a kind byte, a length byte and that many bytes:
//   0, 1, 2   a reply to the weekly, travel or mining window
//   3, 4      a reward text shown by the weekly or travel window (setTaskInfo)
//   5         a reward text of the mining window (setQuestjiangli)
//   6         the bytes repeated 16 times as the travel and mining reward texts (deep nesting)
//   7         statuses: byte 0 the weekly, 1 the travel, 2 the mining status (modulo 4); the
//             three windows built anew; byte 3 ticks of the gathering bar, then its stop
//   8         a reply to the battle's flag capture (which shares the gathering bar's layout),
//             asked at flag NPC 718, then three of its frames
// Checks: only the runtime's errors come out; no holder grows past one cell per "<i" of its
// text; after every input the next reply and the next reward text are handled as ever.
//
// Seeds (fuzz/seeds/fuzz_npc_quests/) were made with python3, step(k, b) = bytes([k, len(b)]) + b.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSteps.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningDialog.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/randomStar/weektaskdialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/sbk/kfyzFlag.h"

namespace {

using fuzzsupport::check;
using ui::mining::miningDialog;
using ui::mining::miningExpDialog;
using ui::randomStar::weektaskdialog;
using ui::randomStar::youlitaskdialog;
using ui::sbk::kfyzFlag;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string table = "id,name,type,job,sex\r\n3,药,1,0,0\r\n5,刀,2,1,0\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        for (const char* layout : {"ui_weektaskdialog", "ui_youlidialog", "mining", "miningexp"}) fuzzsupport::installLayout(layout);
        // An empty atlas in memory: the windows show at once.
        starling::utils::AssetManager::getme()->addTextureAtlas(
            "ui_randomStar", std::make_shared<starling::textures::TextureAtlas>(starling::textures::Texture::fromColor(4, 4, 0)));
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
        ui::lua::LuaScript::keepSentCalls(true);
        Game::mainPlayer()->m_nJob = 1;
    }
};

std::shared_ptr<questMsg::StructDef::stQuestInfo> quest(const std::string& reward) {
    auto q = std::make_shared<questMsg::StructDef::stQuestInfo>();
    q->id = 6001;
    q->dis = "任务";
    q->jiangli = reward;
    return q;
}

size_t items(std::string_view text) {
    size_t n = 0;
    for (size_t at = text.find("<i"); at != std::string_view::npos; at = text.find("<i", at + 1)) ++n;
    return n;
}

void checkCells(const component::K3Dialog& d, int holder, const std::string& text) {
    if (const auto p = d.getPanel(holder)) check(static_cast<size_t>(p->numChildren()) <= items(text));
}

void reply(const char* window, const std::string& text) {
    ui::lua::LuaScript::script(std::string("opendialog`") + window + "`" + text);
}

// Whether the input set the statuses: the windows it built since read them.
bool statusesSet = false;

void step(int kind, const uint8_t* b, size_t n) {
    const std::string text(reinterpret_cast<const char*>(b), n);
    try {
        switch (kind) {
            case 0: return reply("weektaskdialog", text);
            case 1: return reply("youlitaskdialog", text);
            case 2: return reply("miningDialog", text);
            case 3: {
                const auto d = weektaskdialog::getme();
                d->setTaskInfo(quest(text));
                return checkCells(*d, 4, text);
            }
            case 4: {
                const auto d = youlitaskdialog::getme();
                d->setTaskInfo(quest(text));
                return checkCells(*d, 4, text);
            }
            case 5: {
                const auto d = miningDialog::getme();
                d->setQuestjiangli(text);
                return checkCells(*d, 12, text);
            }
            case 6: {
                std::string deep;
                for (int i = 0; i < 16; ++i) deep += text;
                const auto t = youlitaskdialog::getme();
                t->setTaskInfo(quest(deep));
                checkCells(*t, 4, deep);
                const auto m = miningDialog::getme();
                m->setQuestjiangli(deep);
                return checkCells(*m, 12, deep);
            }
            case 8: {
                if (!kfyzFlag::instance()) {
                    kfyzFlag::m_nNpcType = 718;
                    kfyzFlag::getme()->start();
                }
                reply("kfyzFlag", text);
                for (int i = 0; i < 3; ++i)
                    if (const auto f = kfyzFlag::instance()) f->onEnterFrame();
                return;
            }
            default: {
                const auto hud = ui::control::getme();
                hud->cur_WEEKTaskStatus = n > 0 ? b[0] % 4 : 0;
                hud->cur_YLTaskStatus = n > 1 ? b[1] % 4 : 0;
                hud->cur_wakuangTaskStatus = n > 2 ? b[2] % 4 : 0;
                weektaskdialog::getme()->Close();
                youlitaskdialog::getme()->Close();
                miningDialog::getme()->Close();
                statusesSet = true;
                const auto bar = miningExpDialog::getme();
                bar->startColl();
                for (int i = 0, ticks = n > 3 ? b[3] : 0; i < ticks; ++i) bar->onTimeColl();
                check(bar->progress() <= miningExpDialog::kMax);
                bar->stopColl();
                return;
            }
        }
    } catch (const rt::Error&) {
        // The runtime's errors (a malformed command, a window shown with a bad state) end the
        // step only.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static const fuzzsupport::KeptLayouts layouts{"ui_weektaskdialog", "ui_youlidialog", "mining", "miningexp"};
    layouts.restore();
    fuzzsupport::forEachStep(data, size, 9, step);
    // The next reply and reward text are handled.
    const auto hud = ui::control::getme();
    hud->cur_YLTaskStatus = 1;
    hud->cur_wakuangTaskStatus = 0;
    // The weekly, travel and mining windows are kept from the input before unless it set the
    // statuses (windows built under other statuses are built anew) or they are sliding out (a show
    // does not stop that); the travel window closes on its reply below, so it is kept only from
    // the steps of this input.
    for (const auto& d : std::initializer_list<std::shared_ptr<component::K3Dialog>>{weektaskdialog::instance(), miningDialog::instance(),
                                                                                     youlitaskdialog::instance()})
        if (d && (statusesSet || d->isclosing)) d->Close();
    statusesSet = false;
    if (const auto d = miningExpDialog::instance()) d->Close();
    const auto m = miningDialog::getme();
    m->setVisible(true);  // (the dispatcher closes a window it answers unseen)
    reply("miningDialog", "1+line+<jl><i id='3' co='2'/><i id='5' co='1'/><i id='9' co='1'/></jl>");
    check(m->getLabel(9)->text() == "line" && m->getPanel(12)->numChildren() == 2);
    const auto t = youlitaskdialog::getme();
    t->setTaskInfo(quest("<jl><i id='3' co='2'/><i><id>5</id><co>1</co></i></jl>"));
    check(t->getPanel(4)->numChildren() == 2 && t->getPanel(4)->getChildAt(1)->x() == 100);
    t->setVisible(true);
    reply("youlitaskdialog", "2");
    check(t->isclosing);
    const auto w = weektaskdialog::getme();
    w->setVisible(true);
    reply("weektaskdialog", "1");
    check(!w->isclosing);
    t->Close();
    if (const auto f = kfyzFlag::instance()) f->Close();
    kfyzFlag::m_nNpcType = 718;
    const auto f = kfyzFlag::getme();
    f->start();
    reply("kfyzFlag", "1+0");
    check(f->running());
    f->Close();
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return 0;
}
