/*
 * Runs a recharge from the offer list to the paid receipt. A script message is parsed into offers
 * and laid out as cells; a tap opens a web pay page or requests an order, whose reply starts a
 * store purchase or a channel payment. A store purchase comes back as an event, its receipt is
 * posted, and a status of 0 closes the order. The order state is static and shared by these steps:
 * lock lets one order request out at a time, _count and _productID wait for its reply, and orders
 * ties later transactions to their order ids.
 */
#include "ui/mall/ChongZhiDialog.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "anes/deviceInfo/DeviceEvent.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "anes/deviceInfo/inAppPurchase/IAPTransaction.h"
#include "component/LabelFit.h"
#include "component/SessionScope.h"
#include "rt/Application.h"
#include "rt/IOErrorEvent.h"
#include "starling/utils/Base64.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "rt/Charset.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/NavigateToURL.h"
#include "rt/URLRequest.h"
#include "rt/Text.h"
#include "rt/Clock.h"
#include "rt/Json.h"
#include "rt/Settings.h"
#include "Kelb_Main.h"
#include "starling/utils/ReplyFields.h"
#include "starling/utils/RequestController.h"
#include "ui/alertdialogmanager.h"
#include "rt/Xml.h"
#include "anes/sdk/XMUser.h"
#include "sdk/ljSdk.h"
#include "starling/core/StageTimerData.h"
#include "starling/core/Starling.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/SystemUtil.h"
#include "starling/utils/sprintf.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::mall {

using component::K3Panel;
using starling::utils::SystemUtil;

namespace {

// The limit file is a few lines; anything much larger is not one.
constexpr size_t kMaxLimitFileBytes = size_t{1} << 20;
// An offer part reads type#rmb#yb#index#status#per. One with fewer fields is dropped whole, so the
// reads by position in parseOffers stay within the part.
constexpr int kOfferFields = 6;

using starling::utils::ReplyFields;

// The leading decimal integer of a field (after white space, sign allowed), read in 64 bits and
// held to the int range the offers are kept in; none without digits.
std::optional<int> wholeNumber(std::string_view text) {
    const auto v = ReplyFields::read(text, ReplyFields::Rule::Leading);
    // No digits and the number 0 must stay apart: the callers skip an offer or a limit without
    // digits, whereas 0 counts as a value.
    if (!v) return std::nullopt;
    return starling::utils::clampToInt32(*v);
}

// The running build's channel label, read afresh each time.
std::string label() { return sdk::ljSdk::getMe()->getChannelLabel(); }

component::K3Label::FilterList glow() { return {starling::utils::K3Filter::nameNativeFilter()}; }

}  // namespace

// ---- building ----

void ChongZhiDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    if (auto p = getPanel(kCover)) p->setTouchable(false);
    if (auto b = getButton(kCloseBtn)) b->addActionListener(rt::fn(this, &ChongZhiDialog::CloseWin));
    control::getme()->addEventListener(GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &ChongZhiDialog::onRefGolds));
    if (auto sheet = getTouchSheet(kSheet)) sheet->setCross(false);
    RefMoneyShow();
    lua::LuaScript::sendLuaPack("chongzhitubiao_jilu", "ChongZhiDialog`1", 1, false, false);
    if (SystemUtil::isAndroid()) loadPayConfig();
    // The product file has to be read before the store is set up, because setUpStore decides by
    // isIAP, which needs both product tables, and asks the store for the ids they hold.
    if (SystemUtil::isIOS()) {
        loadProducts();
        setUpStore();
    }
    // setUpStore refreshes this flag too, but it runs on iOS alone; here it is set for the other
    // platforms as well.
    _isIAP = isIAP();
    loadpanel = getPanel(kLoadPanel);
    if (loadpanel) {
        // The pivot in the middle makes the rotation in __onRun turn the panel on the spot. The
        // position is then the middle of the dialog, cut to whole pixels: a width of 961 gives x
        // 480.
        loadpanel->setPivotX(loadpanel->width() / 2);
        loadpanel->setPivotY(loadpanel->height() / 2);
        loadpanel->setVisible(false);
        loadpanel->setX(std::trunc(width() * 0.5));
        loadpanel->setY(std::trunc(height() * 0.5));
    }
    if (auto l = getLabel(kMoneyLabel)) l->setNativeFilter(glow());
}

void ChongZhiDialog::dispose() {
    // A second call returns here, so the listeners and tables are released once.
    if (isDisposed()) return;
    // The listener is named by the same object and method as in playload; a change to one of the
    // two places must be made in the other. Both the stage and the main screen may already be
    // gone, hence the null tests.
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &ChongZhiDialog::__onRun));
    if (const auto hud = control::instance())
        hud->removeEventListener(GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &ChongZhiDialog::onRefGolds));
    m_cells.clear();
    loadpanel.reset();
    m_productsMap.reset();
    m_productsArr.reset();
    SingletonDialog::dispose();
}

// ---- the offers ----

