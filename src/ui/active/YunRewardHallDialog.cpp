#include "ui/active/YunRewardHallDialog.h"

#include <algorithm>
#include <cmath>

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui::active {

using component::K3Component;
using component::K3Panel;
using starling::utils::AssetManager;
using starling::utils::BdfManager;

namespace {

constexpr int kEntryTemplate = 83;
constexpr int kList = 130;
constexpr int kItemFrame = 23;
// The login page.
constexpr int kLoginCells = 16;
constexpr int kLoginPicture = 17;
constexpr int kLoginAwards = 22;
constexpr int kLoginClaim = 24;
constexpr int kLoginCellTemplate = 25;
constexpr int kLoginKind = 3;
constexpr int kLoginGap = 6;

constexpr const char* kRedTipRoute = "YunRewardHallDialog`12,1";

int toInt(const std::string& text) { return rt::parseIntLenient(text, 10); }

std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

void send(const std::string& function, const std::string& args = "") { lua::LuaScript::sendLuaPack(function, args); }

// The page kind of a table row (0 without one).
int kindOf(const rt::Value& row) {
    if (!row.isObject()) return 0;
    return toInt(row.asObject()->get("id").toString());
}

}  // namespace

void YunRewardHallDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    if (const auto list = getTouchSheet(kList)) list->setCross(false);
}

void YunRewardHallDialog::dispose() {
    if (isDisposed()) return;
    clearCells();
    clearLogin();
    removeAllJpgOps();
    for (const auto& [cell, frame] : m_itemFrames) frame->dispose();
    m_itemFrames.clear();
    SingletonDialog::dispose();
}

void YunRewardHallDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const std::vector<std::string> fields = rt::split(args[0], "+");
    if (fields.empty()) return;
    switch (toInt(fields[0])) {
    case 4:
        showLogin(fields);
        break;
    case 11:
        setOpenCells(fields);
        break;
    case 12:
        showRedTip(fields);
        break;
    default:
        // 1, 2, 3 and 5 belong to the sign-in, online and welfare pages, which this window does
        // not show yet; any other number is no command of the hall.
        break;
    }
}

void YunRewardHallDialog::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<YunRewardHallDialog>()));
    send("shifouyoujianglingqu", "control`21,1");
}

// ---- the frame ----

void YunRewardHallDialog::showRedTip(const std::vector<std::string>& fields) {
    if (m_cells.empty()) return;
    hideRedTip();
    for (size_t i = 1; i < fields.size(); ++i) {
        const size_t eq = fields[i].find('=');
        const std::string award = fields[i].substr(0, eq);
        const rt::Value row = mydb_gamecfg::mydb_rewardHall_getByAwardId(toInt(award));
        if (!row.isObject()) continue;
        if (eq != std::string::npos && fields[i].substr(eq + 1) == "0") continue;
        const auto it = m_cells.find(toInt(row.asObject()->get("serId").toString()));
        if (it != m_cells.end()) it->second->showTip(true);
    }
}

void YunRewardHallDialog::hideRedTip() {
    for (const auto& [key, cell] : m_cells) cell->showTip(false);
}

void YunRewardHallDialog::refreshCurAct() {
    if (!m_cCurCell) return;
    switch (m_cCurCell->getIndex()) {
    case 1:
        send("QianDao_QianDaoData");
        send("QianDao_DaKai");
        break;
    case 2:
        send("zaixiangjiangli_minbandakai,0");
        break;
    case 3:
        send("leijidenglu_minbandakai,0");
        break;
    case 4:
        send("kqqd_zhizunhaoli_sys", "YunRewardHallDialog`5,0");
        break;
    default:
        break;
    }
}

void YunRewardHallDialog::setOpenCells(const std::vector<std::string>& fields) {
    s_openCells.clear();
    for (size_t i = 1; i < fields.size(); ++i) s_openCells.push_back(toInt(fields[i]));
    std::stable_sort(s_openCells.begin(), s_openCells.end(), compareId);
    initCells();
}

