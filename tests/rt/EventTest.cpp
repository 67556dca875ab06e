#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/Application.h"
#include "rt/EventDispatcher.h"
#include "rt/Events.h"
#include "rt/Guard.h"
#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

// A listener object that records "name:type" for each event it receives.
struct Recorder : rt::Object {
    Recorder(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
    void on(rt::Event& e) { calls.push_back(name + ":" + e.type()); }
    void other(rt::Event& e) { calls.push_back(name + "/other:" + e.type()); }
    Calls& calls;
    std::string name;
};

// A dispatcher with a parent, as the display layer builds them.
struct Node : rt::EventDispatcher {
    std::shared_ptr<Node> parent;
    rt::EventDispatcher* eventParent() const override { return parent.get(); }
};

rt::Function record(Calls& calls, std::string name) {
    return rt::fn([&calls, name](rt::Event& e) { calls.push_back(name + ":" + e.type()); });
}

TEST(EventDispatcher, ListenerIdentityKeepsOneRegistrationAndRemovesByFunction) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    auto r = std::make_shared<Recorder>(calls, "r");

    d->addEventListener("complete", rt::fn(r, &Recorder::on));
    d->addEventListener("complete", rt::fn(r, &Recorder::on), false, 10);  // same: ignored
    d->addEventListener("complete", rt::fn(r, &Recorder::other));
    d->addEventListener("complete", rt::fn(r, &Recorder::on), true);  // capture: another one
    rt::Function lambda = record(calls, "lambda");
    d->addEventListener("complete", lambda);
    d->addEventListener("complete", lambda);
    EXPECT_EQ(d->listenerCount("complete"), 4u);

    d->dispatchEventWith("complete");
    EXPECT_EQ(calls, (Calls{"r:complete", "r/other:complete", "lambda:complete"}));

    calls.clear();
    d->removeEventListener("complete", rt::fn(r, &Recorder::on));  // a fresh binding matches
    d->removeEventListener("complete", lambda);
    d->removeEventListener("complete", record(calls, "lambda"));  // another lambda: no match
    d->dispatchEventWith("complete");
    EXPECT_EQ(calls, (Calls{"r/other:complete"}));
    EXPECT_TRUE(d->hasEventListener("complete"));

    d->removeEventListeners();
    EXPECT_FALSE(d->hasEventListener("complete"));
}

TEST(EventDispatcher, ListenerOfADestroyedObjectIsSkippedAndDropped) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    auto gone = std::make_shared<Recorder>(calls, "gone");
    auto kept = std::make_shared<Recorder>(calls, "kept");
    d->addEventListener("ioError", rt::fn(gone, &Recorder::on));
    d->addEventListener("ioError", rt::fn(kept, &Recorder::on));
    gone.reset();

    EXPECT_EQ(d->listenerCount("ioError"), 1u);
    d->dispatchEventWith("ioError");
    EXPECT_EQ(calls, (Calls{"kept:ioError"}));

    // Once the last live listener is gone too, nobody listens.
    kept.reset();
    EXPECT_FALSE(d->hasEventListener("ioError"));
    EXPECT_FALSE(d->willTrigger("ioError"));
}

TEST(EventDispatcher, ANewObjectAtADestroyedOnesAddressIsRegisteredAfresh) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    alignas(Recorder) unsigned char place[sizeof(Recorder)];
    auto* first = new (place) Recorder(calls, "first");
    d->addEventListener("complete", rt::fn(first, &Recorder::on));
    first->~Recorder();
    // The same object and member by address: the old registration must not stand for it.
    auto* second = new (place) Recorder(calls, "second");
    d->addEventListener("complete", rt::fn(second, &Recorder::on));
    EXPECT_EQ(d->listenerCount("complete"), 1u);
    d->dispatchEventWith("complete");
    EXPECT_EQ(calls, (Calls{"second:complete"}));
    second->~Recorder();
}