std::optional<std::vector<rt::Value>> ChongZhiDialog::parseOffers(std::string_view text, int amountLimit) {
    // The first part is a status that must read as 1, the rest are offers.
    // "1+0#30#300#2#0#10+0#6#60#1#0#0" gives the 6 rmb offer first (index 1), then the 30 rmb one
    // (index 2). A lone "1" gives an empty list, which clears the sheet, while a different status
    // gives none and leaves the shown offers alone.
    const std::vector<std::string> parts = rt::split(text, "+");
    if (parts.empty() || ReplyFields::read(parts[0], ReplyFields::Rule::Leading) != 1) return std::nullopt;
    struct Kept {
        int index;
        rt::Value offer;
    };
    std::vector<Kept> kept;
    for (size_t i = 1; i < parts.size(); ++i) {
        const ReplyFields f(parts[i], '#');
        if (f.size() < kOfferFields) continue;
        const auto rmb = wholeNumber(f.raw(1));
        const auto yb = wholeNumber(f.raw(2));
        if (!rmb || !yb) continue;
        // A limit of -1 means no limit. The limit itself is still allowed: with 100, an offer of
        // 100 stays and one of 101 goes.
        if (amountLimit != -1 && amountLimit < *rmb) continue;
        const int index = f.amount(3, ReplyFields::Rule::Leading);
        rt::Value o = rt::Value::newObject();
        o.set("type", f.int32(0, ReplyFields::Rule::Leading));
        o.set("rmb", *rmb);
        o.set("yb", *yb);
        o.set("index", index);
        o.set("status", f.int32(4, ReplyFields::Rule::Leading));
        o.set("per", f.raw(5));
        kept.push_back({index, std::move(o)});
    }
    // The sort is stable, so offers that share an index keep the order in which they were sent.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.index < b.index; });
    std::vector<rt::Value> out;
    out.reserve(kept.size());
    for (auto& k : kept) out.push_back(std::move(k.offer));
    return out;
}

void ChongZhiDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    // amountLimit must be loaded by now, since the offers are filtered while they are parsed and
    // not again later.
    if (auto offers = parseOffers(args[0], amountLimit)) showLst(*offers);
}

void ChongZhiDialog::showLst(const std::vector<rt::Value>& list) {
    const std::string text = starling::utils::BdfManager::globalText("system", 261);
    const auto sheet = getTouchSheet(kSheet);
    const auto tpl = getPanel(kCellTemplate);
    if (!sheet) return;
    // The old cells go before the template is tested: without a template the sheet ends up empty
    // and does not keep outdated offers.
    sheet->Clear(true);
    m_cells.clear();
    if (!tpl) return;
    const auto filters = glow();
    for (size_t i = 0; i < list.size(); ++i) {
        const rt::Value& offer = list[i];
        auto cell = std::make_shared<K3Panel>();
        cell->clone(tpl);
        cell->setVisible(true);
        const auto frame = cell->getPanel(kAmountFrame);
        const auto amount = frame ? frame->getLabel(kAmountLabel) : nullptr;
        const auto price = cell->getButton(kPriceBtn);
        const auto badge = cell->getPanel(kBadge);
        const auto badgeText = badge ? badge->getLabel(kBadgeLabel) : nullptr;
        if (amount) {
            amount->setHAlign("left");
            amount->setAutoSize("horizontal");
            amount->setNativeFilter(filters);
            amount->setText(std::to_string(offer.get("yb").toInt()));
            // The text bounds depend on the filter, the auto size and the text set above, so the
            // frame is measured last and then centred in the cell by its new width.
            frame->setWidth(amount->x() + amount->gettextBounds().width);
            component::centreIn(*frame, CELL_WIDTH);
        }
        if (price) {
            price->setFontnativeFilters(filters);
            price->setText("¥" + std::to_string(offer.get("rmb").toInt()));
            // The whole offer travels with the button; oncharge reads it back from there, so a tap
            // does not depend on the cell's place in the list.
            price->setExtendData(offer);
            price->addActionListener(rt::fn(this, &ChongZhiDialog::oncharge));
        }
        if (badgeText) badgeText->setNativeFilter(filters);
        if (badge) badge->setTouchable(false);
        // Cells fill row by row. With i equal to kColumns the remainder is 0 and the quotient 1,
        // which is the first cell of the second row.
        cell->setX(static_cast<double>(i % kColumns) * (CELL_WIDTH + GAP_H));
        cell->setY(std::floor(static_cast<double>(i / kColumns)) * (CELL_HEIGHT + GAP_V));
        if (auto p = cell->getPanel(kHiddenPanel)) p->setVisible(false);
        // The badge starts hidden and is shown for a per above 0 alone: "10" shows it with the
        // text filled in, "0" leaves it hidden.
        if (badge) badge->setVisible(false);
        const std::string per = offer.get("per").toString();
        if (badge && rt::stringToNumber(per) > 0) {
            badge->setVisible(true);
            if (badgeText) badgeText->setText(starling::utils::sprintf(text, per));
        }
        sheet->addChild(cell);
        m_cells.push_back(std::move(cell));
    }
}

// ---- the limit file ----

int ChongZhiDialog::readAmountLimit(std::string_view xmlText, std::string_view appId) {
    if (xmlText.empty()) return -1;
    // The search goes on after a match, so with several channels of the same package id the last
    // one with a readable maxpayment decides. A matching channel without digits leaves the earlier
    // value in place.
    int limit = -1;
    try {
        const rt::Xml doc = rt::Xml::parse(xmlText);
        const rt::XmlList channels = doc.descendants("channel");
        for (int i = 0; i < channels.length(); ++i) {
            const rt::Xml c = channels[static_cast<size_t>(i)];
            if (c.child("packageid").text() != appId) continue;
            // Leading digits are enough: a maxpayment of " 500x " is trimmed and read as 500. The
            // package id above is compared as it stands, without trimming.
            const auto max = wholeNumber(rt::trim(c.child("maxpayment").text()));
            if (max) limit = *max;
        }
    } catch (const rt::Error& e) {
        rt::trace(std::string("amount limit file unreadable: ") + e.what());
        return -1;
    }
    return limit;
}