bool YunRewardHallDialog::compareId(int a, int b) {
    const rt::Value ra = mydb_gamecfg::mydb_rewardHall_getBySerId(a);
    const rt::Value rb = mydb_gamecfg::mydb_rewardHall_getBySerId(b);
    if (!ra.isObject()) return false;
    if (!rb.isObject()) return true;
    return kindOf(ra) < kindOf(rb);
}

void YunRewardHallDialog::initCells() {
    if (s_openCells.empty()) return;
    int keep = -1;
    if (m_cCurCell) {
        keep = m_cCurCell->getSerKey();
        resetCurCell();
    }
    clearCells();
    const auto tpl = getComponent(kEntryTemplate);
    const auto list = getTouchSheet(kList);
    for (size_t i = 0; i < s_openCells.size(); ++i) {
        const int key = s_openCells[i];
        const rt::Value row = mydb_gamecfg::mydb_rewardHall_getBySerId(key);
        if (!row.isObject() || !tpl) continue;
        auto cell = std::make_shared<YunRewardHallCell>(tpl);
        cell->setInfo(row, rt::fn(this, [this](const std::shared_ptr<YunRewardHallCell>& c) { onCell(c); }));
        cell->setX(0);
        cell->setY(static_cast<double>(i) * ROW_HEIGHT);
        if (list) list->addChild(cell);
        m_cells[key] = cell;
    }
    std::shared_ptr<YunRewardHallCell> chosen;
    if (keep != -1 && m_cells.contains(keep)) {
        chosen = m_cells.at(keep);
    } else if (const auto first = m_cells.find(s_openCells.front()); first != m_cells.end()) {
        chosen = first->second;
    } else {
        // The first key has no row: the first entry there is.
        for (const int key : s_openCells)
            if (const auto it = m_cells.find(key); it != m_cells.end()) {
                chosen = it->second;
                break;
            }
    }
    if (chosen) onCell(chosen);
    removeUnusedActs();
    sendRedTipRequest();
}

void YunRewardHallDialog::clearCells() {
    for (const auto& [key, cell] : m_cells) cell->dispose();
    m_cells.clear();
}

void YunRewardHallDialog::onCell(const std::shared_ptr<YunRewardHallCell>& cell) {
    if (!cell) return;
    cell->setIsSelected(true);
    if (cell == m_cCurCell) return;
    resetCurCell();
    m_cCurCell = cell;
    showPagePanel(cell->getPanelId(), true);
    switch (cell->getIndex()) {
    case kLoginKind:
        initLogin();
        break;
    default:
        // The sign-in, online, welfare, offline-experience and gift-code pages build nothing yet.
        break;
    }
}

void YunRewardHallDialog::resetCurCell() {
    if (!m_cCurCell) return;
    m_cCurCell->setIsSelected(false);
    showPagePanel(m_cCurCell->getPanelId(), false);
    m_cCurCell.reset();
}

void YunRewardHallDialog::removeUnusedActs() {
    const auto& rows = mydb_gamecfg::mydb_rewardHall_serId_map;
    if (!rows) return;
    // A kind is cleared only when none of its rows has an entry: two rows of one kind with one
    // of them open keep the page.
    std::map<int, bool> open;
    rows->eachValue([&](const rt::Value& row) {
        if (!row.isObject()) return;
        const int kind = kindOf(row);
        const bool listed = m_cells.contains(toInt(row.asObject()->get("serId").toString()));
        open[kind] = open[kind] || listed;
    });
    for (const auto& [kind, listed] : open)
        if (!listed) removeUnusedActByKey(kind);
}

void YunRewardHallDialog::removeUnusedActByKey(int kind) {
    if (kind == kLoginKind) clearLogin();
    removeJpgOpsByKey(kind);
}

void YunRewardHallDialog::showPagePanel(int panelId, bool show) {
    if (const auto panel = getComponent(panelId)) panel->setVisible(show);
}

void YunRewardHallDialog::sendRedTipRequest() { send("shifouyoujianglingqu", kRedTipRoute); }

// ---- the login page ----

