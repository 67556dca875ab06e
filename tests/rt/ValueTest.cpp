// Members, arrays, sorting, Dictionary keys and deep copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/DeepCopy.h"
#include "rt/Dictionary.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/StableSort.h"
#include "rt/Value.h"

namespace {

using rt::Array;
using rt::Value;

// Writes each visited element as "index=text ". Holes are not visited, so the result tells a hole
// from an element that was set to undefined, which join() cannot do.
std::string texts(const Array& a) {
    std::string s;
    a.forEach([&](uint32_t i, const Value& v) { s += std::to_string(i) + "=" + v.toString() + " "; });
    return s;
}

TEST(Value, MembersOfPlainObjects) {
    Value o = Value::newObject();
    o.set("b", 1);
    o.set("a", 2);
    o.set("c", Value());
    o.set("b", 3);  // keeps its place
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), o.asObject()->keys());
    EXPECT_EQ(3, o["b"].toInt());
    EXPECT_TRUE(o.hasOwnProperty("c"));   // holds undefined
    EXPECT_FALSE(o.hasOwnProperty("d"));  // absent
    EXPECT_TRUE(o["d"].isUndefined());
    EXPECT_EQ("undefined", o["d"].toString());
    // Removing a member gives up its place; only overwriting keeps it.
    EXPECT_TRUE(o.asObject()->remove("b"));
    o.set("b", 4);  // back at the end
    EXPECT_EQ((std::vector<std::string>{"a", "c", "b"}), o.asObject()->keys());
    // A number used as a member name becomes its text, so 7 and "7" reach the same member.
    o.set(7, "seven");
    EXPECT_EQ("seven", o["7"].toString());
}

TEST(Value, LargeObjectKeepsOrderThroughRemovals) {
    rt::DynamicObject o;
    for (int i = 0; i < 100; ++i) o.set("k" + std::to_string(i), i);
    // Takes out the 50 even names. "k3" is then overwritten in place and "new" is added, which
    // makes 51.
    for (int i = 0; i < 100; i += 2) o.remove("k" + std::to_string(i));
    o.set("k3", -3);
    o.set("new", 1);
    EXPECT_EQ(51u, o.size());
    auto keys = o.keys();
    EXPECT_EQ("k1", keys.front());
    EXPECT_EQ("k3", keys[1]);
    EXPECT_EQ("new", keys.back());
    EXPECT_EQ(-3, o.get("k3").toInt());
    EXPECT_TRUE(o.get("k4").isUndefined());
    // A walk that removes what it has not reached yet skips it.
    std::vector<std::string> seen;
    // "k5" is removed while the walk stands on "k1", so 50 of the 51 are seen, in the order k1,
    // k3, k7.
    o.forEach([&](const std::string& k, const Value&) {
        seen.push_back(k);
        if (k == "k1") o.remove("k5");
    });
    EXPECT_EQ(50u, seen.size());
    EXPECT_EQ("k7", seen[2]);
}

TEST(Value, MembersOfNullAndUndefinedThrow) {
    try {
        // The error number depends on the empty value: 1009 for null here, 1010 for undefined
        // below.
        Value(nullptr).get("x");
        FAIL();
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(1009, e.errorID());
    }
    try {
        Value().set("x", 1);
        FAIL();
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(1010, e.errorID());
    }
    // A plain text can be read for members but takes no new ones.
    EXPECT_THROW(Value("s").set("x", 1), rt::ReferenceError);
    // Length counts UTF-16 units, not bytes or code points: these four UTF-8 bytes are one code
    // point outside the basic plane, hence 2.
    EXPECT_EQ(2, Value("\xF0\x9F\x98\x80").get("length").toInt());  // one pair, two characters
    EXPECT_THROW(Value(5).asString(), rt::TypeError);
    // An empty pointer turns into null, not undefined.
    EXPECT_TRUE(Value(std::shared_ptr<Array>()).isNull());
}

// Chains of containers far deeper than the stack could recurse are released in a loop.
TEST(Value, DeeplyNestedContainersAreReleasedWithoutRecursion) {
    rt::Value chain = rt::Value::newArray();
    // Each step wraps the chain so far in one more container, by turns an array and an object, so
    // that release has to cross both kinds.
    for (int i = 0; i < 300000; ++i) {
        if (i % 2) {
            auto o = std::make_shared<rt::DynamicObject>();
            o->set("next", chain);
            chain = rt::Value(o);
        } else {
            chain = rt::Value::newArray({chain, rt::Value(i)});
        }
    }
    // Watches the outermost container without holding it, so the next assignment drops the last
    // reference and sets off the whole release.
    std::weak_ptr<rt::Object> top = chain.sharedObject();
    chain = rt::Value();
    EXPECT_TRUE(top.expired());
}