void ChongZhiDialog::loadPayConfig() {
    // Reset first, so that an absent or unreadable file means no limit and not the one of an
    // earlier load.
    amountLimit = -1;
    const rt::File file = rt::File::applicationDirectory().resolvePath(kAmountLimitFile);
    if (!file.exists()) return;
    try {
        const auto bytes = rt::readFileBytes(file.nativePath(), kMaxLimitFileBytes);
        const std::string text = rt::decodeTextAll(bytes.data(), bytes.size(), "gb2312");
        amountLimit = readAmountLimit(text, anes::deviceInfo::deviceInfo::getAppID());
    } catch (const rt::Error& e) {
        rt::trace(std::string("amount limit file unreadable: ") + e.what());
    }
}

// ---- the balance ----

void ChongZhiDialog::RefMoneyShow() {
    const auto& player = Game::mainPlayer();
    const auto l = getLabel(kMoneyLabel);
    if (player && l) l->setText(std::to_string(player->m_dwMoney()));
}

void ChongZhiDialog::onRefGolds(rt::Event&) {
    // The event may come while no dialog instance is registered or before the label exists; the
    // balance is then left alone.
    if (instance() && getLabel(kMoneyLabel)) RefMoneyShow();
}

// ---- the lock ----

void ChongZhiDialog::playload(bool on) {
    if (auto* s = starling::core::Starling::current()) {
        // The same function value serves for adding and removing, which is what lets the off
        // branch take away the listener the on branch added.
        const auto f = rt::fn(this, &ChongZhiDialog::__onRun);
        if (on) {
            s->addStageEnterFrameListener(f, kTickMs, -1);
        } else {
            s->removeStageEnterFrameListener(f);
        }
    }
    if (loadpanel) loadpanel->setVisible(on);
    isNoTouch = on;
}

void ChongZhiDialog::__onRun(const std::shared_ptr<starling::core::StageTimerData>& timer) {
    if (isDisposed()) return;
    if (loadpanel) loadpanel->setRotation(loadpanel->rotation() + 1);
    // Ticks times delay is the time the lock has lasted. Once it reaches kLockMs the dialog
    // unlocks by itself, so an answer that does not come cannot keep the buttons blocked for good.
    if (timer && static_cast<long long>(timer->currentCount) * timer->delay >= kLockMs) playload(false);
}

void ChongZhiDialog::UpdatedTransactions(bool failed) {
    // The unlock comes first and happens on success and on failure alike; the flag decides about
    // the message alone.
    lockCell(false);
    if (failed) tipmsg::setServerGlobalStringMsg("支付失败,请重新尝试.", 6);
}

void ChongZhiDialog::CloseWin(rt::Event&) {
    // Closing also lifts the touch lock, so that it does not outlast the visit.
    lockCell(false);
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<ChongZhiDialog>()));
}

// ---- payments ----

void ChongZhiDialog::oncharge(rt::Event& e) {
    // This flag is the dialog's own short lock against quick taps. It is separate from the static
    // lock in pay, which stays set until the order reply has come.
    if (isNoTouch) {
        tipmsg::setServerGlobalStringMsg("点击过快,请稍后再试!", 6);
        return;
    }
    const auto button = e.currentTargetAs<component::K3Button>();
    if (!button) return;
    const rt::Value offer = button->getExtendData();
    if (!offer.isObject()) return;
    // A PAYURLSTATIC of "0" means there is no web pay page. Otherwise the tap goes to the page,
    // except on the three channels named here, which go on to the order request.
    if (Kelb_Main::PAYURLSTATIC != "0" && !isWembro() && !isDABBO() && !isQUEL()) {
        requestPay(offer);
        return;
    }
    // The channel's id is the default. With a product file the id is looked up by the yb amount
    // instead, and an amount the file does not list gives an empty id, not the channel's. isIAP
    // guarantees that the map is there.
    std::string productId = luachuangeiosData(offer);
    if (isIAP()) {
        const auto it = m_productsMap->find(std::to_string(offer.get("yb").toInt()));
        productId = it == m_productsMap->end() ? std::string() : it->second;
    }
    pay(offer, productId);
    lockCell(true);
}

// ---- the web pay page ----

