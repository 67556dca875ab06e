#include "questMsg/questpanel.h"

#include <algorithm>
#include <exception>

#include "CreatureManager.h"
#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "gamemap.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/active/activeDialog.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningDialog.h"
#include "ui/randomStar/randomStarDialog.h"

namespace questMsg {

namespace {

using starling::geom::Point;
using Row = std::shared_ptr<rt::DynamicObject>;

constexpr int kRowTemplate = 74;
constexpr int kTitle = 75;
constexpr int kBody = 76;
constexpr int kFinish = 257;
constexpr int kFrame = 256;
constexpr int kArrow = 277;
constexpr int kList = 386;
constexpr int kChoose = 402;
constexpr int kChooseButton = 403;
constexpr int kChooseBox = 404;
constexpr int kHidden[] = {277, 319, 323, 74, 108, 256};
constexpr double kBlinkStep = 0.03;
constexpr double kArrowStep = 0.25;
constexpr int kArrowFrames = 24;
constexpr int kLevelRows = 7;

constexpr int kRingQuest = 739;
constexpr int kMainEndQuest = 746;
constexpr int kLastMainQuest = 790;
constexpr int kMiningQuest = 12001;

const char* const kRunning = "<font color='#e50000'>(未完成)</font>";
const char* const kCompleted = "<font color='#33dd00'>(完成)</font>";

bool has(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }
int toInt(const std::string& s) { return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Lenient); }

std::string text(const Row& row, std::string_view key) {
    if (!row) return {};
    const rt::Value* v = row->find(key);
    return v && !v->isNullish() ? v->toString() : std::string();
}

Row makeRow(const std::string& title, const std::string& body, int kind) {
    auto row = rt::DynamicObject::make();
    row->set("tital", rt::Value(title));
    row->set("body", rt::Value(body));
    row->set("tasktype", rt::Value(kind));
    return row;
}

std::string guide(int id) { return starling::utils::BdfManager::globalText("tasktouchGuide", id); }

// A guide entry's texts: the title (all of field 5 for a running quest, the part before "<br>"
// for a completed one), the body after "<br>" and the findnpc link to the entry's NPC.
struct Guide {
    std::string title, body, link;
};
Guide guideOf(int id, bool completed) {
    const auto f = rt::split(guide(id), "+");
    Guide g;
    if (f.size() < 6) return g;
    if (!completed) {
        g.title = f[5];
        return g;
    }
    const auto parts = rt::split(f[5], "<br>");
    g.title = parts[0];
    if (parts.size() > 1) g.body = parts[1];
    g.link = questpanel::findnpcLink(toInt(f[1]), toInt(f[3]), toInt(f[4]));
    return g;
}

void countRequest(const char* function, const char* route) { ui::lua::LuaScript::sendLuaPack(function, route, 1, false, false); }

std::shared_ptr<ui::control> hud() { return ui::control::instance(); }

std::string counter(int done, int total) {
    return "<font color='#33dd00'>(" + std::to_string(done) + "/" + std::to_string(total) + ")</font>";
}

}  // namespace

// ---- taskVO ----

void taskVO::setData(const std::shared_ptr<rt::DynamicObject>& v) {
    _data = v;
    if (!v) return;
    if (std::string t = text(v, "tital"); !t.empty()) _title = std::move(t);
    if (std::string b = text(v, "body"); !b.empty()) _dis = std::move(b);
}

// ---- taskCell ----

taskCell::taskCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    tit = getLabel(kTitle);
    bod = getLabel(kBody);
    if (tit) tit->setHVAlign("topleft");
    k3a = getAnimation(kFinish);
    if (k3a) {
        k3a->setVisible(false);
        k3a->playOnce(true);
    }
    if (bod) {
        bod->setHVAlign("topleft");
        bod->setWordWrap(true);
        bod->setAutoSize("vertical");
    }
    addEventListener("triggered", rt::fn(this, &taskCell::ontouch));
    setAllowTouchWhenScroll(true);
}

void taskCell::setinfo(const std::shared_ptr<taskVO>& vo) {
    tvo = vo;
    if (!vo) return;
    _type = vo->_type;
    if (tit) tit->setHtmlText(vo->_title);
    if (bod) bod->setHtmlText(vo->_dis);
}

void taskCell::playFinishMv() {
    if (k3a) k3a->start();
}

void taskCell::ontouch(rt::Event& event) {
    if (!handle) return;
    const auto touch = event.data.instanceAs<starling::events::Touch>();
    if (!touch) return;
    // Copies: the action may rebuild the list and recycle this cell.
    const auto h = handle;
    const auto vo = tvo;
    h(vo, static_cast<int>(touch->globalY()));
}

void taskCell::dispose() {
    handle = nullptr;
    K3Panel::dispose();
}

// ---- the tracker ----

questpanel::questpanel(const std::shared_ptr<component::K3Component>& tpl) {
    sortData = {{0, 0},   {4, 1},   {3, 2},   {5, 3},   {6, 4},   {7, 5},    {2, 97},
                {95, 95}, {96, 96}, {97, 98}, {98, 99}, {99, 100}, {100, 101}, {101, 102}};
    if (tpl) clone(tpl);
    for (int id : kHidden)
        if (const auto p = getPanel(id)) p->setVisible(false);
    taskBreakLst = rt::split(starling::utils::BdfManager::globalText("taskbreak", 0), "#");
    huan_taskfinishiArrow = getPanel(kArrow);
    if (huan_taskfinishiArrow) {
        huan_taskfinishiArrow->setVisible(false);
        addChild(huan_taskfinishiArrow);
    }
    if (const auto p = getPanel(108)) p->setVisible(false);
    addEventListener("touch", rt::fn(this, &questpanel::ontouchStartLocal));
    needDefaultSelect = true;
    selectMcpanel = getPanel(kFrame);
    if (selectMcpanel) {
        selectMcpanel->setPosition(-9, -9);
        selectMcpanel->setVisible(false);
        selectMcpanel->setTouchable(false);
    }
    MainquestID = 0;
    if (auto* s = starling::core::Starling::current()) s->addStageEnterFrameListener(rt::fn(this, &questpanel::onentframe), 0, -1);
    createTigger();
    taskShowLst.clear();
    taskShowNameLst.clear();
    m_cChooseList = getPanel(kChoose);
    if (!m_cChooseList) m_cChooseList = std::make_shared<component::K3Panel>();
    m_cChooseList->setVisible(false);
    m_list = getListBox(kList);
    if (m_list) m_list->setStyle(2);
    addEventListener("triggered", rt::fn(this, &questpanel::__onTouchquxiao));
}