TEST(Value, ArrayHolesAndLength) {
    Array a;
    // Writing past the end stretches the length to 3 and leaves 0 and 1 as holes.
    a.set(2, "c");
    EXPECT_EQ(3u, a.length());
    EXPECT_TRUE(a.get(0).isUndefined());
    EXPECT_FALSE(a.has(0));
    a.set(0, Value());  // a written undefined is no hole
    EXPECT_EQ("0=undefined 2=c ", texts(a));
    // Holes and undefined both write as empty text, but their separators stay.
    EXPECT_EQ(",,c", a.join());
    a.setLength(5);
    EXPECT_EQ("0=undefined 2=c ", texts(a));
    // Removing an element leaves a hole and does not shorten the array, even at the last written
    // index.
    a.remove(2);
    EXPECT_EQ(5u, a.length());
    EXPECT_EQ("0=undefined ", texts(a));
    // Shrinking cuts elements off for good, and the push then lands at index 1, right behind the
    // new end.
    a.setLength(1);
    a.push("x");
    EXPECT_EQ("0=undefined 1=x ", texts(a));
    EXPECT_EQ(2, Value(std::make_shared<Array>(a)).get("length").toInt());
    Value v(Array::make());
    v.set("length", 3);
    EXPECT_EQ(3u, v.asArray()->length());
    EXPECT_THROW(v.set("length", -1), rt::RangeError);
    v.set("name", "n");  // a named member is no element
    EXPECT_EQ(3u, v.asArray()->length());
    EXPECT_EQ("n", v["name"].toString());
}

TEST(Value, FarWritesGoSparse) {
    Array a;
    a.push(1);
    a.set(4000000000u, "far");  // from data: must not allocate four billion slots
    EXPECT_TRUE(a.isSparse());
    EXPECT_EQ(4000000001u, a.length());
    EXPECT_EQ("0=1 4000000000=far ", texts(a));
    // With an empty separator the gap costs nothing, so the join succeeds; with a comma the text
    // would pass the limit.
    EXPECT_EQ("1far", a.join(""));
    EXPECT_THROW(a.join(","), rt::RangeError);  // four billion separators
    // Pop takes the last index only, so the length falls by one and not back to the previous
    // written element.
    EXPECT_EQ("far", a.pop().toString());
    EXPECT_EQ(4000000000u, a.length());
    a.setLength(2);
    EXPECT_FALSE(a.isSparse());  // small again
    EXPECT_EQ("0=1 ", texts(a));
    // The largest 32-bit number cannot be an index, because the length would have to be one more.
    EXPECT_THROW(a.set(4294967295u, 1), rt::RangeError);

    Array b;
    b.setLength(1000000);  // a length from data
    EXPECT_TRUE(b.isSparse());
    // Fills the 500000 even indexes; the odd ones remain holes after the switch of storage, as the
    // last check shows.
    for (uint32_t i = 0; i < 1000000; i += 2) b.set(i, Value(static_cast<int32_t>(i)));
    EXPECT_FALSE(b.isSparse());  // half filled: dense again
    EXPECT_EQ(999998, b.get(999998).toInt());
    EXPECT_FALSE(b.has(999999));

    Array c;
    // Written in descending order on purpose: the walk must go by index, not by order of writing.
    c.set(100, 1);
    c.set(50, 2);
    // Every index moves up by one, 50 to 51 and 100 to 101, while the gaps stay gaps.
    c.unshift({Value("u")});
    EXPECT_EQ("0=u 51=2 101=1 ", texts(c));
    c.shift();
    // The shift has brought the length back to 101, so index i goes to 100 - i: 100 becomes 0 and
    // 50 stays where it is.
    c.reverse();
    EXPECT_EQ("0=1 50=2 ", texts(c));
}