std::string ChongZhiDialog::webPayAddress(const rt::Value& offer) {
    const std::string base = Kelb_Main::PAYURLSTATIC;
    const std::string scheme = rt::toLowerCase(base.substr(0, base.find(':') == std::string::npos ? 0 : base.find(':') + 1));
    if (scheme != "http:" && scheme != "https:") {
        rt::trace("recharge: the web pay page is no http or https address; nothing opened");
        return "";
    }
    const std::string tier = paychangehttp(std::to_string(offer.get("rmb").toInt()));
    // The word null is sent as the user id when the account parameters are empty or cannot be
    // parsed; a parse failure does not stop the payment.
    std::string userId = "null";
    if (!Kelb_Main::szISPCheckParams.empty()) {
        try {
            userId = rt::JSON::parse(Kelb_Main::szISPCheckParams).get("userId").toString();
        } catch (const std::exception& e) {
            rt::trace(std::string("recharge: account parameters not read: ") + e.what());
        }
    }
    std::string l = label();
    // Each label that contains ios_ruvex is treated as that one channel, so variants with an
    // ending get the same query.
    if (l.find("ios_ruvex") != std::string::npos) l = "ios_ruvex";
    std::vector<std::pair<std::string, std::string>> query;
    if (l == "ios_ruvex" || l == "ios_helvik") {
        const auto& player = Game::mainPlayer();
        query = {{"user_id", userId},
                 {"player_name", player ? player->m_szName() : std::string()},
                 {"server_id", Kelb_Main::nSvrZoneid},
                 {"charge_info", tier}};
    } else if (l == "ios_mordax") {
        const auto& user = sdk::ljSdk::getMe()->getUser();
        query = {{"app_key", rt::Settings::current().text("pay.webPayAppKey")},
                 {"access_token", user ? user->Token().toString() : std::string()}};
    } else if (l != "ios_gowt") {
        // The channel ios_gowt passes this test with an empty query and opens the bare address. A
        // label known to none of the branches gives an empty address, and requestPay then opens
        // nothing.
        return "";
    }
    std::string address = base;
    for (size_t i = 0; i < query.size(); ++i) {
        // The first parameter needs "?" unless the base already carries a query, in which case it
        // joins with "&". The values are encoded, so the comma of a tier such as "30,9001" goes
        // out as %2C.
        address += i == 0 ? (base.find('?') == std::string::npos ? "?" : "&") : "&";
        address += query[i].first + "=" + rt::encodeURIComponent(query[i].second);
    }
    return address;
}

void ChongZhiDialog::requestPay(const rt::Value& offer) {
    const std::string address = webPayAddress(offer);
    if (address.empty()) return;
    rt::navigateToURL(rt::URLRequest::make(address), "_blank");
}

// ---- the store products ----

std::optional<ChongZhiDialog::Products> ChongZhiDialog::parseProducts(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // One line break style is chosen for the whole text: a single CRLF anywhere makes CRLF the
    // separator for all of it.
    const char* cut = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    Products p;
    for (const std::string& line : rt::split(text, cut)) {
        if (line.empty()) continue;
        const std::vector<std::string> f = rt::split(line, ",");
        const std::string id = f.size() > 1 ? f[1] : std::string();
        p.ids.push_back(id);
        // A line "300,abc" maps the amount 300 to the id abc. The key is the text as written and
        // is looked up with the plain decimal yb, so "0300" would not be found. On a repeated
        // amount the last line wins in the map, while ids keeps both entries; a line without a
        // comma adds an empty id.
        p.byAmount[f[0]] = id;
    }
    return p;
}

void ChongZhiDialog::loadProducts() {
    const rt::File file = rt::File::applicationDirectory().resolvePath("products.hbd");
    if (!file.exists()) return;
    try {
        const auto bytes = rt::readFileBytes(file.nativePath(), kMaxLimitFileBytes);
        auto p = parseProducts(rt::decodeTextAll(bytes.data(), bytes.size(), "gb2312"));
        if (!p) return;
        // Both tables are set together after a complete parse. On a failure neither is touched,
        // and isIAP stays false if they were not loaded before.
        m_productsArr = std::move(p->ids);
        m_productsMap = std::move(p->byAmount);
    } catch (const rt::Error& e) {
        rt::trace(std::string("recharge: product file unreadable: ") + e.what());
    }
}

bool ChongZhiDialog::isIAP() const {
    // The callers rely on this test before they dereference either table, so both presence checks
    // belong here.
    return m_productsArr && m_productsMap && Kelb_Main::PAYURLSTATIC == "0";
}

// ---- the order request ----

std::string ChongZhiDialog::payServer() { return rt::Settings::current().getString("pay.serverUrl"); }

namespace {

// Each device query in its own guard: a failure leaves the value empty.
std::string guarded(const char* what, std::string (*query)()) {
    try {
        return query();
    } catch (const std::exception& e) {
        rt::trace(std::string("recharge: ") + what + " not read: " + e.what());
        return "";
    }
}

std::string bundleInfo(const char* key) {
    try {
        return anes::deviceInfo::deviceInfo::getBundleInfo(key);
    } catch (const std::exception& e) {
        rt::trace(std::string("recharge: ") + key + " not read: " + e.what());
        return "";
    }
}

void orderAlert() { alertdialogmanager::setAlertDialog(nullptr, ChongZhiDialog::kOrderAlert, "确定", {}); }

}  // namespace

