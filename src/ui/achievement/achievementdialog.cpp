/*
 * Runs the achievements window by request and reply: each request names a reply number, and
 * OnScriptMsg passes the answer with that number to the matching display method. On the first
 * page, touching a category stores its configured tasks, and reply 1 adds their states and builds
 * the list. The second page is set up once when its tab component is created; reply 2 fills it
 * with the current and next title, the progress and the title rows. Claims and upgrades lead to
 * fresh requests, so dots and figures follow the server's state.
 */
#include "ui/achievement/achievementdialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game.h"
#include "StructDefines/stItem.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "component/LabelFit.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/geom/Rectangle.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "ui/achievement/achievementCell.h"
#include "ui/achievement/achievementItemscell.h"
#include "ui/achievement/achievementParamCell.h"
#include "ui/achievement/achievementbuyitemcell.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/topup/openRecharge.h"

namespace ui::achievement {

using starling::events::Event;
using starling::utils::BdfManager;

namespace {

// Also the address in front of each reply number, see route().
constexpr const char* kName = "achievementdialog";
constexpr int kTitleClip = 11;
constexpr int kTitleCover = 136;
constexpr int kBelowTop = 131;
constexpr int kTopShown = 115;
constexpr int kCentredAtTop = 48;
// Three labels each for the attribute ranges of the current title and of the next one; showitems
// fills them in the order of the row's "shuxing" parts.
constexpr int kCurrentRanges[] = {61, 62, 63};
constexpr int kNextRanges[] = {64, 65, 66};

void ask(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// route(4) gives "achievementdialog`4"; the 4 comes back at the head of the answer and selects the
// case in OnScriptMsg.
std::string route(int reply) { return std::string(kName) + "`" + std::to_string(reply); }

// A field read as the integer its first characters spell (NaN when they spell none).
double leadingInt(const std::string& field) { return rt::parseInt(field, 10); }

}  // namespace

achievementdialog::achievementdialog() : SingletonDialog(kName, kFromLayout) {}

// The cast needs no check, because the object is an achievementdialog itself. It does need a
// shared_ptr to own the dialog already, so it cannot be used in the constructor.
std::shared_ptr<achievementdialog> achievementdialog::self() {
    return std::static_pointer_cast<achievementdialog>(shared_from_this());
}

// ---- building ----

void achievementdialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(kTab)) {
        // Both listeners are in place before initTabBtn sets up the tabs, so no event raised by
        // that step is missed.
        tab->addEventListener(Event::TAB_COMPONENT_CREATED, rt::fn(this, &achievementdialog::onTabComponentCreated));
        tab->addEventListener(Event::TABSELECTED, rt::fn(this, &achievementdialog::onTabSelected));
    }
    addEventListener(Event::TRIGGERED, rt::fn(this, &achievementdialog::onhidedescription));
    // This listener sits on control, which is not part of this window, so onClose and dispose both
    // have to take it off.
    control::getme()->addEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &achievementdialog::onRefGolds));
    showAchievements();
    if (auto list = getListBox(kTaskList)) list->setTemplateClass<achievementParamCell>(getPanel(kTaskTemplate));
    if (auto dot = getPanel(kClaimDot)) dot->setVisible(false);
    initTabBtn({8, 9}, 6, 0);
    ask("chengjiu_huoqusuoyou", route(4));
    // The same request again, but with its answer addressed to control instead of this window.
    ask("chengjiu_huoqusuoyou", "control`10");
}