// A dense array's text is capped while it is built, like a sparse one's; a watcher sees every
// join step (nesting included) and may stop it, leaving the arrays as they were.
TEST(Value, JoinsAreCappedAndWatchedWhileTheyAreBuilt) {
    const std::string separator(size_t{1} << 20, ';');
    Array many;
    for (int i = 0; i < 100; ++i) many.push(Value(i));
    EXPECT_THROW(many.join(separator), rt::RangeError);  // 99 MiB of separators
    // 10 one-digit and 90 two-digit numbers make 190 characters, and 99 commas bring it to 289.
    EXPECT_EQ(many.join(",").size(), 289u);

    // Static, so that the watcher lambda can reach it without a capture. It is emptied first
    // because it would keep its steps if the test ran twice in one process.
    static std::vector<Array::JoinStep> steps;
    steps.clear();
    Array inner{Value(1), Value("two")};
    Array outer{Value(std::make_shared<Array>(inner)), Value(), Value(3)};
    // Installing a watcher returns the one it replaces; null shows that none was left over.
    EXPECT_EQ(Array::setJoinWatcher([](const Array::JoinStep& s) { steps.push_back(s); }), nullptr);
    EXPECT_EQ(outer.join("-"), "1,two--3");
    auto seen = [] {
        std::string out;
        for (const auto& s : steps)
            out += std::to_string(s.written) + "/" + std::to_string(s.textBytes) + "@" + std::to_string(s.depth) + " ";
        return out;
    };
    // Each step reads as bytes just added / bytes of that text so far @ depth. The inner array
    // adds "1" (1/1) and ",two" (4/5); the outer one then takes in those 5 bytes, a separator with
    // nothing after it (1/6) and "-3" (2/8).
    EXPECT_EQ(seen(), "0/0@1 0/0@2 1/1@2 4/5@2 5/5@1 1/6@1 2/8@1 ");
    Array::setJoinWatcher([](const Array::JoinStep& s) {
        // First true at 5 bytes inside the inner array, so the exception leaves through two nested
        // joins.
        if (s.textBytes > 3) throw rt::RangeError("stop");
    });
    EXPECT_THROW(outer.join("-"), rt::RangeError);
    EXPECT_EQ(outer.length(), 3u);
    Array::setJoinWatcher([](const Array::JoinStep&) {});  // an inner join left nothing behind
    EXPECT_EQ(outer.join("-"), "1,two--3");
    // The watcher is shared by all arrays and would go on seeing the joins of later tests.
    Array::setJoinWatcher(nullptr);
}

TEST(Value, ArrayMethods) {
    auto a = Array::make({Value(1), Value(2), Value(3), Value(4)});
    // A negative bound counts from the end: -1 is index 3 here, and the end itself is left out.
    EXPECT_EQ("1,2,3", a->slice(0, -1)->join());
    EXPECT_EQ("3,4", a->slice(-2)->join());
    EXPECT_EQ("", a->slice(3, 1)->join());
    EXPECT_EQ(2, a->indexOf(Value(3.0)));  // strict equality across number kinds
    EXPECT_EQ(-1, a->indexOf(Value("3")));
    // The search begins at index 3, past the only match at 2.
    EXPECT_EQ(-1, a->indexOf(Value(3), 3));
    EXPECT_EQ(0, a->lastIndexOf(Value(1)));
    // Takes out two elements from index 1 and puts three in their place; what it returns is the
    // removed part.
    auto removed = a->splice(1, 2, {Value("x"), Value("y"), Value("z")});
    EXPECT_EQ("2,3", removed->join());
    EXPECT_EQ("1,x,y,z,4", a->join());
    // Without a count everything from the start index on goes, here just the last element.
    a->splice(-1);
    EXPECT_EQ("1|x|y|z", a->join("|"));
    EXPECT_EQ("1", a->shift().toString());
    EXPECT_EQ(4u, a->unshift({Value(nullptr)}));
    EXPECT_EQ(",x,y,z", a->join());  // null writes as ""
    // An array argument is spread into its elements, any other value is added as it is, and the
    // source array keeps its length of 4.
    auto c = a->concat({Value(Array::make({Value(7), Value(8)})), Value(9)});
    EXPECT_EQ(",x,y,z,7,8,9", c->join());
    EXPECT_EQ(4u, a->length());
    a->reverse();
    EXPECT_EQ("z,y,x,", a->join());
    // An array inside itself joins as "" there.
    a->push(Value(a));
    EXPECT_EQ("z,y,x,,", a->join());
    // The array holds a reference to itself and would never be freed without this.
    a->setLength(0);
}