questpanel::~questpanel() = default;

// ---- quests ----

void questpanel::addQuest(const std::shared_ptr<StructDef::stQuestInfo>& info, int, bool, int) {
    if (!info) return;
    const auto screen = hud();
    if (screen) screen->showtaskalter(info->id);
    const auto& mp = Game::mainPlayer();
    lvlChange(mp ? mp->m_nLevel() : 0);
    if (screen) screen->showtaskimgalerte_bytask(info->id, info->queststatus);
    if (info->id == kRingQuest) countRequest("huanrenwu_huoquhuanshu", "control`4");
    auto r = m_cQuestHash->get(rt::Value(info->id)).instanceAs<StructDef::stQuestInfo>();
    if (!r) r = std::make_shared<StructDef::stQuestInfo>();
    r->cloneValue(*info);
    if (const size_t cut = r->dis.find("~~"); cut != std::string::npos) {
        r->dis.resize(cut);
        r->SetValue("dis", rt::Value(r->dis));
    }
    if (!r->jiangli.empty()) npcdialog::m_strjiangli = r->jiangli;
    if (info->questtype == 1) {
        r->queststatus = info->queststatus;
        r->SetValue("queststatus", rt::Value(r->queststatus));
    }
    m_cQuestHash->put(rt::Value(r->id), rt::Value(r));
    setValue(r->id, r->queststatus);
    if (r->queststatus == npcdialog::_QUESTFINISH_ && r->id == kMainEndQuest) {
        removevo(npcdialog::_MAINQUEST_ID_);
        showTaskLst();
    }
    if (r->id == kMiningQuest) {
        if (const auto w = ui::mining::miningDialog::ifLaidOut()) w->setquest(info);
    }
}

void questpanel::changeQuest(int id, int status, const std::string& target, const std::string&) {
    const auto screen = hud();
    if (screen) screen->showtaskimgalerte_bytask(id, status);
    const auto q = m_cQuestHash->get(rt::Value(id)).instanceAs<StructDef::stQuestInfo>();
    if (!(q && q->questtype == npcdialog::_RANDOMSTARQUEST_ID_) && id >= 1 && status == npcdialog::_QUESTCOMPLETED_) {
        if (const auto& mp = Game::mainPlayer()) {
            mp->set_m_boAutoAttack(false);
            mp->m_boAutoQuest = false;
            mp->m_sFindMonster->clear();
        }
        if (const auto map = gamemap::getme()) map->ClearMapRoadPoint();
    }
    if (!q) return;
    q->queststatus = status;
    q->SetValue("queststatus", rt::Value(status));
    if (!target.empty()) {
        q->targetdis = target;
        q->SetValue("targetdis", rt::Value(target));
        q->SetValue("queststatus", rt::Value(status));
    }
    if (q->questtype == npcdialog::_MAINQUEST_ID_ && status == npcdialog::_QUESTFINISH_ && !q->jiangli.empty())
        npcdialog::m_strjiangli = q->jiangli;
    setValue(id, status);
    if (q->id == kMiningQuest) {
        if (const auto w = ui::mining::miningDialog::ifLaidOut()) w->setquest(q);
    }
    if (id >= 1 && q->questtype == npcdialog::_MAINQUEST_ID_ && status == npcdialog::_QUESTFINISH_ && !taskShowLst.empty() &&
        taskShowLst.front()->_type == npcdialog::_MAINQUEST_ID_) {
        const auto& gens = mydb_gamecfg::mydb_npcgen_tbl_map_byid;
        const auto gen = gens ? gens->get(rt::Value(npcdialog::m_nMainEndNpcID)).instanceAs<map::stNpcGen>() : nullptr;
        if (gen) {
            const auto npc = std::dynamic_pointer_cast<creatures::NPC>(CreatureManager::GetByName(gen->npcname));
            if (npc && npc->isNPC() && npc->isQuest()) npc->set_isQuest(false);
        }
        npcdialog::m_nMainEndNpcID = 0;
        npcdialog::m_nMainNpcStr.clear();
        showTaskLst();
    }
    if (id == kLastMainQuest && status == npcdialog::_QUESTFINISH_) {
        MainquestID = 0;
        MainquestStatus = 3;
    }
    if (status == npcdialog::_QUESTFINISH_) m_cQuestHash->remove(rt::Value(id));
}

