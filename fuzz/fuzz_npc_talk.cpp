// NPC talks through the quest handler and the talk window (the sample world's layout
// "questdialog"): the input is a run of steps, each a kind byte, a length byte and that many
// bytes. Kind 0 hands the bytes to the handler as a talk message's body (0x0905); kind 1 lays
// the bytes out as a talk text, kind 2 wraps them (escaped) into a talk with a quest whose reward
// text they are, kind 3 hands them to the window's reward list, kind 4 sends them as 0x0909's body.
// Checks: only the runtime's errors come out (a talk text that is not well-formed XML gives the
// talk's ArgumentError); after every input a well-formed talk is laid out and shown.
//
// Seeds (fuzz/seeds/fuzz_npc_talk/) were made with python3, step(k, b) = bytes([k, len(b)]) + b:
//   talk:    step(1, b"<n npcname='a' text='b' id='7'><q qid='1' ty='0' f='queststart'/></n>")
//   rewards: step(2, b"<j><i id='3' co='1'/><i id='5' co='2'/></j>") + step(3, b"<j><i id='5'/></j>")
//   message: step(0, bytes([7, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0]) + b"<n id='3'/>") + step(4, bytes(5))
//   finish:  step(1, b"<n id='4'><q qid='2' ty='4' f='questfinish'/><quest><a qid='2' f='x'/></quest></n>")
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "FuzzSteps.h"
#include "MessageFuzz.h"
#include "MsgProc_Mission.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/utils/AssetManager.h"
#include "ui/control.h"

namespace {

using fuzzsupport::check;
using questMsg::npcdialog;

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        const std::string table = "id,name,type,job,sex\r\n3,药,1,0,0\r\n5,刀,2,1,0\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        fuzzsupport::installLayout("questdialog");
        Game::mainPlayer()->set_m_nLevel(30);
    }
};

void step(int kind, const uint8_t* b, size_t n) {
    const std::string text(reinterpret_cast<const char*>(b), n);
    try {
        switch (kind) {
        case 0: MsgProc_Mission::ProcessMsg(0x0905, fuzzsupport::message(0x0905, b, n)); break;
        case 1: npcdialog::getme()->addTalkText(7, text, 0); break;
        case 2: {
            std::string escaped;
            for (char c : text) escaped += c == '<' ? "&lt;" : c == '&' ? "&amp;" : std::string(1, c);
            npcdialog::getme()->addTalkText(7, "<n id='9'><q qid='1' ty='0' f='queststart'><j>" + escaped + "</j></q></n>", 0);
            break;
        }
        case 3: npcdialog::getme()->setQuestjiangli(text); break;
        default: MsgProc_Mission::ProcessMsg(0x0909, fuzzsupport::message(0x0909, b, n)); break;
        }
    } catch (const rt::Error&) {
        // The runtime's errors (a short message, the talk's ArgumentError) end the step only.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    fuzzsupport::forEachStep(data, size, 5, step);
    // The next talk is handled.
    const auto d = npcdialog::getme();
    d->addTalkText(7, "<n npcname='x' text='y' id='4242'/>", 0);
    check(d->m_nNpcId == 4242);
    check(npcdialog::instance() == d || d->closed());
    if (auto w = npcdialog::instance()) w->Close();
    return 0;
}