// The configured text separates categories by "^" and puts a category's tasks after "#".
// "Growth-2#A%21&5&100&3-B%22&10&200&4" gives the head "Growth-2" for the row, and the rest is the
// task list that showTasks later splits at "-".
void achievementdialog::showAchievements() {
    const auto categories = rt::split(BdfManager::globalText("achievement", 0), "^");
    ach_panel = std::make_shared<component::K3Panel>();
    const auto tpl = getPanel(kCategoryTemplate);
    const std::weak_ptr<achievementdialog> weak = self();
    int i = 0;
    for (const std::string& category : categories) {
        if (category.empty()) continue;
        const size_t hash = category.find('#');
        // Without "#", find returns npos and substr takes the whole text as the head.
        const std::string head = category.substr(0, hash);
        const std::string tasks = hash == std::string::npos ? std::string() : category.substr(hash + 1);
        auto row = std::make_shared<achievementCell>();
        if (tpl) row->clone(tpl);
        row->setInfo(head, tasks);
        row->setPosition(0, kCategoryStep * i);
        // The row is owned by this window through ach_panel, so a strong pointer in its callback
        // would form a cycle and keep the window alive.
        row->handle = [weak](const std::string& id, const std::string& param) {
            if (auto d = weak.lock()) d->showparamLst(id, param);
        };
        ach_panel->addChild(row);
        // Only after addChild does the row have a parent to listen on.
        row->addMsgListener();
        row->disselect();
        // The first category is opened as if touched. Its callback and listeners must be set by
        // now, or the window would not learn which category was asked for.
        if (i == 0) {
            row->handleCall();
            row->valueselect();
        }
        // Only categories that got a row are counted, so an empty entry leaves no gap in the
        // column.
        ++i;
    }
    if (auto sheet = getTouchSheet(kCategorySheet)) sheet->addChild(ach_panel);
}

// Only stores the choice. The rows are built when reply 1 arrives, and showTasks then reads
// cur_paramstr, so this must run before the answer is handled.
void achievementdialog::showparamLst(const std::string& id, const std::string& param) {
    cur_achId = id;
    cur_params.clear();
    cur_paramstr = param;
}

// ---- the server's replies ----

void achievementdialog::OnScriptMsg(const std::vector<std::string>& arr) {
    // The first string holds the reply number and its fields joined by "+": "1+21=3+22=1" is reply
    // 1 with the fields "21=3" and "22=1".
    const std::vector<std::string> res = rt::split(arr.empty() ? std::string() : arr[0], "+");
    // The first part is the reply number and is left out; the test keeps the start valid when
    // there are no parts at all.
    const std::vector<std::string> fields(res.begin() + (res.empty() ? 0 : 1), res.end());
    const int reply = res.empty() ? 0 : rt::parseIntLenient(res[0], 10);
    switch (reply) {
        case 1:
            showTasks(fields);
            break;
        case 2: {
            // Fields missing at the end read as empty text, which leadingInt turns into NaN
            // instead of failing.
            auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
            showitems(leadingInt(field(0)), leadingInt(field(1)), leadingInt(field(2)), field(3), leadingInt(field(4)),
                      rt::toInt32(leadingInt(field(5))));
            break;
        }
        case 3: {
            // An upgrade changes both the title page and whether another upgrade is possible, so
            // both are asked for again.
            ask("shuxingxitong_minabandakai", route(2) + ",7");
            ask("shuxingxitong_huoqukeshengji", route(5));
            if (auto a = getAnimation(kUpgradeAnimation)) {
                a->start();
                // The animation plays over the page without catching the player's touches.
                a->setTouchable(false);
            }
            const auto& settings = setting::MsgDef::stUserSettingsEndecoder::settinginfo();
            if (settings && settings->boEfMusic())
                starling::utils::AssetManager::getme()->PlayEffectSound("sound_sys_godfurnace", 0, std::nullopt, false);
            break;
        }
        case 4:
            showCounts(fields);
            break;
        case 5:
            // The dot shows when "7" is among the fields, the same number the title requests of
            // this window carry.
            if (auto dot = getPanel(kUpgradeDot))
                dot->setVisible(std::find(fields.begin(), fields.end(), "7") != fields.end());
            break;
        default:
            break;
    }
}

