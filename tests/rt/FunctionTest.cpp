// rt::Function: identity, weak binding and argument conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/Value.h"

namespace {

using rt::Value;

class Widget : public rt::Object {
public:
    int touched = 0;
    void onTouch() { ++touched; }
    void onOther() { ++touched; }
    int twice(int x) const { return 2 * x; }
};

TEST(Function, IdentityOfBindings) {
    Widget a, b;
    EXPECT_EQ(rt::fn(&a, &Widget::onTouch), rt::fn(&a, &Widget::onTouch));
    EXPECT_NE(rt::fn(&a, &Widget::onTouch), rt::fn(&a, &Widget::onOther));
    EXPECT_NE(rt::fn(&a, &Widget::onTouch), rt::fn(&b, &Widget::onTouch));
    EXPECT_EQ(rt::fn(&a, &Widget::onTouch).hash(), rt::fn(&a, &Widget::onTouch).hash());

    // Adding the same listener twice keeps one registration.
    std::unordered_set<rt::Function> listeners;
    listeners.insert(rt::fn(&a, &Widget::onTouch));
    listeners.insert(rt::fn(&a, &Widget::onTouch));
    listeners.insert(rt::fn(&a, &Widget::onOther));
    EXPECT_EQ(2u, listeners.size());

    auto makeLambda = [&] { return rt::fn(&a, [&a] { a.onTouch(); }); };
    rt::Function once = makeLambda();
    rt::Function copy = once;
    EXPECT_EQ(once, copy);          // copies of one registration
    EXPECT_NE(once, makeLambda());  // the same lambda text registered again is another function
    EXPECT_NE(rt::fn([] {}), rt::fn([] {}));

    // Through Value: strict equality follows function identity.
    EXPECT_TRUE(strictEquals(Value(rt::fn(&a, &Widget::onTouch)), Value(rt::fn(&a, &Widget::onTouch))));
    EXPECT_EQ("function", rt::typeOf(Value(once)));
    EXPECT_TRUE(Value(rt::Function()).isNull());
}

TEST(Function, CallsOnDestroyedObjectsAreSkipped) {
    auto w = std::make_shared<Widget>();
    int lambdaRuns = 0;
    rt::Function member = rt::fn(w, &Widget::onTouch);
    rt::Function bound = rt::fn(w.get(), [&] { ++lambdaRuns; });
    member();
    bound();
    EXPECT_EQ(1, w->touched);
    EXPECT_EQ(1, lambdaRuns);
    w.reset();
    EXPECT_FALSE(member.alive());
    EXPECT_TRUE(member().isUndefined());
    bound();
    EXPECT_EQ(1, lambdaRuns);

    // An object that never was shared-owned is tracked by its life token.
    rt::Function onStack;
    {
        Widget local;
        onStack = rt::fn(&local, &Widget::onTouch);
        onStack();
        EXPECT_EQ(1, local.touched);
    }
    EXPECT_FALSE(onStack.alive());
    onStack();  // no use after free (the sanitizers would see one)

    // A copy has a token of its own, whether or not the original's was asked for first.
    rt::Function onOriginal;
    rt::Function onCopy;
    {
        auto original = std::make_unique<Widget>();
        onOriginal = rt::fn(original.get(), &Widget::onTouch);
        Widget copy = *original;
        onCopy = rt::fn(&copy, &Widget::onTouch);
        EXPECT_EQ(original->lifeToken().lock(), original->lifeToken().lock());
        original.reset();
        EXPECT_FALSE(onOriginal.alive());
        EXPECT_TRUE(onCopy.alive());
    }
    EXPECT_FALSE(onCopy.alive());

    rt::Function free = rt::fn([&] { ++lambdaRuns; });
    EXPECT_TRUE(free.alive());
    free();
    EXPECT_EQ(2, lambdaRuns);
    EXPECT_TRUE(rt::Function()().isUndefined());
}

// A dialog whose only owner lets go of it from inside its own handler.
class Dialog : public rt::Object {
public:
    static std::shared_ptr<Dialog>& owner() {
        static std::shared_ptr<Dialog> o;
        return o;
    }
    static bool& destroyed() {
        static bool d = false;
        return d;
    }
    ~Dialog() override { destroyed() = true; }
    std::string state = "open";
    void onClose() {
        owner().reset();  // the last owner is gone...
        state = "closed";  // ...but this call still runs on a live object
        log = state + (destroyed() ? " dead" : " alive");
    }
    static std::string log;
};
std::string Dialog::log;

TEST(Function, ObjectSurvivesDroppingItsLastOwnerInItsHandler) {
    Dialog::owner() = std::make_shared<Dialog>();
    Dialog::destroyed() = false;
    rt::Function close = rt::fn(Dialog::owner(), &Dialog::onClose);
    close();
    EXPECT_EQ("closed alive", Dialog::log);
    EXPECT_TRUE(Dialog::destroyed());  // gone once the call ended
    EXPECT_FALSE(close.alive());
    close();
}

struct Thing : rt::Object {
    int n = 3;
};
struct OtherThing : rt::Object {};

TEST(Function, ArgumentConversion) {
    std::string seen;
    auto f = rt::fn([&](int i, uint32_t u, double d, bool b, std::string s, const Value& v) {
        seen = std::to_string(i) + "|" + std::to_string(u) + "|" + (std::isnan(d) ? "NaN" : rt::Value(d).toString()) +
               "|" + (b ? "T" : "F") + "|" + s + "|" + v.toString();
    });
    f(Value("3.7"), Value(-1), Value("2.5"), Value("0"), Value(5), Value(nullptr));
    EXPECT_EQ("3|4294967295|2.5|T|5|null", seen);
    f(Value("-3.7"));  // missing arguments are undefined
    EXPECT_EQ("-3|0|NaN|F|undefined|undefined", seen);
    f(1, 2, 3, true, "x", "y", "extra", "ignored");
    EXPECT_EQ("1|2|3|T|x|y", seen);

    Widget w;
    EXPECT_EQ(14, rt::fn(&w, &Widget::twice)(Value("7")).toInt());

    auto thing = std::make_shared<Thing>();
    auto byRef = rt::fn([](Thing& t) { return t.n; });
    EXPECT_EQ(3, byRef(Value(thing)).toInt());
    try {
        byRef(Value(nullptr));
        FAIL() << "a null reference argument must throw";
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(1009, e.errorID());
    }
    EXPECT_THROW(byRef(Value(std::make_shared<OtherThing>())), rt::TypeError);

    auto byPtr = rt::fn([](std::shared_ptr<Thing> t) { return t ? t->n : -1; });
    EXPECT_EQ(3, byPtr(Value(thing)).toInt());
    EXPECT_EQ(-1, byPtr(Value(std::make_shared<OtherThing>())).toInt());
    EXPECT_EQ(-1, byPtr(Value()).toInt());

    auto raw = rt::fn([](std::span<const Value> args) { return static_cast<int>(args.size()); });
    EXPECT_EQ(2, raw(1, 2).toInt());
    auto text = rt::fn([] { return std::string("r"); });
    EXPECT_EQ("r", text().asString());
}

}  // namespace
