// The lifetimes of the client's state: the order of the resets and what a failing one leaves,
// the dialog classes closing with their lifetime whether shown or built hidden, and every
// dialog class of the game having joined one, the few that outlive a role named.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "component/DialogFixture.h"
#include "component/SessionScope.h"

namespace {

using component::Lifetime;
using component::SessionScope;
using Names = std::vector<std::string>;

// What the pieces below did, in order. The pieces stay joined after a case: they only write here.
Names& trail() {
    // Made on the first call, so it exists whichever static initialiser or reset reaches it first.
    static Names t;
    return t;
}
// Off by default, so the piece that throws stays silent in every case that doesn't ask for it.
bool& failing() {
    static bool f = false;
    return f;
}

// The joins run during static initialisation, before any test. The && chain fixes their order from
// left to right: the session pieces join as older, failing, nested, and so are reset as nested,
// failing, older.
[[maybe_unused]] const bool kPieces =
    SessionScope::join(Lifetime::Session, "test older", [] { trail().push_back("older"); }) &&
    SessionScope::join(Lifetime::Map, "test map", [] { trail().push_back("map"); }) &&
    SessionScope::join(Lifetime::Session, "test failing", [] {
        if (!failing()) return;
        // Written before the throw, so the trail shows that this piece ran, and a later "older"
        // shows that the throw did not stop the rest.
        trail().push_back("failing");
        throw std::runtime_error("broken");
    }) &&
    SessionScope::join(Lifetime::Session, "test nested", [] {
        // Written before the inner call: if ending the session from inside its own end started the
        // resets again, the trail would hold "nested" more than once.
        trail().push_back("nested");
        SessionScope::end(Lifetime::Session);  // does nothing more
    }) &&
    SessionScope::join(Lifetime::Process, "test process", [] { trail().push_back("process"); });

// Dialogs built in code, one of each lifetime.
class shellPanel : public component::SingletonDialog<shellPanel> {
public:
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    shellPanel() : SingletonDialog("") {}
};
// Declares no kLifetime and closes with the session, as the cases below show.
class rolePanel : public component::SingletonDialog<rolePanel> {
public:
    rolePanel() : SingletonDialog("") {}
};
class mapPanel : public component::SingletonDialog<mapPanel> {
public:
    static constexpr component::Lifetime kLifetime = component::Lifetime::Map;
    mapPanel() : SingletonDialog("") {}
};
// Declines its close while busy, as a queue window does.
class busyPanel : public component::SingletonDialog<busyPanel> {
public:
    busyPanel() : SingletonDialog("") {}
    // While busy the base Close is never reached, so an ordinary close leaves the instance in
    // place.
    void Close() override {
        if (busy) return;
        SingletonDialog::Close();
    }
    // Starts true, so it has to be cleared before the dialog can be closed by hand.
    bool busy = true;
};

class Lifetimes : public uitest::Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        // Cleared after the base set-up, so that each case compares entries of its own.
        trail().clear();
    }
    void TearDown() override {
        // Reset here because the flag is a static and would otherwise carry the throwing piece
        // into the next case.
        failing() = false;
        // The instances are static to their classes and can outlive a case, so what is still open
        // is closed here. A case that never built one, or whose scope already closed it, yields
        // null. The casts bring three different pointer types into one list.
        for (const std::shared_ptr<component::K3Dialog>& d :
             {std::shared_ptr<component::K3Dialog>(shellPanel::instance()), std::shared_ptr<component::K3Dialog>(rolePanel::instance()),
              std::shared_ptr<component::K3Dialog>(mapPanel::instance())})
            if (d) d->Close();
        if (const auto b = busyPanel::instance()) {
            // Must come before Close, which otherwise returns without doing anything.
            b->busy = false;
            b->Close();
        }
        Dialogs::TearDown();
    }
    // The trail of the test's own pieces.
    static Names ours() {
        Names out;
        for (const auto& t : trail())
            if (t != "process") out.push_back(t);
        return out;
    }
};

TEST_F(Lifetimes, ResetsRunNewestFirstMapBeforeSessionAndAFailureStopsNoOther) {
    // Ending the map reaches the map piece alone; the session pieces stay untouched.
    SessionScope::end(Lifetime::Map);
    EXPECT_EQ(trail(), Names{"map"});

    trail().clear();
    failing() = true;
    SessionScope::end(Lifetime::Session);
    // The map's piece comes first although it joined after "older": the lifetime decides before
    // the joining order does.
    EXPECT_EQ(trail(), (Names{"map", "nested", "failing", "older"}));

    trail().clear();
    SessionScope::end(Lifetime::Process);
    EXPECT_TRUE(trail().empty()) << "the run's pieces are listed, never reset";

    const Names process = SessionScope::members(Lifetime::Process);
    EXPECT_NE(std::find(process.begin(), process.end(), "test process"), process.end());
    const Names session = SessionScope::members(Lifetime::Session);
    const auto older = std::find(session.begin(), session.end(), "test older");
    ASSERT_NE(older, session.end());
    EXPECT_LT(older, std::find(session.begin(), session.end(), "test nested")) << "in the order they joined";
}

