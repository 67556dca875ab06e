// The quest tracker's rows made from the server's quest records: the quests the client knows,
// their changes of state, and the row, the go-next link and the main screen's state of each kind.
#include <algorithm>

#include "CreatureManager.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "creatures/NPC.h"
#include "gamemap.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "questMsg/npcdialog.h"
#include "questMsg/questpanel.h"
#include "questMsg/questpanelShared.h"
#include "rt/Text.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningDialog.h"
#include "ui/randomStar/randomStarDialog.h"

namespace questMsg {

namespace {

using namespace tracker;

// Quest ids with a special step: 739 asks for the ring counter when added, 746 removes the main
// row when added as finished, 790 resets the main quest fields when it finishes, and 12001 is
// passed on to the mining dialog.
constexpr int kRingQuest = 739;
constexpr int kMainEndQuest = 746;
constexpr int kLastMainQuest = 790;
constexpr int kMiningQuest = 12001;

// Endings that setValue adds to the main quest's title: unfinished in red, completed in green.
const char* const kRunning = "<font color='#e50000'>(未完成)</font>";
const char* const kCompleted = "<font color='#33dd00'>(完成)</font>";

// A guide entry's texts: the title (all of field 5 for a running quest, the part before "<br>"
// for a completed one), the body after "<br>" and the findnpc link to the entry's NPC.
struct Guide {
    std::string title, body, link;
};
Guide guideOf(int id, bool completed) {
    const auto f = rt::split(guide(id), "+");
    Guide g;
    // An entry that is too short gives an empty Guide, so title, body and link are all empty
    // strings.
    if (f.size() < 6) return g;
    // For a running quest body and link stay empty, so callers that pass false may use the title
    // alone.
    if (!completed) {
        g.title = f[5];
        return g;
    }
    const auto parts = rt::split(f[5], "<br>");
    g.title = parts[0];
    if (parts.size() > 1) g.body = parts[1];
    // Same field layout as in addSpecialRow: 1 is the NPC, 3 and 4 its place; the map in field 2
    // is not part of the link.
    g.link = questpanel::findnpcLink(toInt(f[1]), toInt(f[3]), toInt(f[4]));
    return g;
}

void countRequest(const char* function, const char* route) { ui::lua::LuaScript::sendLuaPack(function, route, 1, false, false); }

}  // namespace

void questpanel::addQuest(const std::shared_ptr<StructDef::stQuestInfo>& info, int, bool, int) {
    if (!info) return;
    const auto screen = hud();
    if (screen) screen->showtaskalter(info->id);
    const auto& mp = Game::mainPlayer();
    // Guide rows are refreshed with each quest that arrives. Without a player the level counts as
    // 0, which removes rows that ask for a higher one.
    lvlChange(mp ? mp->m_nLevel() : 0);
    if (screen) screen->showtaskimgalerte_bytask(info->id, info->queststatus);
    if (info->id == kRingQuest) countRequest("huanrenwu_huoquhuanshu", "control`4");
    // A known quest is updated inside its existing record, so holders of that record, such as the
    // main screen's rtaskinfo, see the new values. A new record is made just for an unknown id.
    auto r = m_cQuestHash->get(rt::Value(info->id)).instanceAs<StructDef::stQuestInfo>();
    if (!r) r = std::make_shared<StructDef::stQuestInfo>();
    r->cloneValue(*info);
    // Text from "~~" on is dropped: "Find the smith~~extra" is kept as "Find the smith". The
    // record also stores its fields by name, so the shortened text is written in both places.
    if (const size_t cut = r->dis.find("~~"); cut != std::string::npos) {
        r->dis.resize(cut);
        r->SetValue("dis", rt::Value(r->dis));
    }
    if (!r->jiangli.empty()) npcdialog::m_strjiangli = r->jiangli;
    if (info->questtype == 1) {
        r->queststatus = info->queststatus;
        r->SetValue("queststatus", rt::Value(r->queststatus));
    }
    // Must come before setValue, which looks the quest up by id and returns at once when it is not
    // there.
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

// Updates a quest the tracker already holds. For an unknown id the screen's alert and the stop for
// a completed quest still take place, then it returns. The last argument is not used.
void questpanel::changeQuest(int id, int status, const std::string& target, const std::string&) {
    const auto screen = hud();
    if (screen) screen->showtaskimgalerte_bytask(id, status);
    const auto q = m_cQuestHash->get(rt::Value(id)).instanceAs<StructDef::stQuestInfo>();
    // Completing a quest ends the fighting and the route that served it, except for ring quests.
    // This has to precede setValue, which may start the walk to the next goal; clearing afterwards
    // would wipe that route.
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
    // An empty target means no change: the record keeps its previous target text, which setValue
    // then shows and follows.
    if (!target.empty()) {
        q->targetdis = target;
        q->SetValue("targetdis", rt::Value(target));
        q->SetValue("queststatus", rt::Value(status));
    }
    if (q->questtype == npcdialog::_MAINQUEST_ID_ && status == npcdialog::_QUESTFINISH_ && !q->jiangli.empty())
        npcdialog::m_strjiangli = q->jiangli;
    // The record must hold the new state and target by now: most kinds read the state from it and
    // not from the argument.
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
        // Cleared after the lookup above, which needs the id to find the NPC.
        npcdialog::m_nMainEndNpcID = 0;
        npcdialog::m_nMainNpcStr.clear();
        showTaskLst();
    }
    // After setValue, which has just stored this id and state; done earlier, the reset would be
    // overwritten.
    if (id == kLastMainQuest && status == npcdialog::_QUESTFINISH_) {
        MainquestID = 0;
        MainquestStatus = 3;
    }
    // Last, because setValue finds the quest through this map. The local pointer q keeps the
    // record alive until the end of the method.
    if (status == npcdialog::_QUESTFINISH_) m_cQuestHash->remove(rt::Value(id));
}

// Brings everything that depends on one quest in line with its state: the row, the go-next link,
// the main screen's fields and, for some kinds, a walk or command started without a touch.
// addQuest and changeQuest both end up here, after storing the record.
void questpanel::setValue(int id, int status) {
    const auto q = m_cQuestHash->get(rt::Value(id)).instanceAs<StructDef::stQuestInfo>();
    if (!q) return;
    const auto screen = hud();
    const auto& mp = Game::mainPlayer();
    // The quest's type uses the same numbers as the row kinds, so it serves directly as the key of
    // the row.
    const int kind = q->questtype;
    switch (kind) {
    case npcdialog::_MAINQUEST_ID_: {
        const int s = status;
        std::string title = q->questname;
        if (s == npcdialog::_QUESTDOING_) title += kRunning;
        if (s == npcdialog::_QUESTCOMPLETED_) title += kCompleted;
        updatevo(kind, makeRow(title, changehtml(q->targetdis), kind));
        // The target text plays two parts: it is the body of the row and, through its event links,
        // the route that is walked.
        strGotoNext = q->targetdis;
        npcdialog::m_cstrNextgo = strGotoNext;
        MainquestID = id;
        MainquestStatus = s;
        if (screen) screen->openAutoTask();
        // Remembered for changeQuest, which uses it to find the NPC when the main quest finishes.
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
            // A quest on the break list is not walked; any automatic route in progress is halted
            // instead. m_bMainIsFirst keeps its value in this branch, so such a quest does not use
            // up the first pass.
            if (isSpecialGuildTask(id, s)) {
                if (mp) {
                    mp->m_boAutoQuest = false;
                    mp->m_boAutoRoad = false;
                }
                if (screen) screen->StopautoRoad();
            } else {
                // The first main quest to get here just clears m_bMainIsFirst; from the second on
                // the link is walked and its commands run. Links that open a dialog wait for a
                // touch, and nothing starts before Lua is ready.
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
        // The branch link is stored for a later touch and not followed here. isCurTask also stays
        // as it was, unlike with the other quest kinds apart from the weekly one.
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
            // rowAction reads this field on a touch to choose what the ring row does, so it has to
            // follow the record's state.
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
            // A completed ring quest shows guide entry 3 in place of the quest's own texts, and
            // its link leads to that entry's NPC.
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
            // While the quest runs, the title comes from guide entry 2 but the body stays the
            // quest's target text.
            title = guideOf(2, false).title;
            strGotoNext2 = q->targetdis;
            scrollto(kind);
        }
        // A newly taken ring quest sets off at once: its link runs in teleport form without a
        // touch.
        if (s == npcdialog::_QUESTNEW_) flyTicTest(strGotoNext2);
        isCurTask = 1;
        m_bHuanIsFirst = false;
        updatevo(kind, makeRow(title, body, kind));
        break;
    }
    case npcdialog::_YOULITASK_ID:
    case npcdialog::_WEEKTASK_ID: {
        // Travel and weekly quests share this case. They differ in screen fields, link, count
        // request and guide entries; scrolling, the immediate start and the change of isCurTask
        // belong to travel alone.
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
        // A reference to the member of the kind at hand, so each assignment below changes the
        // stored link itself.
        std::string& link = travel ? strGotoNext7 : strGotoNext8;
        std::string title = changehtml(q->questname), body = changehtml(q->targetdis);
        link = q->targetdis;
        npcdialog::m_cstrNextgo = link;
        if (s == npcdialog::_QUESTCOMPLETED_) {
            // Entry 9 is the completed travel quest and 12 the weekly one; for running quests it
            // is 8 and 11.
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
        // By now the link is the quest's own target, since neither of the two blocks above applies
        // to a new quest.
        if (travel && s == npcdialog::_QUESTNEW_) flyTicTest(link);
        if (travel) {
            isCurTask = 6;
            m_bYouliIsFirst = false;
        } else {
            m_bWeekIsFirst = false;
        }
        updatevo(kind, makeRow(title, body, kind));
        // The row gets its last update first and is then taken out.
        if (s == npcdialog::_QUESTFINISH_) {
            removevo(kind);
            // A finished quest leaves the screen at "can be added", a state in which rowAction
            // follows the stored link just as for a running quest. The counter is then requested a
            // second time.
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
            // Same scheme as the ring quest with the mining entries: 6 for completed, 5 for
            // running.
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
        // Runs the new quest's link in teleport form straight away. A later touch goes through
        // rowAction, which for a running mining quest compares maps first.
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
            // Kept for the screen's use: the guild entry in kRowActions has no state, so a touch
            // follows strGotoNext6 whatever is stored here.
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
    // The one redraw shared by all kinds. A type without a case changes no row but still gets
    // here.
    showTaskLst();
}

// With "500" and "500^3" on the list, quest 500 is held back in state 2 but walked in state 3.
// Without the plain "500" it is never held back. The exception is checked first because it
// outranks the plain id.
bool questpanel::isSpecialGuildTask(int questId, int state) const {
    const std::string withState = std::to_string(questId) + "^" + std::to_string(state);
    if (std::find(taskBreakLst.begin(), taskBreakLst.end(), withState) != taskBreakLst.end()) return false;
    return std::find(taskBreakLst.begin(), taskBreakLst.end(), std::to_string(questId)) != taskBreakLst.end();
}

}  // namespace questMsg