void questpanel::setValue(int id, int status) {
    const auto q = m_cQuestHash->get(rt::Value(id)).instanceAs<StructDef::stQuestInfo>();
    if (!q) return;
    const auto screen = hud();
    const auto& mp = Game::mainPlayer();
    const int kind = q->questtype;
    switch (kind) {
    case npcdialog::_MAINQUEST_ID_: {
        const int s = status;
        std::string title = q->questname;
        if (s == npcdialog::_QUESTDOING_) title += kRunning;
        if (s == npcdialog::_QUESTCOMPLETED_) title += kCompleted;
        updatevo(kind, makeRow(title, changehtml(q->targetdis), kind));
        strGotoNext = q->targetdis;
        npcdialog::m_cstrNextgo = strGotoNext;
        MainquestID = id;
        MainquestStatus = s;
        if (screen) screen->openAutoTask();
        npcdialog::m_nMainEndNpcID = q->endnpcid;
        npcdialog::m_nMainQueststatus = s;
        npcdialog::m_nMainNpcStr = getnpcids(q->targetdis);
        if (s != npcdialog::_QUESTDOING_) scrollto(kind);
        if (s == npcdialog::_QUESTNEW_ && screen) screen->StartQuestAnimation(s);
        if (s == npcdialog::_QUESTCOMPLETED_) {
            playFinishMv(kind);
            scrollto(kind);
            if (screen) screen->StartQuestAnimation(s);
            if (const auto star = ui::randomStar::randomStarDialog::instance(); star && star->visible()) star->setVisible(false);
        }
        if (!strGotoNext.empty() && s != npcdialog::_QUESTFINISH_) {
            if (isSpecialGuildTask(id, s)) {
                if (mp) {
                    mp->m_boAutoQuest = false;
                    mp->m_boAutoRoad = false;
                }
                if (screen) screen->StopautoRoad();
            } else {
                if (!has(strGotoNext, "opendialog") && !m_bMainIsFirst && ui::control::isluaReady) {
                    if (screen) screen->StartautoRoad(0, strGotoNext, 0);
                    analyticText(strGotoNext);
                }
                m_bMainIsFirst = false;
            }
        }
        if (s == npcdialog::_QUESTFINISH_) removevo(kind);
        isCurTask = 0;
        break;
    }
    case npcdialog::_BRANCHTASK_ID: {
        const int s = status;
        strGotoNext5 = q->targetdis;
        if (mp) mp->m_boAutoQuest = true;
        updatevo(kind, makeRow(q->questname, changehtml(q->targetdis), kind));
        if (s == npcdialog::_QUESTNEW_ && screen) screen->StartQuestAnimation(s);
        if (s == npcdialog::_QUESTCOMPLETED_) {
            playFinishMv(kind);
            if (screen) screen->StartQuestAnimation(s);
        }
        m_bBranchIsFirst = false;
        if (s == npcdialog::_QUESTFINISH_) removevo(kind);
        break;
    }
    case npcdialog::_RANDOMSTARQUEST_ID_: {
        const int s = q->queststatus;
        if (screen) {
            screen->cur_HuanTaskStatus = s;
            screen->cur_HuanTaskInfo.rewards = q->jiangli;
            screen->cur_HuanTaskInfo.goto_ = q->targetdis;
            screen->cur_HuanTaskInfo.rtaskinfo = q;
        }
        countRequest("huanrenwu_huoquhuanshu", "control`4");
        if (s == npcdialog::_QUESTFINISH_) huanTadkshow = false;
        if (const auto star = ui::randomStar::randomStarDialog::instance(); star && star->visible()) star->setVisible(false);
        std::string title = q->questname, body = changehtml(q->targetdis);
        strGotoNext2 = q->targetdis;
        npcdialog::m_cstrNextgo = strGotoNext2;
        if (s == npcdialog::_QUESTCOMPLETED_) {
            playFinishMv(kind);
            scrollto(kind);
            const Guide g = guideOf(3, true);
            title = g.title;
            body = g.body;
            strGotoNext2 = g.link;
            npcdialog::m_cstrNextgo = strGotoNext2;
            if (huan_taskfinishiArrow) huan_taskfinishiArrow->setVisible(true);
            if (mp) mp->m_boAutoQuest = true;
        }
        if (s == npcdialog::_QUESTFINISH_) {
            if (huan_taskfinishiArrow) huan_taskfinishiArrow->setVisible(false);
            huan_taskArrowLocal = nullptr;
            removevo(kind);
        }
        if (s == npcdialog::_QUESTDOING_) {
            title = guideOf(2, false).title;
            strGotoNext2 = q->targetdis;
            scrollto(kind);
        }
        if (s == npcdialog::_QUESTNEW_) flyTicTest(strGotoNext2);
        isCurTask = 1;
        m_bHuanIsFirst = false;
        updatevo(kind, makeRow(title, body, kind));
        break;
    }
    case npcdialog::_YOULITASK_ID:
    case npcdialog::_WEEKTASK_ID: {
        const bool travel = kind == npcdialog::_YOULITASK_ID;
        const int s = q->queststatus;
        if (screen) {
            (travel ? screen->cur_YLTaskStatus : screen->cur_WEEKTaskStatus) = s;
            auto& info = travel ? screen->cur_YLTaskInfo : screen->cur_WEEKTaskInfo;
            info.rewards = q->jiangli;
            info.goto_ = q->targetdis;
            info.rtaskinfo = q;
        }
        const auto request = [travel] {
            if (travel)
                countRequest("youliquest_huoquhuanshu", "control`30");
            else
                countRequest("weekquest_huoquhuanshu", "control`39");
        };
        request();
        std::string& link = travel ? strGotoNext7 : strGotoNext8;
        std::string title = changehtml(q->questname), body = changehtml(q->targetdis);
        link = q->targetdis;
        npcdialog::m_cstrNextgo = link;
        if (s == npcdialog::_QUESTCOMPLETED_) {
            const Guide g = guideOf(travel ? 9 : 12, true);
            title = g.title;
            body = g.body;
            link = g.link;
            if (travel) scrollto(kind);
        }
        if (s == npcdialog::_QUESTDOING_) {
            title = guideOf(travel ? 8 : 11, false).title;
            link = q->targetdis;
            if (travel) scrollto(kind);
        }
        if (travel && s == npcdialog::_QUESTNEW_) flyTicTest(link);
        if (travel) {
            isCurTask = 6;
            m_bYouliIsFirst = false;
        } else {
            m_bWeekIsFirst = false;
        }
        updatevo(kind, makeRow(title, body, kind));
        if (s == npcdialog::_QUESTFINISH_) {
            removevo(kind);
            if (screen) (travel ? screen->cur_YLTaskStatus : screen->cur_WEEKTaskStatus) = npcdialog::_QUESTCANADD_;
            request();
        }
        break;
    }
    case npcdialog::_WAKUANGqUEST_ID: {
        const int s = q->queststatus;
        if (screen) {
            screen->cur_wakuangTaskStatus = s;
            screen->cur_wakuangTaskInfo.rewards = q->jiangli;
            screen->cur_wakuangTaskInfo.goto_ = q->targetdis;
        }
        countRequest("wakuangnumget", "control`28");
        if (s == npcdialog::_QUESTFINISH_) {
            wakuangTadkshow = false;
        } else if (!wakuangTadkshow) {
            showTaskLst();
            wakuangTadkshow = true;
        }
        std::string title = changehtml(q->questname), body = changehtml(q->targetdis);
        strGotoNext4 = q->targetdis;
        if (s == npcdialog::_QUESTCOMPLETED_) {
            const Guide g = guideOf(6, true);
            title = g.title;
            body = g.body;
            scrollto(kind);
            strGotoNext4 = g.link;
            if (mp) mp->m_boAutoQuest = true;
        }
        if (s == npcdialog::_QUESTDOING_) {
            title = guideOf(5, false).title;
            strGotoNext4 = q->targetdis;
            scrollto(kind);
        }
        if (s == npcdialog::_QUESTNEW_) flyTicTest(strGotoNext4);
        isCurTask = 3;
        m_bWakuangIsFirst = false;
        updatevo(kind, makeRow(title, body, kind));
        if (s == npcdialog::_QUESTFINISH_) removevo(kind);
        break;
    }
    case npcdialog::_GUILDTASK_ID: {
        const int s = q->queststatus;
        if (screen) {
            screen->cur_guildTaskStatus = s;
            screen->cur_guildTaskInfo.rewards = q->jiangli;
            screen->cur_guildTaskInfo.goto_ = q->targetdis;
        }
        strGotoNext6 = q->targetdis;
        isCurTask = 5;
        m_bGuildIsFirst = false;
        updatevo(kind, makeRow(changehtml(q->questname), changehtml(q->targetdis), kind));
        if (s == npcdialog::_QUESTFINISH_) removevo(kind);
        break;
    }
    default:
        break;
    }
    showTaskLst();
}