TEST_F(Lifetimes, StartingOverEndsTheSessionThenTheRunsOwnPieces) {
    // These pointers keep the objects alive after their classes let go of them, so isDisposed can
    // still be asked below.
    const auto shell = shellPanel::getme();
    const auto role = rolePanel::getme();
    SessionScope::startOver();
    // "failing" is absent because its flag is off here. "process" comes last, and this call is
    // what runs it; ending Lifetime::Process in the case above did not.
    EXPECT_EQ(trail(), (Names{"map", "nested", "older", "process"}));
    EXPECT_FALSE(rolePanel::instance());
    EXPECT_FALSE(shellPanel::instance()) << "the run's windows close too";
    EXPECT_TRUE(shell->isDisposed());
    EXPECT_TRUE(role->isDisposed());
}

TEST_F(Lifetimes, AJoinUnderATakenNameReplacesTheEarlierOne) {
    SessionScope::join(Lifetime::Map, "test again", [] { trail().push_back("first"); });
    SessionScope::join(Lifetime::Session, "test again", [] { trail().push_back("second"); });
    SessionScope::end(Lifetime::Map);
    // Had the first join survived under Map, "first" would stand here beside "map".
    EXPECT_EQ(ours(), Names{"map"});
    const Names map = SessionScope::members(Lifetime::Map);
    EXPECT_EQ(std::count(map.begin(), map.end(), "test again"), 0);
    // Joined pieces outlast the case. Replacing this one with an empty reset keeps "second" out of
    // the trails that other cases compare exactly.
    SessionScope::join(Lifetime::Session, "test again", {});
    EXPECT_EQ(SessionScope::lifetimeOf("test again"), Lifetime::Session);
}

TEST_F(Lifetimes, DialogsCloseWithTheirLifetimeShownOrBuiltHidden) {
    const auto shell = shellPanel::getme();
    const auto role = rolePanel::getme();
    const auto map = mapPanel::getme();
    const auto busy = busyPanel::getme();
    shell->setVisible(true);
    map->setVisible(true);  // role and busy stay as a message built them: never shown

    SessionScope::end(Lifetime::Map);
    EXPECT_FALSE(mapPanel::instance());
    EXPECT_TRUE(map->isDisposed());
    // The same object as before, not merely some instance: the map's end left the role's window
    // alone.
    EXPECT_EQ(rolePanel::instance(), role);

    // The first map window is gone, so a new one is built to give the session's end something of
    // the map to close.
    const auto nextMap = mapPanel::getme();
    SessionScope::end(Lifetime::Session);
    EXPECT_FALSE(mapPanel::instance()) << "a session's end ends the map";
    EXPECT_FALSE(rolePanel::instance());
    EXPECT_TRUE(role->isDisposed());
    EXPECT_FALSE(busyPanel::instance()) << "also one whose own close declines";
    EXPECT_TRUE(busy->isDisposed());
    EXPECT_EQ(shellPanel::instance(), shell);
    EXPECT_FALSE(shell->isDisposed());
    // The next getme builds anew.
    EXPECT_NE(rolePanel::getme(), role);
}

TEST_F(Lifetimes, EveryDialogClassOfTheGameHasJoinedALifetime) {
    std::set<std::string> qualified;
    // Names without "::" are passed over; the checks below apply to qualified names.
    for (const auto& name : component::K3UIManager::dialogClassNames())
        if (name.find("::") != std::string::npos) qualified.insert(name);
    // Without this floor an empty registry would let the loop below pass with nothing checked.
    ASSERT_GT(qualified.size(), 90u) << "the game's classes are registered";
    for (const auto& name : qualified) EXPECT_TRUE(SessionScope::lifetimeOf(name).has_value()) << name;

    // Only the shell's and the login's windows outlive a role.
    std::set<std::string> process;
    for (const auto& name : SessionScope::members(Lifetime::Process))
        if (qualified.count(name)) process.insert(name);
    // This test's own panel is a Process dialog too and has to go before the exact comparison.
    // Erasing a name that is absent does nothing.
    process.erase(rt::qualifiedTypeName(typeid(shellPanel)));
    // An exact set: a further dialog class that takes the Process lifetime fails here until it is
    // added to the list.
    EXPECT_EQ(process, (std::set<std::string>{"ui::control", "ui::AdvertisementDialog", "ui.chatsystem::chatDialog",
                                              "ui.login::NewselectserverDialog", "ui.login::createhero",
                                              "ui.login::loadmap", "ui.login::selectrole", "ui.notice::noticedialog"}));
    // The windows of a map leave with it, also when a message built them hidden.
    const Names map = SessionScope::members(Lifetime::Map);
    // Unlike the set above, this list is a minimum: each name must be among the map's members, and
    // others may be there as well.
    for (const char* name : {"ui.tongtiantar::weizhibossinfoDialog", "ui.copy::FBInfoDialog", "ui.active::ActRankInfoDialog",
                             "ui.seafantasy::CanghaiDialog", "ui.sbk::KfyzFighting", "ui.yanmoyu::YanmoYu",
                             "ui.jialanshengdian::jialanshendianPanel", "ui.active::active_duobaoinfo",
                             "ui.minimap::minimapDialog", "questMsg::npcdialog",
                             "ui.business::businessDialog", "ui.guild::guildDialog", "ui.team::TeammDialog"})
        EXPECT_NE(std::find(map.begin(), map.end(), name), map.end()) << name;
}

}  // namespace
