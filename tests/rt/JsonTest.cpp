// JSON text to values and back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "rt/Array.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Function.h"
#include "rt/Json.h"
#include "rt/Value.h"

namespace {

using rt::JSON;
using rt::Value;

// Covers key order, number kinds, text decoding and conversions. A whole number that fits an int,
// such as -7, becomes Int; 2.5 becomes Number.
TEST(Json, ParseKeepsOrderAndKinds) {
    Value v = JSON::parse(R"({"z":1,"a":[1,2.5,"x",null,true],"m":{"k":"v"},"z2":-7,"z":3})");
    EXPECT_EQ((std::vector<std::string>{"z", "a", "m", "z2"}), v.asObject()->keys());
    EXPECT_EQ(3, v["z"].toInt());  // the last value, at the first position
    EXPECT_EQ(Value::Kind::Int, v["z2"].kind());
    EXPECT_EQ(Value::Kind::Number, v["a"][1].kind());
    // A null element turns into empty text when the array is joined, hence the two commas in a
    // row.
    EXPECT_EQ("1,2.5,x,,true", v["a"].toString());
    EXPECT_EQ("v", v["m"]["k"].asString());
    EXPECT_TRUE(v["missing"].isUndefined());
    EXPECT_EQ("undefined", v["missing"].toString());

    // 2^32 here and 2^31 below are both outside the signed 32-bit range, so they must widen to
    // Number and not wrap.
    EXPECT_EQ(Value::Kind::Number, JSON::parse("4294967296").kind());
    EXPECT_EQ(4294967296.0, JSON::parse("4294967296").toNumber());
    EXPECT_EQ(Value::Kind::Number, JSON::parse("2147483648").kind());
    // The two surrogate escapes form one code point: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600,
    // written as four UTF-8 bytes.
    EXPECT_EQ("\xE4\xB8\xAD\xF0\x9F\x98\x80", JSON::parse(R"("\u4e2d\ud83d\ude00")").asString());
    EXPECT_EQ(5, JSON::parse("\xEF\xBB\xBF 5 ").toInt());  // a leading byte-order mark

    // Parsed values follow the conversion rules.
    Value p = JSON::parse(R"({"s":"0","n":0,"e":"","z":null,"t":"7"})");
    // "0" is a non-empty string and so counts as true, unlike the number 0 and the empty string
    // below.
    EXPECT_TRUE(p["s"].toBoolean());
    EXPECT_FALSE(p["n"].toBoolean());
    EXPECT_FALSE(p["e"].toBoolean());
    EXPECT_FALSE(p["z"].toBoolean());
    EXPECT_TRUE(looseEquals(p["t"], Value(7)));
}

TEST(Json, BadInputThrowsSyntaxError) {
    const std::vector<std::string> bad = {
        "", "{", "[1,]", "{\"a\" 1}", "01", "'x'", "{\"a\":1}x", "nul", "\"\xFF\"", "[1] [2]",
        "{\"a\":1,}", "NaN", "\"\\x\"",
    };
    // Uses try and catch because the error number is checked as well as the type. An exception of
    // another type escapes and fails the test.
    for (const auto& text : bad) {
        try {
            JSON::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const rt::SyntaxError& e) {
            EXPECT_EQ(1132, e.errorID()) << text;
        }
    }
    // Nesting: 512 levels are fine, 513 are not, and a huge depth never reaches the stack.
    auto nested = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    EXPECT_NO_THROW(JSON::parse(nested(512)));
    EXPECT_THROW(JSON::parse(nested(513)), rt::SyntaxError);
    EXPECT_THROW(JSON::parse(std::string(1000000, '[')), rt::SyntaxError);
    EXPECT_THROW(JSON::parse(std::string(JSON::kMaxTextSize + 1, ' ')), rt::SyntaxError);
}

// What damaged text held before its fault, shown as JSON text of the salvaged value.
TEST(Json, PartialParseKeepsWhatWasCompleteBeforeTheFault) {
    // Open containers are closed around what they hold: the first text ends inside three of them
    // and keeps all its values. A string cut in the middle is dropped together with its key, and a
    // repeated key keeps the later value.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a":"x","b":[1,{"c":2)", R"({"a":"x","b":[1,{"c":2}]})"},
        {R"({"a":"x","b":"cut)", R"({"a":"x"})"},
        {R"({"a":1}trailing)", R"({"a":1})"},
        {R"({"a":1,"a":2,)", R"({"a":2})"},
        {R"([1,2,x])", "[1,2]"},
        {R"({"a":1})", R"({"a":1})"},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(JSON::stringify(JSON::parsePartial(text)), want) << text;
    // With no container opened and no complete value, there is nothing to salvage, so the result
    // is undefined and not null.
    for (const char* nothing : {"", "x", "\"cut", "nul"}) EXPECT_TRUE(JSON::parsePartial(nothing).isUndefined()) << nothing;
    EXPECT_TRUE(JSON::parsePartial(std::string(1000000, '[')).isArray());
}

// A typed object whose JSON members come from describeFields, in the order the visitor is called.
// The member extra stays undefined, so it is missing from the expected text.
struct Login : rt::Object {
    std::string user = "ann";
    int server = 3;
    Value extra;
    void describeFields(rt::FieldVisitor& v) const override {
        v.field("user", user);
        v.field("server", server);
        v.field("extra", extra);
    }
};

TEST(Json, StringifyIsCompactAndOrdered) {
    Value o = Value::newObject();
    o.set("name", "a\"b\\c\n\x01\xE4\xB8\xAD");
    o.set("n", 1.5);
    o.set("i", -3);
    // Undefined values and functions are left out of an object together with their keys. Inside an
    // array, undefined becomes null instead, since dropping it would shift the later elements.
    o.set("skip", Value());
    o.set("fn", rt::fn([] {}));
    o.set("nan", std::numeric_limits<double>::quiet_NaN());
    o.set("inf", -std::numeric_limits<double>::infinity());
    o.set("big", 1e21);
    auto arr = rt::Array::make({Value(), Value(nullptr), Value(true)});
    arr->setLength(4);  // a hole at the end
    o.set("arr", arr);
    o.set("login", std::make_shared<Login>());
    // The three bytes stand in an ordinary literal between the raw ones because a raw string would
    // not interpret the hex escapes.
    EXPECT_EQ(R"({"name":"a\"b\\c\n\u0001)"
              "\xE4\xB8\xAD"
              R"(","n":1.5,"i":-3,"nan":null,"inf":null,"big":1e+21,"arr":[null,null,true,null],)"
              R"("login":{"user":"ann","server":3}})",
              JSON::stringify(o));
    EXPECT_EQ("\"x\"", JSON::stringify("x"));
    EXPECT_EQ("0.1", JSON::stringify(0.1));
    EXPECT_EQ("[]", JSON::stringify(Value::newArray()));
    EXPECT_EQ("{}", JSON::stringify(Value::newObject()));

    // Round trip of a parsed document.
    std::string doc = R"({"b":[1,{"c":"\u00e9\t"},[]],"a":-0.5,"d":{}})";
    // The escaped é comes back as plain UTF-8, while the tab, a control character, stays escaped.
    EXPECT_EQ(R"({"b":[1,{"c":"é\t"},[]],"a":-0.5,"d":{}})", JSON::stringify(JSON::parse(doc)));

    auto sparse = rt::Array::make();
    // One element at this index gives a length of 3000000001. Stringify must refuse it, as it
    // would otherwise write a null for each hole.
    sparse->set(3000000000u, 1);
    EXPECT_THROW(JSON::stringify(Value(sparse)), rt::RangeError);

    auto loop = rt::Array::make();
    // The array now contains itself, so a writer without a cycle check would recurse without end.
    loop->push(Value(loop));
    try {
        JSON::stringify(Value(loop));
        ADD_FAILURE();
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(1129, e.errorID());
    }
    // Drops the array's reference to itself; otherwise the shared pointers would keep it alive for
    // good.
    loop->setLength(0);
}

}  // namespace