// States belong to tasks by position: the first field is for the first configured task. If the two
// counts differ, the list on screen stays as it was and only the requests at the end are sent.
void achievementdialog::showTasks(const std::vector<std::string>& fields) {
    cur_params.clear();
    for (const std::string& task : rt::split(cur_paramstr, "-")) cur_params.push_back(TaskRecord{task, {}, 1});
    if (fields.size() == cur_params.size()) {
        for (size_t j = 0; j < fields.size(); ++j) {
            const size_t eq = fields[j].find('=');
            const std::string status = eq == std::string::npos ? std::string() : fields[j].substr(eq + 1);
            cur_params[j].pid = fields[j].substr(0, eq);
            // index is both the sort group and the type given to setshowtypes. "21=3" becomes
            // index 2, the not-reached mark, and "22=2" becomes index 3, the reached mark; other
            // states, or none, become 1, the claim button.
            cur_params[j].index = status == "3" ? 2 : status == "2" ? 3 : 1;
        }
        // Claimable first, then not reached, then reached; each group by task id as a number
        // (ids that are no number last).
        auto key = [](const TaskRecord& r) {
            // NaN compares false with everything, which would break the strict ordering
            // std::stable_sort requires; infinity keeps the order valid and puts such ids last.
            const double n = rt::stringToNumber(r.pid);
            return std::isnan(n) ? std::numeric_limits<double>::infinity() : n;
        };
        // Tasks 21 (index 2), 30 (index 1) and 9 (index 1) come out as 9, 30, 21. Equal keys keep
        // their configured order.
        std::stable_sort(cur_params.begin(), cur_params.end(), [&](const TaskRecord& a, const TaskRecord& b) {
            if (a.index != b.index) return a.index < b.index;
            return key(a) < key(b);
        });
        if (auto list = getListBox(kTaskList)) {
            list->Clear(false);
            for (const TaskRecord& r : cur_params) {
                auto row = std::dynamic_pointer_cast<achievementParamCell>(list->Addcom());
                if (!row) continue;
                // setInfo comes first because setshowtypes then overwrites the configured id with
                // the one from the server, which is the id a claim sends back.
                row->setInfo(r.param);
                row->setX(0);
                row->setshowtypes(r.pid, std::to_string(r.index));
            }
            list->refresh();
        }
    }
    // A claim is answered by this reply as well, so the claim dots and the upgrade dot may be out
    // of date and are asked for again.
    ask("chengjiu_huoqusuoyou", route(4));
    ask("shuxingxitong_huoqukeshengji", route(5));
}

// Only categories with something to claim are announced, so all dots are cleared first; otherwise
// a category that dropped to zero would keep its dot. The fields "3=2", "4=0" and "5" light
// category 3 only and give a total of 2.
void achievementdialog::showCounts(const std::vector<std::string>& fields) {
    if (ach_panel) ach_panel->dispatchEventWith(achievementCell::COUNTNUMSHOWCLEAN, false);
    double total = 0;
    for (const std::string& field : fields) {
        const size_t eq = field.find('=');
        if (eq == std::string::npos) continue;
        const std::string count = field.substr(eq + 1);
        const int c = rt::parseIntLenient(count, 10);
        if (c < 1) continue;
        total += c;
        if (ach_panel) {
            // The rows expect the id and the count as text and compare the id with their own
            // ach_id.
            rt::Value record = rt::Value::newObject();
            record.set("id", rt::Value(field.substr(0, eq)));
            record.set("count", rt::Value(count));
            ach_panel->dispatchEventWith(achievementCell::COUNTNUMSHOW, false, record);
        }
    }
    if (auto dot = getPanel(kClaimDot)) dot->setVisible(total > 0);
}

// ---- the title page ----

void achievementdialog::showRankTitle(int level, int serMax) {
    const auto& titles = mydb_gamecfg::mydb_achievement_map;
    if (!titles) return;
    const int l = std::min(titles->size(), serMax);
    const int k = std::max(level, 0);
    const rt::Value row = titles->get(rt::Value(std::min(l, k)));
    if (!row.isObject()) return;
    if (auto label = getLabel(kTitleName)) label->setText(row.get("name").toString());
}