TEST(EventDispatcher, HigherPriorityFirstThenRegistrationOrder) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    const std::pair<const char*, int> regs[] = {{"a", 0}, {"b", 5},  {"c", 0},
                                                {"d", 5}, {"e", -1}, {"f", 7}};
    for (auto& [name, prio] : regs) d->addEventListener("x", record(calls, name), false, prio);
    d->dispatchEventWith("x");
    EXPECT_EQ(calls, (Calls{"f:x", "b:x", "d:x", "a:x", "c:x", "e:x"}));
}

TEST(EventDispatcher, ChangesDuringADispatchFollowTheSnapshotRules) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    auto removedLater = std::make_shared<Recorder>(calls, "removed");
    auto destroyedLater = std::make_shared<Recorder>(calls, "destroyed");
    rt::Function added = record(calls, "added");

    d->addEventListener("x", rt::fn([&](rt::Event&) {
        calls.push_back("first");
        d->removeEventListener("x", rt::fn(removedLater, &Recorder::on));
        destroyedLater.reset();
        d->addEventListener("x", added);
    }));
    d->addEventListener("x", rt::fn(removedLater, &Recorder::on));
    d->addEventListener("x", rt::fn(destroyedLater, &Recorder::on));

    d->dispatchEventWith("x");
    // Removed meanwhile: still called. Object gone meanwhile: skipped. Added meanwhile: not yet.
    EXPECT_EQ(calls, (Calls{"first", "removed:x"}));

    calls.clear();
    d->dispatchEventWith("x");
    EXPECT_EQ(calls, (Calls{"first", "added:x"}));
}

// Removing every listener of the running type drops its slot; the running dispatch keeps its
// snapshot, and a listener added afterwards starts a fresh list.
TEST(EventDispatcher, RemovingTheLastListenersDuringADispatchKeepsTheSnapshot) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    rt::Function second = record(calls, "second");
    rt::Function first;
    first = rt::fn([&](rt::Event&) {
        calls.push_back("first");
        d->removeEventListener("x", second);
        d->removeEventListener("x", first);
        EXPECT_FALSE(d->hasEventListener("x"));
    });
    d->addEventListener("x", first);
    d->addEventListener("x", second);
    d->dispatchEventWith("x");
    EXPECT_EQ(calls, (Calls{"first", "second:x"}));

    calls.clear();
    d->dispatchEventWith("x");
    EXPECT_TRUE(calls.empty());
    d->addEventListener("x", second);
    d->dispatchEventWith("x");
    EXPECT_EQ(calls, (Calls{"second:x"}));
}

TEST(EventDispatcher, ObjectsFurtherAlongTheChainAreReadWhenTheEventArrives) {
    Calls calls;
    auto root = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    child->parent = root;
    rt::Function rootRemoved = record(calls, "root-removed");
    rt::Function rootAdded = record(calls, "root-added");
    root->addEventListener("tap", rootRemoved);
    root->addEventListener("tap", record(calls, "root-capture"), true);
    child->addEventListener("tap", rt::fn([&](rt::Event& e) {
        calls.push_back("child@" + std::to_string(e.eventPhase()));
        root->removeEventListener("tap", rootRemoved);
        root->addEventListener("tap", rootAdded);
    }));

    child->dispatchEvent(std::make_shared<rt::Event>("tap", true));
    EXPECT_EQ(calls, (Calls{"root-capture:tap", "child@2", "root-added:tap"}));

    // A non-bubbling event stops at the target, after the capture phase.
    calls.clear();
    child->dispatchEvent(std::make_shared<rt::Event>("tap", false));
    EXPECT_EQ(calls, (Calls{"root-capture:tap", "child@2"}));
}