void ChongZhiDialog::pay(const rt::Value& offer, const std::string& productId) {
    using anes::deviceInfo::deviceInfo;
    // A second call while an order request is out ends here. This matters because _count and
    // _productID have room for one order; a second request would overwrite them before the first
    // reply used them.
    if (lock) return;
    const int rmb = offer.get("rmb").toInt();
    lock = true;
    // In cents, worked out in 64 bits: a price from the table never wraps into another amount.
    int money = starling::utils::clampToInt32(int64_t{rmb} * 100);
    if (SystemUtil::isWindows()) return;
    // A test charge is 100 cents, whatever the price of the offer; the order record then shows a
    // money of 1.
    if (chargetest) money = 100;
    auto order = rt::DynamicObject::make();
    order->set("userId", Kelb_Main::getAccount());
    const auto& player = Game::mainPlayer();
    order->set("userName", player ? player->m_szName() : std::string());
    order->set("zoneId", Kelb_Main::nTrueZoneid);
    order->set("appId", deviceInfo::getAppID());
    order->set("appVer", Kelb_Main::getme()->appVersion);
    // All three queries run on each platform that gets this far, and the platform branch picks
    // which results go into the order. Their guard matters because an exception here would leave
    // lock set with no request out.
    const std::string idfa = guarded("idfa", &deviceInfo::getADIdentifier);
    const std::string idfv = guarded("idfv", &deviceInfo::getIDFV);
    const std::string imei = guarded("imei", &deviceInfo::getDeviceid);
    if (SystemUtil::isIOS()) {
        order->set("idfa", idfa);
        order->set("idfv", idfv);
    } else if (SystemUtil::isAndroid()) {
        order->set("imei", imei);
    }
    if (label().find("ios_ruvex") != std::string::npos) {
        order->set("talkingdataappid", bundleInfo("GGOD_ADTRACKING"));
        order->set("ggodchannel", bundleInfo("GGOD_CHANNEL"));
    }
    // Kept for takeOrderReply, since the reply carries the order id and not the amount or the
    // product. They must be set before the request goes out.
    _count = money;
    _productID = productId;
    if (!SystemUtil::isAndroid()) {
        sendpost(order);
        return;
    }
    auto request = std::make_shared<starling::utils::RequestController>("application/json");
    // One static handler serves success and failure and tells them apart by the event type. It
    // needs no dialog, so the reply can be taken after the dialog was closed.
    const rt::Function done = rt::fn(&ChongZhiDialog::ongetOrdercomplete);
    request->addEventListener(rt::Event::COMPLETE, done);
    request->addEventListener(rt::Event::IO_ERROR, done);
    request->requestdata("POST", payServer() + "/InitOrder.php", rt::Value(rt::JSON::stringify(rt::Value(order))));
}

void ChongZhiDialog::sendpost(const std::shared_ptr<rt::DynamicObject>& order) {
    std::string query;
    // The query follows this fixed key order, with each value encoded, so a name that contains "&"
    // or "=" cannot split it.
    for (const char* key : {"userId", "userName", "zoneId", "appId", "appVer", "idfa", "idfv"}) {
        if (!query.empty()) query += "&";
        query += std::string(key) + "=" + rt::encodeURIComponent(order->get(key).toString());
    }
    rt::trace("recharge: order query " + query);
    auto request = std::make_shared<starling::utils::RequestController>("application/json");
    const rt::Function done = rt::fn(&ChongZhiDialog::ongetOrdercomplete);
    request->addEventListener(rt::Event::COMPLETE, done);
    request->addEventListener(rt::Event::IO_ERROR, done);
    request->requestdata("GET", payServer() + "/InitOrder.php", rt::Value(query));
}

void ChongZhiDialog::ongetOrdercomplete(rt::Event& e) {
    const auto request = e.targetAs<starling::utils::RequestController>();
    std::optional<std::string> body;
    // Any event other than COMPLETE leaves the body unset, which takeOrderReply treats as a failed
    // request. That differs from an empty body, though both end in the same alert.
    if (e.type() == rt::Event::COMPLETE && request) body = request->dataText();
    takeOrderReply(body);
    // Disposed last, after the reply text was taken from it.
    if (request) request->dispose();
}

void ChongZhiDialog::takeOrderReply(const std::optional<std::string>& body) {
    try {
        // Released before anything can throw or return, so a failed reply does not block the next
        // order.
        lock = false;
        if (!body) throw rt::Error("the order request failed");
        const std::string& orderId = *body;
        // The reply body as a whole is the order id, with no wrapping. An empty one, or one longer
        // than kMaxOrderIdBytes, starts no payment.
        if (orderId.empty() || orderId.size() > kMaxOrderIdBytes) {
            orderAlert();
            return;
        }
        currentOrderId = orderId;
        auto extension = rt::DynamicObject::make();
        extension->set("userId", Kelb_Main::getAccount());
        extension->set("order", orderId);
        extension->set("zoneId", Kelb_Main::nTrueZoneid);
        // Store channels buy by product id and get their result through the purchase events. The
        // others hand the amount in cents, the account data and the callback address to the
        // channel's SDK.
        if (isIosRuvex() || label() == sdk::ljSdk::CHANNEL_IOSPerdoxa || _isIAP) {
            anes::deviceInfo::deviceInfo::IAP_purchaseProduct(_productID, 1);
        } else {
            const std::string info = rt::JSON::stringify(rt::Value(extension));
            rt::trace("recharge: channel payment " + info);
            // A failure of the channel is caught here and not by the outer handler, so the order
            // is still recorded below and no order alert appears.
            try {
                sdk::ljSdk::pay(_count, 1, info, payServer() + "/pay.php");
            } catch (const std::exception& ex) {
                rt::trace(std::string("recharge: channel payment failed: ") + ex.what());
            }
        }
        auto record = rt::DynamicObject::make();
        record->set("orderId", orderId);
        record->set("userId", Kelb_Main::getAccount());
        record->set("paymentType", "SDKPAY");
        record->set("currencyType", "CNY");
        // The same amount goes in twice, in whole units and in cents: a _count of 3000 gives money
        // "30" and virtualmoney "3000". checkFinishPay compares with the second one.
        record->set("money", std::to_string(_count / 100));
        record->set("virtualmoney", std::to_string(_count));
        record->set("productName", "元宝");
        record->set("productCount", std::to_string(_count));
        const auto& player = Game::mainPlayer();
        record->set("roleLevel", std::to_string(player ? player->m_nLevel() : 0));
        const int now = rt::getTimer();
        record->set("time", now);
        // The last member, the transaction id, starts empty; orderOf fills it when a transaction
        // claims this order.
        storeOrder({orderId, record, now, _productID, {}});
        anes::deviceInfo::deviceInfo::data_paystart(record);
    } catch (const std::exception& ex) {
        rt::trace(std::string("recharge: order reply: ") + ex.what());
        orderAlert();
    }
}

