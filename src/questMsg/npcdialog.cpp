/*
 * Runs the window in which an NPC talks and a quest is taken or handed in. LoadokInit binds the
 * controls; addTalkText then parses a talk, picks at most one quest row from it, and has
 * setButtonStatus and setQuestjiangli set up the buttons and rewards before showTitle derives the
 * title from what is visible. completeTalk sends the function name that addTalkText left in
 * m_nNowfun and hides the window. It is reached from the complete button or from autoTaskUpdate,
 * which acts while the HUD's AutoTask_npccheck is set.
 */
#include "questMsg/npcdialog.h"

#include <cstdint>

#include "CreatureManager.h"
#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "component/SessionScope.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "questMsg/MsgDef/SelectTalkOptionEncoder.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "rt/Xml.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace questMsg {

namespace {

constexpr int kTalkLabel = 3;
constexpr int kAcceptBtn = 8;
constexpr int kCompleteBtn = 10;
constexpr int kCloseBtn = 11;
constexpr int kSecondCloseBtn = 37;
constexpr int kRingBtn = 14;
constexpr int kCompleteMark = 36;
constexpr int kRewardList = 34;
constexpr int kTitle = 19;
constexpr int kRewardPanel = 7;
constexpr int kPlainTalkExtra = 13;
// The shortcut buttons and their labels with the texts ("questnpc", n) they show.
constexpr int kShortcutBtns[] = {28, 31, 33};
constexpr std::pair<int, int> kShortcutTexts[] = {{32, 1}, {30, 2}, {29, 3}};
constexpr int kRewardCellW = 82;
constexpr int kRewardCellH = 83;
constexpr int kRewardStep = 100;
constexpr int kRewardsFirstLine = 4;
constexpr int kRewardCellType = -99;
constexpr int kEquipType = 2;
// The largest 32-bit int, handed to checknpcFun in place of a current quest id of 0.
constexpr int kNoMainQuest = 2147483647;

int xmlInt(const rt::Xml& x, std::string_view name) {
    // An absent attribute is passed as nullopt, so the converter can tell it from one that is
    // present but empty.
    if (!x.hasAttribute(name)) return component::K3UIManager::getIntFromXmlString(std::nullopt);
    return component::K3UIManager::getIntFromXmlString(x.attribute(name));
}
// A quest id, converted as the runtime converts a text to an int.
int questId(const rt::Xml& x, std::string_view name) { return rt::Value(x.attribute(name)).toInt(); }

bool hasText(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace

npcdialog::npcdialog() : NpcBoundDialog("questdialog", kFromLayout, Slide::FromLeft) {}

void npcdialog::LoadokInit() {
    K3Dialog::LoadokInit();
    // Controls fetched with requireControl are the ones kept in members. Those fetched below with
    // getButton, getLabel or getAnimation may be absent from the layout and are then skipped.
    m_cTalkLabel = requireControl<component::K3Label>(kTalkLabel, "label");
    m_cacceptBtn = requireControl<component::K3Button>(kAcceptBtn, "button");
    m_ccompleteBtn = requireControl<component::K3Button>(kCompleteBtn, "button");
    // The member named m_ctalkBtn holds the close button: its click hides the window, and its
    // visibility tells showTitle that this is a plain talk.
    m_ctalkBtn = requireControl<component::K3Button>(kCloseBtn, "button");
    m_cJiangliTS = requireControl<component::K3Panel>(kRewardList, "panel");
    m_cTalkLabel->setWordWrap(true);
    if (const auto& f = m_cTalkLabel->m_TextField()) f->format().setLeading(6);
    m_cTalkLabel->setHVAlign("topleft");
    m_cTalkLabel->setAutoSize("vertical");
    m_cacceptBtn->addActionListener(rt::fn(this, &npcdialog::__onacceptClick));
    m_ccompleteBtn->addActionListener(rt::fn(this, &npcdialog::__oncompleteClick));
    m_ctalkBtn->addActionListener(rt::fn(this, &npcdialog::__onCloseClick));
    if (const auto b = getButton(kSecondCloseBtn)) b->addActionListener(rt::fn(this, &npcdialog::__onCloseClick));
    if (const auto b = getButton(kRingBtn)) b->addActionListener(rt::fn(this, &npcdialog::__onNPCTalk));
    for (int id : kShortcutBtns)
        if (const auto b = getButton(id)) b->addActionListener(rt::fn(this, &npcdialog::__onluaClick));
    for (const auto& [id, text] : kShortcutTexts) {
        const auto l = getLabel(id);
        if (!l) continue;
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
        l->setHtmlText(starling::utils::BdfManager::globalText("questnpc", text));
        // Comes after the text is set, because the label is placed by its measured text height.
        adjustDesLabeL(l);
    }
    if (const auto a = getAnimation(kCompleteMark)) {
        a->setVisible(false);
        a->setTouchable(false);
    }
}

// ---- the talk ----

void npcdialog::addTalkText(int nid, const std::string& str, int nScriptid) {
    (void)nScriptid;
    // Reset for this talk, since completeTalk reads it later and only a main quest row below sets
    // it again.
    is_mainquest = false;
    rt::Xml doc;
    try {
        doc = rt::Xml::parse(str);
    } catch (const rt::Error&) {
        // A malformed text ends the call here. Of the members, only is_mainquest has changed by
        // now, so the earlier talk's data stays in place.
        throw rt::ArgumentError("NpcSay xmlstring error,NpcId is:" + std::to_string(nid));
    }
    const std::string name = doc.attribute("npcname");
    std::string text = doc.attribute("text");
    // Two ids are in play: the id attribute of the text becomes the base id and m_nNpcId, while
    // nid is the key that finds the creature in CreatureManager.
    m_cNpcBaseID = static_cast<uint32_t>(xmlInt(doc, "id"));
    m_nFocusNpc = CreatureManager::Get(std::to_string(nid));
    m_nNpcId = static_cast<int>(m_cNpcBaseID);

    talk_obj = std::make_shared<TalkObj>();
    talk_obj->des1 = text;
    const rt::XmlList qs = doc.child("q");
    for (int i = 0; i < qs.length(); ++i) {
        const rt::Xml q = qs.at(i);
        if (!q.attribute("isn").empty()) is_LuaAddTalk = true;
        talk_obj->des2 += q.attribute("tt");
        talk_obj->des3 += q.attribute("t") + "<br>";
        // Example: two rows with f set to a and b build lua#a%lua#b%, which the trimming below
        // shortens to lua#a%lua#b.
        talk_obj->luastr += "lua#" + q.attribute("f") + "%";
    }
    // Each piece ends in "<br>" or "%": a text of 5 or more loses that end.
    if (talk_obj->des3.size() >= 5) talk_obj->des3.resize(talk_obj->des3.size() - 4);
    if (talk_obj->luastr.size() >= 5) talk_obj->luastr.pop_back();

    m_ismaintaskstartfinish = false;
    // A second pass looks for the first row with a qid of at least 1 and one of the three accepted
    // types. Its text replaces the talk's own, its f decides the buttons, and the rows behind it
    // are ignored.
    for (int i = 0; i < qs.length(); ++i) {
        const rt::Xml q = qs.at(i);
        const int ty = xmlInt(q, "ty");
        if (questId(q, "qid") < 1 || (ty != _BRANCHTASK_ID && ty != _MAINQUEST_ID_ && ty != _GUILDTASK_ID)) continue;
        if (ty == _MAINQUEST_ID_) is_mainquest = true;
        text = q.attribute("text");
        m_ismaintaskstartfinish = setButtonStatus(q.attribute("f"));
        m_strjiangli = q.child("j").length() > 0 ? q.child("j").at(0).text() : std::string();
        if (!m_strjiangli.empty()) {
            setQuestjiangli(m_strjiangli);
            setPanelVisible(kPlainTalkExtra, false);
        }
        break;
    }

    // A row with a start or finish mark passes zeros. Otherwise checknpcFun gets this NPC and the
    // HUD's current quest id.
    if (m_ismaintaskstartfinish) {
        checknpcFun(0, 0);
    } else {
        const int q = ui::control::getme()->getNowQuestID();
        checknpcFun(m_nNpcId, q == 0 ? kNoMainQuest : q);
    }
    // Has to follow setButtonStatus, because the title depends on whether the close button is
    // showing.
    showTitle();
    closeOtherNpcDialog();

    std::string shown = name;
    // The name in the text wins over the creature's. The creature is held weakly and may be gone,
    // in which case the heading is left out.
    if (shown.empty()) {
        if (const auto npc = m_nFocusNpc.lock()) shown = npc->m_szName();
    }
    const std::string head = shown.empty() ? std::string() : "<font size='26' color='#66cb01'>" + shown + "</font>";
    if (m_cTalkLabel)
        m_cTalkLabel->setHtmlText(head + "<br>" + "<font size='20' color='#ccbfa6'>" + "\t" + text + "</font>");

    const rt::XmlList quest = doc.child("quest");
    for (int i = 0; i < quest.length(); ++i) {
        // When several entries have a qid above 0, the last one wins and its f is what sendNpcTalk
        // will send. With none, m_nNowfun is not touched.
        const rt::XmlList items = quest.at(i).elements();
        for (int j = 0; j < items.length(); ++j)
            if (questId(items.at(j), "qid") > 0) m_nNowfun = items.at(j).attribute("f");
    }
    if (const auto& p = Game::_mainPlayer(); p && p->m_pHitTarget()) p->set_m_pHitTarget(nullptr);
}

// Shows one of three buttons by the marks found in s and tells whether it was a start or finish
// mark. The order of the tests matters: exit wins over queststart, and queststart over
// questfinish. A text with no mark counts as exit. Example: queststart~12 gives state 1, so the
// accept button shows alone and the result is true.
bool npcdialog::setButtonStatus(const std::string& s) {
    const auto mark = getAnimation(kCompleteMark);
    if (mark) mark->setVisible(false);
    int state = 0;
    if (hasText(s, "exit")) state = 0;
    else if (hasText(s, "queststart")) state = 1;
    else if (hasText(s, "questfinish")) state = 2;
    if (m_cacceptBtn) m_cacceptBtn->setVisible(state == 1);
    if (m_ccompleteBtn) m_ccompleteBtn->setVisible(state == 2);
    if (mark && state == 2) mark->setVisible(true);
    if (m_ctalkBtn) m_ctalkBtn->setVisible(state == 0);
    return state != 0;
}

// Maps the kind of function to 0 (start), 1 (questfunc) or 2 (finish). The tilde belongs to the
// mark, so a bare queststart does not match. Without a match the earlier status is kept and
// returned, whereas a qid of 0 or below resets it to 0.
int npcdialog::setStatus(const std::string& fun, int qid) {
    if (qid <= 0) {
        m_nStatus = 0;
        return m_nStatus;
    }
    auto any = [&fun](std::initializer_list<std::string_view> marks) {
        for (auto m : marks)
            if (hasText(fun, m)) return true;
        return false;
    };
    if (any({"queststart~", "loopstart~", "everydaystart~", "loopweekstart~"})) m_nStatus = 0;
    else if (any({"questfunc~"})) m_nStatus = 1;
    else if (any({"questfinish~", "loopfinish~", "everydayfinish~", "loopweekfinish~"})) m_nStatus = 2;
    return m_nStatus;
}

void npcdialog::setQuestjiangli(const std::string& jiangli) {
    if (!m_cJiangliTS) return;
    // The old cells go before the new text is parsed, so malformed markup leaves an empty list and
    // not the rewards of an earlier quest. The end index -1 reaches through the last child.
    m_cJiangliTS->removeChildren(0, -1, true);
    rt::Xml doc;
    try {
        doc = rt::Xml::parse(jiangli);
    } catch (const rt::Error&) {
        return;
    }
    const auto& player = Game::_mainPlayer();
    int x = 0, y = 0, n = 0;
    const rt::XmlList items = doc.child("i");
    for (int i = 0; i < items.length(); ++i) {
        const rt::Xml it = items.at(i);
        const int id = xmlInt(it, "id");
        const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
        // An id without a row in the item table gets no cell and takes up no place in the grid.
        if (!base) continue;
        if (base->type == kEquipType) {
            // Without a player both values are 0, so just the equipment open to any job and any
            // sex passes the test below.
            const int job = player ? player->nJob() : 0;
            const int sex = player ? player->m_nSex : 0;
            if ((base->job != 0 && base->job != job) || (base->sex != 0 && base->sex != sex)) continue;
        }
        auto cell = std::make_shared<component::K3Panel>();
        cell->setWidth(kRewardCellW);
        cell->setHeight(kRewardCellH);
        cell->setPosition(x, y);
        x += kRewardStep;
        auto box = std::make_shared<ui::item::itembox>(kRewardCellType);
        box->setItemIdandCount(id, xmlInt(it, "co"), 0, 0, 0);
        cell->addChild(box);
        // Skipped items are not counted. The first four cells sit at x 0, 100, 200 and 300 on y 0;
        // the fifth starts again at x 0 on y 100. The test matches once, so later cells all stay
        // on that second line.
        if (++n == kRewardsFirstLine) {
            x = 0;
            y = kRewardStep;
        }
        m_cJiangliTS->addChild(cell);
    }
}

void npcdialog::sendNpcTalk() {
    MsgDef::SelectTalkOptionEncoder m;
    m.SetValue("questType", m_nType);
    // Filled by addTalkText from the quest entries, so a talk has to be loaded before this is
    // sent.
    m.SetValue("funcname", m_nNowfun);
    m.SetValue("showone", true);
    m.send();
    m.Clear();
}

void npcdialog::showTitle() {
    const auto title = getPanel(kTitle);
    auto set = [&title](const char* name) {
        if (title) title->setBgImage(name, "1", false);
    };
    // The first visible panel in the order 26, 27, 25 picks the title, and the reward panels are
    // then left as they are.
    if (panelVisible(26)) {
        set("npc_titleword4");
    } else if (panelVisible(27)) {
        set("npc_titleword5");
    } else if (panelVisible(25)) {
        set("npc_titleword3");
    } else {
        // A visible close button means a plain talk, so the reward panels are hidden; with an
        // accept or complete button they are shown.
        const bool closeShown = m_ctalkBtn && m_ctalkBtn->visible();
        set(closeShown ? "npc_titleword2" : "npc_titleword1");
        setPanelVisible(kRewardPanel, !closeShown);
        setPanelVisible(kRewardList, !closeShown);
    }
}

// Closes the open windows of the other entries in NPC_DIALOG, but acts only if m_curNpcDlgName is
// itself an entry there. With an unlisted name nothing is closed.
void npcdialog::closeOtherNpcDialog() {
    const auto& all = NPC_DIALOG();
    bool known = false;
    for (const auto& e : all) known = known || e.name == m_curNpcDlgName;
    if (!known) return;
    const auto hud = ui::control::getme();
    // The recorded name is read once: closing this window leaves it as it was.
    const std::string current = m_curNpcDlgName;
    for (const auto& e : all) {
        if (e.name == current) continue;
        const auto* cls = component::K3UIManager::dialogClass(e.className);
        if (!cls) continue;
        if (const auto open = cls->instance()) hud->ClosethisDialog(open);
    }
    // Set after the loop, so that a window closing above cannot take the cover away again from
    // these four.
    if (current == "equipRecovery" || current == "transferman" || current == "expFb" || current == "warehouse")
        hud->setBGpanelVisible(true, 1);
}

// Centres the label between STAR_Y and END_Y. If these were 100 and 200, a text 40 high would go
// to 100 + 60 * 0.5 = 130. A text taller than the span starts above STAR_Y.
void npcdialog::adjustDesLabeL(const std::shared_ptr<component::K3Label>& label) {
    if (!label) return;
    const int h = static_cast<int>(label->gettextBounds().height);
    label->setY(STAR_Y + (END_Y - STAR_Y - h) * 0.5);
}

void npcdialog::autoTaskUpdate() {
    const auto hud = ui::control::instance();
    if (!hud || !hud->AutoTask_npccheck || isclosing || !visible()) return;
    const int now = rt::getTimer();
    // A delay of 0 means the clock has not started. The first pass stores the current time and so
    // measures a span of 0; completing waits for a later call.
    if (delay == 0) delay = now;
    if (rt::timerSpan(delay, now) < kAutoTaskMs) return;
    // Restarted whether or not the complete button is showing, so the button is checked at most
    // once per kAutoTaskMs.
    delay = now;
    if (m_ccompleteBtn && m_ccompleteBtn->visible()) completeTalk();
}

// ---- the buttons ----

void npcdialog::__onacceptClick(rt::Event&) { setVisible(false); }

void npcdialog::__oncompleteClick(rt::Event&) { completeTalk(); }

// Serves both the click and the automatic path. The message goes out before the window is hidden,
// so nothing done on hiding can alter the values it carries.
void npcdialog::completeTalk() {
    const auto& p = Game::_mainPlayer();
    if (p && p->m_nFindNpc != 0) p->m_nFindNpc = 0;
    // Called before m_boAutoQuest and m_boAutoRoad are cleared, so those flags still hold their
    // old values during the check.
    if (is_mainquest) checkSpecialGuild();
    if (p) {
        p->m_boAutoQuest = false;
        p->m_boAutoRoad = false;
        p->m_nFindNpc = 0;
    }
    sendNpcTalk();
    // With the flag off, autoTaskUpdate returns early until something sets it again, which
    // prevents a second automatic completion of the same talk.
    if (const auto hud = ui::control::instance()) hud->AutoTask_npccheck = false;
    setVisible(false);
}

void npcdialog::__onCloseClick(rt::Event&) { setVisible(false); }

void npcdialog::__onNPCTalk(rt::Event&) { openrandomStar(); }

void npcdialog::__onluaClick(rt::Event& e) {
    const auto target = std::dynamic_pointer_cast<component::K3Component>(e.currentTarget());
    // One handler serves the three shortcut buttons and tells them apart by control id. A target
    // that is no component gives 0, which matches none of them, and the window is still hidden.
    const int id = target ? target->ID() : 0;
    if (id == 28) {
        ui::lua::LuaScript::excuteScript("findpoint`1108`32`62", false);
    } else if (id == 33) {
        ui::lua::LuaScript::excuteScript("findpoint`3001`57`56", false);
    } else if (id == 31) {
        const rt::Value row = mydb_gamecfg::mydb_activenpc_get("88");
        if (row.isObject()) {
            const auto parts = rt::split(row.get("luastr").toString(), "#");
            // The text must split at # into exactly two parts, and the second is sent: lua#open
            // would send open. Any other shape sends nothing.
            if (parts.size() == 2) ui::lua::LuaScript::sendLuaPack(parts[1], "", 1, false, false);
        }
    }
    setVisible(false);
}

// ---- panels ----

void npcdialog::setPanelVisible(int id, bool value) const {
    if (const auto p = getPanel(id)) p->setVisible(value);
}

bool npcdialog::panelVisible(int id) const {
    const auto p = getPanel(id);
    // A missing panel counts as hidden, so showTitle simply moves on to its next test.
    return p && p->visible();
}

namespace {

// The role's tracked main quest, its last quest texts and the NPCs of its quest chains.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "questMsg::npcdialog quests", [] {
        // These members are static and outlive any one dialog object, so they are reset here and
        // not in a destructor. kJoined itself is never read; initialising it is what registers
        // this callback.
        npcdialog::m_nMainEndNpcID = 0;
        npcdialog::m_nMainQueststatus = 0;
        npcdialog::m_nMainNpcStr.clear();
        npcdialog::m_cstrNextgo.clear();
        npcdialog::m_strjiangli.clear();
        npcdialog::m_huanTaskNpc = {};
        npcdialog::m_ylTaskNpc = {};
        npcdialog::m_weekTaskNpc = {};
    });

}  // namespace

}  // namespace questMsg