// Who hears an event sent from a child: its own listeners, an ancestor's capture listener
// always, and an ancestor's plain listener only when the event bubbles. The cases run first
// before and then after the process's first capture registration.
TEST(EventDispatcher, AncestorsHearANonBubblingEventOnlyByCapture) {
    struct Case {
        bool bubbles;
        bool childListens;
        bool rootCaptures;
        bool answer;  // dispatchEventWith's answer: false when the default was prevented
        Calls calls;
    };
    const Case cases[] = {
        {false, false, false, true, {}},
        {true, false, false, false, {"root"}},
        {false, true, false, true, {"child"}},
        {true, true, false, false, {"child", "root"}},
        {false, false, true, true, {"capture"}},
        {true, true, true, false, {"capture", "child", "root"}},
    };
    auto elsewhere = std::make_shared<rt::EventDispatcher>();
    for (const bool captureSeen : {false, true}) {
        if (captureSeen) elsewhere->addEventListener("other", rt::fn([] {}), true);
        for (const auto& c : cases) {
            if (!captureSeen && c.rootCaptures) continue;
            SCOPED_TRACE(std::to_string(captureSeen) + std::to_string(c.bubbles) + std::to_string(c.childListens) +
                         std::to_string(c.rootCaptures));
            Calls calls;
            auto root = std::make_shared<Node>();
            auto child = std::make_shared<Node>();
            child->parent = root;
            root->addEventListener("tap", rt::fn([&](rt::Event& e) {
                calls.push_back("root");
                e.preventDefault();
            }));
            if (c.rootCaptures) root->addEventListener("tap", rt::fn([&] { calls.push_back("capture"); }), true);
            if (c.childListens) child->addEventListener("tap", rt::fn([&] { calls.push_back("child"); }));
            auto e = std::make_shared<rt::Event>("tap", c.bubbles, true);
            EXPECT_EQ(child->dispatchEvent(e), c.answer);
            EXPECT_EQ(calls, c.calls);
            if (!c.rootCaptures) {
                calls.clear();
                child->dispatchEventWith("tap", c.bubbles);
                EXPECT_EQ(calls, c.calls);
            }
        }
    }
}

TEST(EventDispatcher, StopPropagationFinishesTheObjectStopImmediateDoesNot) {
    struct Case {
        bool immediate;
        Calls expected;
    };
    const Case cases[] = {{false, {"stopper", "second:tap"}}, {true, {"stopper"}}};
    for (const auto& c : cases) {
        Calls calls;
        auto root = std::make_shared<Node>();
        auto child = std::make_shared<Node>();
        child->parent = root;
        child->addEventListener("tap", rt::fn([&](rt::Event& e) {
            calls.push_back("stopper");
            if (c.immediate) e.stopImmediatePropagation();
            else e.stopPropagation();
        }));
        child->addEventListener("tap", record(calls, "second"));
        root->addEventListener("tap", record(calls, "root"));
        child->dispatchEvent(std::make_shared<rt::Event>("tap", true));
        EXPECT_EQ(calls, c.expected) << "immediate=" << c.immediate;
    }
}

TEST(EventDispatcher, PreventDefaultOnlyCancelsCancelableEvents) {
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener("keyDown", rt::fn([](rt::Event& e) { e.preventDefault(); }));
    auto escape = [](bool cancelable) {
        return std::make_shared<rt::KeyboardEvent>("keyDown", true, cancelable, 0, 27);
    };
    EXPECT_FALSE(d->dispatchEvent(escape(true)));
    EXPECT_TRUE(d->dispatchEvent(escape(false)));
}

TEST(EventDispatcher, RedispatchingSendsACloneTargetedAtTheNewDispatcher) {
    auto first = std::make_shared<rt::EventDispatcher>();
    auto second = std::make_shared<rt::EventDispatcher>();
    std::shared_ptr<rt::StatusEvent> received;
    second->addEventListener("status", rt::fn([&](const std::shared_ptr<rt::StatusEvent>& e) {
        received = e;
    }));
    first->addEventListener("status", rt::fn([&](const std::shared_ptr<rt::StatusEvent>& e) {
        EXPECT_EQ(e->currentTarget(), first);
        second->dispatchEvent(e);
    }));

    auto original =
        std::make_shared<rt::StatusEvent>("status", false, false, "login_success", "ok");
    first->dispatchEvent(original);

    ASSERT_TRUE(received);
    EXPECT_NE(received, original);
    EXPECT_EQ(received->code, "login_success");
    EXPECT_EQ(received->level, "ok");
    EXPECT_EQ(received->target(), second);
    EXPECT_EQ(original->target(), first);
    EXPECT_EQ(original->currentTarget(), nullptr);
    EXPECT_EQ(original->eventPhase(), rt::Event::NONE);
}

