// The recharge window's outside texts: the server's offer list through the window's
// OnScriptMsg (the layout "ui_chong" of the sample world), the pay server's order reply bodies,
// the product file "products.hbd" and the price limit file "amountLimit.hbd" through their
// readers, and the pay server's answers to a store receipt through the post's completion.
//
// Input: byte 0 picks the reader (bit 3 set: a receipt answer; else bits 0-1: 0 offers, 1 order
// reply, 2 product file, 3 limit file) and, for the offers, the limit (bit 2: 98, else none);
// the rest is the text ("1+" is put in front of an offer text so that it reads as a list).
// Checks: only the runtime's errors come out; every cell shown carries an offer of a whole
// price within the limit, in index order; an order reply is kept exactly when it is 1 to 128
// bytes, under itself, and ends the order lock; every product in the map is one of the file's;
// a file that does not name the application gives no limit. The window takes a well-formed
// offer list afterwards. A receipt answer leaves the window unlocked; only an object whose
// status reads as 0 is taken without the alert and the failure tip (the transaction is
// finished for it alone).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "MsgProc.h"
#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using ui::mall::ChongZhiDialog;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_pay_answers: %s\n", what);
    std::abort();
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/ui_chong.json",
                                   rt::FileRoots::application() + "/assets/ui/ui_chong.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        ui::control::getme();
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

void offers(const std::string& text, int limit) {
    const auto d = ChongZhiDialog::getme();
    d->amountLimit = limit;
    try {
        d->OnScriptMsg({"1+" + text});
    } catch (const rt::Error&) {
    }
    int lastIndex = INT32_MIN;
    for (const auto& cell : d->m_cells) {
        const auto price = cell->getButton(ChongZhiDialog::kPriceBtn);
        check(price != nullptr, "a cell without its price button");
        const rt::Value offer = price->getExtendData();
        check(offer.isObject(), "a price button without its offer");
        const int rmb = offer.get("rmb").toInt();
        check(limit == -1 || rmb <= limit, "an offer above the limit");
        check(price->text() == "¥" + std::to_string(rmb), "a price text other than the offer's");
        const int index = offer.get("index").toInt();
        check(index >= lastIndex, "offers out of index order");
        lastIndex = index;
    }
    // A well-formed list afterwards.
    d->amountLimit = -1;
    d->OnScriptMsg({"1+1#30#3000#2#1#0+1#6#600#1#1#5"});
    check(d->m_cells.size() == 2, "the well-formed list after");
    d->Close();
}

void orderReply(const std::string& body) {
    ChongZhiDialog::orders.clear();
    ChongZhiDialog::lock = true;
    ChongZhiDialog::_count = 600;
    ChongZhiDialog::takeOrderReply(body);
    check(!ChongZhiDialog::lock, "the order lock after a reply");
    const bool good = !body.empty() && body.size() <= ChongZhiDialog::kMaxOrderIdBytes;
    check(ChongZhiDialog::orders.size() == (good ? 1u : 0u), "an order kept for a bad reply, or none for a good one");
    if (good) check(ChongZhiDialog::orders[0].orderId == body && ChongZhiDialog::currentOrderId == body, "the order's id");
    ChongZhiDialog::takeOrderReply(std::nullopt);
    check(ChongZhiDialog::orders.size() == (good ? 1u : 0u), "an order kept for a failed request");
    ChongZhiDialog::orders.clear();
}

void products(const std::string& text) {
    const auto p = ChongZhiDialog::parseProducts(text);
    if (!p) {
        check(text.empty(), "no products of a text");
        return;
    }
    for (const auto& [amount, id] : p->byAmount) {
        bool listed = false;
        for (const auto& i : p->ids) listed = listed || i == id;
        check(listed, "a product of the map that is not in the list");
    }
}

void limitFile(const std::string& text) {
    // No application id is a channel's: a text without this one's gives no limit.
    const int limit = ChongZhiDialog::readAmountLimit(text, "com.vomira.kelb.boltra");
    if (text.find("boltra") == std::string::npos && text.find("&#") == std::string::npos)
        check(limit == -1, "a limit for another application");
}

void receiptAnswer(const std::string& body) {
    auto t = std::make_shared<anes::deviceInfo::inAppPurchase::IAPTransaction>();
    t->id = "t1";
    ui::alertdialogmanager::close();
    const auto d = ChongZhiDialog::getme();
    d->lockCell(true);
    bool accepted = false;
    try {
        accepted = ChongZhiDialog::receiptStatus(body) == 0;
    } catch (const rt::Error&) {
    }
    ChongZhiDialog::takeReceiptReply(t, "vo1", body);
    const bool alerted = ui::alertdialogmanager::current().has_value();
    check(alerted != accepted, "an alert for an accepted answer, or none for a bad one");
    if (accepted) {
        check(body.find("status") != std::string::npos || body.find('\\') != std::string::npos,
              "an answer accepted without a status");
    } else {
        check(!ChongZhiDialog::getme()->cellsLocked(), "the window locked after a bad answer");
    }
    ChongZhiDialog::takeReceiptReply(t, "vo1", std::nullopt, 2032);
    check(!ChongZhiDialog::getme()->cellsLocked(), "the window locked after a failed post");
    ui::alertdialogmanager::close();
    ChongZhiDialog::getme()->Close();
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
    static const fuzzsupport::KeptLayouts layouts{"ui_chong"};
    layouts.restore();
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 8) {
        receiptAnswer(text);
        setup.driver.turn(16);
        return 0;
    }
    switch (data[0] & 3) {
        case 0: offers(text, (data[0] & 4) ? 98 : -1); break;
        case 1: orderReply(text); break;
        case 2: products(text); break;
        default: limitFile(text); break;
    }
    setup.driver.turn(16);
    return 0;
}
