#include "ui/moshi/Moshi.h"

#include <algorithm>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Convert.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/moshi/MoshiCell.h"
#include "ui/moshi/MoshiCell2.h"
#include "ui/moshi/MoshiCell3.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::moshi {

using component::K3Component;
using starling::events::Event;
using starling::utils::BdfManager;

namespace {

// The labels of both pages that get the name glow.
const std::vector<int>& nativeLabels() {
    static const std::vector<int> ids{11, 22, 37, 41, 40, 39, 60, 62, 45, 46, 47, 48, 59, 61, 74, 65, 23, 27, 78};
    return ids;
}

std::string rowText(const mydb_gamecfg::Row& row, const char* column) {
    return row ? row->get(column).toString() : std::string();
}

// Whether the tap came from the button: the touch's target or the event's own target.
bool fromButton(rt::Event& e, const std::shared_ptr<component::K3Button>& btn) {
    if (!btn) return false;
    if (e.targetPtr() == btn.get()) return true;
    const auto touch = std::dynamic_pointer_cast<starling::events::Touch>(e.data.sharedObject());
    return touch && touch->target().get() == btn.get();
}

}  // namespace

Moshi::Moshi() : SingletonDialog("ui_moshi", kFromLayout) {}

void Moshi::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(kTab)) {
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &Moshi::onTabComponentCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &Moshi::onTab));
    }
    m_lab = getLabel(22);
    m_pan = getPanel(56);
    initMoShi();
    initTabBtn({2, 3}, 6, 0);
    initTabBtn({66, 67}, 0, 5);
}

// ---- the frame ----

void Moshi::initTabBtn(const std::vector<int>& ids, int x, int y) {
    for (int id : ids) {
        if (auto btn = getTabButton(id)) {
            btn->setTextFieldXY(x, y);
            btn->readjustSize(true);
        }
    }
}

void Moshi::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page) return;
    if (page->tabidx() == 1) {
        initIdentify();
        type_c = 1;
    } else if (page->tabidx() == 0) {
        type_c = 0;
    }
}

void Moshi::onTab(rt::Event&) {
    const auto tab = getTab(kTab);
    if (tab && tab->selectindex() == 1) resetIdentify();
}

void Moshi::initNativeLabels(const std::vector<int>& ids) {
    for (int id : ids)
        if (auto label = getLabel(id)) label->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

void Moshi::onDown(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) return;
    if (btn->ID() == kIdentifyHelpBtn) {
        if (auto help = getPanel(kIdentifyHelp)) help->setVisible(!help->visible());
    } else if (btn->ID() == kComposeHelpBtn) {
        const auto help = getPanel(kComposeHelp);
        if (!help) return;
        auto* parent = help->parent();
        if (parent && parent->getChildIndex(help.get()) != parent->numChildren() - 1) parent->addChild(help);
        help->setVisible(!help->visible());
    }
}

void Moshi::closePan(rt::Event& e) {
    const auto help = getPanel(kComposeHelp);
    if (help && help->visible() && !fromButton(e, getButton(kComposeHelpBtn))) help->setVisible(false);
}

void Moshi::closePan1(rt::Event& e) {
    const auto help = getPanel(kIdentifyHelp);
    if (help && help->visible() && !fromButton(e, getButton(kIdentifyHelpBtn))) help->setVisible(false);
}

void Moshi::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    const auto res = rt::split(args[0], "+");
    switch (rt::parseIntLenient(res[0], 10)) {
        case 1:
            showResult(res.size() > 1 && rt::parseIntLenient(res[1], 10) == 1);
            break;
        case 2:
            identifyHeard.emplace_back("reply 2");
            break;
        default:
            break;
    }
}