TEST(EventDispatcher, AKeptEventSentAgainNamesEachSenderAndNoTargetBetweenSends) {
    // The sender keeps the event and its value and rearms it between sends.
    auto event = std::make_shared<rt::Event>("tick");
    const rt::Value arg(event);
    using Seen = std::vector<rt::Object*>;
    Seen seen;
    auto listened = [&] {
        auto d = std::make_shared<rt::EventDispatcher>();
        d->addEventListener("tick", rt::fn([&](rt::Event& e) {
            seen.push_back(e.target().get());
            seen.push_back(e.currentTarget().get());
        }));
        return d;
    };
    auto a = listened();
    auto b = listened();
    rt::Object* const bAt = b.get();
    EXPECT_TRUE(a->dispatchKept(event, arg));
    EXPECT_EQ(event->target(), a);
    EXPECT_EQ(event->currentTarget(), nullptr);
    event->rearm();
    EXPECT_EQ(event->target(), nullptr);
    EXPECT_EQ(event->targetPtr(), nullptr);
    b->dispatchKept(event, arg);
    event->rearm();
    // The last sender gone, the next one is named.
    b.reset();
    auto c = listened();
    c->dispatchKept(event, arg);
    EXPECT_EQ(seen, (Seen{a.get(), a.get(), bAt, bAt, c.get(), c.get()}));

    // Sent and not rearmed: a clone goes out, the event keeps its target.
    seen.clear();
    a->dispatchKept(event, arg);
    EXPECT_EQ(seen, (Seen{a.get(), a.get()}));
    EXPECT_EQ(event->target(), c);
}

TEST(EventDispatcher, DispatchEventWithCarriesDataAndListenersTakeTheirOwnSignatures) {
    auto d = std::make_shared<rt::EventDispatcher>();
    rt::Value seen;
    int plain = 0;
    d->addEventListener("change", rt::fn([&](rt::Event& e) { seen = e.data; }));
    d->addEventListener("change", rt::fn([&] { ++plain; }));
    EXPECT_TRUE(d->dispatchEventWith("change", false, rt::Value(42)));
    EXPECT_EQ(seen.toInt(), 42);
    EXPECT_EQ(plain, 1);
    // Nobody listens: nothing happens.
    EXPECT_TRUE(d->dispatchEventWith("other"));
}

TEST(EventDispatcher, HandlerMayDestroyItsOwnObject) {
    struct Dialog : rt::Object {
        void onClose(rt::Event&) {
            self.reset();  // the last owner lets go while the handler runs
            closed = true;
        }
        std::shared_ptr<Dialog> self;
        bool closed = false;
    };
    auto d = std::make_shared<rt::EventDispatcher>();
    auto dialog = std::make_shared<Dialog>();
    dialog->self = dialog;
    std::weak_ptr<Dialog> watch = dialog;
    d->addEventListener("close", rt::fn(dialog, &Dialog::onClose));
    dialog.reset();

    d->dispatchEventWith("close");
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(d->hasEventListener("close"));
}