// ---- row list ----

void questpanel::pushvo(int kind, const std::shared_ptr<rt::DynamicObject>& row) {
    auto vo = std::make_shared<taskVO>();
    vo->setData(row);
    vo->_type = kind;
    if (indextask2(kind) != -1) return;
    taskShowLst.push_back(std::move(vo));
    taskShowNameLst.push_back(kind);
}

void questpanel::updatevo(int kind, const std::shared_ptr<rt::DynamicObject>& row) {
    if (indextask2(kind) == -1) {
        pushvo(kind, row);
        return;
    }
    if (const auto vo = getvo(kind)) vo->setData(row);
}

void questpanel::removevo(int kind) {
    const int at = indextask2(kind);
    if (at == -1) return;
    taskShowNameLst.erase(taskShowNameLst.begin() + at);
    const auto it = std::find_if(taskShowLst.begin(), taskShowLst.end(), [kind](const auto& vo) { return vo->_type == kind; });
    if (it != taskShowLst.end()) taskShowLst.erase(it);
}

std::shared_ptr<taskVO> questpanel::getvo(int kind) const {
    if (indextask2(kind) == -1) return nullptr;
    for (const auto& vo : taskShowLst)
        if (vo->_type == kind) return vo;
    return nullptr;
}

int questpanel::indextask2(int kind) const {
    const auto it = std::find(taskShowNameLst.begin(), taskShowNameLst.end(), kind);
    return it == taskShowNameLst.end() ? -1 : static_cast<int>(it - taskShowNameLst.begin());
}

int questpanel::taskpanelsortFun(const taskVO& a, const taskVO& b) const {
    const auto priority = [this](int kind) {
        const auto it = sortData.find(kind);
        return it == sortData.end() ? 0 : it->second;
    };
    return priority(b._type) < priority(a._type) ? 1 : -1;
}

void questpanel::showTaskLst() {
    // A stable sort by priority: equal priorities keep their order.
    std::stable_sort(taskShowLst.begin(), taskShowLst.end(),
                     [this](const auto& a, const auto& b) { return taskpanelsortFun(*b, *a) == 1; });
    if (!m_list) return;
    const int n = static_cast<int>(taskShowLst.size());
    const int m = m_list->comCount();
    const auto tpl = getPanel(kRowTemplate);
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<taskCell> cell = i < m ? std::dynamic_pointer_cast<taskCell>(m_list->getcom(i)) : nullptr;
        if (cell) {
            cell->setinfo(taskShowLst[static_cast<size_t>(i)]);
        } else {
            if (!taskCellPool.empty()) {
                cell = taskCellPool.back();
                taskCellPool.pop_back();
                cell->setVisible(true);
            } else {
                cell = std::make_shared<taskCell>(tpl);
                cell->setVisible(true);
            }
            cell->setX(0);
            cell->setinfo(taskShowLst[static_cast<size_t>(i)]);
            cell->handle = [this](const std::shared_ptr<taskVO>& vo, int y) { clickdistribut(vo, y); };
            m_list->Addcom2(cell, i, std::nullopt);
        }
        if (taskShowLst[static_cast<size_t>(i)]->_type == npcdialog::_RANDOMSTARQUEST_ID_) {
            huan_taskArrowLocal = [w = std::weak_ptr<taskCell>(cell)]() -> taskCell* {
                const auto c = w.lock();
                return c ? c->getlocal() : nullptr;
            };
        }
        if (i == 0 && needDefaultSelect && cell->_type == npcdialog::_MAINQUEST_ID_ && selectMcpanel) {
            selectMcpanel->removeFromParent(false);
            cell->addChild(selectMcpanel);
            selectMcpanel->setVisible(true);
            needDefaultSelect = false;
        }
    }
    for (int i = m - 1; i >= n; --i) {
        const auto cell = std::dynamic_pointer_cast<taskCell>(m_list->getcom(i));
        if (!cell) continue;
        m_list->Removecom(cell);
        taskCellPool.push_back(cell);
        cell->setVisible(false);
        cell->removeFromParent(false);
    }
}

