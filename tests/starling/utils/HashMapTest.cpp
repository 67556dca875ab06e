/*
 * Exercises a hash map that treats a number and its printed text as one key, keeps insertion order
 * and may be changed while it is being walked. Keys and values go in through put and are read back
 * through lookups, key and value lists, visitor callbacks and loops over getContent(). Each test
 * builds its own maps, so the tests can run in any order. The last one drives the map with random
 * operations beside a simple list-and-map model and requires the same contents and order from
 * both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "starling/utils/HashMap.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));

// Counts allocations through the address sanitizer's hooks (the tests run single-threaded).
namespace {
// The hook raises this for the whole process, so a test has to compare two readings rather than
// look at the absolute number.
long allocations = 0;
void countAllocation(const volatile void*, size_t) { ++allocations; }
void ignoreFree(const volatile void*) {}
}  // namespace
#endif

namespace {

using rt::Value;
using starling::utils::HashMap;

// Makes orders easy to compare as one vector. The kind is lost on the way: the number 10 and the
// text "10" both come out as "10", so a test that cares about the form must check it separately.
std::vector<std::string> texts(const std::vector<Value>& values) {
    std::vector<std::string> out;
    for (const auto& v : values) out.push_back(v.toString());
    return out;
}

TEST(HashMap, NumbersAndTheirTextsAreOneKey) {
    HashMap m;
    Value a("a");
    // put hands back the value it replaced; null here means that the key was new.
    EXPECT_TRUE(m.put(7, a).isNull());
    EXPECT_EQ(m.get("7"), a);
    EXPECT_EQ(m.get(7.0), a);
    EXPECT_EQ(m.get(7u), a);
    EXPECT_EQ(m.size(), 1);

    struct Same {
        Value first, second;
    };
    // Each pair is a number or boolean and the text it prints as. The large ones pin the exact
    // printing: 1e21 switches to exponent form, and 12345678901234567890.0 prints as the shortest
    // digits that still name the same double, padded with zeros.
    const Same same[] = {
        {Value(-3), Value("-3")},
        {Value(1.5), Value("1.5")},
        {Value(0), Value(-0.0)},
        {Value(9007199254740992.0), Value("9007199254740992")},
        {Value(1e21), Value("1e+21")},
        {Value(12345678901234567890.0), Value("12345678901234567000")},
        {Value(std::nan("")), Value("NaN")},
        {Value(true), Value("true")},
        {Value(4294967295u), Value("4294967295")},
    };
    for (const auto& c : same) {
        HashMap s;
        s.put(c.first, 1);
        s.put(c.second, 2);
        // The second put has to land on the entry made by the first, so there is one entry and it
        // holds 2.
        EXPECT_EQ(s.size(), 1) << c.first.toString();
        EXPECT_EQ(s.get(c.first), Value(2)) << c.first.toString();
    }
    // Texts that merely read as the number are keys of their own.
    for (const char* other : {"07", "+7", "7.0", " 7", "-0", "0x7"}) {
        // Both 7 and 0 are present, so a lookup that converted its text to a number would find
        // something: "0x7" would hit 7 and "-0" would hit 0.
        HashMap s;
        s.put(7, 1);
        s.put(0, 1);
        EXPECT_TRUE(s.get(other).isNull()) << other;
    }
}

TEST(HashMap, IntegerKeysMakeNoText) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are counted through the address sanitizer";
#else
    // Without working hooks the counter would stand still and the final comparison would hold
    // without proving anything.
    ASSERT_TRUE(__sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree));
    HashMap m;
    // The keys are the multiples of three from 0 to 2997, each with a third of itself as value. So
    // 300 finds 100, while 301 falls between two keys.
    for (int i = 0; i < 1000; ++i) m.put(i * 3, i);
    // These values are built before the counter is read, so that whatever their construction
    // allocates stays out of the measurement. The long text is a whole number too large for a
    // 32-bit key, and looking it up must not allocate either.
    const Value present(300), absent(301), text("300"), bigText("9007199254740992");
    long before = allocations;
    EXPECT_EQ(m.get(present), Value(100));
    EXPECT_TRUE(m.get(absent).isNull());
    EXPECT_EQ(m.get(text), Value(100));
    EXPECT_TRUE(m.containsKey(Value(3.0)));
    EXPECT_FALSE(m.containsKey(bigText));
    // Replacing the value of a present key needs no new entry, so this put belongs to the
    // operations that must not allocate.
    EXPECT_EQ(m.put(present, 7), Value(100));
    EXPECT_EQ(allocations, before);
#endif
}

TEST(HashMap, KeysComeBackInTheFormFirstPutAndInInsertionOrder) {
    HashMap m;
    m.put("10", "a");
    m.put(2, "b");
    m.put("x", "c");
    m.put(10, "d");  // the key "10" keeps its place and its form
    m.put(false, "e");
    ASSERT_EQ(m.size(), 4);
    auto keys = m.keys();
    // The texts compared below cannot tell "10" from 10, so the kinds are checked here: the later
    // put(10, "d") must not have turned the string key into a number.
    EXPECT_TRUE(keys[0].isString());
    EXPECT_TRUE(keys[1].isNumeric());
    EXPECT_EQ(texts(keys), (std::vector<std::string>{"10", "2", "x", "false"}));
    // "d" stands first because it replaced "a" in the entry of "10", which kept its place.
    EXPECT_EQ(texts(m.values()), (std::vector<std::string>{"d", "b", "c", "e"}));

    m.remove(2);
    m.put(2, "f");  // removed and put again: last
    EXPECT_EQ(texts(m.keys()), (std::vector<std::string>{"10", "x", "false", "2"}));

    std::vector<std::string> walked;
    for (const auto& e : m.getContent())
        walked.push_back(e.key.toString() + "=" + e.value.toString());
    EXPECT_EQ(walked, (std::vector<std::string>{"10=d", "x=c", "false=e", "2=f"}));
    EXPECT_EQ(m.toString(), "HashMap Content:\n10 -> d\nx -> c\nfalse -> e\n2 -> f\n");
    EXPECT_EQ(HashMap().toString(), "HashMap Content:\n");
}

TEST(HashMap, PutReplacesAndNoValueRemoves) {
    HashMap m;
    Value a("a"), b("b");
    EXPECT_TRUE(m.put("k", a).isNull());
    EXPECT_EQ(m.put("k", b), a);
    EXPECT_EQ(m.size(), 1);

    // Putting null works as a removal and returns the value that was stored. With undefined on a
    // key already gone, nothing happens and null comes back.
    EXPECT_EQ(m.put("k", Value::null()), b);
    EXPECT_FALSE(m.containsKey("k"));
    EXPECT_EQ(m.size(), 0);
    EXPECT_TRUE(m.put("k", Value::undefined()).isNull());
    EXPECT_EQ(m.size(), 0);

    EXPECT_TRUE(m.get("absent").isNull());
    EXPECT_TRUE(m.getValue("absent").isNull());
    // getMe reports an absent key as undefined, where get and getValue report null.
    EXPECT_TRUE(m.getMe("absent").isUndefined());
    EXPECT_TRUE(m.remove("absent").isNull());

    // One entry is in place before the failing puts, so the checks at the end can show that a
    // rejected key left the map as it was.
    m.put(1, a);
    for (const Value& key : {Value::null(), Value::undefined()}) {
        try {
            m.put(key, b);
            FAIL() << "no error";
        } catch (const rt::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "不能定义空key!");
            EXPECT_EQ(e.errorID(), 0);
        }
    }
    EXPECT_EQ(m.size(), 1);
    EXPECT_EQ(m.get(1), a);
}

// The steps run in order on one map and lean on each other: the key "k" has to exist before its
// value is replaced, and "x" can be removed because cloneExist has just brought it in.
TEST(HashMap, ChangesCountWhatChangesTheStoreAndNothingElse) {
    const auto m = std::make_shared<HashMap>();
    HashMap other;
    other.put("x", 1);
    struct Step {
        const char* what;
        std::function<void()> run;
        // Whether changes() must differ after the step. The size of the difference is left open,
        // since one step may change the store several times.
        bool counted;
    };
    const Step steps[] = {
        {"clear of an empty map", [&] { m->clear(); }, false},
        {"a new key", [&] { m->put("k", 1); }, true},
        {"a present key's value replaced", [&] { m->put("k", 2); }, true},
        {"reads and walks",
         [&] {
             (void)m->get("k");
             (void)m->values();
             m->forEach([](const Value&, const Value&) {});
         },
         false},
        {"the removal of an absent key",
         [&] {
             m->remove("absent");
             m->put("absent", Value::null());
         },
         false},
        {"a removal by no value", [&] { m->put("k", Value::undefined()); }, true},
        {"a map cloned into this one", [&] { other.cloneExist(m); }, true},
        {"a removal", [&] { m->remove("x"); }, true},
        {"a clear during a walk",
         [&] {
             m->put("a", 1);
             // Read after the put, so the check inside the step proves that the clear itself is
             // counted. The outer comparison alone would already be satisfied by the put.
             const uint64_t put = m->changes();
             m->forEach([&](const Value&, const Value&) { m->clear(); });
             EXPECT_NE(m->changes(), put);
         },
         true},
    };
    for (const Step& step : steps) {
        const uint64_t before = m->changes();
        step.run();
        EXPECT_EQ(m->changes() != before, step.counted) << step.what;
    }
}

TEST(HashMap, ObjectsAreKeysByIdentityAndFunctionsByEquality) {
    HashMap m;
    auto o1 = rt::DynamicObject::make();
    auto o2 = rt::DynamicObject::make();
    m.put(o1, 1);
    m.put(o2, 2);
    EXPECT_EQ(m.size(), 2);
    EXPECT_EQ(m.get(o1), Value(1));
    // An object is not looked up by its text, or these two objects would have shared one key.
    EXPECT_TRUE(m.get("[object Object]").isNull());

    auto f = rt::fn([] {});
    m.put(f, 3);
    rt::Function copy = f;
    // A copied function value equals its source and finds the entry, while a second function with
    // the same empty body is a different key.
    EXPECT_EQ(m.get(copy), Value(3));
    EXPECT_TRUE(m.get(rt::fn([] {})).isNull());
    EXPECT_EQ(m.remove(o1), Value(1));
    // Three keys went in and o1 came out, which leaves o2 and the function.
    EXPECT_EQ(m.size(), 2);
}

TEST(HashMap, ContainsValueIsStrict) {
    HashMap m;
    auto obj = rt::DynamicObject::make();
    m.put(1, "5");
    m.put(2, obj);
    EXPECT_TRUE(m.containsValue("5"));
    // Values are compared more strictly than keys: as a key 5 would match "5", as a value it does
    // not.
    EXPECT_FALSE(m.containsValue(5));
    EXPECT_TRUE(m.containsValue(obj));
    EXPECT_FALSE(m.containsValue(rt::DynamicObject::make()));
}

TEST(HashMap, ClearEmptiesAndTheMapStaysUsable) {
    HashMap m;
    // Clearing a map that never held anything must work too.
    m.clear();
    EXPECT_TRUE(m.isEmpty());
    for (int i = 0; i < 100; ++i) m.put(i, i);
    m.clear();
    EXPECT_TRUE(m.isEmpty());
    EXPECT_TRUE(m.keys().empty());
    EXPECT_FALSE(m.containsKey(5));
    // Key 5 was present before the clear, so a leftover slot for it would show up here as a wrong
    // size or a doubled key.
    m.put(5, "again");
    EXPECT_EQ(m.size(), 1);
    EXPECT_EQ(texts(m.keys()), std::vector<std::string>{"5"});
}

TEST(HashMap, SortkeysOrdersByTheKeysNumber) {
    HashMap m;
    m.put(10, "ten");
    m.put("name", "n");
    m.put(2, "two");
    m.put("33", "thirty-three");
    // Leading space and trailing letters are skipped when the key is read as a number, so this one
    // sorts as -4.
    m.put(" -4x", "minus four");
    auto sorted = m.sortkeys();
    ASSERT_EQ(sorted.size(), 5u);
    std::vector<double> ids;
    for (const auto& e : sorted) ids.push_back(e.id);
    // The order is by number and not by text, where "10" would come before "2". A key without a
    // number, "name", gets NaN and goes last.
    EXPECT_EQ(ids[0], -4);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 10);
    EXPECT_EQ(ids[3], 33);
    EXPECT_TRUE(std::isnan(ids[4]));
    // The values have to move together with their keys: the entry with id 2 still carries "two".
    EXPECT_EQ(sorted[1].value, Value("two"));
    EXPECT_EQ(sorted[3].value, Value("thirty-three"));
}

TEST(HashMap, VisitorsSeeEveryEntryAndSurviveChanges) {
    HashMap m;
    m.put(1, "a");
    m.put(2, "b");
    m.put(3, "c");
    std::vector<std::string> calls;
    // The second argument the visitor gets is the extra "x" passed to eachKeyAndValue, not the
    // stored value, hence "1x" rather than "1a".
    m.eachKeyAndValue(
        [&](const Value& k, const Value& x) { calls.push_back(k.toString() + x.toString()); }, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"1x", "2x", "3x"}));

    // Removing an entry not yet reached skips it; an added one is visited.
    std::vector<std::string> seen;
    m.eachKey([&](const Value& k) {
        seen.push_back(k.toString());
        if (k == Value(1)) {
            m.remove(2);
            m.put(4, "d");
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "3", "4"}));

    // Clearing from inside a walk ends it.
    seen.clear();
    // Key 2 is gone by now and "a" is the first value left, so it is the single value seen before
    // the clear takes effect.
    m.eachValue([&](const Value& v) {
        seen.push_back(v.toString());
        m.clear();
    });
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    EXPECT_TRUE(m.isEmpty());
}

// The same rules hold for a loop over getContent(): it holds the walk, so removals and clear()
// never free the slots under it.
TEST(HashMap, TheStoreWalksSafelyWhileItChanges) {
    HashMap m;
    for (int i = 0; i < 200; ++i) m.put(i, i);
    // Removing the current entry and the next one: enough dead entries to compact the store.
    std::vector<std::string> seen;
    for (const auto& e : m.getContent()) {
        seen.push_back(e.key.toString());
        // "late" is skipped without being removed, which is why it is the one key left after the
        // walk.
        if (!e.key.isNumeric()) continue;
        // The number is taken out first, because the next line removes the very entry that e
        // stands for.
        const int k = e.key.toInt();
        m.remove(k);
        m.remove(k + 1);
        if (k == 100) m.put("late", 1);  // added during the walk: visited
    }
    // Every step removes its own key and the following odd one, so the walk meets 0, 2, ... 198.
    // That makes 100 keys, and "late" is the 101st.
    ASSERT_EQ(seen.size(), 101u);
    EXPECT_EQ(seen[1], "2");
    EXPECT_EQ(seen[99], "198");
    EXPECT_EQ(seen[100], "late");
    EXPECT_EQ(texts(m.keys()), std::vector<std::string>{"late"});

    // Clearing ends the walk; the map is usable after it.
    for (int i = 0; i < 100; ++i) m.put(i, i);
    int steps = 0;
    for ([[maybe_unused]] const auto& e : m.getContent()) {
        ++steps;
        m.clear();
    }
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(m.isEmpty());
    for (int i = 0; i < 100; ++i) m.put(i, i);
    EXPECT_EQ(m.size(), 100);
    EXPECT_EQ(m.get(99), Value(99));
    int walked = 0;
    // The count goes up just when the value equals it, so it reaches 100 only if the values 0 to
    // 99 come in order. After a missing value it would stick at that number.
    for (const auto& e : m.getContent()) walked += e.value.toInt() == walked ? 1 : 0;
    EXPECT_EQ(walked, 100);
}

TEST(HashMap, ClonesShareKeysAndValues) {
    HashMap weak(true);
    auto obj = rt::DynamicObject::make();
    weak.put("o", obj);
    weak.put(1, "one");
    auto copy = weak.clone();
    // A clone of a map with weak keys is an ordinary map.
    EXPECT_FALSE(copy->weakKeys());
    EXPECT_EQ(texts(copy->keys()), (std::vector<std::string>{"o", "1"}));
    // The clone holds the same object, not a copy of it.
    EXPECT_EQ(copy->get("o").asObject(), obj);

    auto target = std::make_shared<HashMap>();
    target->put("old", 1);
    weak.cloneExist(target);
    // cloneExist replaces what the target held: "old" is gone, and the source's order is taken
    // over.
    EXPECT_EQ(texts(target->keys()), (std::vector<std::string>{"o", "1"}));
    EXPECT_THROW(weak.cloneExist(nullptr), rt::TypeError);

    // Into itself: nothing is lost.
    target->cloneExist(target);
    // If the target were emptied before the source was read, cloning a map into itself would leave
    // nothing.
    EXPECT_EQ(target->size(), 2);
}

// Random puts and removes against a plain model of key texts in insertion order.
TEST(HashMap, AgreesWithAPlainModelUnderChurn) {
    HashMap m;
    std::list<std::pair<std::string, int>> order;
    // Finds the list node for a key text. List iterators stay valid while other nodes are added or
    // erased, so they can be stored here for the whole run.
    std::map<std::string, std::list<std::pair<std::string, int>>::iterator> where;
    // The fixed seed makes every run repeat the same operations, so a failure can be reproduced.
    std::mt19937 rng(99);
    for (int step = 0; step < 20000; ++step) {
        // With 500 possible keys and 20000 steps, each key comes up about 40 times, enough to be
        // added, replaced and removed repeatedly.
        int n = static_cast<int>(rng() % 500);
        // Half of the keys go in as numbers and half as texts, so an entry made in one form is
        // often replaced or removed in the other.
        Value key = rng() % 2 ? Value(n) : Value(std::to_string(n));
        std::string text = std::to_string(n);
        if (rng() % 3 == 0) {
            Value removed = m.remove(key);
            auto it = where.find(text);
            if (it == where.end()) {
                ASSERT_TRUE(removed.isNull());
            } else {
                ASSERT_EQ(removed, Value(it->second->second));
                // The list node has to go first, since its iterator is stored in the map entry
                // that is erased next.
                order.erase(it->second);
                where.erase(it);
            }
        } else {
            m.put(key, step);
            auto it = where.find(text);
            if (it == where.end())
                where[text] = order.insert(order.end(), {text, step});
            else
                it->second->second = step;
        }
        // Checked after every step and fatal, so the test stops at the first operation where the
        // two disagree.
        ASSERT_EQ(m.size(), static_cast<int32_t>(order.size()));
    }
    auto keys = m.keys();
    auto values = m.values();
    ASSERT_EQ(keys.size(), order.size());
    size_t i = 0;
    // The model list is in insertion order, and a replaced value keeps its node, so keys and
    // values must match it position by position.
    for (const auto& [text, value] : order) {
        EXPECT_EQ(keys[i].toString(), text);
        EXPECT_EQ(values[i], Value(value));
        EXPECT_EQ(m.get(text), Value(value));
        ++i;
    }
}

}  // namespace