// ---- channels and tiers ----

bool ChongZhiDialog::isIosRuvex() {
    const std::string l = label();
    return l == sdk::ljSdk::CHANNEL_IOSRUVEX || l == sdk::ljSdk::CHANNEL_IOSRUVEX_MOLV;
}
bool ChongZhiDialog::isIosBoltra() { return label() == sdk::ljSdk::CHANNEL_IOSBOLTRA; }
bool ChongZhiDialog::isWembro() { return label() == sdk::ljSdk::CHANNEL_IOSWEMBRO && SystemUtil::isIOS(); }
bool ChongZhiDialog::isDABBO() { return label() == sdk::ljSdk::CHANNEL_IOSDABBO && SystemUtil::isIOS(); }
bool ChongZhiDialog::isQUEL() { return label() == sdk::ljSdk::CHANNEL_IOSQUEL && SystemUtil::isIOS(); }
bool ChongZhiDialog::isIOSROSQ() { return label() == sdk::ljSdk::CHANNEL_ROSQ && SystemUtil::isIOS(); }
bool ChongZhiDialog::isIOSHELVIK() { return label() == sdk::ljSdk::CHANNEL_IOSHELVIK && SystemUtil::isIOS(); }

std::string ChongZhiDialog::paychangehttp(std::string_view priceText) {
    // The tier number follows the position in kTiers: the first price gets ",9001" appended, the
    // third ",9003". Inserting a price in the middle would therefore renumber those behind it. A
    // price outside the table gives an empty text.
    for (size_t i = 0; i < std::size(kTiers); ++i)
        if (priceText == std::to_string(kTiers[i])) return std::string(priceText) + "," + std::to_string(9001 + i);
    return "";
}

std::string ChongZhiDialog::luachuangeiosData(const rt::Value& offer) {
    using sdk::ljSdk;
    const std::string l = label();
    const std::string yb = std::to_string(offer.get("yb").toInt());
    // The product id is the channel's prefix followed by the yb amount, so 300 yb gives the prefix
    // and "300". One channel further down uses the rmb price instead.
    if (l == ljSdk::CHANNEL_IOSRUVEX || l == ljSdk::CHANNEL_IOSRUVEX_MOLV) return kPrefixRuvex + yb;
    if (l == ljSdk::CHANNEL_IOSBOLTRA) {
        const std::string app = anes::deviceInfo::deviceInfo::getAppID();
        // On this channel two app ids serve as their own prefix; any other app id falls back to
        // the standard one.
        if (app == kPrefixBoltraNew || app == kPrefixBoltraBackup) return app + yb;
        return kPrefixBoltra + yb;
    }
    if (l == ljSdk::CHANNEL_IOSPerdoxa) return kPrefixPerdoxa + yb;
    if (l == ljSdk::CHANNEL_IOSGowt) return kPrefixGowt + yb;
    if (l == ljSdk::CHANNEL_IOSGowtWesp) return kPrefixGowtWesp + yb;
    if (l == ljSdk::CHANNEL_ROSQ) return kPrefixRosq + std::to_string(offer.get("rmb").toInt());
    // Channels without store products of their own get an empty id; for them pay goes on with the
    // amount alone.
    return "";
}

// ---- pending orders ----

void ChongZhiDialog::storeOrder(PendingOrder order) {
    for (auto& o : orders) {
        // An order id occurs once in the list. A repeated one replaces the entry in its place,
        // which matters because orderOf and checkFinishPay take the first match from the front.
        if (o.orderId != order.orderId) continue;
        o = std::move(order);
        return;
    }
    orders.push_back(std::move(order));
}

void ChongZhiDialog::checkFinishPay(int delta) {
    const int now = rt::getTimer();
    const auto age = [now](const PendingOrder& o) { return int64_t{rt::timerSpan(o.time, now)}; };
    // delta is in cents and the tiers are whole prices, so a delta of 3000 counts if 30 is in
    // kTiers. Other amounts finish no order.
    const bool tier = std::any_of(std::begin(kTiers), std::end(kTiers), [delta](int t) { return t * 100 == delta; });
    if (tier) {
        for (auto it = orders.begin(); it != orders.end(); ++it) {
            const int amount = it->record ? rt::parseIntLenient(it->record->get("virtualmoney").toString(), 10) : 0;
            // The first order of that amount wins, provided its age is above 0 and below
            // kOrderLifeMs.
            if (amount != delta || age(*it) <= 0 || age(*it) >= kOrderLifeMs) continue;
            // The id is copied before the erase destroys its entry, and the loop is left at once
            // because the iterator is no longer valid.
            const std::string id = it->orderId;
            orders.erase(it);
            anes::deviceInfo::deviceInfo::data_payfinish(id);
            break;
        }
    }
    // Old orders are dropped on every call, also when delta matched no tier.
    std::erase_if(orders, [&](const PendingOrder& o) { return age(o) > kOrderLifeMs; });
}

// ---- the store ----

namespace {

template <size_t N>
std::vector<std::string> productTable(const char* prefix, const int (&suffixes)[N]) {
    // Gives one id per suffix, in the order of the array: the suffixes 60 and 300 become the
    // prefix with "60" and the prefix with "300", the same form luachuangeiosData builds for a
    // single offer.
    std::vector<std::string> out;
    for (int v : suffixes) out.push_back(prefix + std::to_string(v));
    return out;
}

}  // namespace