TEST(Value, DefaultAndFlaggedSorts) {
    // Without flags numbers compare as texts, so "100" comes before "9", and capitals before small
    // letters. The undefined shows only as the trailing comma.
    auto a = Array::make({Value(10), Value(9), Value(1), Value(100), Value(), Value("B"), Value("a")});
    a->sort();
    EXPECT_EQ("1,10,100,9,B,a,", a->join());  // texts, undefined last
    a->sort(Array::CASEINSENSITIVE);
    EXPECT_EQ("1,10,100,9,a,B,", a->join());

    auto n = Array::make({Value(10), Value(9), Value(-1.5), Value(100)});
    n->sort(Array::NUMERIC);
    EXPECT_EQ("-1.5,9,10,100", n->join());
    n->sort(Array::NUMERIC | Array::DESCENDING);
    EXPECT_EQ("100,10,9,-1.5", n->join());
    // Answers with the positions in sorted order instead of moving anything: the smallest value,
    // -1.5, sits at index 3, so 3 comes first.
    Value idx = n->sort(Array::NUMERIC | Array::RETURNINDEXEDARRAY);
    EXPECT_EQ("3,2,1,0", idx.toString());
    EXPECT_EQ("100,10,9,-1.5", n->join());  // unchanged
    auto dup = Array::make({Value(2), Value(1), Value(2)});
    // Two equal elements make a unique sort give up: it returns 0 and leaves the order alone.
    EXPECT_TRUE(strictEquals(Value(0), dup->sort(Array::UNIQUESORT)));
    EXPECT_EQ("2,1,2", dup->join());
}

TEST(Value, SortOnFields) {
    auto row = [](const char* name, int level) {
        Value o = Value::newObject();
        o.set("name", name);
        o.set("level", level);
        return o;
    };
    auto a = Array::make({row("b", 2), row("a", 10), row("c", 2), row("d", 1)});
    // The levels 1, 2, 2, 10 give d, b, c, a; "b" stood before "c" and has to stay there.
    a->sortOn("level", Array::NUMERIC);
    auto names = [&] {
        std::string s;
        a->forEach([&](uint32_t, const Value& v) { s += v["name"].toString(); });
        return s;
    };
    EXPECT_EQ("dbca", names());  // stable among equal levels
    a->sortOn("level");           // as texts: "1" < "10" < "2"
    EXPECT_EQ("dabc", names());
    // The flags pair up with the fields by position. Level descending puts "a" first and "d" last,
    // and name descending settles the tie at level 2 as c, b.
    a->sortOn({"level", "name"}, {Array::NUMERIC | Array::DESCENDING, Array::DESCENDING});
    EXPECT_EQ("acbd", names());
}

TEST(Value, ComparatorSortsAreStableAndEnd) {
    struct Item {
        int key;
        // The original position, which shows whether equal keys kept their order.
        int seq;
    };
    std::vector<Item> items;
    std::mt19937 rng(7);
    // 500 items over 10 keys are certain to hold equal ones, and the fixed seed repeats the same
    // input on every run.
    for (int i = 0; i < 500; ++i) items.push_back({static_cast<int>(rng() % 10), i});
    auto sorted = items;
    rt::stableSort(sorted, [](const Item& a, const Item& b) { return a.key - b.key; });
    for (size_t i = 1; i < sorted.size(); ++i) {
        ASSERT_LE(sorted[i - 1].key, sorted[i].key);
        if (sorted[i - 1].key == sorted[i].key) {
            ASSERT_LT(sorted[i - 1].seq, sorted[i].seq);
        }
    }
    std::vector<int> bools = {3, 1, 2};
    rt::stableSort(bools, [](int a, int b) { return a < b; });  // a bool answer means "less"
    EXPECT_EQ((std::vector<int>{1, 2, 3}), bools);

    // Comparators that never answer 0, or answer at random: the sort ends with a permutation.
    std::vector<int> v(300);
    for (int i = 0; i < 300; ++i) v[i] = i % 17;
    auto never0 = v;
    rt::stableSort(never0, [](int a, int b) { return a < b ? -1 : 1; });
    auto rnd = v;
    rt::stableSort(rnd, [&](int, int) { return static_cast<int>(rng() % 3) - 1; });
    // Random answers allow any order, so both sides are sorted before comparing: no element may be
    // lost or doubled.
    std::sort(rnd.begin(), rnd.end());
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, rnd);

    // The same through rt::Array and an rt::Function comparator that also changes the array.
    auto arr = Array::make();
    for (int i = 0; i < 200; ++i) arr->push(i % 13);
    int calls = 0;
    auto cmp = rt::fn([&](const Value&, const Value&) {
        ++calls;
        // Grows the array while it is being sorted.
        arr->push(1);
        return (calls % 2) ? 1 : -1;
    });
    arr->sort(cmp);
    // The sort works on the elements it started with and writes those back, so the pushes made by
    // the comparator do not survive.
    EXPECT_EQ(200u, arr->length());
    EXPECT_GT(calls, 0);

    // A throwing comparator leaves the vector whole.
    std::vector<std::string> words = {"c", "a", "b"};
    EXPECT_THROW(rt::stableSort(words, [](const std::string&, const std::string&) -> int {
                     throw rt::ArgumentError("no");
                 }),
                 rt::ArgumentError);
    EXPECT_EQ((std::vector<std::string>{"c", "a", "b"}), words);
}

