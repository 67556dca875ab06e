// The travel words on a kit map with NPC and gate tables, on the fake clock: walks to NPCs and
// cells, the travel call when no path leads there, the choice of NPC and map, the teleport
// entries of the fly buttons, the server's xfxreturn and the arrival watch with its drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gamemap.h"
#include "rt/Error.h"
#include "rt/Settings.h"
#include "support/creatures/CreatureFixture.h"
#include "support/map/MapFixture.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace {

using ui::lua::LuaScript;
using Strings = std::vector<std::string>;

// The kit map is 105 (60 × 60), the player on (20, 20). A gate leads from it to 200, and from
// there to 300, 301 and 302; no gate leads to 900 or 901.
const char* kGates =
    "id,srcmapid,sx,sy,dstmapid,dx,dy,srcmapname,dstmapname,clientshow\n"
    "1,105,30,30,200,5,5,a,b,1\n"
    "2,200,6,6,300,5,5,b,c,1\n"
    "3,200,7,7,301,5,5,b,d,1\n"
    "4,200,8,8,302,5,5,b,e,1\n";
const char* kNpcs =
    "npcid,mapid,mapx,mapy,npcfaceid,bodel\n"
    "501,105,23,20,1,0\n"
    "502,105,40,40,1,0\n"
    "503,200,10,10,1,0\n"
    "513,200,12,12,1,0\n"
    "504,300,10,10,1,0\n"
    "510,900,10,10,1,0\n"
    "511,901,11,11,1,0\n"
    "88,1008,10,10,1,0\n";

class Travel : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        maptest::loadTables({{"mydb_mapgate_tbl", kGates}, {"mydb_npcgen_tbl", kNpcs}});
        ui::control::getme();
        fresh();
    }
    void TearDown() override {
        LuaScript::toSelectServer();
        CreatureFixture::TearDown();
    }
    // Back on map 105, standing on (20, 20), no path, no call seen yet.
    void fresh(int job = 1) {
        gm->m_nMapID = 105;
        gm->setAPathList(std::nullopt);
        gm->m_MapGameRoad = nullptr;
        place(20, 20);
        mp->set_m_nNewMapX(20);
        mp->set_m_nNewMapY(20);
        mp->m_nJob = job;
        mp->m_nFindNpc = 0;
        mp->m_nDestMap = mp->m_nDestX = mp->m_nDestY = -1;
        mp->m_nGuajiTime = 0;
        mp->SetMotionFrame(creatures::enumCreature::STATE_STAND);
        mp->m_boLock = false;
        LuaScript::toSelectServer();
        seen = LuaScript::sentCalls().size();
    }
    Strings newCalls() {
        Strings out;
        const auto& all = LuaScript::sentCalls();
        for (size_t i = seen; i < all.size(); ++i) out.push_back(all[i].text);
        seen = all.size();
        return out;
    }
    static std::string travelCall(const std::string& args) {
        return "xfxmove(" + LuaScript::aaxfx(args) + "," + args + ")";
    }
    std::string pathEnd() const {
        if (!gm->m_APathList() || gm->m_APathList()->empty()) return "none";
        const auto& p = *gm->m_APathList()->back();
        return std::to_string(p.px) + "," + std::to_string(p.py);
    }
    std::string dest() const {
        return std::to_string(mp->m_nDestMap) + "/" + std::to_string(mp->m_nDestX) + "/" + std::to_string(mp->m_nDestY);
    }
    // An NPC creature of the table standing in sight.
    void npcInSight(uint32_t id, uint16_t x, uint16_t y) {
        devserver::CreatureAppear a;
        a.id = id;
        a.x = x;
        a.y = y;
        a.type = 2;
        a.name = "npc" + std::to_string(id);
        const auto npc = appear(a);
        ASSERT_TRUE(npc && npc->isNPC());
    }
    // The error id of running f, 0 when nothing was thrown.
    static int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const rt::Error& e) {
            return e.errorID();
        }
        return 0;
    }

    size_t seen = 0;
};

// ---- the words ----