const std::vector<std::string> ChongZhiDialog::IosArr = productTable(kPrefixRuvex, kTierAmounts);
const std::vector<std::string> ChongZhiDialog::IosBoltraArr = productTable(kPrefixBoltra, kTierAmounts);
const std::vector<std::string> ChongZhiDialog::IosBoltraNewArr = productTable(kPrefixBoltraNew, kTierAmounts);
const std::vector<std::string> ChongZhiDialog::IosBoltraBackupArr = productTable(kPrefixBoltraBackup, kTierAmounts);
const std::vector<std::string> ChongZhiDialog::IosArr_zuvo = productTable(kPrefixPerdoxa, kTierAmounts);
const std::vector<std::string> ChongZhiDialog::IosArr_gowt = productTable(kPrefixGowt, kTierAmounts);
const std::vector<std::string> ChongZhiDialog::IosArr_gowtwesp = productTable(kPrefixGowtWesp, kTierAmounts);
// This table is built from prices and not from yb amounts, matching the rmb suffix
// luachuangeiosData uses for the channel.
const std::vector<std::string> ChongZhiDialog::IosArr_rosq = productTable(kPrefixRosq, kRosqPrices);

namespace {

std::vector<rt::Value> idValues(const std::vector<std::string>& ids) { return {ids.begin(), ids.end()}; }

void alert(const std::string& text) { alertdialogmanager::setAlertDialog(nullptr, text, "确定", {}); }

using anes::deviceInfo::inAppPurchase::IAPTransaction;

std::string transactionId(const IAPTransaction& t) { return t.id.value_or(""); }

}  // namespace

void ChongZhiDialog::setUpStore() {
    using anes::deviceInfo::DeviceEvent;
    using anes::deviceInfo::deviceInfo;
    // Refreshed ahead of the early return, so a dialog opened later still gets the current value
    // although the set-up itself is not repeated.
    _isIAP = isIAP();
    if (iapInited) return;
    // Set before the calls below; from here on the listeners are not added a second time, which
    // would post each receipt twice.
    iapInited = true;
    const std::string l = label();
    if (l.find("ios_ruvex") != std::string::npos || isIAP()) {
        deviceInfo::IAP_Init();
        const auto app = rt::Application::nativeApplication();
        // The handlers are static functions bound to no dialog, so purchase events are handled
        // after the dialog that registered them has gone.
        app->addEventListener(DeviceEvent::transactionPurchased, rt::fn(&ChongZhiDialog::purchaseComplete));
        app->addEventListener(DeviceEvent::transactionFailed, rt::fn(&ChongZhiDialog::purchaseFailed));
        app->addEventListener(DeviceEvent::transactionRestored, rt::fn(&ChongZhiDialog::purchaseRestored));
    }
    if (l == sdk::ljSdk::CHANNEL_IOSPerdoxa) deviceInfo::IAP_getProducts(idValues(IosArr_zuvo));
    // isIAP has just confirmed the table, which makes the dereference valid.
    if (isIAP()) deviceInfo::IAP_getProducts(idValues(*m_productsArr));
}

void ChongZhiDialog::purchaseComplete(anes::deviceInfo::DeviceEvent& e) {
    const auto t = e.object.instanceAs<IAPTransaction>();
    const auto d = getme();
    // The touch lock is lifted whatever the event holds. A missing receipt then calls
    // UpdatedTransactions again, this time for the failure message.
    d->UpdatedTransactions(false);
    if (!t) {
        rt::trace("recharge: a purchase without its transaction; nothing posted");
        return;
    }
    if (!t->receipt) {
        d->UpdatedTransactions(true);
        return;
    }
    postReceipt(t);
}

void ChongZhiDialog::purchaseFailed(anes::deviceInfo::DeviceEvent&) { getme()->UpdatedTransactions(true); }

void ChongZhiDialog::purchaseRestored(anes::deviceInfo::DeviceEvent&) { getme()->lockCell(false); }

std::string ChongZhiDialog::receiptForm(const IAPTransaction& t, const std::string& orderId) {
    using anes::deviceInfo::deviceInfo;
    const auto& player = Game::mainPlayer();
    const std::string receipt = t.receipt ? t.receipt->toString() : std::string();
    std::vector<std::pair<const char*, std::string>> fields = {
        {"userId", Kelb_Main::getAccount()},
        {"userName", player ? player->m_szName() : std::string()},
        {"zoneId", Kelb_Main::nTrueZoneid},
        {"channelLabel", label()},
        {"description", starling::utils::Base64::encode(receipt)},
        {"appid", deviceInfo::getAppID()},
        {"idfa", guarded("idfa", &deviceInfo::getADIdentifier)},
        {"sysver", SystemUtil::SystemVersion()},
    };
    // Without a known order the field is left out altogether, not sent empty.
    if (!orderId.empty()) fields.emplace_back("cporder", orderId);
    std::string form;
    // Index 4 is the description, by far the longest value, so a field inserted before it would
    // make this measure the wrong one. The size is a hint for speed: each escaped character grows
    // from one to three, and the string still grows if the estimate is too small.
    form.reserve(fields[4].second.size() * 5 / 4 + 256);
    for (const auto& [key, value] : fields) {
        if (!form.empty()) form += "&";
        form += key;
        form += "=";
        if (std::string_view(key) != "description") {
            form += rt::encodeURIComponent(value);
            continue;
        }
        // Base64 text: only its "+", "/" and "=" need encoding; the runs between them go as
        // they are.
        size_t from = 0;
        // Copies runs between escaped characters in one go: "ab+c=" appends "ab", "%2B", "c" and
        // "%3D". from marks the start of the run not yet copied, and the append after the loop
        // adds what is left.
        for (size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            const char* escaped = c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : nullptr;
            if (!escaped) continue;
            form.append(value, from, i - from);
            form += escaped;
            from = i + 1;
        }
        form.append(value, from, std::string::npos);
    }
    return form;
}