void YunRewardHallDialog::initLogin() {
    if (!m_loginCells.empty()) return;
    m_cLoginBg = std::make_shared<starling::display::Image>();
    if (const auto holder = getComponent(kLoginPicture)) holder->addChild(m_cLoginBg);
    if (const auto claim = getButton(kLoginClaim)) claim->addActionListener(rt::fn(this, &YunRewardHallDialog::onGetLoginAward));
    initLoginCells();
    send("leijidenglu_minbandakai,0");
}

void YunRewardHallDialog::initLoginCells() {
    const auto tpl = getComponent(kLoginCellTemplate);
    const auto parent = getComponent(kLoginCells);
    if (!tpl || !parent) return;
    for (int d = 1; d <= MAX_LOGIN; ++d) {
        auto cell = std::make_shared<YunRewardHallLoginCell>(tpl);
        cell->setX(LOGIN_CELL_WIDTH * (d - 1) + LOGIN_CELL_BEGIN_X);
        cell->setY(0);
        cell->setOnTouch(rt::fn(this, [this](const std::shared_ptr<YunRewardHallLoginCell>& c) { onLoginCell(c); }));
        cell->setInfo(d);
        parent->addChild(cell);
        m_loginCells.push_back(cell);
    }
}

void YunRewardHallDialog::clearLogin() {
    for (const auto& cell : m_loginCells) {
        cell->removeFromParent(false);
        cell->dispose();
    }
    m_loginCells.clear();
    // The selected day went with its cell.
    m_cCruLoginCell.reset();
    if (m_cLoginBg) {
        m_cLoginBg->removeFromParent(false);
        m_cLoginBg->dispose();
        m_cLoginBg.reset();
    }
    clearItems(m_loginItems, true);
}

void YunRewardHallDialog::showLogin(const std::vector<std::string>& data) {
    const int begin = getAwardBegin(data);
    if (begin < static_cast<int>(data.size())) setLoginAwardsData(data, begin);
    // A page not built yet has no cells to show: only the award lists change.
    if (m_loginCells.empty()) return;
    showLoginCells(data, begin);
}

void YunRewardHallDialog::setLoginAwardsData(const std::vector<std::string>& data, int begin) {
    s_loginAwardsData.clear();
    for (size_t i = static_cast<size_t>(begin); i < data.size(); ++i) {
        std::vector<std::string> pieces = rt::split(data[i], "-");
        if (pieces.empty()) continue;
        const std::string day = pieces.front();
        pieces.erase(pieces.begin());
        s_loginAwardsData[day] = std::move(pieces);
    }
}

void YunRewardHallDialog::showLoginCells(const std::vector<std::string>& data, int begin) {
    int chosen = -1;
    // Seven states at most: states past the seventh day have no cell.
    for (int i = 2; i < begin && i - 2 < static_cast<int>(m_loginCells.size()); ++i) {
        const int st = toInt(data[static_cast<size_t>(i)]);
        m_loginCells[static_cast<size_t>(i - 2)]->setState(st);
        if (chosen == -1 && st == YunRewardHallLoginCell::STATE_CAN &&
            (!m_cCruLoginCell || m_cCruLoginCell->getIndex() <= i - 1))
            chosen = i - 1;
    }
    if (chosen == -1)
        chosen = m_cCruLoginCell ? m_cCruLoginCell->getIndex() : std::clamp(toInt(field(data, 1)), 1, MAX_LOGIN);
    if (chosen >= 1 && chosen <= static_cast<int>(m_loginCells.size())) onLoginCell(m_loginCells[static_cast<size_t>(chosen - 1)]);
}

void YunRewardHallDialog::onLoginCell(const std::shared_ptr<YunRewardHallLoginCell>& cell) {
    if (!cell) return;
    cell->setIsSelected(true);
    setLoginGotBtnState(cell->state());
    if (cell == m_cCruLoginCell) return;
    if (m_cCruLoginCell) m_cCruLoginCell->setIsSelected(false);
    m_cCruLoginCell = cell;
    if (m_cLoginBg) loadJpgOp(m_cLoginBg, "loginBg_" + std::to_string(cell->getIndex()), kLoginKind, kPictureFolder);
    showLoginAwards(cell->getIndex());
}