TEST(Value, DictionaryKeys) {
    rt::Dictionary d;
    auto o1 = Value::newObject();
    auto o2 = Value::newObject();
    // These three calls reach a single entry, and the last value wins.
    d.set(1, "int");
    d.set("1", "text");      // same key as 1
    d.set(1.0, "number");    // and as 1.0
    d.set(o1, "first");
    d.set(o2, "second");     // another object, another key, although its text is the same
    d.set("[object Object]", "text key");
    d.set(Value(), "undefined");
    // Seven writes but five keys: 1, the two objects, the text and undefined.
    EXPECT_EQ(5u, d.size());
    EXPECT_EQ("number", d.get("1").toString());
    EXPECT_EQ("first", d.get(o1).toString());
    EXPECT_EQ("second", d.get(o2).toString());
    EXPECT_EQ("text key", d.get("[object Object]").toString());
    // Undefined as a key is the same as its text.
    EXPECT_EQ("undefined", d.get("undefined").toString());
    EXPECT_TRUE(d.get(Value::newObject()).isUndefined());
    std::vector<std::string> order;
    for (const auto& k : d.keys()) order.push_back(k.toString());
    // Keys come in order of first insertion. Three of them print alike although two are objects
    // and one is a text.
    EXPECT_EQ((std::vector<std::string>{"1", "[object Object]", "[object Object]", "[object Object]", "undefined"}),
              order);
    EXPECT_TRUE(d.keys()[0].isNumeric());  // the key as first given
    EXPECT_TRUE(d.remove(1.0));
    EXPECT_FALSE(d.has("1"));
    EXPECT_EQ(4u, d.size());

    struct Target : rt::Object {
        void onEvent() {}
        void other() {}
    } t;
    // A bound function is made anew each time, so it can only be found again by its target and
    // method, not by the identity of the function object.
    d.set(rt::fn(&t, &Target::onEvent), 1);
    d.set(rt::fn(&t, &Target::onEvent), 2);  // equal function, one key
    d.set(rt::fn(&t, &Target::other), 3);
    EXPECT_EQ(6u, d.size());
    EXPECT_EQ(2, d.get(rt::fn(&t, &Target::onEvent)).toInt());
}

// A class exposing two public fields, for deep copy and member reads.
class Hero : public rt::Object {
public:
    std::string name = "nobody";
    int level = 1;
    Value bag;
    // Lists the public fields by name. Member reads and the copying of unregistered classes both
    // rely on it, so a field left out here is invisible to them.
    void describeFields(rt::FieldVisitor& v) const override {
        v.field("name", name);
        v.field("level", level);
        v.field("bag", bag);
    }
    // Counterpart of describeFields() and must know the same names. The value is converted to the
    // type of the field, and false tells the caller that there is no such field.
    bool assignField(std::string_view f, const Value& v) override {
        if (f == "name") name = v.toString();
        else if (f == "level") level = v.toInt();
        else if (f == "bag") bag = v;
        else return false;
        return true;
    }
};

// Inherits the fields of Hero but is never registered itself: registration counts for the exact
// class, not for those derived from it.
class Unregistered : public Hero {};

// A class with its own copy: keeps its id, copies its bag deeply.
class Token : public rt::Object {
public:
    // Takes away the default constructor, so an instance cannot be made from the alias alone.
    explicit Token(int id) : id(id) {}
    int id;
    Value bag;
};

