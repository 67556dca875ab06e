// The NPC routing of the talk window: which panel of the window or which NPC dialog an NPC's
// function key opens, the feature windows that follow some main quests, and the openers of the
// ring, travel and weekly quest chains.
#include <string>

#include "Game.h"
#include "Kelb_Main.h"
#include "TableCell.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "questMsg/EquipRecoveryDialog.h"
#include "questMsg/npcdialog.h"
#include "questMsg/transfermanDialog.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/bag.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/character/lymg_npcDialog.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"
#include "ui/forging/forgingDialog.h"
#include "ui/jialanshengdian/jlsdDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningDialog.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/randomStarOver.h"
#include "ui/randomStar/weektaskdialog.h"
#include "ui/randomStar/youlitaskdialog.h"
#include "ui/sbk/kfyzFlag.h"
#include "ui/sbk/zhuanshengsdialog.h"
#include "ui/seafantasy/SeafantasyDialog.h"
#include "ui/tongtiantar/activenpcNormalDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/warehouseDialog.h"
#include "ui/yanmoyu/ymyNpc.h"

namespace questMsg {

namespace {

// The script packs of these routes go through here with the same trailing 1, false, false, so a
// route picks only the function and its backtick-separated arguments, which may be empty. The
// findnpc step of checkSpecialGuild is not one of them: it uses LuaScript::script.
void call(const std::string& function, const std::string& args) {
    ui::lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// Hands the dialog back so that a route can go on configuring it, as
// show<tongtianTarDialog>()->setshow(0, 0) does; such a call therefore runs after
// setVisible(true).
template <class D>
std::shared_ptr<D> show() {
    auto d = D::getme();
    d->setVisible(true);
    return d;
}

void coverOn() { ui::control::getme()->setBGpanelVisible(true, 1); }

// The NPC's name of its placement row, as the chain windows show it ("" without a row).
std::string npcNameText(int npcId) {
    // Stays empty when the table is not loaded or has no row for npcId. The font tags are still
    // put around it, so the result is never an empty string.
    std::string name;
    if (const auto& gens = mydb_gamecfg::mydb_npcgen_tbl_map_byid) {
        if (const auto p = gens->get(rt::Value(npcId)).instanceAs<map::stNpcGen>()) name = p->npcname;
    }
    return "<font size='26' color='#66cb01'>" + name + "</font>";
}

// A guarded route's body: any error shows the alert ("system", 213) and takes the cover away
// (cover false: the alert only).
void guarded(const std::function<void()>& body, bool cover = true) {
    if (cover) {
        ui::control::getme()->guardedOpen(body);
        return;
    }
    // Only std::exception and types derived from it end in the alert; anything else thrown passes
    // on to the caller.
    try {
        body();
    } catch (const std::exception&) {
        ui::alertdialogmanager::setAlertDialog(nullptr, starling::utils::BdfManager::globalText("system", 213), "", {},
                                               "", {}, 1, 0, "", true);
    }
}

}  // namespace

// The first text of an entry has to equal what a route stores in m_curNpcDlgName, the second the
// class name in the registry. A new NPC dialog needs an entry, a larger array size and an
// instance() call below. Both statics are set up on the first call only.
const std::array<npcdialog::NpcDialogEntry, 15>& npcdialog::NPC_DIALOG() {
    static const std::array<NpcDialogEntry, 15> entries{{
        {"npc", "npcdialog"},
        {"activeNpc", "activenpcNormalDialog"},
        {"randomStar", "randomStarDialog"},
        {"randomOver", "randomStarOver"},
        {"youlitask", "youlitaskdialog"},
        {"equipRecovery", "EquipRecoveryDialog"},
        {"transferman", "transfermanDialog"},
        {"expFb", "expFbDialog"},
        {"warehouse", "warehouseDialog"},
        {"mining", "miningDialog"},
        {"zhuansheng", "zhuanshengsdialog"},
        {"tongtianTar", "tongtianTarDialog"},
        {"weektask", "weektaskdialog"},
        {"lymg", "lymg_npcDialog"},
        {"jlsd", "jlsdDialog"},
    }};
    // Every class answers the registry from here on, opened or not.
    static const bool registered = [] {
        (void)npcdialog::instance();
        (void)ui::tongtiantar::activenpcNormalDialog::instance();
        (void)ui::randomStar::randomStarDialog::instance();
        (void)ui::randomStar::randomStarOver::instance();
        (void)ui::randomStar::youlitaskdialog::instance();
        (void)EquipRecoveryDialog::instance();
        (void)transfermanDialog::instance();
        (void)ui::copy::expFbDialog::instance();
        (void)ui::warehouseDialog::instance();
        (void)ui::mining::miningDialog::instance();
        (void)ui::sbk::zhuanshengsdialog::instance();
        (void)ui::tongtiantar::tongtianTarDialog::instance();
        (void)ui::randomStar::weektaskdialog::instance();
        (void)ui::character::lymg_npcDialog::instance();
        (void)ui::jialanshengdian::jlsdDialog::instance();
        // The value carries no meaning; it gives the static something to hold, so that the
        // instance() calls above run exactly once.
        return true;
    }();
    (void)registered;
    return entries;
}

// The chain routes call this before their opener, because the opener may fall back to showing this
// window, and it must then stand on the plain talk panel and not on one left from another NPC.
void npcdialog::resetTalkPanels() {
    setPanelVisible(24, true);
    for (int id : {25, 26, 27, 13}) setPanelVisible(id, false);
}

// The key stays empty without a table row, without a player or when one limit is missed, and the
// routing runs all the same, so the plain talk is the fallback. With a limitelvl of 30, a level 30
// player gets the row's key and a level 29 player gets "".
void npcdialog::checknpcFun(int npcId, int questId) {
    std::string key;
    const auto row = mydb_gamecfg::mydb_tasknpc_talk_lst(npcId);
    const auto& p = Game::_mainPlayer();
    if (row && p && p->m_nLevel() >= TableCell::intOf(*row, "limitelvl") &&
        p->ZSlevel() >= TableCell::intOf(*row, "limiteZSlvl") && questId >= TableCell::intOf(*row, "limitetaskid"))
        key = TableCell::textOr(*row, "Uiname");
    openfunNpcdialog(key);
}

// An empty key is settled first and returns. Any other key is cut at its first "_": "npc_wzad"
// gives type "npc" and sub-key "wzad". Only the npc and active routes read the sub-key, and a type
// that no branch matches opens nothing. Routes that record m_curNpcDlgName do so after showing
// their dialog, so an error on the way leaves the earlier name in place.
void npcdialog::openfunNpcdialog(const std::string& key) {
    const auto hud = ui::control::getme();
    if (key.empty()) {
        // A server-described talk replaces the plain one only when its texts were collected and
        // m_ismaintaskstartfinish is not set; otherwise this window shows the talk itself.
        if (is_LuaAddTalk && talk_obj && !m_ismaintaskstartfinish) {
            guarded([this] {
                ui::tongtiantar::activenpcNormalDialog::getme()->setLuaUIinfo(talk_obj);
                show<ui::tongtiantar::activenpcNormalDialog>();
                m_curNpcDlgName = "activeNpc";
            });
            return;
        }
        resetTalkPanels();
        setVisible(true);
        // With the tracked main quest completed, this flag lets autoTaskUpdate press the complete
        // button. The test for an id above 0 keeps out the 0 that the tracker starts with.
        if (hud->m_cQuestPanel && hud->m_cQuestPanel->MainquestID > 0 &&
            hud->m_cQuestPanel->MainquestStatus == _QUESTCOMPLETED_)
            hud->AutoTask_npccheck = true;
        m_curNpcDlgName = "npc";
        return;
    }
    // As the script runtime slices: without "_" the type is the key less its last character and
    // the sub-key the whole key.
    const size_t cut = key.find('_');
    // A key "bag" therefore has the type "ba" and reaches no route, while "bag_" has the type
    // "bag" and an empty sub-key. Keys in the table need the "_" even when nothing follows it.
    const std::string type = cut == std::string::npos ? key.substr(0, key.empty() ? 0 : key.size() - 1) : key.substr(0, cut);
    const std::string sub = cut == std::string::npos ? key : key.substr(cut + 1);
    // Walking and attacking are stopped for every non-empty key, before the type is looked at, so
    // this also happens when no branch matches. The plain talk above returns earlier and leaves
    // both running.
    if (hud->getAutoRoad()) hud->StopautoRoad();
    const auto& player = Game::_mainPlayer();
    if (player && player->m_boAutoAttack()) player->set_m_boAutoAttack(false);

    if (type == "npc") {
        // Each of the two sub-keys sets all five panels, so nothing of an earlier talk stays
        // visible. With another sub-key the panels are left as they are and the window is just
        // shown.
        if (sub == "wzad") {
            for (int id : {24, 25, 26}) setPanelVisible(id, false);
            setPanelVisible(27, true);
            setPanelVisible(13, false);
        } else if (sub == "mysd") {
            for (int id : {24, 25}) setPanelVisible(id, false);
            setPanelVisible(26, true);
            for (int id : {27, 13}) setPanelVisible(id, false);
        }
        setVisible(true);
        m_curNpcDlgName = "npc";
    } else if (type == "active") {
        // Only the first "_" was cut, so a sub-key may hold more of them: "active_a_b" arrives
        // here as "a_b".
        ui::tongtiantar::activenpcNormalDialog::getme()->setUIinfo(sub);
        show<ui::tongtiantar::activenpcNormalDialog>();
        m_curNpcDlgName = "activeNpc";
    } else if (type == "random") {
        resetTalkPanels();
        // The giver is stored here and not in openrandomStar, which checkSpecialGuild also calls;
        // on that path the NPC stored last stays. The travel and weekly openers store theirs
        // themselves.
        m_huanTaskNpc = {npcNameText(m_nNpcId), m_nNpcId};
        openrandomStar();
    } else if (type == "youli") {
        resetTalkPanels();
        openyoulitask();
    } else if (type == "week") {
        resetTalkPanels();
        openweektask();
    } else if (type == "Equip") {
        guarded([this] {
            // The dialog is filled before it is shown. If one of the steps throws, the rest is
            // skipped, including setVisible and the recorded name.
            resetTalkPanels();
            const auto r = EquipRecoveryDialog::getme();
            r->changepanel(static_cast<int>(m_cNpcBaseID));
            r->setLuaMsg();
            ui::bag::getme()->EquipRecoverytoBag();
            r->setVisible(true);
            m_curNpcDlgName = "equipRecovery";
        });
    } else if (type == "transform") {
        guarded([this] {
            const auto d = transfermanDialog::getme();
            // The cast drops the fraction to give whole pixels: a stage 1000 wide and a dialog 401
            // wide give 500 - 200.5 = 299.5, so x is 299.
            const int x = static_cast<int>(Kelb_Main::StageWidth * 0.5 - d->width() * 0.5);
            const int y = static_cast<int>(Kelb_Main::StageHeight * 0.5 - d->height() * 0.5);
            d->setPosition(x, y);
            d->setVisible(true);
            d->setpayofmoneyTransferman(false);
            m_curNpcDlgName = "transferman";
        });
    } else if (type == "exp") {
        show<ui::copy::expFbDialog>();
        coverOn();
        m_curNpcDlgName = "expFb";
    } else if (type == "lymg") {
        guarded([this] {
            ui::character::lymg_npcDialog::getme()->setAnchorNpc(m_nNpcId);
            show<ui::character::lymg_npcDialog>();
            m_curNpcDlgName = "lymg";
        });
    } else if (type == "jlsd") {
        guarded([] {
            show<ui::jialanshengdian::jlsdDialog>();
            call("JiaLanshengdian_Duihuan", "jlsdDialog`4,0");
        });
    } else if (type == "bag") {
        guarded([this] {
            ui::bag::getme()->openWarehouse();
            show<ui::warehouseDialog>();
            coverOn();
            m_curNpcDlgName = "warehouse";
        });
    } else if (type == "mining") {
        guarded([this] {
            // Gets the dialog before the script call that names it in its arguments; it is shown
            // only after that call.
            ui::mining::miningDialog::getme();
            call("wakuangnumget", "miningDialog`1");
            show<ui::mining::miningDialog>();
            m_curNpcDlgName = "mining";
        });
    } else if (type == "zhuansheng") {
        guarded([this] {
            ui::sbk::zhuanshengsdialog::getme()->setuiinfo("87");
            show<ui::sbk::zhuanshengsdialog>();
            m_curNpcDlgName = "zhuansheng";
        });
    } else if (type == "tongtianta") {
        guarded([this] {
            show<ui::tongtiantar::tongtianTarDialog>()->setshow(0, 0);
            m_curNpcDlgName = "tongtianTar";
        });
    } else if (type == "YunMerchantDialog") {
        // Nothing is captured, so m_curNpcDlgName is not touched and keeps the name an earlier
        // talk recorded. The kfyzFlag, canghai and yanmoyu routes below do the same.
        guarded([] {
            show<ui::active::YunMerchantDialog>();
            coverOn();
            call("JieRishengmishangrenChange", "YunMerchantDialog`0,0,0");
        });
    } else if (type == "kfyzFlag") {
        guarded([] {
            const auto& p = Game::_mainPlayer();
            // Without a player or a hit target there is no NPC to bind to; throwing ends the route
            // in the guard's alert.
            if (!p || !p->m_pHitTarget()) rt::throwNullReference();
            // A target that is not an NPC leaves the NPC set earlier. This comes before the
            // instance test, so a flag that already exists still gets the new NPC.
            if (const auto target = p->m_pHitTarget(); target->isNPC()) ui::sbk::kfyzFlag::setNpc(target);
            // An existing flag must not be started a second time, so only the first pass reaches
            // start().
            if (ui::sbk::kfyzFlag::instance()) return;
            const auto flag = ui::sbk::kfyzFlag::getme();
            flag->setVisible(false);
            flag->start();
        });
    } else if (type == "canghai") {
        guarded([] {
            show<ui::seafantasy::SeafantasyDialog>();
            coverOn();
            call("CangHaiHuanJingEnter", "SeafantasyDialog`7,0");
        });
    } else if (type == "yanmoyu") {
        guarded(
            [] {
                show<ui::yanmoyu::ymyNpc>();
                call("YanMoYuSystem_Enter", "ymyNpc`1,1");
            },
            false);
    }
}

// Compares the HUD's current quest id with fixed ids; for any other id nothing happens. The whole
// body sits in one guard, so an error in any of the windows ends in the same alert.
void npcdialog::checkSpecialGuild() {
    guarded([this] {
        const auto hud = ui::control::getme();
        const int q = hud->getNowQuestID();
        if (q == 758 || q == 791) {
            openrandomStar();
        } else if (q == 748 || q == 757 || q == 738) {
            coverOn();
            const auto r = EquipRecoveryDialog::getme();
            r->changepanel(static_cast<int>(m_cNpcBaseID));
            r->setLuaMsg();
            ui::bag::getme()->EquipRecoverytoBag();
            r->setVisible(true);
            // This window closes itself only after the recycling window is set up and shown; an
            // error before this point leaves the talk open.
            hud->ClosethisDialog(sharedAs<K3Dialog>());
        } else if (q == 773 || q == 776) {
            show<ui::forging::forgingDialog>();
            setVisible(false);
            hud->ClosethisDialog(sharedAs<K3Dialog>());
        } else if (q == 782) {
            ui::lua::LuaScript::script("findnpc`88`0`0`", nullptr, nullptr, 0);
        } else if (q == 777) {
            show<ui::bossChallenge::bossChallengeDialog>()->setprivatepage();
        }
    });
}

// Picks one of three windows from the circle count and the status. Circle 10 of 10 with status 3
// shows the talk, status 2 shows randomStarOver at any circle, and circle 3 of 10 with status 1
// shows randomStarDialog with the running task.
void npcdialog::openrandomStar() {
    const auto hud = ui::control::getme();
    const auto& info = hud->cur_HuanTaskInfo;
    const int s = hud->cur_HuanTaskStatus;
    // Status 1 (_QUESTDOING_) and 2 (_QUESTCOMPLETED_) pass even on the last circle, as its task
    // is still open or waiting to be finished. Two counts of 0 are equal too and show the talk.
    if (info.circle == info.totalcircle && s != 1 && s != 2) {
        setVisible(true);
        return;
    }
    if (s == 2) {
        show<ui::randomStar::randomStarOver>()->setinfo();
        m_curNpcDlgName = "randomOver";
        return;
    }
    const auto d = show<ui::randomStar::randomStarDialog>();
    // Only a running or an acceptable task has its details filled in; with another status, such as
    // 0, the dialog opens without them.
    if (s == 1 || s == _QUESTCANADD_) {
        d->showContinue();
        d->setTaskInfo(info.rtaskinfo);
    }
    m_curNpcDlgName = "randomStar";
    // Sent on this path only: the talk and randomStarOver return before it.
    call("huanrenwu_dakaimianban", "");
    call("huanrenwu_huoquhuanshu", "control`4");
}

void npcdialog::openyoulitask() {
    const auto hud = ui::control::getme();
    const auto& info = hud->cur_YLTaskInfo;
    const int s = hud->cur_YLTaskStatus;
    // As in the ring chain, a running or completed task still opens the window on the last circle.
    // Returning here also leaves m_ylTaskNpc with the NPC stored before.
    if (info.circle >= info.totalcircle && s != 1 && s != 2) {
        setVisible(true);
        return;
    }
    m_ylTaskNpc = {npcNameText(m_nNpcId), m_nNpcId};
    show<ui::randomStar::youlitaskdialog>();
    m_curNpcDlgName = "youlitask";
    call("youliquest_dakaimianban", "");
    call("youliquest_huoquhuanshu", "control`30");
}

void npcdialog::openweektask() {
    const auto hud = ui::control::getme();
    // No circle count is read here: only _QUESTCOMPLETED_ opens the weekly window, and every other
    // status, a running quest included, gets the talk.
    if (hud->cur_WEEKTaskStatus != 2) {
        setVisible(true);
        return;
    }
    m_weekTaskNpc = {npcNameText(m_nNpcId), m_nNpcId};
    show<ui::randomStar::weektaskdialog>();
    m_curNpcDlgName = "weektask";
    call("weekquest_huoquhuanshu", "control`39");
}

}  // namespace questMsg