void YunRewardHallDialog::showLoginAwards(int day) {
    const auto it = s_loginAwardsData.find(std::to_string(day));
    // A day without an award list shows an empty row.
    static const std::vector<std::string> none;
    if (const auto container = getComponent(kLoginAwards))
        showItems(it == s_loginAwardsData.end() ? none : it->second, container, m_loginItems, kLoginGap);
}

void YunRewardHallDialog::setLoginGotBtnState(int state) {
    const auto btn = getButton(kLoginClaim);
    if (!btn) return;
    const bool can = state == YunRewardHallLoginCell::STATE_CAN;
    btn->setTouchable(can);
    btn->setBgImage(can ? "rewardHall_btn1" : "rewardHall_btnGray1", "1", false);
    btn->setText(BdfManager::globalText("btnText", state == YunRewardHallLoginCell::STATE_GOT ? 1 : 12));
    btn->setTextColor(can ? 0xFFFFCC : 0x999999);
}

void YunRewardHallDialog::onGetLoginAward(rt::Event&) {
    if (!m_cCruLoginCell) return;
    send("leijidenglu_minbandakai," + std::to_string(m_cCruLoginCell->getIndex()));
    sendRedTipRequest();
}

// ---- shared by the pages ----

void YunRewardHallDialog::showItems(const std::vector<std::string>& list, const std::shared_ptr<K3Component>& container,
                                    Cells& cells, int gap) {
    if (!container) return;
    // The frames and the cells stay for the next list: what is shown again stays where it is
    // (putting a cell or a frame in again would hand the atlas down its tree once more), what is
    // not is only taken off.
    growPool(list, cells);
    std::vector<std::shared_ptr<K3Panel>> shown;
    shown.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& cell = cells[i];
        const std::string_view award = i < list.size() ? std::string_view(list[i]) : std::string_view();
        const size_t first = award.find('=');
        const auto frame = frameOf(cell);
        if (first == std::string_view::npos) {
            // An empty slot, or a cell of the pool beyond the list.
            cell->removeFromParent(false);
            continue;
        }
        // "<id>=<count>[=<bind>]": the fields read in place.
        const size_t second = award.find('=', first + 1);
        const std::string_view count = award.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
        const std::string_view bind =
            second == std::string_view::npos ? std::string_view() : award.substr(second + 1, award.find('=', second + 1) - second - 1);
        cell->setItemIdandCount(rt::parseIntLenient(award.substr(0, first), 10), rt::parseIntLenient(count, 10), 0, 0,
                                rt::parseIntLenient(bind, 10));
        if (cell->parent() != frame.get()) frame->addChild(cell);
        if (const double x = static_cast<double>(gap + item::itembox::ITEM_WIDTH) * static_cast<double>(i); frame->x() != x)
            frame->setX(x);
        shown.push_back(frame);
    }
    for (int i = container->numChildren() - 1; i >= 0; --i)
        if (const auto child = container->getChildAt(i).get();
            std::none_of(shown.begin(), shown.end(), [&](const auto& f) { return f.get() == child; }))
            container->removeChildAt(i, false);
    for (const auto& frame : shown)
        if (frame->parent() != container.get()) container->addChild(frame);
}

void YunRewardHallDialog::growPool(const std::vector<std::string>& list, Cells& cells) {
    while (cells.size() < list.size()) {
        auto cell = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
        cell->isShowOpera = false;
        cells.push_back(cell);
    }
}

std::shared_ptr<K3Panel> YunRewardHallDialog::frameOf(const std::shared_ptr<item::itembox>& cell) {
    auto& frame = m_itemFrames[cell.get()];
    if (!frame) {
        frame = std::make_shared<K3Panel>();
        if (const auto tpl = getComponent(kItemFrame)) frame->clone(tpl);
        frame->setY(0);
    }
    return frame;
}

void YunRewardHallDialog::initItems(const std::vector<std::string>& list, Cells& cells) {
    clearItems(cells, false);
    growPool(list, cells);
}