TEST(Value, DeepCopy) {
    // Has to come before the copy, or the hero would come out as a plain object.
    rt::registerClass<Hero>("game.Hero");
    auto bag = Array::make({Value(1), Value("two")});
    // Skips index 2, so the copy also has a hole to preserve.
    bag->set(3, Value::newObject());
    auto root = Value::newObject();
    root.set("bag", bag);
    root.set("again", bag);  // shared: copied once
    // Functions are not copied; the member is missing from the copy altogether, as the list of
    // keys below shows.
    root.set("fn", rt::fn([] {}));
    auto hero = std::make_shared<Hero>();
    hero->name = "Ann";
    hero->level = 7;
    hero->bag = Value(bag);
    root.set("hero", hero);
    auto stranger = std::make_shared<Unregistered>();
    stranger->name = "Bob";
    root.set("stranger", stranger);

    Value copy = rt::deepCopy(root);
    EXPECT_EQ((std::vector<std::string>{"bag", "again", "hero", "stranger"}), copy.asObject()->keys());
    auto cbag = copy["bag"].asArray();
    EXPECT_NE(bag, cbag);
    EXPECT_EQ(bag->length(), cbag->length());
    EXPECT_FALSE(cbag->has(2));  // the hole stays a hole
    EXPECT_NE(bag->get(3).asObject(), cbag->get(3).asObject());
    // Sharing is kept: what was one array in the source is one array in the copy, also when
    // reached through the hero's field.
    EXPECT_TRUE(strictEquals(copy["bag"], copy["again"]));

    auto chero = copy["hero"].instanceAs<Hero>();
    ASSERT_TRUE(chero);
    EXPECT_NE(hero, chero);
    EXPECT_EQ("Ann", chero->name);
    EXPECT_EQ(7, chero->level);
    EXPECT_TRUE(strictEquals(chero->bag, copy["bag"]));
    EXPECT_EQ("game.Hero", rt::registeredAlias(typeid(Hero)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Hero>(rt::makeRegistered("game.Hero")));

    ASSERT_TRUE(copy["stranger"].isObject());  // unregistered: a plain object of its fields
    EXPECT_EQ("Bob", copy["stranger"]["name"].toString());
    EXPECT_EQ(1, copy["stranger"]["level"].toInt());
    EXPECT_EQ("Bob", Value(stranger)["name"].toString());  // member reads see the fields too

    // A copy function of its own replaces the copying by fields. Going through the given copier
    // keeps the nested bag part of the same copy, and the added 100 proves that this function ran.
    rt::registerClass<Token>("game.Token", [](const Token& t, rt::DeepCopier& c) {
        auto out = std::make_shared<Token>(t.id + 100);
        out->bag = c.copy(t.bag);
        return out;
    });
    auto token = std::make_shared<Token>(1);
    token->bag = Value(bag);
    auto ctoken = rt::deepCopy(Value(token)).instanceAs<Token>();
    ASSERT_TRUE(ctoken);
    EXPECT_EQ(101, ctoken->id);
    EXPECT_NE(bag, ctoken->bag.asArray());
    EXPECT_EQ(nullptr, rt::makeRegistered("game.Token"));  // no default constructor

    // A cycle keeps its shape; nesting too deep throws.
    auto loop = Array::make();
    // The array is its own first element, so the copy must find itself there and neither the
    // source nor recurse for ever.
    loop->push(Value(loop));
    Value cl = rt::deepCopy(Value(loop));
    EXPECT_TRUE(strictEquals(cl, cl[0]));
    loop->setLength(0);  // break the cycles
    cl.asArray()->setLength(0);
    Value deep = Value::newArray();
    Value at = deep;
    // Builds 300 levels, always pushing into the innermost array; that is past the depth a copy
    // accepts.
    for (int i = 0; i < 300; ++i) {
        Value next = Value::newArray();
        at.asArray()->push(next);
        at = next;
    }
    EXPECT_THROW(rt::deepCopy(deep), rt::RangeError);
}

}  // namespace

TEST(ValueBytes, TextIsTheUtf8OfTheBytesAndDeepCopyCopiesThem) {
    auto bytes = std::make_shared<rt::ByteArray>();
    bytes->setEndian("littleEndian");
    bytes->writeUTFBytes("中文");
    rt::Value v(bytes);
    EXPECT_EQ(v.toString(), "中文");
    EXPECT_EQ(v.instanceAs<rt::ByteArray>(), bytes);

    rt::Value copy = rt::deepCopy(v);
    auto c = copy.asBytes();
    ASSERT_TRUE(c);
    EXPECT_NE(c, bytes);
    EXPECT_EQ(c->length(), bytes->length());
    // The copy can be read from the start, wherever the source stood after writing.
    EXPECT_EQ(c->position(), 0u);
    EXPECT_EQ(c->endian(), "littleEndian");
    // Changing the source must not show in the copy, so the bytes are not shared.
    bytes->set(0, 0x41);
    EXPECT_NE(c->getInt(0), 0x41);
}