// param0 is the number of titles reached, param1 and param2 are the icon items of the current and
// the next title, param3 is the points needed, param4 the points held and param5 the top title.
// The name shown is that of the next title, hence param0 + 1.
void achievementdialog::showitems(double param0, double param1, double param2, const std::string& param3,
                                  double param4, int param5) {
    showRankTitle(rt::toInt32(param0 + 1), param5);
    if (!cur_icon) cur_icon = std::make_shared<item::itembox>(item::itembox::kDefaultType);
    // The item in cur_icon doubles as a record of the last title shown. While the next title is
    // unchanged the rows and ranges are kept and only the progress below is renewed.
    const auto& shown = cur_icon->getStitem();
    if (!shown || shown->dwBaseID == 0 || shown->dwBaseID != param2) {
        // At the top title the next title is the current one.
        if (param0 == param5) param2 = param1;
        cur_icon->setItemIdandCount(rt::toInt32(param2), 0, 0, 0, 0);
        if (auto holder = getPanel(kIconPanel)) holder->addChild(cur_icon);
        const auto sheet = getTouchSheet(kTitleSheet);
        if (sheet) sheet->Clear(true);
        const auto& titles = mydb_gamecfg::mydb_achievement_map;
        const auto rows = titles ? titles->sortkeys() : std::vector<starling::utils::HashMap::SortedEntry>{};
        // The list stops at the server's top title even if the table has more rows.
        const int n = std::min(static_cast<int>(rows.size()), param5);
        const auto tpl = getPanel(kRowTemplate);
        // A row with fewer than three parts blanks the remaining labels, so no range of an earlier
        // title is left standing.
        auto ranges = [&](const rt::Value& row, const int (&ids)[3]) {
            const auto parts = rt::split(row.get("shuxing").toString(), "#");
            for (size_t i = 0; i < 3; ++i)
                if (auto l = getLabel(ids[i])) l->setText(i < parts.size() ? parts[i] : std::string());
        };
        for (int i = 0; i < n; ++i) {
            const rt::Value& row = rows[static_cast<size_t>(i)].value;
            auto cell = std::make_shared<achievementItemscell>();
            if (tpl) cell->clone(tpl);
            // With param0 = 3 the rows 0, 1 and 2 get the reached mark.
            cell->setInfo(row, i < param0);
            cell->setPosition(0, kRowStep * i);
            const int icon = rt::parseIntLenient(row.get("icon").toString(), 10);
            // The two tests are independent: at the top title param2 equals param1, and the same
            // row fills both columns.
            if (icon == param1) ranges(row, kCurrentRanges);
            if (icon == param2) ranges(row, kNextRanges);
            if (sheet) sheet->addChild(cell);
        }
    }
    cur_icon->isShowTip = false;
    const int points = rt::toInt32(param4);
    if (auto bar = getProgressbar(kPointsBar)) {
        bar->setMaxValue(rt::toInt32(rt::stringToNumber(param3)));
        bar->setValue(points);
    }
    // 120 points of 500 read "120/500"; an empty param3 is shown as 0.
    if (auto l = getLabel(kProgressLabel)) l->setText(std::to_string(points) + "/" + (param3.empty() ? "0" : param3));
    if (auto l = getLabel(kPointsLabel)) l->setText(rt::numberToString(param4));
    // An icon id of 0 stands for no title, so its ranges read as zero.
    if (param1 == 0)
        for (int id : kCurrentRanges)
            if (auto l = getLabel(id)) l->setText("0 - 0");
    if (param2 == 0)
        for (int id : kNextRanges)
            if (auto l = getLabel(id)) l->setText("0 - 0");
    // Below the top title the two point labels are shown and the method ends here; what follows is
    // the layout for a player with nothing left to reach.
    if (param0 != param5) {
        for (int id : {kPointsLabel, kBelowTop})
            if (auto l = getLabel(id)) l->setVisible(true);
        return;
    }
    if (auto p = getPanel(45)) p->setVisible(false);
    if (auto p = getPanel(kTopShown)) p->setVisible(true);
    for (int id : {kPointsLabel, kBelowTop})
        if (auto l = getLabel(id)) l->setVisible(false);
    if (auto p = getPanel(47)) p->setVisible(false);
    if (auto p = getPanel(kCentredAtTop))
        if (const auto* parent = p->parent()) component::centreIn(*p, parent->width());
}