TEST(EventDispatcher, GameStartedDispatchPropagatesTheFirstExceptionAfterRestoring) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener("x", record(calls, "before"));
    d->addEventListener("x", rt::fn([](rt::Event&) { rt::throwNullReference(); }));
    d->addEventListener("x", record(calls, "after"));
    auto e = std::make_shared<rt::Event>("x");

    try {
        d->dispatchEvent(e);
        FAIL() << "expected the listener's error";
    } catch (const rt::TypeError& err) {
        EXPECT_EQ(err.errorID(), 1009);
    }
    EXPECT_EQ(calls, (Calls{"before:x"}));
    EXPECT_EQ(e->currentTarget(), nullptr);
    EXPECT_EQ(e->eventPhase(), rt::Event::NONE);
}

class UncaughtTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Application::setUncaughtErrorHandler(
            rt::fn([this](const std::shared_ptr<rt::UncaughtErrorEvent>& e) {
                reports.push_back(e);
                if (preventDefault) e->preventDefault();
                if (throwInHandler) throw std::runtime_error("handler broke");
            }));
    }
    void TearDown() override { rt::Application::setUncaughtErrorHandler(rt::Function()); }

    testsupport::LogCapture log;
    std::vector<std::shared_ptr<rt::UncaughtErrorEvent>> reports;
    bool preventDefault = false;
    bool throwInHandler = false;
};

TEST_F(UncaughtTest, GuardedDispatchReportsAFailureAndRunsTheNextListener) {
    Calls calls;
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener("timer", rt::fn([](rt::Event&) {
        throw rt::runtimeError<rt::EOFError>(2030, "End of file was encountered.");
    }));
    d->addEventListener("timer",
                        rt::fn([](rt::Event&) { throw std::out_of_range("std failure"); }));
    d->addEventListener("timer", record(calls, "next"));

    d->dispatchGuarded(std::make_shared<rt::TimerEvent>("timer"));

    EXPECT_EQ(calls, (Calls{"next:timer"}));
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_TRUE(reports[0]->error);
    EXPECT_EQ(reports[0]->errorID, 2030);
    EXPECT_EQ(std::string(reports[0]->error->name()), "EOFError");
    EXPECT_NE(reports[0]->error->getStackTrace().find("timer listener of rt::EventDispatcher"),
              std::string::npos);
    EXPECT_EQ(reports[1]->error->message(), "std failure");
    // Not prevented: both go to the error log as well.
    EXPECT_TRUE(log.hasError("Error #2030"));
    EXPECT_TRUE(log.hasError("std failure"));
}

TEST_F(UncaughtTest, PreventDefaultKeepsTheErrorOutOfTheLog) {
    preventDefault = true;
    EXPECT_FALSE(rt::guard("work", [] { throw rt::Error("quiet", 0); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(UncaughtTest, AnErrorInTheHandlerIsLoggedAndNotReportedAgain) {
    throwInHandler = true;
    EXPECT_FALSE(rt::guard("work", [] { throw 7; }));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(log.hasError("handler broke"));
    EXPECT_TRUE(log.hasError("unknown exception"));
}

TEST_F(UncaughtTest, AnErrorEventNobodyListensToBecomesAnUncaughtError) {
    auto loader = std::make_shared<rt::EventDispatcher>();
    auto ev = std::make_shared<rt::IOErrorEvent>("ioError", false, false,
                                                 "Error #2032: Stream Error. URL: x", 2032);
    loader->dispatchErrorEvent(ev);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0]->error);
    auto carried = reports[0]->errorValue.instanceAs<rt::IOErrorEvent>();
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->target(), loader);
    EXPECT_EQ(reports[0]->errorID, 2032);
    EXPECT_TRUE(log.hasError("Unhandled ioError"));

    // With a listener, or for a non-error type, or for a game-started dispatch: no report.
    loader->dispatchEvent(std::make_shared<rt::IOErrorEvent>("ioError"));
    loader->dispatchGuarded(std::make_shared<rt::Event>("complete"));
    bool heard = false;
    loader->addEventListener("ioError", rt::fn([&] { heard = true; }));
    loader->dispatchErrorEvent(std::make_shared<rt::IOErrorEvent>("ioError"));
    EXPECT_TRUE(heard);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
