// The market window's lists: byte 0 picks the page on screen (mod 3: buy, sell, shelf; the sell
// and shelf pages are built the first time they are picked), the rest is the body of a search
// answer (0x1F03) behind its message head, handed to the market's handler with the window open.
// Checks: only RangeError comes out, and then the window shows what it showed before (the list
// is dropped whole); a list that is read shows at most five offers, each cell with its offer's
// index; a well-formed list after each input shows its two offers.
//
// Seeds (fuzz/seeds/fuzz_market/) were made with python3 (le32 little-endian; o(n) = a
// 1090-byte offer: base id 8904 at 8, count 1 at 36, index n at 636, price 100 at 704):
//   buy:   b'\x00' + le32(7) + le32(1) + b'\x00' + le32(2) + o(1) + o(2)
//   shelf: b'\x02' + le32(6) + le32(0) + b'\x01' + le32(6) + o(1)*6 (more than five)
//   short: b'\x00' + le32(9) + le32(0) + b'\x00' + le32(3) + o(1)  (a count past its bytes)
//   early: b'\x01' + le32(1) + le32(0) + b'\x01' + le32(1) + o(4)  (the shelf before its page)
//   last:  b'\x00' + le32(-1) + le32(2**31 - 1) + b'\x00' + le32(0)
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MessageFuzz.h"
#include "MsgProc_Consignment.h"
#include "component/K3Tab.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "starling/utils/AssetManager.h"
#include "ui/consignSales/ConsignSalesBuyCell.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/consignSales/ConsignSalesShelfCell.h"

namespace {

using fuzzsupport::check;
using ui::consignSales::ConsignSalesDialog;

// What the window shows: the page numbers and each cell's index, empty when hidden.
struct Shown {
    int buyPage = 0, shelfPage = 0;
    std::vector<std::string> buy, shelf;
    bool saved = false;
    bool operator==(const Shown&) const = default;
};

template <class C>
std::vector<std::string> cells(const std::vector<std::shared_ptr<C>>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->isVisible() ? c->m_iDwIndex : std::string());
    return out;
}

Shown shown(const ConsignSalesDialog& d) {
    return {d.m_iBuyPage, d.m_iShelfPage, cells(d.m_buyCells), cells(d.m_shelfCells), d.mSavedMsg != nullptr};
}

size_t visible(const std::vector<std::string>& list) {
    size_t n = 0;
    for (const auto& s : list) n += s.empty() ? 0 : 1;
    return n;
}

// A well-formed list of the type with two offers, indexes 801 and 802.
std::vector<uint8_t> twoOffers(uint8_t type) {
    std::vector<uint8_t> body(13, 0);
    body[0] = 2;
    body[8] = type;
    body[9] = 2;
    for (uint32_t index : {801u, 802u}) {
        std::vector<uint8_t> o(1090, 0);
        o[8] = 0xC8;  // base id 8904
        o[9] = 0x22;
        o[36] = 1;
        o[636] = static_cast<uint8_t>(index);
        o[637] = static_cast<uint8_t>(index >> 8);
        body.insert(body.end(), o.begin(), o.end());
    }
    return body;
}

void deliver(const uint8_t* body, size_t size) {
    MsgProc_Consignment::ProcessMsg(0x1F03, fuzzsupport::message(0x1F03, body, size));
}

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("consignSales");
        const std::string table = "id,name,type,subtype,typeex,namecolor\r\n8904,宝石,1,0,0,4\r\n";
        starling::utils::AssetManager::getme()->addByteArray(
            "mydb_item_base_tbl", std::make_shared<rt::ByteArray>(rt::encodeText(table, "gb2312")));
        mydb_gamecfg::Init_mydb_cfg();
        window = ConsignSalesDialog::getme();
        check(window->m_buyCells.size() == 5);
    }
    std::shared_ptr<ConsignSalesDialog> window;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    ConsignSalesDialog& d = *setup.window;
    if (size > 0) {
        if (auto tab = d.getTab(ConsignSalesDialog::kTab)) tab->setSelectIndex(data[0] % 3);
        // The shelf page is built once picked.
        check(data[0] % 3 != 2 || d.m_boinitGoodsSelf);
        ++data;
        --size;
    }
    const Shown before = shown(d);
    bool read = true;
    try {
        deliver(data, size);
    } catch (const rt::RangeError&) {
        read = false;
    }
    const Shown after = shown(d);
    if (!read) check(after == before);
    check(visible(after.buy) <= 5 && visible(after.shelf) <= 5);

    // The next well-formed list shows, on the buy page and (once built) on the shelf.
    const auto buy = twoOffers(0);
    deliver(buy.data(), buy.size());
    check(cells(d.m_buyCells) == std::vector<std::string>({"801", "802", "", "", ""}));
    const auto shelf = twoOffers(1);
    deliver(shelf.data(), shelf.size());
    if (d.m_boinitGoodsSelf) {
        check(cells(d.m_shelfCells) == std::vector<std::string>({"801", "802", "", "", ""}));
    } else {
        check(d.mSavedMsg != nullptr && d.mSavedMsg->consignItems.size() == 2);
    }
    return 0;
}