taskCell* questpanel::cellOf(int kind, int* index) const {
    if (!m_list) return nullptr;
    const auto& all = m_list->getAllChild();
    for (size_t i = 0; i < all.size(); ++i) {
        auto* cell = dynamic_cast<taskCell*>(all[i].get());
        if (cell && cell->_type == kind) {
            if (index) *index = static_cast<int>(i);
            return cell;
        }
    }
    return nullptr;
}

void questpanel::setSelect(int kind) {
    if (!selectMcpanel) return;
    selectMcpanel->removeFromParent(false);
    if (taskCell* cell = cellOf(kind)) {
        cell->addChild(selectMcpanel);
        selectMcpanel->setVisible(true);
    }
}

void questpanel::scrollto(int kind) {
    setSelect(kind);
    int i = 0;
    taskCell* cell = cellOf(kind, &i);
    if (!cell) return;
    const int n = m_list->comCount();
    const auto& contents = m_list->getContents();
    double target = -cell->y();
    if (n >= 3 && n - i <= 2) target = kViewHeight - contents->height();
    if (n <= 2) target = 0;
    component::K3ListBox* list = m_list.get();
    contents->moveto(static_cast<int>(contents->x()), static_cast<int>(target), 250,
                     rt::fn(list, [list](rt::Value) { list->setRefreshTime(static_cast<uint32_t>(rt::getTimer())); }));
}

void questpanel::playFinishMv(int kind) {
    if (taskCell* cell = cellOf(kind)) cell->playFinishMv();
}

void questpanel::cleanTaskpanelLst() {
    if (selectMcpanel) selectMcpanel->removeFromParent(false);
    if (m_list) m_list->Clear(true);
}

void questpanel::onentframe() {
    if (selectMcpanel) {
        const double a = selectMcpanel->alpha();
        if (indesvalue) {
            if (a > 0)
                selectMcpanel->setAlpha(a - kBlinkStep);
            else
                indesvalue = false;
        } else {
            if (a < 1)
                selectMcpanel->setAlpha(a + kBlinkStep);
            else
                indesvalue = true;
        }
    }
    if (!huan_taskfinishiArrow || !huan_taskfinishiArrow->visible()) return;
    if (addtype) {
        huan_taskfinishiArrow->setX(huan_taskfinishiArrow->x() + kArrowStep);
        if (++moveframe > kArrowFrames) addtype = false;
    } else {
        huan_taskfinishiArrow->setX(huan_taskfinishiArrow->x() - kArrowStep);
        if (--moveframe < 0) addtype = true;
    }
    taskCell* cell = huan_taskArrowLocal ? huan_taskArrowLocal() : nullptr;
    if (!cell || !cell->parent() || !huan_taskfinishiArrow->parent()) return;
    const Point rowAt = cell->parent()->localToGlobal(Point(cell->x(), cell->y()));
    const Point arrowAt = huan_taskfinishiArrow->parent()->localToGlobal(Point(huan_taskfinishiArrow->x(), huan_taskfinishiArrow->y()));
    huan_taskfinishiArrow->setY(huan_taskfinishiArrow->y() + (rowAt.y - arrowAt.y));
}

void questpanel::ontouchStartLocal(rt::Event& event) {
    const auto* te = dynamic_cast<const starling::events::TouchEvent*>(&event);
    const auto touch = te ? te->getTouch(this) : nullptr;
    if (touch && touch->phase() == starling::events::TouchPhase::BEGAN) m_startMovePoint = Point(touch->globalX(), touch->globalY());
}

void questpanel::clickdistribut(const std::shared_ptr<taskVO>& vo, int y) {
    if (!vo) return;
    if (y != -999 && m_startMovePoint.y != 0) {
        if (y > m_startMovePoint.y + kTouchSlop || y < m_startMovePoint.y - kTouchSlop) return;  // a scroll
    }
    if (const auto screen = hud()) screen->lastClickQuest = vo;
    setSelect(vo->_type);
    switch (vo->_type) {
    case npcdialog::_MAINQUEST_ID_: __onTouch(vo); break;
    case npcdialog::_RANDOMSTARQUEST_ID_: __onTouch2(vo); break;
    case npcdialog::_WAKUANGqUEST_ID: __onTouch3(vo); break;
    case npcdialog::_BRANCHTASK_ID: __onTouch4(vo); break;
    case npcdialog::_GUILDTASK_ID: __onTouch5(vo); break;
    case npcdialog::_YOULITASK_ID: __onTouch6(vo); break;
    case npcdialog::_WEEKTASK_ID: __onTouch7(vo); break;
    default: ontouchtiggerLV(vo); break;
    }
}

void questpanel::dispose() {
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &questpanel::onentframe));
    for (const auto& cell : taskCellPool) cell->dispose();
    taskCellPool.clear();
    if (m_cQuestHash) m_cQuestHash->clear();
    huan_taskArrowLocal = nullptr;
    K3Panel::dispose();
}

// ---- links and row actions ----

std::string questpanel::findnpcLink(int npc, int x, int y) {
    return "<a href=\"event:findnpc`" + std::to_string(npc) + "`" + std::to_string(x) + "`" + std::to_string(y) + "\">";
}

std::string questpanel::getnpcids(const std::string& text) {
    static constexpr std::string_view kMarker = "event:findnpc`";
    if (!has(text, kMarker)) return {};
    const auto pieces = rt::split(text, kMarker);
    if (pieces.size() != 2) return {};
    const size_t quote = pieces[1].find('"');
    return quote == std::string::npos ? pieces[1] : pieces[1].substr(0, quote);
}

bool questpanel::runnable(const std::string& command) {
    if (has(command, "NA")) return false;
    for (const char* word : {"findnpc", "findpoint", "sendluapack", "opendialog"})
        if (has(command, word)) return true;
    return false;
}

void questpanel::runCommand(const std::string& command, bool fly) {
    if (commandRecorder) {
        commandRecorder(command, fly);
    } else if (fly) {
        ui::lua::LuaScript::excuteScript(command, false);
    } else {
        ui::lua::LuaScript::script(command);
    }
}