std::string ChongZhiDialog::orderOf(const IAPTransaction& t) {
    const std::string id = transactionId(t);
    // A transaction that was tied before keeps its order, so a repeated delivery names the same
    // order id. An empty id is left out, as it would match each order not yet tied.
    if (!id.empty())
        for (const auto& o : orders)
            if (o.transactionId == id) return o.orderId;
    const std::string product = t.productId.value_or("");
    if (!product.empty())
        for (auto& o : orders) {
            // Takes the oldest order of the product that no transaction has claimed and ties it.
            // With two orders of one product, the first transaction gets the first order and the
            // second gets the other.
            if (o.productId != product || !o.transactionId.empty()) continue;
            o.transactionId = id;
            return o.orderId;
        }
    // The fallback for a transaction that matches no stored order is the last order id received,
    // which may be empty.
    return currentOrderId;
}

void ChongZhiDialog::postReceipt(const std::shared_ptr<IAPTransaction>& t) {
    // With several purchases in flight the current order may be another's: the receipt names
    // the order of its own product.
    const std::string orderId = orderOf(*t);
    auto request = std::make_shared<starling::utils::RequestController>("application/x-www-form-urlencoded");
    // The transaction and the order id are captured by value, so the reply is settled against this
    // purchase even if currentOrderId has moved on meanwhile.
    request->addEventListener(rt::Event::COMPLETE, rt::fn([t, orderId](rt::Event& e) {
                                  const auto r = e.targetAs<starling::utils::RequestController>();
                                  takeReceiptReply(t, orderId, r ? r->dataText() : std::string());
                              }));
    request->addEventListener(rt::Event::IO_ERROR, rt::fn([t, orderId](rt::Event& e) {
                                  // The event may be of another class than IOErrorEvent; the alert
                                  // then shows the error id 0.
                                  const auto* io = dynamic_cast<const rt::IOErrorEvent*>(&e);
                                  takeReceiptReply(t, orderId, std::nullopt, io ? io->errorID : 0);
                              }));
    request->requestdata("POST", payServer() + kReceiptPath, rt::Value(receiptForm(*t, orderId)));
}

double ChongZhiDialog::receiptStatus(std::string_view body) {
    const rt::Value answer = rt::JSON::parse(body);
    if (!answer.isObject()) throw rt::Error("the answer is no object");
    const rt::Value status = answer.get("status");
    if (status.isUndefined() || status.isNull()) throw rt::Error("the answer has no status");
    // The status goes through text, so 0 and "0" both count as paid. An absent status throws and
    // is not taken for 0, since 0 is what closes the order.
    const double v = rt::parseInt(status.toString(), 10);
    if (std::isnan(v)) throw rt::Error("the status is no number");
    return v;
}

void ChongZhiDialog::takeReceiptReply(const std::shared_ptr<IAPTransaction>& t, const std::string& orderId,
                                      const std::optional<std::string>& body, int errorId) {
    using anes::deviceInfo::deviceInfo;
    const std::string id = t ? transactionId(*t) : std::string();
    // No body means the request itself failed, so nothing is known about the payment: the order
    // stays in the list and the transaction is not finished.
    if (!body) {
        getme()->UpdatedTransactions(true);
        alert("购买失败,错误编号:-88 ,错误ID:" + std::to_string(errorId) + "请联系我们的客服");
        return;
    }
    double status = 0;
    try {
        status = receiptStatus(*body);
    } catch (const std::exception& e) {
        alert("支付反馈信息异常:订单编号:" + id + "异常信息:" + e.what() + " 请联系我们的客服");
        getme()->UpdatedTransactions(true);
        return;
    }
    // Finishing the transaction waits for this status. In the other outcomes the order stays
    // stored with its transaction id, so a later delivery of that transaction finds it again
    // through orderOf.
    if (status == 0) {
        deviceInfo::IAP_finishTransaction(id);
        deviceInfo::data_payfinish(orderId);
        // Paid: a later transaction of the same product belongs to another order.
        std::erase_if(orders, [&](const PendingOrder& o) { return o.orderId == orderId; });
        return;
    }
    alert("购买失败,错误编号:" + rt::Value(status).toString() + " 订单编号:" + id + " 请联系我们的客服");
    getme()->UpdatedTransactions(true);
}

namespace {

// The role's orders: one in flight or pending is no other role's, and the lock a desktop tap
// leaves (no order goes out there to clear it) ends with the role. The store's set-up and the
// test charge are the run's.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::mall::ChongZhiDialog orders", [] {
        ChongZhiDialog::lock = false;
        ChongZhiDialog::_count = 0;
        ChongZhiDialog::_productID.clear();
        // With this and the list cleared, orderOf returns an empty id for a purchase that arrives
        // late, and receiptForm then sends it without an order.
        ChongZhiDialog::currentOrderId.clear();
        ChongZhiDialog::orders.clear();
    });

}  // namespace

}  // namespace ui::mall