// The parts of the title page exist only once its tab component has been created, so they are set
// up here and not in LoadokInit. The flag keeps a repeated event from adding the button listeners
// and shop rows again.
void achievementdialog::onTabComponentCreated(rt::Event& e) {
    const auto page = std::dynamic_pointer_cast<component::K3Panel>(e.data.sharedObject());
    if (!page || page->tabidx() != 1 || titlePageMade_) return;
    titlePageMade_ = true;
    showPlayerWallet();
    if (auto p = getPanel(kTitleCover)) p->setTouchable(false);
    // The clip area is slightly larger than the panel, by 2 in width and 8 in height, so content
    // at its right and lower edges is not cut.
    if (auto p = getPanel(kTitleClip)) p->setClipRect(starling::geom::Rectangle(0, 0, p->width() + 2, p->height() + 8));
    if (auto b = getButton(kDrawerBtn)) b->addActionListener(rt::fn(this, &achievementdialog::onTabMove), 0);
    if (auto b = getButton(kTopUpBtn)) b->addActionListener(rt::fn(this, &achievementdialog::onCharge), 0);
    if (auto b = getButton(kHelpBtn)) b->addActionListener(rt::fn(this, &achievementdialog::onShowdescription), 0);
    if (auto b = getButton(kUpgradeBtn)) b->addActionListener(rt::fn(this, &achievementdialog::onUpdata), 0);
    if (auto sheet = getTouchSheet(kShopSheet)) {
        sheet->setStyle(2);
        sheet->setCross(false);
    }
    if (auto a = getAnimation(kUpgradeAnimation)) {
        // Hidden until an upgrade succeeds; reply 3 starts it.
        a->setVisible(false);
        a->playOnce(true);
        a->setUseNativeStageEnterFrame(true);
    }
    setdescription(11);
    if (auto bar = getProgressbar(kPointsBar)) bar->setShowtext(false);
    if (auto b = getButton(kDrawerBtn)) {
        b->setTextFieldXY(0, 4);
        b->readjustSize(true);
    }
    // Labels 55 to 66 include the six range labels. Alignment is applied before the list grows, so
    // the five labels added afterwards get only the native label setup and keep their own
    // alignment.
    std::vector<int> labels;
    for (int id = 55; id <= 66; ++id) labels.push_back(id);
    labels.push_back(kBelowTop);
    labels.push_back(kPointsLabel);
    initAlignLabels(labels, "left", "horizontal");
    labels.insert(labels.end(), {127, kTitleName, kBindMoneyLabel, kMoneyLabel, kProgressLabel});
    initNativeLabels(labels);
    showMallitems();
    ask("shuxingxitong_huoqukeshengji", route(5));
}

// The help button belongs to the title page and is hidden on the first one. The title data are
// asked for on each visit, so the page does not rely on what an earlier reply left there.
void achievementdialog::onTabSelected(rt::Event&) {
    const auto tab = getTab(kTab);
    if (!tab) return;
    switch (tab->selectindex()) {
        case 0:
            if (auto b = getButton(kHelpBtn)) b->setVisible(false);
            setTitleNameImage("achievement_yxcj_1", 3);
            break;
        case 1:
            setTitleNameImage("achievement_xzlbbt_1", 3);
            if (auto p = getPanel(kHelpPanel)) p->setVisible(false);
            if (auto b = getButton(kHelpBtn)) b->setVisible(true);
            ask("shuxingxitong_minabandakai", route(2) + ",7");
            break;
        default:
            break;
    }
}

void achievementdialog::initAlignLabels(const std::vector<int>& arr, const std::string& align,
                                        const std::string& autoSize) {
    for (int id : arr)
        if (auto l = getLabel(id)) {
            l->setAutoSize(autoSize);
            l->setHVAlign(align);
        }
}

// ---- the description ----

void achievementdialog::setdescription(int type) {
    auto label = getLabel(kHelpLabel);
    if (!label) return;
    label->setHVAlign("topleft");
    label->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    label->setAutoSize("vertical");
    label->setWordWrap(true);
    label->setHtmlText(BdfManager::globalText("uidescript", type));
}

void achievementdialog::onShowdescription(rt::Event&) {
    if (auto p = getPanel(kHelpPanel)) p->setVisible(!p->visible());
}