void questpanel::analyticText(const std::string& text) {
    if (!ui::control::isluaReady) return;
    if (!has(text, "event:")) {
        stopAutoRoad();
        return;
    }
    if (!(m_cChooseList->visible() && has(text, "openChoose"))) m_cChooseList->setVisible(false);
    if (has(text, "opendialog") || has(text, "openChoose")) stopAutoRoad();
    for (const std::string& command : ui::control::routeLinks(text)) {
        if (runnable(command))
            runCommand(command, false);
        else if (!has(command, "NA") && has(command, "openChoose"))
            openChoose(command);
    }
}

void questpanel::flyTicTest(const std::string& text) {
    for (const std::string& command : ui::control::routeLinks(text))
        if (runnable(command)) runCommand(command, true);
}

void questpanel::useRunticText() {
    if (const auto& mp = Game::mainPlayer()) mp->m_boAutoQuest = true;
    if (has(strGotoNext, "opendialog")) {
        isCurTask = 0;
        return;
    }
    analyticText(strGotoNext);
    if (const auto screen = hud()) screen->StartautoRoad(0, strGotoNext, 0);
    isCurTask = 0;
}

void questpanel::useflyticText() {
    const std::string* const fields[] = {&strGotoNext, &strGotoNext2, &strGotoNext3, &strGotoNext4,
                                         &strGotoNext5, &strGotoNext6, &strGotoNext7, &strGotoNext8};
    flyTicTest(isCurTask >= 0 && isCurTask < 8 ? *fields[isCurTask] : strGotoNext_final);
    if (const auto& mp = Game::mainPlayer()) mp->m_boAutoQuest = true;
}

void questpanel::stopAutoRoad() {
    if (const auto& mp = Game::mainPlayer()) {
        mp->m_boAutoQuest = false;
        mp->m_boAutoRoad = false;
        mp->m_sFindMonster->clear();
    }
    if (const auto screen = hud()) screen->StopautoRoad();
    if (const auto map = gamemap::getme()) map->ClearMapRoadPoint();
}

void questpanel::stopHunting() {
    const auto& mp = Game::mainPlayer();
    if (mp && mp->m_boAutoHoot()) mp->set_m_boAutoHoot(false);
}

namespace {

void dropTarget() {
    const auto& mp = Game::mainPlayer();
    if (mp && mp->m_pHitTarget()) mp->set_m_pHitTarget(nullptr);
}

void checksOff() {
    if (const auto screen = hud()) screen->AutoTask_Walkcheck = false;
}

void walk(const std::string& link) {
    if (const auto screen = hud()) screen->StartautoRoad(0, link, 0);
}

std::string rowLink(const std::shared_ptr<taskVO>& vo) {
    const Row data = vo ? vo->data() : nullptr;
    return questpanel::findnpcLink(toInt(text(data, "npcid")), toInt(text(data, "x")), toInt(text(data, "y")));
}

}  // namespace

void questpanel::__onTouch(const std::shared_ptr<taskVO>&) {
    checksOff();
    const auto& mp = Game::mainPlayer();
    if (mp && !mp->m_boAutoAttack() && !mp->m_sFindMonster->isEmpty()) mp->set_m_boAutoAttack(true);
    stopHunting();
    isCurTask = 0;
    dropTarget();
    const std::string link = strGotoNext;
    walk(link);
    analyticText(link);
    resetTouch();
}

void questpanel::__onTouch4(const std::shared_ptr<taskVO>&) {
    stopHunting();
    isCurTask = 4;
    dropTarget();
    const std::string link = strGotoNext5;
    walk(link);
    analyticText(link);
    resetTouch();
}

void questpanel::__onTouch5(const std::shared_ptr<taskVO>&) {
    checksOff();
    stopHunting();
    isCurTask = 5;
    dropTarget();
    const std::string link = strGotoNext6;
    walk(link);
    analyticText(link);
    resetTouch();
}

void questpanel::cycleAction(const std::shared_ptr<taskVO>& vo, int number, int state, std::string& link) {
    checksOff();
    isCurTask = number;
    if (state == npcdialog::_QUESTDOING_ || state == npcdialog::_QUESTCANADD_) {
        walk(link);
        flyTicTest(link);
    } else if (state == npcdialog::_QUESTNEW_ || state == npcdialog::_QUESTFINISH_) {
        link = rowLink(vo);
        walk(link);
        npcdialog::m_cstrNextgo = link;
        flyTicTest(link);
    } else if (state == npcdialog::_QUESTCOMPLETED_) {
        walk(link);
        if (const auto& mp = Game::mainPlayer()) mp->set_m_boAutoAttack(false);
        flyTicTest(link);
    }
    stopHunting();
    if (!ui::randomStar::randomStarDialog::m_boAutoTarget) ui::randomStar::randomStarDialog::m_boAutoTarget = true;
    resetTouch();
}

void questpanel::__onTouch2(const std::shared_ptr<taskVO>& vo) {
    const auto screen = hud();
    cycleAction(vo, 1, screen ? screen->cur_HuanTaskStatus : 0, strGotoNext2);
}

void questpanel::__onTouch6(const std::shared_ptr<taskVO>& vo) {
    const auto screen = hud();
    cycleAction(vo, 6, screen ? screen->cur_YLTaskStatus : 0, strGotoNext7);
}

void questpanel::__onTouch7(const std::shared_ptr<taskVO>& vo) {
    const auto screen = hud();
    cycleAction(vo, 7, screen ? screen->cur_WEEKTaskStatus : 0, strGotoNext8);
}