void Moshi::onClose() {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void Moshi::dispose() {
    K3Dialog::dispose();
    const auto pool = std::move(cellpool);
    cellpool.clear();
    for (const auto& cell : pool) cell->dispose();
}

// ---- the compose page ----

void Moshi::initMoShi() {
    if (auto list = getListBox(kCategoryList)) {
        list->setTemplateClass<MoshiCell>(getPanel(kCategoryRow));
        list->setRowHeight(78);
    }
    if (auto help = getButton(kComposeHelpBtn)) help->addActionListener(rt::fn(this, &Moshi::onDown), 0);
    addEventListener(Event::TRIGGERED, rt::fn(this, &Moshi::closePan));
    if (auto text = getLabel(kComposeHelpText)) {
        text->setHVAlign("topleft");
        text->setWordWrap(true);
        text->setAutoSize("vertical");
        text->setHtmlText(BdfManager::globalText("moshi_text", 4));
    }
    m_Prelab = getLabel(kProbability);
    m_prepan = getPanel(kProduct);
    if (auto send = getButton(kComposeBtn)) send->addActionListener(rt::fn(this, &Moshi::onSend), 1000);
    if (auto result = getAnimation(kResult)) {
        if (auto detail = getPanel(kDetail)) detail->addChild(result);
        result->setVisible(false);
        result->playOnce(true);
    }
    initNativeLabels(nativeLabels());

    const auto list = getListBox(kCategoryList);
    if (!list) return;
    for (const std::string& name : rt::split(BdfManager::globalText("moshi_str", 1), "+")) {
        const auto row = std::dynamic_pointer_cast<MoshiCell>(list->Addcom());
        if (!row) continue;
        row->disselect();
        row->setX(0);
        row->setinfo(name);
    }
    rt::setTimeout(rt::fn(this, &Moshi::onFirstChoice), 0);
}

void Moshi::onFirstChoice() {
    const auto list = getListBox(kCategoryList);
    if (!list || list->getAllChild().empty()) return;
    if (auto first = std::dynamic_pointer_cast<MoshiCell>(list->getAllChild().front())) first->valueselect();
}

void Moshi::Change(const std::string& category) {
    if (auto detail = getPanel(kDetail)) detail->setVisible(false);
    if (auto label = getLabel(kCategoryLabel)) label->setText(category);
    const auto grid = getPanel(kGrid);
    if (!grid) return;
    while (grid->numChildren() >= 2) {
        auto child = grid->removeChildAt(1, false);
        if (auto cell = std::dynamic_pointer_cast<MoshiCell2>(child)) {
            cellpool.push_back(cell);
        } else if (child) {
            child->dispose();
        }
    }
    const auto tpl = getPanel(kRecipeCell);
    for (const std::string& entry : rt::split(BdfManager::globalText("moshi_str", 2), ",")) {
        const auto pieces = rt::split(entry, "+");
        if (pieces[0] != category) continue;
        for (size_t k = 1; k < pieces.size(); ++k) {
            std::shared_ptr<MoshiCell2> cell;
            if (!cellpool.empty()) {
                cell = cellpool.front();
                cellpool.erase(cellpool.begin());
            } else {
                cell = std::make_shared<MoshiCell2>(tpl);
            }
            cell->setinfo(pieces[k]);
            const int j = static_cast<int>(k - 1);
            cell->setPosition(LEFT_MARGIN + (j % 3) * (CELL_WIDTH + GAP_HORIZONTAL),
                              TOP_MARGIN + (j / 3) * (CELL_HEIGH + GAP_VERTICAL));
            grid->addChild(cell);
        }
    }
}

double Moshi::materialX(int n, int i) const {
    if (n == 3) return 76 + 218.5 * i;
    const auto row = getPanel(kMaterials);
    const double width = row ? row->width() : 0;
    const double gap = std::max(0.0, (width - n * CELL_WIDTH) / (n + 1));
    return gap + i * (gap + CELL_WIDTH);
}

void Moshi::Composite(std::optional<mydb_gamecfg::Rows> rows) {
    data_ID.clear();
    cur_obj = std::move(rows);
    if (!cur_obj || cur_obj->empty()) return;
    const mydb_gamecfg::Row row = cur_obj->front();
    clickID = rowText(row, "id");
    material_ID = 0;
    bool_ = true;
    // Owned counts by item id, and the specific unique ids in the order they were found.
    std::vector<std::pair<std::string, int>> have;
    std::vector<std::string> need;
    std::vector<std::string> ids;

    const auto materials = getPanel(kMaterials);
    if (materials)
        while (materials->numChildren() > 1) materials->removeChildAt(1, true);

    if (m_Prelab) m_Prelab->setText(rowText(row, "probability"));

    const std::string acquisition = rowText(row, "acquisition");
    compositeID = rt::parseIntLenient(acquisition, 10);
    if (m_prepan) {
        if (!m_productBox) {
            m_productBox = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
            m_productBox->isShowOpera = false;
        }
        m_productBox->setItemIdandCount(compositeID, 1, 0, 0, 0);
        m_prepan->addChild(m_productBox);
    }

    const auto costs = rt::split(rowText(row, "cost"), "#");
    const int n = static_cast<int>(costs.size());
    material_ID = n;
    const auto tpl = getPanel(kMaterialCell);
    for (int i = 0; i < n; ++i) {
        const auto pair = rt::split(costs[i], "=");
        const std::string& id = pair[0];
        const std::string needed = pair.size() > 1 ? pair[1] : std::string();
        const auto cell = std::make_shared<MoshiCell3>(tpl);
        ids.push_back(id);
        for (const std::string& known : ids) {
            const bool counted = std::any_of(have.begin(), have.end(), [&](const auto& h) { return h.first == known; });
            if (!counted) have.emplace_back(known, bag::getItemCount(rt::parseIntLenient(known, 10), false));
        }
        const int owned = std::find_if(have.begin(), have.end(), [&](const auto& h) { return h.first == id; })->second;
        if (owned < rt::parseIntLenient(needed, 10)) bool_ = false;
        cell->setInfo(id, std::to_string(owned), needed);
        cell->setPosition(0, 0);
        cell->setX(materialX(n, i));
        if (materials) materials->addChild(cell);
    }

    for (int i = 2; i < n; ++i) {
        const auto carried = bag::getitemOnlyids(rt::parseIntLenient(rt::split(costs[i], "=")[0], 10), false);
        if (!carried.empty() && std::find(need.begin(), need.end(), carried.front()) == need.end())
            need.push_back(carried.front());
    }
    std::string joined;
    for (const std::string& id : need) joined += (joined.empty() ? "" : "+") + id;
    data_ID = joined;
}

void Moshi::onSend(rt::Event&) {
    if (bool_) {
        lua::LuaScript::sendLuaPack("MoShiZhuangBeiHeCheng",
                                    "Moshi`1," + std::to_string(compositeID) + "," + clickID + "," + data_ID, 1,
                                    false, false);
    } else {
        tipmsg::setServerGlobalStringMsg("材料不足", 6, nullptr);
    }
}

void Moshi::CompositePan(int id) {
    if (!m_pan) return;
    auto icon = std::make_shared<item::itembox>(item::itemboxContainerPanel::TYPE_RAPE);
    icon->isShowOpera = false;
    icon->setItemIdandCount(id, 1, 0, 0, 0);
    m_pan->addChild(icon);
}

void Moshi::showResult(bool success) {
    if (auto result = getAnimation(kResult)) {
        result->setVisible(true);
        if (success) {
            result->setBgImage("moshi_CG", "1,2,3,4,5,6,7,8,9,10", false);
        } else {
            result->setBgImage("moshi_BA", "1,2,3,4,5,6,7,8", false);
        }
        result->start();
    }
    Composite(cur_obj);
}

// ---- the identify page ----

void Moshi::initIdentify() {
    addEventListener(Event::TRIGGERED, rt::fn(this, &Moshi::closePan1));
    if (auto help = getButton(kIdentifyHelpBtn)) help->addActionListener(rt::fn(this, &Moshi::onDown), 0);
    initNativeLabels(nativeLabels());
    identifyHeard.emplace_back("initIdentify");
}

void Moshi::setItemBaseMsg(const std::shared_ptr<StructDefines::stItem>& item) {
    (void)item;
    identifyHeard.emplace_back("setItemBaseMsg");
}

void Moshi::RefbagItem_single(const std::shared_ptr<StructDefines::stItem>& item) {
    (void)item;
    identifyHeard.emplace_back("RefbagItem_single");
}

}  // namespace ui::moshi