// Hides the help text on a press elsewhere in the window. The help button's own press has to be
// let through, or the panel would close again right after onShowdescription opened it; the button
// is recognised either as the event's target or as the target of the touch it carries.
void achievementdialog::onhidedescription(rt::Event& e) {
    const auto btn = getButton(kHelpBtn);
    const auto* help = btn ? static_cast<rt::Object*>(btn.get()) : nullptr;
    if (help && e.targetPtr() == help) return;
    if (const auto touch = e.data.instanceAs<starling::events::Touch>())
        if (help && touch->target().get() == help) return;
    if (auto p = getPanel(kHelpPanel)) p->setVisible(false);
}

// ---- upgrade, shop drawer and wallet ----

void achievementdialog::onUpdata(rt::Event&) {
    // m_pressGap has to accept the press first, so a press it rejects sends no upgrade request.
    if (m_pressGap.press(self())) ask("shuxingxitong_shengji", route(3) + ",7");
}

// isshow tells which way to go: the drawer slides to y = 63 when opening and to y = 668 when
// closing, and its button shifts by 8 along with it.
void achievementdialog::onTabMove(rt::Event&) {
    const auto b = getButton(kDrawerBtn);
    const auto drawer = getPanel(kDrawer);
    if (isshow) {
        if (b) b->setPosition(58, -66);
        if (drawer) drawer->moveto(643, 668, 250);
        isshow = false;
    } else {
        if (b) b->setPosition(58, -58);
        if (drawer) drawer->moveto(643, 63, 250);
        isshow = true;
    }
}

// The rows use the same template panel as the title rows; each row class hides the parts it does
// not need. They are gathered in one component that is added to the sheet at the end.
void achievementdialog::showMallitems() {
    const auto sheet = getTouchSheet(kShopSheet);
    if (!sheet) return;
    sheet->Clear(true);
    auto c = std::make_shared<component::K3Component>();
    const rt::Value rows = mall::MallAllDatas::getItemLst(rt::Value::newArray({rt::Value(26), rt::Value(91)}));
    const auto tpl = getPanel(kRowTemplate);
    int k = 0;
    if (rows.isArray())
        rows.asArray()->forEach([&](uint32_t, const rt::Value& row) {
            auto cell = std::make_shared<achievementbuyitemcell>();
            if (tpl) cell->clone(tpl);
            cell->setInfo(row);
            // k rises with each row, so the rows stand at 0, kRowStep, 2 * kRowStep and so on.
            cell->setPosition(0, kRowStep * k++);
            c->addChild(cell);
        });
    sheet->addChild(c);
}

// Without a main player the labels keep their text.
void achievementdialog::showPlayerWallet() {
    const auto& player = Game::mainPlayer();
    if (!player) return;
    if (auto l = getLabel(kBindMoneyLabel)) l->setText(std::to_string(player->m_dwBindMoney()));
    if (auto l = getLabel(kMoneyLabel)) l->setText(std::to_string(player->m_dwMoney()));
}

void achievementdialog::onRefGolds(rt::Event&) {
    // The listener is active from LoadokInit on, while the wallet labels come with the title page,
    // so an event may arrive before there is anything to fill.
    if (instance() && getLabel(kBindMoneyLabel)) showPlayerWallet();
}

void achievementdialog::onCharge(rt::Event&) { topup::openRecharge(self()); }

// ---- closing ----

void achievementdialog::onClose() {
    // Both answers are addressed to control, because this window is closing and will not be there
    // to show them.
    ask("chengjiu_huoqusuoyou", "control`10");
    ask("shuxingxitong_huoqukeshengji", "control`13");
    control::getme()->removeEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &achievementdialog::onRefGolds));
    control::getme()->ClosethisDialog(self());
}

void achievementdialog::dispose() {
    if (isDisposed()) return;
    // Covers a window disposed without onClose. instance() may return null, so the listener is
    // removed only if control still exists.
    if (const auto hud = control::instance())
        hud->removeEventListener(mall::GoldRefEvent::REF_GOLDEVENT, rt::fn(this, &achievementdialog::onRefGolds));
    SingletonDialog::dispose();
    // The icon is held by the window itself as well as by its panel, so it is disposed and
    // released here after the base class is done.
    if (cur_icon) cur_icon->dispose();
    cur_icon.reset();
}

}  // namespace ui::achievement