void questpanel::__onTouch3(const std::shared_ptr<taskVO>& vo) {
    checksOff();
    isCurTask = 3;
    const auto screen = hud();
    const int state = screen ? screen->cur_wakuangTaskStatus : 0;
    std::string& link = strGotoNext4;
    if (state == npcdialog::_QUESTDOING_ || state == npcdialog::_QUESTCANADD_) {
        const int at = rt::indexOf(link, "event:");
        const auto pieces = at < 0 ? std::vector<std::string>{} : rt::split(link.substr(static_cast<size_t>(at)), "`");
        if (pieces.size() >= 3) {
            const auto map = gamemap::getme();
            if (map && map->m_nMapID == toInt(pieces[1])) {
                if (const auto& mp = Game::mainPlayer()) mp->set_m_boAutoHoot(true);
            } else {
                walk(link);
                flyTicTest(link);
            }
        }
    } else if (state == npcdialog::_QUESTNEW_ || state == npcdialog::_QUESTFINISH_) {
        stopHunting();
        link = rowLink(vo);
        walk(link);
        npcdialog::m_cstrNextgo = link;
        flyTicTest(link);
    } else if (state == npcdialog::_QUESTCOMPLETED_) {
        stopHunting();
        walk(link);
        if (const auto& mp = Game::mainPlayer()) mp->set_m_boAutoAttack(false);
        flyTicTest(link);
    }
    resetTouch();
}

void questpanel::openChoose(const std::string& text) {
    m_cChooseList->setVisible(!m_cChooseList->visible());
    if (m_cChooseList->visible()) showChooseList(text);
}

void questpanel::showChooseList(const std::string& text) {
    if (text.empty()) return;
    const auto pieces = rt::split(text, "`");
    if (pieces.size() < 2) return;
    const auto box = m_cChooseList->getPanel(kChooseBox);
    if (!box) return;
    while (box->numChildren() > 0) box->removeChildAt(0, true);
    const auto look = m_cChooseList->getButton(kChooseButton);
    for (size_t i = 1; i < pieces.size(); ++i) {
        const rt::Value row = mydb_gamecfg::mydb_questChoose_get(pieces[i]);
        const auto& obj = row.isObject() ? row.asObject() : nullptr;
        if (!obj) continue;
        auto btn = std::make_shared<component::K3Button>(nullptr, "", "atlas");
        if (look) btn->clone(look);
        btn->setVisible(true);
        btn->setX(0);
        btn->setY(static_cast<double>((i - 1) * CHOOSE_HEIGHT));
        btn->setFontName("msyh");
        btn->setFontColor(0xFFFFFF);
        btn->setFontSize(22);
        btn->setText(obj->get("name").toString());
        btn->setExtendData(rt::Value(obj->get("lua").toString()));
        btn->addActionListener(rt::fn(this, &questpanel::onChooseBtn), 0);
        box->addChild(btn);
    }
}

void questpanel::onChooseBtn(rt::Event& event) {
    const auto btn = event.targetAs<component::K3Button>();
    if (!btn) return;
    const rt::Value& extra = btn->getExtendData();
    const std::string command = extra.isNullish() ? std::string() : extra.toString();
    if (command.empty()) return;
    m_cChooseList->setVisible(false);
    if (has(command, "findnpc") || has(command, "findpoint")) {
        walk(command);
        runCommand(command, true);
    } else {
        runCommand(command, false);
    }
}

void questpanel::__onTouchquxiao(rt::Event&) {
    if (const auto& mp = Game::mainPlayer()) mp->ClickSTOP();
}

// ---- client-made rows ----

void questpanel::addSpecialRow(int kind, const std::string& entry) {
    const auto f = rt::split(entry, "+");
    const auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    const auto screen = hud();
    std::string title, body;
    if (kind == npcdialog::_RANDOMSTARQUEST_ID_) {
        const auto parts = rt::split(field(5), "<br>");
        if (parts.size() > 1) {
            title = parts[0];
            body = parts[1];
        } else {
            title = field(5);
            body = field(6);
        }
    } else {
        title = field(5);
        body = changehtml(field(6));
    }
    if (screen) {
        const auto add = [&body](const ui::control::TaskCircle& c) { body += counter(c.circle, c.totalcircle); };
        const auto open = [](int s) { return s != npcdialog::_QUESTDOING_ && s != npcdialog::_QUESTCOMPLETED_; };
        if (kind == npcdialog::_RANDOMSTARQUEST_ID_ &&
            (screen->cur_HuanTaskStatus == npcdialog::_QUESTNEW_ || screen->cur_HuanTaskStatus == npcdialog::_QUESTFINISH_))
            add(screen->cur_HuanTaskInfo);
        if (kind == npcdialog::_WAKUANGqUEST_ID && open(screen->cur_wakuangTaskStatus)) add(screen->cur_wakuangTaskInfo);
        if (kind == npcdialog::_YOULITASK_ID && open(screen->cur_YLTaskStatus)) add(screen->cur_YLTaskInfo);
    }
    auto row = makeRow(title, body, kind);
    row->set("map", rt::Value(field(2)));
    row->set("x", rt::Value(field(3)));
    row->set("y", rt::Value(field(4)));
    row->set("npcname", rt::Value(field(7)));
    row->set("npcid", rt::Value(field(1)));
    if (kind == npcdialog::_RANDOMSTARQUEST_ID_) huanTadkshow = true;
    if (kind == npcdialog::_WAKUANGqUEST_ID) wakuangTadkshow = true;
    updatevo(kind, row);
    if (kind == npcdialog::_RANDOMSTARQUEST_ID_) huantaskpanelType = 0;
    showTaskLst();
}

void questpanel::addHuanTriggerTask(const std::string& text) { addSpecialRow(npcdialog::_RANDOMSTARQUEST_ID_, text); }
void questpanel::addwakuangTask(const std::string& text) { addSpecialRow(npcdialog::_WAKUANGqUEST_ID, text); }
void questpanel::addyouliTask(const std::string& text) { addSpecialRow(npcdialog::_YOULITASK_ID, text); }
void questpanel::addWeekTask(const std::string& text) { addSpecialRow(npcdialog::_WEEKTASK_ID, text); }

void questpanel::cleanHuanPanel() {
    removevo(npcdialog::_RANDOMSTARQUEST_ID_);
    showTaskLst();
}

void questpanel::cleanwakuangTask() {
    removevo(npcdialog::_WAKUANGqUEST_ID);
    showTaskLst();
}