namespace {

// Objects over a shared layout answer exactly as plain objects do, whatever is done to them.
TEST(DynamicObject, StampChangesWithEveryChangeOfTheMembers) {
    rt::DynamicObject o{{"a", rt::Value(1)}};
    auto before = o.stamp();
    o.get("a");
    o.forEach([](const std::string&, const rt::Value&) {});
    EXPECT_EQ(o.stamp(), before);  // reads change nothing
    // Lambdas without captures convert to plain function pointers. They run in this order on one
    // object, so "b" exists by the time it is removed.
    for (auto change : std::initializer_list<void (*)(rt::DynamicObject&)>{
             [](rt::DynamicObject& x) { x.set("a", rt::Value(1)); },  // the same value again
             [](rt::DynamicObject& x) { x.set("b", rt::Value(2)); },
             [](rt::DynamicObject& x) { x.remove("b"); },
             [](rt::DynamicObject& x) { x.clear(); },
             [](rt::DynamicObject& x) { x = rt::DynamicObject{{"a", rt::Value(1)}}; }}) {
        change(o);
        EXPECT_NE(o.stamp(), before);
        // Each change is compared with the stamp just before it, not with the first one.
        before = o.stamp();
    }
    // Removing what is not there changes nothing, so the stamp has to stay.
    EXPECT_FALSE(o.remove("absent"));
    EXPECT_EQ(o.stamp(), before);
    // Objects with the same history still differ, copies included.
    rt::DynamicObject p{{"a", rt::Value(1)}}, q{{"a", rt::Value(1)}};
    EXPECT_NE(p.stamp(), q.stamp());
    // A copy gets a stamp of its own, so equal stamps never stand for two different objects here.
    EXPECT_NE(rt::DynamicObject(p).stamp(), p.stamp());
}

TEST(DynamicObjectLayout, BehavesAsAPlainObject) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("c" + std::to_string(i));
    names.push_back("c3");  // a repeated name counts once
    auto layout = std::make_shared<const rt::DynamicObject::Layout>(names);
    EXPECT_EQ(layout->size(), 12u);

    // Applies one change to an object over the layout and to a plain one, both starting empty, and
    // compares order, size, values and presence. Layout names that were never set must count as
    // absent.
    auto both = [&](auto&& change) {
        rt::DynamicObject shared(layout), plain;
        for (auto* o : {&shared, &plain}) change(*o);
        EXPECT_EQ(shared.keys(), plain.keys());
        EXPECT_EQ(shared.size(), plain.size());
        for (const std::string& k : plain.keys()) EXPECT_EQ(shared.get(k), plain.get(k)) << k;
        for (const std::string& k : names)
            EXPECT_EQ(shared.hasOwnProperty(k), plain.hasOwnProperty(k)) << k;
        EXPECT_FALSE(shared.hasOwnProperty("nope"));
    };
    both([](rt::DynamicObject& o) {  // in layout order, a short row
        for (int i = 0; i < 5; ++i) o.set("c" + std::to_string(i), rt::Value(i));
    });
    both([](rt::DynamicObject& o) {  // the whole layout, then a repeated name and an extra one
        for (int i = 0; i < 12; ++i) o.set("c" + std::to_string(i), rt::Value(i));
        o.set("c3", rt::Value("again"));
        o.set("extra", rt::Value(1));
        // Already present, so it keeps its place ahead of "extra".
        o.set("c11", rt::Value(11.5));
    });
    both([](rt::DynamicObject& o) {  // out of order, then removal and re-adding
        o.set("c0", rt::Value(0));
        o.set("c5", rt::Value(5));
        o.set("c1", rt::Value(1));
        o.remove("c0");
        // Leaves the order c5, c1, c0, which differs from the layout, so the object has to
        // remember its own.
        o.set("c0", rt::Value("back"));
    });
    both([](rt::DynamicObject& o) {  // removal in layout mode, a large object
        for (int i = 0; i < 12; ++i) o.set("c" + std::to_string(i), rt::Value(i));
        EXPECT_TRUE(o.remove("c4"));
        EXPECT_FALSE(o.remove("c4"));
        // A name outside the layout, followed by a clear: afterwards only "c2" may be left.
        o.set("c12", rt::Value(12));
        o.clear();
        o.set("c2", rt::Value(2));
    });
    rt::DynamicObject row(layout);
    row.set("c0", rt::Value(7));
    rt::DynamicObject copy(row);
    // The copy shares the layout but not the members, so the row it came from must not gain "c9".
    copy.set("c9", rt::Value(9));
    EXPECT_FALSE(row.hasOwnProperty("c9"));
    EXPECT_EQ(copy.get("c0"), rt::Value(7));
}