TEST_F(Travel, EachWordsFieldsAndFaults) {
    struct Case {
        const char* str;
        int job;
        int error;           // the TypeError raised, 0 for none
        bool result;
        int findNpc;         // m_nFindNpc afterwards
        const char* path;    // the end of the path found
        const char* dest;    // m_nDestMap/X/Y ("-1/-1/-1" untouched)
        Strings calls;       // travel calls by their argument text, other calls as sent
    } cases[] = {
        {"findnpc`501", 1, 0, true, 501, "23,20", "-1/-1/-1", {}},
        {"findnpc()`501", 1, 0, true, 501, "23,20", "-1/-1/-1", {}},
        {"findnpc`501`12`30", 1, 0, true, 501, "23,20", "-1/-1/-1", {}},
        {"findnpc`510,501", 1, 0, true, 501, "23,20", "-1/-1/-1", {}},
        // On another map: the walk to the route's first gate.
        {"findnpc`503", 1, 0, true, 503, "30,30", "-1/-1/-1", {}},
        // Unreachable: one travel call carrying the whole command.
        {"findnpc`510", 1, 0, true, 510, "none", "-1/-1/-1", {"900~10~10~\"findnpc`510\""}},
        {"findnpc`510'a'b", 1, 0, true, 510, "none", "-1/-1/-1", {"900~10~10~\"findnpc`510a'b\""}},
        {"findnpc`abc", 1, 0, true, 0, "none", "-1/-1/-1", {}},
        {"findnpc`999", 1, 0, true, 0, "none", "-1/-1/-1", {}},
        {"findnpc", 1, rt::errid::UndefinedTerm, false, 0, "none", "-1/-1/-1", {}},
        // Three ids for a job: the gate-route choice; two ids: always the first.
        {"findnpc`510,503,504", 2, 0, true, 503, "30,30", "-1/-1/-1", {}},
        {"findnpc`510,503", 2, 0, true, 510, "none", "-1/-1/-1", {"900~10~10~\"findnpc`510,503\""}},
        // A missing row inside the choice is an error.
        {"findnpc`510,503,999", 2, rt::errid::NullReference, false, 0, "none", "-1/-1/-1", {}},

        {"findpoint`105`35`40", 1, 0, true, 0, "35,40", "105/35/40", {}},
        {"findpoint()`105`35`40", 1, 0, true, 0, "35,40", "105/35/40", {}},
        {"findpoint`200`7`8", 1, 0, true, 0, "30,30", "200/7/8", {}},
        {"findpoint`900`35`40", 1, 0, true, 0, "none", "900/35/40", {"900~35~40~\"findpoint`900`35`40\""}},
        // One map per job: taoist on 105 tries 300 first (reachable).
        {"findpoint`900,901,300`35`40", 3, 0, true, 0, "30,30", "300/35/40", {}},
        {"findpoint`900,300,901`35`40", 3, 0, true, 0, "none", "900/35/40",
         {"900~35~40~\"findpoint`900,300,901`35`40\""}},
        // A cell outside the map: on this map no walk; elsewhere the fallback's travel call.
        {"findpoint`105`500`-3", 1, 0, true, 0, "none", "105/500/-3", {}},
        {"findpoint`200`500`-3", 1, 0, true, 0, "30,30", "200/500/-3", {}},
        // Texts that are no numbers: map and cell 0, the texts sent as received.
        {"findpoint`x`a`b", 1, 0, true, 0, "none", "0/0/0", {"0~a~b~\"findpoint`x`a`b\""}},
        {"findpoint`105", 1, 0, true, 0, "none", "0/0/0", {}},
        {"findpoint", 1, rt::errid::UndefinedTerm, false, 0, "none", "-1/-1/-1", {}},

        {"findapath`900`35`40", 1, 0, true, 0, "none", "900/35/40", {"900~35~40~\"findpoint`900`35`40\""}},
        {"findapath`900`35", 1, 0, true, 0, "none", "900/35/0", {"900~35~~\"findpoint`900`35`\""}},
        {"findapath", 1, rt::errid::UndefinedTerm, false, 0, "none", "-1/-1/-1", {}},
        {"expcopy", 1, 0, true, 0, "none", "-1/-1/-1", {"JingYanFuBen_DaKai()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.str);
        fresh(c.job);
        bool result = false;
        EXPECT_EQ(errorOf([&] { result = LuaScript::script(c.str); }), c.error);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(mp->m_nFindNpc, c.findNpc);
        EXPECT_EQ(pathEnd(), c.path);
        EXPECT_EQ(dest(), c.dest);
        Strings expected;
        for (const std::string& call : c.calls)
            expected.push_back(call.find('~') != std::string::npos ? travelCall(call) : call);
        EXPECT_EQ(newCalls(), expected);
        EXPECT_TRUE(LuaScript::flynpc.empty()) << "only the fly buttons keep the command";
    }
}

TEST_F(Travel, SearchTimeWalkAndTargetOfTheSmallWords) {
    advance(5000);
    const int at = now();
    EXPECT_TRUE(LuaScript::script("closeAutoAttack"));
    EXPECT_EQ(mp->m_nGuajiTime, at);
    fresh();
    EXPECT_TRUE(LuaScript::script("findapath`105`35`40"));
    EXPECT_EQ(mp->m_nGuajiTime, at);
    EXPECT_EQ(pathEnd(), "35,40");

    // walkto: one step towards the cell; a missing y reads 0; no field is an error.
    fresh();
    EXPECT_TRUE(LuaScript::script("walkto`22,20"));
    ASSERT_TRUE(mp->walkTarget());
    EXPECT_EQ(mp->walkTarget()->x, 22);
    EXPECT_EQ(mp->walkTarget()->y, 20);
    fresh();
    EXPECT_TRUE(LuaScript::script("walkto`25"));
    ASSERT_TRUE(mp->walkTarget());
    EXPECT_EQ(mp->walkTarget()->y, 0);
    EXPECT_EQ(errorOf([] { LuaScript::script("walkto"); }), rt::errid::UndefinedTerm);

    // A walk to an NPC on this map drops the hit target.
    fresh();
    const auto m = monster(7001, 22, 22);
    mp->set_m_pHitTarget(m);
    EXPECT_TRUE(LuaScript::script("findnpc`501"));
    EXPECT_EQ(mp->m_pHitTarget(), nullptr);
    // Passing an NPC on another map first stops auto-fight while an NPC was being visited.
    fresh();
    mp->m_nFindNpc = 7;
    mp->set_m_boAutoAttack(true);
    EXPECT_TRUE(LuaScript::script("findnpc`503,501"));
    EXPECT_FALSE(mp->m_boAutoAttack());
    EXPECT_EQ(mp->m_nFindNpc, 501);
    // ... but not when the command fails in the choice.
    fresh(2);
    mp->m_nFindNpc = 7;
    mp->set_m_boAutoAttack(true);
    EXPECT_EQ(errorOf([] { LuaScript::script("findnpc`503,510,999"); }), rt::errid::NullReference);
    EXPECT_TRUE(mp->m_boAutoAttack());
    EXPECT_EQ(mp->m_nFindNpc, 7);
    mp->set_m_boAutoAttack(false);
}

TEST_F(Travel, TheHookCaseHuntsOnTheHuntingMapAndKeepsAHuntOn) {
    struct Case {
        const char* str;
        int map;
        bool hookCase;
    } cases[] = {
        {"findnpc`88`havehook:0", 1008, true},
        {"findnpc`88`havehook:0", 1081, true},
        {"findnpc`88`12", 1008, true},  // NPC 88 on those maps: any third field
        {"findnpc`501`havehook:105", 105, true},
        {"findnpc`501`havehook:", 105, false},
        {"findnpc`501`havehook:200", 105, false},
        {"findnpc`88`havehook:0", 105, false},
    };
    for (const Case& c : cases) {
        for (const bool hunting : {false, true}) {
            SCOPED_TRACE(std::string(c.str) + " on " + std::to_string(c.map) + (hunting ? ", hunting" : ""));
            fresh();
            mp->set_m_boAutoAttack(false);
            mp->set_m_boAutoHoot(hunting);
            gm->m_nMapID = c.map;
            EXPECT_EQ(LuaScript::script(c.str), !c.hookCase);
            if (!c.hookCase) continue;
            EXPECT_EQ(mp->m_nFindNpc, 0) << "the hook case walks nowhere";
            if (hunting) {
                EXPECT_TRUE(mp->m_boAutoHoot());
                EXPECT_FALSE(mp->m_boAutoAttack()) << "a running hunt is not toggled";
            } else {
                EXPECT_TRUE(mp->m_boAutoHoot() || mp->m_boAutoAttack()) << "the hunt starts";
            }
        }
    }
    mp->set_m_boAutoHoot(false);
    mp->set_m_boAutoAttack(false);
}

// ---- the choice functions ----

TEST_F(Travel, ChoiceByGateRoutesTiesAndTheFirstIndex) {
    std::vector<map::stMapGateRoad::GateList> road;
    gamemap::findmapgateA(road, 105, 200);
    const size_t to200 = road.size();
    road.clear();
    gamemap::findmapgateA(road, 105, 300);
    const size_t to300 = road.size();
    road.clear();
    gamemap::findmapgateA(road, 105, 900);
    ASSERT_GT(to300, to200) << "the farther map explores more routes";
    ASSERT_GT(road.size(), 0u) << "routes explored towards 900 end emptied";
    ASSERT_TRUE(std::all_of(road.begin(), road.end(), [](const auto& r) { return r.empty(); }));

    struct Case {
        Strings ids;
        int npc;
        int xfx;
    } cases[] = {
        {{"504", "503"}, 503, 503},
        {{"503", "504"}, 503, 503},
        {{"503", "513"}, 503, 503},          // a tie keeps the earlier
        {{"510", "504"}, 504, 504},          // no route at index 0 never beats a route
        {{"510", "511", "504", "503"}, 503, 503},
        {{"510", "511"}, 510, 510},          // no routes at all: the first
        {{"510", "502", "501"}, 510, 502},   // XFX: the first listed on this map at once
        {{"501x", "504"}, 504, 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.ids));
        EXPECT_EQ(LuaScript::getOptimalNpc(105, c.ids), c.npc);
        EXPECT_EQ(LuaScript::getOptimalNpcXFX(105, c.ids), c.xfx);
    }
    EXPECT_EQ(errorOf([] { LuaScript::getOptimalNpc(105, {"503", "nope"}); }), rt::errid::NullReference);
    EXPECT_EQ(errorOf([] { LuaScript::getOptimalNpc(105, {}); }), rt::errid::NullReference);

    struct Point {
        Strings maps;
        int result;
    } points[] = {
        {{"100", "105"}, 105}, {{"105", "200"}, 0}, {{"105"}, 0}, {{"1", "105abc", "x"}, 105}, {{"1", "x"}, 0},
    };
    for (const Point& p : points) EXPECT_EQ(LuaScript::getOptimalpoint(105, p.maps), p.result);
}

// ---- the teleport entries ----

TEST_F(Travel, FlyButtonsPickTheTargetAndSendOrWalk) {
    struct Case {
        const char* what;
        const char* str;
        bool xfxMove;
        int map;
        int atX;         // the player's column (row 20)
        const char* sent;  // the travel call's argument text, "" none
        int findNpc;
    } cases[] = {
        {"an NPC 3 cells off walks locally", "findnpc`501", false, 105, 20, "", 501},
        {"6 cells off it flies", "findnpc`501", false, 105, 17, "105~23~20~\"findnpc`501\"", 0},
        {"the first listed on this map", "findnpc`510,502", false, 105, 20, "105~40~40~\"findnpc`510,502\"", 0},
        {"XFX_Move takes the first id", "findnpc`510,502", true, 105, 20, "900~10~10~\"findnpc`510,502\"", 0},
        {"no row: empty fields", "findnpc`999", false, 105, 20, "~~~\"findnpc`999\"", 0},
        {"the current map among the later maps", "findpoint`100,105`35`40", false, 105, 20,
         "105~35~40~\"findpoint`100,105`35`40\"", 0},
        {"on the first map", "findpoint`100,105`35`40", false, 100, 20, "100~35~40~\"findpoint`100,105`35`40\"", 0},
        {"elsewhere the first map", "findpoint`100,105`35`40", false, 300, 20,
         "100~35~40~\"findpoint`100,105`35`40\"", 0},
        {"findapath the same", "findapath`100,105`35", false, 105, 20, "105~35~undefined~\"findapath`100,105`35\"", 0},
        {"another word: empty fields", "opendialog`x", false, 105, 20, "~~~\"opendialog`x\"", 0},
        {"findnpc() is another word here", "findnpc()`501", false, 105, 20, "~~~\"findnpc()`501\"", 0},
        {"a fly button without a route sends nothing", "", false, 105, 20, "", 0},
        {"nor does XFX_Move", "", true, 105, 20, "", 0},
    };
    npcInSight(9501, 23, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        LuaScript::flynpc = "before";
        ui::control::getme()->isclickflyshose = true;
        gm->m_nMapID = c.map;
        place(c.atX, 20);
        if (c.xfxMove) LuaScript::XFX_Move(c.str);
        else LuaScript::excuteScript(c.str);
        EXPECT_EQ(mp->m_nFindNpc, c.findNpc);
        const bool sent = *c.sent != 0;
        EXPECT_EQ(newCalls(), sent ? Strings{travelCall(c.sent)} : Strings{});
        EXPECT_EQ(LuaScript::flynpc, sent ? c.str : "before");
        EXPECT_EQ(ui::control::getme()->isclickflyshose, !sent);
    }

    // sendluapack runs locally; a point on this map by XFX_Move walks and flies.
    fresh();
    LuaScript::excuteScript("sendluapack`f`a");
    EXPECT_EQ(newCalls(), Strings{"f(a)"});
    LuaScript::XFX_Move("findpoint`105`35`40", true);
    EXPECT_EQ(pathEnd(), "35,40");
    const std::string args = "105~35~40~\"findpoint`105`35`40\"";
    EXPECT_EQ(newCalls(), Strings{"xfxmove(" + LuaScript::aaxfx(args) + "," + args + ",1)"}) << "with the stone";

    // Without field 1 nothing is sent.
    for (const char* bad : {"findnpc", "findpoint", "findapath"}) {
        EXPECT_EQ(errorOf([&] { LuaScript::excuteScript(bad); }), rt::errid::UndefinedTerm) << bad;
        EXPECT_EQ(errorOf([&] { LuaScript::XFX_Move(bad); }), rt::errid::UndefinedTerm) << bad;
    }
    EXPECT_TRUE(newCalls().empty());
}

// ---- xfxreturn and the arrival watch ----

TEST_F(Travel, XfxreturnRunsTheCarriedCommandAndRaisesTheWait) {
    ui::control::getme()->fly_xfy = false;
    EXPECT_TRUE(LuaScript::script("xfxreturn`findnpc`501`havehook:1008"));
    EXPECT_EQ(LuaScript::xfxStr, "findnpc`501`havehook:1008");
    EXPECT_TRUE(LuaScript::IsWatingXFX);
    EXPECT_TRUE(ui::control::getme()->fly_xfy);
    EXPECT_EQ(mp->m_nFindNpc, 501);
    EXPECT_EQ(pathEnd(), "23,20");

    // Nested answers stop at the dispatcher's depth.
    fresh();
    std::string nested;
    for (int i = 0; i < 50; ++i) nested += "xfxreturn`";
    EXPECT_TRUE(LuaScript::script(nested + "findnpc`501"));
    EXPECT_EQ(mp->m_nFindNpc, 0);
    EXPECT_TRUE(LuaScript::script("xfxreturn"));
    EXPECT_EQ(LuaScript::xfxStr, "");
}

TEST_F(Travel, TheWatchDropsNearAfterTheWaitAndOnOtherTargets) {
    struct Case {
        const char* what;
        const char* carried;
        int x, y;            // the player's predicted cell
        bool waits;          // after one watch step
    } cases[] = {
        {"10 cells off keeps it", "findpoint`105`35`40", 45, 40, true},
        {"9 off on both axes drops it", "findpoint`105`35`40", 44, 49, false},
        {"12 cells off", "findpoint`100,105`35`40", 35, 52, true},
        {"not on a listed map", "findpoint`100`35`40", 0, 0, false},
        {"three fields never change it", "findpoint`105`35", 0, 0, true},
        {"an NPC on this map, near", "findnpc`510,501", 25, 22, false},
        {"an NPC on this map, far", "findnpc`510,501", 40, 20, true},
        {"no listed NPC here", "findnpc`510", 10, 10, false},
        {"another word", "opendialog`x", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        LuaScript::xfxStr = c.carried;
        LuaScript::IsWatingXFX = true;
        LuaScript::xfxWaitSince = now();
        mp->set_m_nNewMapX(c.x);
        mp->set_m_nNewMapY(c.y);
        LuaScript::xfxupdate();
        EXPECT_EQ(LuaScript::IsWatingXFX, c.waits);
    }

    // Left 12 cells off after the teleport: the wait ends 10 s after the xfxreturn.
    fresh();
    ASSERT_TRUE(LuaScript::script("xfxreturn`findpoint`105`35`52"));
    mp->set_m_nNewMapX(35);
    mp->set_m_nNewMapY(40);
    for (int t = 0; t < 9990; t += 10) {
        advance(10);
        LuaScript::xfxupdate();
    }
    EXPECT_TRUE(LuaScript::IsWatingXFX);
    advance(10);
    LuaScript::xfxupdate();
    EXPECT_FALSE(LuaScript::IsWatingXFX);

    // The setting gives the wait.
    rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"script":{"travelWaitMs":500}})"));
    ASSERT_TRUE(LuaScript::script("xfxreturn`findpoint`105`35`52"));
    advance(499);
    LuaScript::xfxupdate();
    EXPECT_TRUE(LuaScript::IsWatingXFX);
    advance(1);
    LuaScript::xfxupdate();
    EXPECT_FALSE(LuaScript::IsWatingXFX);

    // The player taking control ends it too.
    ASSERT_TRUE(LuaScript::script("xfxreturn`findpoint`105`35`52"));
    LuaScript::stopTravelWait();
    EXPECT_FALSE(LuaScript::IsWatingXFX);
}

}  // namespace