void questpanel::retitle(int kind, int state, int doing, int fresh, int completed) {
    int id = 0;
    if (state == npcdialog::_QUESTDOING_) id = doing;
    if (state == npcdialog::_QUESTNEW_ || state == npcdialog::_QUESTFINISH_) id = fresh;
    if (state == npcdialog::_QUESTCOMPLETED_) id = completed;
    if (id == 0) return;
    const auto f = rt::split(guide(id), "+");
    const std::string title = f.size() > 5 ? rt::split(f[5], "<br>")[0] : std::string();
    const auto vo = getvo(kind);
    if (!vo || !vo->data()) return;
    vo->data()->set("tital", rt::Value(title));
    updatevo(kind, vo->data());
}

void questpanel::showhuantaskname() {
    const auto screen = hud();
    if (screen) retitle(npcdialog::_RANDOMSTARQUEST_ID_, screen->cur_HuanTaskStatus, 2, 1, 3);
}

void questpanel::showwakuangtaskname() {
    const auto screen = hud();
    if (screen) retitle(npcdialog::_WAKUANGqUEST_ID, screen->cur_wakuangTaskStatus, 5, 4, 6);
}

void questpanel::createTigger() { tiggerLVLst = levelRows(starling::utils::BdfManager::globalText("strongerguide", 0)); }

std::vector<questpanel::LevelRow> questpanel::levelRows(const std::string& text) {
    std::vector<LevelRow> out;
    if (text.empty()) return out;
    for (const std::string& piece : rt::split(text, "+")) {
        const auto g = rt::split(piece, "`");
        const auto field = [&g](size_t i) { return i < g.size() ? g[i] : std::string(); };
        out.push_back({toInt(field(0)), field(1), field(2), field(3), field(4), field(5)});
    }
    return out;
}

std::shared_ptr<rt::DynamicObject> questpanel::copylvldata(const LevelRow& tpl) {
    auto d = rt::DynamicObject::make();
    d->set("lvl", rt::Value(tpl.lvl));
    d->set("tital", rt::Value(tpl.tital));
    d->set("body", rt::Value(tpl.body));
    d->set("DATA", rt::Value(tpl.DATA));
    d->set("index", rt::Value(tpl.index));
    d->set("kuangtype", rt::Value(tpl.kuangtype));
    return d;
}

void questpanel::lvlChange(int level) {
    if (tiggerLVLst.size() < 2) return;
    const auto screen = hud();
    const auto counts = [&screen](int entry, std::string& body) -> bool {
        if (!screen) return entry >= 5;
        const auto& c = *screen;
        const auto open = [&body](int done, int total, bool green) {
            body = changehtml(body) +
                   (green ? counter(done, total) : "(" + std::to_string(done) + "/" + std::to_string(total) + ")</font>");
        };
        switch (entry) {
        case 0: return c.kuang_fb < c.kuang_fb_t;
        case 1:
            if (c.kuang_tong >= c.kuang_tong_t) return false;
            open(c.kuang_tong, c.kuang_tong_t, true);
            return true;
        case 2: return c.kuang_hyd == 0;
        case 3:
            if (c.kuang_kh >= c.kuang_kh_t) return false;
            open(c.kuang_kh, c.kuang_kh_t, false);
            return true;
        case 4:
            if (c.kuang_hs >= c.kuang_hs_t) return false;
            open(c.kuang_hs, c.kuang_hs_t, false);
            return true;
        default: return true;
        }
    };
    // Only the templates there are: a missing one adds and removes nothing.
    const size_t rows = std::min<size_t>(tiggerLVLst.size(), kLevelRows);
    for (size_t i = 0; i < rows; ++i) {
        const auto d = copylvldata(tiggerLVLst[i]);
        const int kind = toInt(tiggerLVLst[i].kuangtype);
        std::string body = tiggerLVLst[i].body;
        if (level >= tiggerLVLst[i].lvl && counts(static_cast<int>(i), body)) {
            d->set("body", rt::Value(body));
            updatevo(kind, d);
        } else {
            removevo(kind);
        }
    }
    showTaskLst();
}

void questpanel::ontouchtiggerLV(const std::shared_ptr<taskVO>& row) {
    const auto screen = hud();
    try {
        const Row data = row ? row->data() : nullptr;
        const std::string action = text(data, "DATA");
        if (data && !action.empty()) {
            const auto parts = rt::split(action, "%");
            const auto part = [&parts](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
            if (parts[0] == "openui") {
                const std::string key = part(1);
                if (key == "fbui") {
                    if (screen) screen->setBGpanelVisible(true, 1);
                    ui::copy::expFbDialog::getme()->setVisible(true);
                } else if (key == "activedialog" || key == "receqeve") {
                    if (screen) screen->setBGpanelVisible(true, 1);
                    const auto active = ui::active::activeDialog::getme();
                    active->setVisible(true);
                    if (key == "receqeve") active->setRecEVE();
                }
                stopAutoRoad();
            } else if (parts[0] == "findNpc" || parts[0] == "flyNpc") {
                isCurTask = 2;
                strGotoNext3 = findnpcLink(toInt(part(1)), 46, 44);
                const std::string command = "findnpc`" + part(1) + "`0`0`";
                if (parts[0] == "findNpc") {
                    runCommand(command, false);
                    walk(command);
                } else {
                    runCommand(command, true);
                }
            }
        }
    } catch (const std::exception&) {
        ui::alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213));
        if (screen) screen->setBGpanelVisible(false, 1);
        stopAutoRoad();
    }
    resetTouch();
}

bool questpanel::isSpecialGuildTask(int questId, int state) const {
    const std::string withState = std::to_string(questId) + "^" + std::to_string(state);
    if (std::find(taskBreakLst.begin(), taskBreakLst.end(), withState) != taskBreakLst.end()) return false;
    return std::find(taskBreakLst.begin(), taskBreakLst.end(), std::to_string(questId)) != taskBreakLst.end();
}

}  // namespace questMsg