// A row of packed texts answers as the object made by setting the same texts in column order,
// before and after copies and changes.
TEST(DynamicObjectLayout, PackedRowsAnswerAsTheTextsSetInOrder) {
    // "id" appears twice, so a row that reaches the fourth cell has one "id" member: in first
    // place, but with the later value.
    const std::vector<std::string> columns = {"id", "name", "dis", "id", "x"};
    auto layout = std::make_shared<const rt::DynamicObject::Layout>(columns);
    auto same = [](const rt::DynamicObject& a, const rt::DynamicObject& b, const char* what) {
        EXPECT_EQ(a.keys(), b.keys()) << what;
        EXPECT_EQ(a.size(), b.size()) << what;
        for (const char* k : {"id", "name", "dis", "x", "nope"}) {
            EXPECT_EQ(a.get(k), b.get(k)) << what << " " << k;
            EXPECT_EQ(a.hasOwnProperty(k), b.hasOwnProperty(k)) << what << " " << k;
        }
    };
    const std::vector<std::vector<std::string_view>> rows = {
        {"1", "刀", "a long description of more than sixteen bytes", "2", ""},  // "id" repeated
        {"7", "short"},                                                      // a short line
        {"", "", "", "", "", "past the last column"},                        // extra cells
        {"3", "x", "y"},                                                     // stops before "id"
    };
    for (const auto& cells : rows) {
        rt::DynamicObject packed(layout, cells), plain;
        // Builds the expected object by plain sets in column order, leaving out cells beyond the
        // last column. In the first row "id" goes from "1" to "2".
        for (size_t j = 0; j < std::min(cells.size(), columns.size()); ++j)
            plain.set(columns[j], rt::Value(std::string(cells[j])));
        same(packed, plain, "as loaded");
        rt::DynamicObject copy(packed);
        same(copy, plain, "copied");
        // Each row has a second cell, so the name is found even when its text is empty.
        const rt::Value* found = packed.find("name");
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, plain.get("name"));
        std::vector<std::string> walked;
        copy.forEach([&](const std::string& k, const rt::Value& v) {
            walked.push_back(k + "=" + v.toString());
        });
        EXPECT_EQ(walked.size(), plain.size());
        // Changes the copy, not the packed row: an overwrite, a name outside the layout and a
        // removal must all work on an object that began packed.
        for (rt::DynamicObject* o : {&copy, &plain}) {
            o->set("name", rt::Value(5));
            o->set("extra", rt::Value("e"));
            o->remove("id");
        }
        same(copy, plain, "changed");
    }
    // Cells cut from one line at its separators, as a table reader gives them.
    const std::string line = "5,name,,a long text at the end of the line";
    std::vector<std::string_view> cut;
    for (size_t a = 0;;) {
        const size_t b = line.find(',', a);
        // At the last piece no separator is found and the rest of the line is taken. The empty
        // third cell stays as an empty view. The views point into the line, which must outlive
        // them.
        cut.push_back(std::string_view(line).substr(a, b == line.npos ? line.npos : b - a));
        if (b == line.npos) break;
        a = b + 1;
    }
    // Four cells against four, three and five names: an exact fit, a surplus cell and a missing
    // one.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"a", "b", "c", "d"}, std::vector<std::string>{"a", "b", "c"},
          std::vector<std::string>{"a", "b", "c", "d", "e"}}) {
        rt::DynamicObject row(std::make_shared<const rt::DynamicObject::Layout>(names), cut);
        ASSERT_EQ(row.size(), std::min(names.size(), cut.size()));
        for (size_t j = 0; j < row.size(); ++j)
            EXPECT_EQ(row.get(names[j]), rt::Value(std::string(cut[j]))) << names[j];
        // Holds for the five-name layout too: a column without a cell is absent, not empty.
        EXPECT_FALSE(row.hasOwnProperty("e"));
    }
}

}  // namespace