void YunRewardHallDialog::clearItems(Cells& cells, bool dispose) {
    for (const auto& c : cells) {
        c->removeFromParent(false);
        if (!dispose) continue;
        c->dispose();
        if (const auto it = m_itemFrames.find(c.get()); it != m_itemFrames.end()) {
            it->second->removeFromParent(false);
            it->second->dispose();
            m_itemFrames.erase(it);
        }
    }
    if (dispose) cells.clear();
}

int YunRewardHallDialog::getAwardBegin(const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].find('-') != std::string::npos && fields[i].find('=') != std::string::npos) return static_cast<int>(i);
    return static_cast<int>(fields.size());
}

void YunRewardHallDialog::setTexNumber(const std::string& digits, const std::shared_ptr<K3Component>& container,
                                       const std::string& prefix, int gap) {
    if (!container) return;
    container->removeChildren(0, -1, true);
    for (size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        // Only the digits have pictures; any other character keeps its place.
        if (c < '0' || c > '9') continue;
        auto digit = std::make_shared<K3Panel>();
        digit->setBgImage(prefix + c, "1", false);
        digit->setX(static_cast<double>(gap) * static_cast<double>(i));
        container->addChild(digit);
    }
}

std::string YunRewardHallDialog::formatTime(double seconds) {
    if (!(seconds > 0)) return {};
    const auto total = static_cast<long long>(std::floor(seconds));
    std::string out;
    const long long h = total / 3600, rest = total % 3600, m = rest / 60, s = rest % 60;
    if (h > 0) out += std::to_string(h) + BdfManager::globalText("system", 27);
    if (m > 0) out += std::to_string(m) + BdfManager::globalText("system", 26);
    if (s > 0) out += std::to_string(s) + BdfManager::globalText("system", 25);
    return out;
}

void YunRewardHallDialog::loadJpgOp(const std::shared_ptr<starling::display::Image>& image, const std::string& name,
                                    int key, const std::string& folder) {
    if (!image) return;
    const auto assets = AssetManager::getme();
    if (const auto texture = assets->getTexture(name)) {
        image->setTexture(texture);
        image->readjustSize();
        return;
    }
    assets->enqueue(folder + name + ".jpg");
    const std::weak_ptr<starling::display::Image> weak = image;
    const std::weak_ptr<YunRewardHallDialog> window = sharedAs<YunRewardHallDialog>();
    try {
        // Bound weakly: a picture that arrives after the window went is released at once.
        assets->loadQueue(rt::fn([window, weak, name, key](double ratio) {
            if (ratio < 1) return;
            const auto w = window.lock();
            if (w && !w->isDisposed()) {
                w->onPictureLoaded(weak, name, key);
            } else if (const auto a = AssetManager::getme(); a->getTexture(name)) {
                a->removeTexture(name, true);
            }
        }));
    } catch (const std::exception& e) {
        // No display to load on: the picture stays empty.
        assets->purgeQueue();
        rt::trace("[YunRewardHallDialog] picture not loaded:", e.what());
    }
}

void YunRewardHallDialog::onPictureLoaded(const std::weak_ptr<starling::display::Image>& image, const std::string& name,
                                          int key) {
    const auto assets = AssetManager::getme();
    const auto texture = assets->getTexture(name);
    if (!texture) return;
    auto& names = m_loadedOps[key];
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    // The page's image may have gone meanwhile (the page cleared): the picture is only recorded,
    // and goes with the page's other pictures.
    if (const auto img = image.lock(); img && !img->isDisposed()) {
        img->setTexture(texture);
        img->readjustSize();
    }
}

void YunRewardHallDialog::removeAllJpgOps() {
    if (m_loadedOps.empty()) return;
    std::vector<int> keys;
    for (const auto& [key, names] : m_loadedOps) keys.push_back(key);
    for (int key : keys) removeJpgOpsByKey(key);
    m_loadedOps.clear();
}

void YunRewardHallDialog::removeJpgOpsByKey(int key) {
    const auto it = m_loadedOps.find(key);
    if (it == m_loadedOps.end()) return;
    const auto assets = AssetManager::getme();
    for (const auto& name : it->second)
        if (assets->getTexture(name)) assets->removeTexture(name, true);
    m_loadedOps.erase(it);
}

}  // namespace ui::active
