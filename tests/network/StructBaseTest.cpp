// The field codec: widths and offsets, how each type reads and writes, texts and byte fields,
// records nested in records, loading, clearing, and declarations after construction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "network/FieldName.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Value.h"

namespace {

using network::StructBase;
using Bytes = std::vector<uint8_t>;

std::shared_ptr<rt::ByteArray> arrayOf(Bytes v) {
    return std::make_shared<rt::ByteArray>(std::move(v));
}

Bytes slice(StructBase& r, int at, int n) {
    const Bytes& all = r.data()->vector();
    return Bytes(all.begin() + at, all.begin() + at + n);
}

// One field of every type, at these offsets:
//   b 0, c 1, bo 2, w 3, n 5, id 9, sz 17 (16), f 33, d 37, raw 45 (8), dw 53, none 57 (type 5).
class AllTypes : public StructBase {
public:
    AllTypes() {
        AddProperty("b", TYPE_BYTE);
        AddProperty("c", TYPE_CHAR);
        AddProperty("bo", TYPE_BOOL);
        AddProperty("w", TYPE_WORD);
        AddProperty("n", TYPE_INT);
        AddProperty("id", TYPE_INT64);
        AddProperty("sz", TYPE_STRING, 16);
        AddProperty("f", TYPE_FLOAT);
        AddProperty("d", TYPE_DOUBLE);
        AddProperty("raw", TYPE_BYTES, 8);
        AddProperty("dw", TYPE_DWORD);
        AddProperty("none", 5);
    }
};

TEST(StructBase, FieldsArePackedInDeclarationOrder) {
    AllTypes r;
    EXPECT_EQ(r.size(), 57);
    EXPECT_EQ(r.data()->length(), 57u);
    EXPECT_EQ(r.data()->vector(), Bytes(57, 0));
    const std::vector<std::pair<std::string, int>> offsets = {
        {"b", 0},   {"c", 1},   {"bo", 2},   {"w", 3},    {"n", 5},   {"id", 9},
        {"sz", 17}, {"f", 33},  {"d", 37},   {"raw", 45}, {"dw", 53}, {"none", 57}};
    for (size_t i = 0; i < offsets.size(); ++i) {
        auto info = r.GetStructInfo(static_cast<int>(i));
        ASSERT_TRUE(info) << i;
        EXPECT_EQ(info->szName, offsets[i].first);
        EXPECT_EQ(info->nPosition, offsets[i].second) << offsets[i].first;
    }
    EXPECT_FALSE(r.GetStructInfo(-1));
    EXPECT_FALSE(r.GetStructInfo(12));
    EXPECT_TRUE(r.GetNValue(-1).isUndefined());
    EXPECT_TRUE(r.GetNValue(12).isUndefined());
}

struct ReadCase {
    const char* field;
    int at;
    Bytes raw;
    rt::Value expected;
};

TEST(StructBase, ReadsEachTypeSignedOrUnsigned) {
    const std::vector<ReadCase> cases = {
        {"b", 0, {0xFF}, -1},
        {"b", 0, {0x7F}, 127},
        {"b", 0, {0x80}, -128},
        {"c", 1, {0xFF}, 255},
        {"c", 1, {0x80}, 128},
        {"bo", 2, {0x02}, true},
        {"bo", 2, {0x00}, false},
        {"w", 3, {0xFF, 0xFF}, -1},
        {"w", 3, {0x00, 0x80}, -32768},
        {"w", 3, {0xFF, 0x7F}, 32767},
        {"n", 5, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"n", 5, {0x00, 0x00, 0x00, 0x80}, INT32_MIN},
        {"n", 5, {0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {"dw", 53, {0xFF, 0xFF, 0xFF, 0xFF}, 4294967295u},
        {"dw", 53, {0x00, 0x00, 0x00, 0x80}, 2147483648u},
        {"f", 33, {0x00, 0x00, 0xC0, 0x3F}, 1.5},
        {"f", 33, {0x00, 0x00, 0x80, 0xBF}, -1.0},
        {"d", 37, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, 1.5},
    };
    for (const ReadCase& c : cases) {
        AllTypes r;
        Bytes all(57, 0);
        std::copy(c.raw.begin(), c.raw.end(), all.begin() + c.at);
        r.read(arrayOf(all));
        const rt::Value got = r.GetValue(c.field);
        EXPECT_TRUE(strictEquals(got, c.expected))
            << c.field << " read " << got.toString() << ", want " << c.expected.toString();
    }
    AllTypes r;
    EXPECT_TRUE(r.GetValue("none").isUndefined());
}

struct WriteCase {
    const char* field;
    rt::Value value;
    int at;
    Bytes expected;
};

TEST(StructBase, WritesEachTypeByTheRuntimeConversions) {
    const std::vector<WriteCase> cases = {
        {"b", 300, 0, {0x2C}},
        {"b", -1, 0, {0xFF}},
        {"c", 321, 1, {0x41}},
        {"bo", true, 2, {1}},
        {"bo", "x", 2, {1}},
        {"bo", "", 2, {0}},
        {"bo", 0, 2, {0}},
        {"w", 70000, 3, {0x70, 0x11}},
        {"w", -2, 3, {0xFE, 0xFF}},
        {"n", "123", 5, {0x7B, 0, 0, 0}},
        {"n", "abc", 5, {0, 0, 0, 0}},
        {"n", -3.9, 5, {0xFD, 0xFF, 0xFF, 0xFF}},
        {"n", true, 5, {1, 0, 0, 0}},
        {"dw", 4294967295.0, 53, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"dw", "4294967295", 53, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"f", 1.5, 33, {0x00, 0x00, 0xC0, 0x3F}},
        {"f", "1.5", 33, {0x00, 0x00, 0xC0, 0x3F}},
        {"f", rt::Value(), 33, {0, 0, 0, 0}},
        {"d", 1.5, 37, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
    };
    for (const WriteCase& c : cases) {
        AllTypes r;
        r.SetValue(c.field, c.value);
        EXPECT_EQ(slice(r, c.at, static_cast<int>(c.expected.size())), c.expected)
            << c.field << " = " << c.value.toString();
    }
    AllTypes r;
    r.SetValue("none", 5);
    r.SetValue("missing", 5);
    EXPECT_EQ(r.data()->vector(), Bytes(57, 0));
}

TEST(StructBase, TextsNeedRoomForTheirZero) {
    AllTypes r;
    r.SetValue("sz", "abcdefghijklmno");  // 15 bytes
    Bytes want = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0};
    EXPECT_EQ(slice(r, 17, 16), want);
    EXPECT_EQ(r.GetValue("sz").toString(), "abcdefghijklmno");

    r.SetValue("sz", rt::Value::null());  // none keeps the text
    EXPECT_EQ(r.GetValue("sz").toString(), "abcdefghijklmno");

    r.SetValue("sz", "abcdefghijklmnop");  // 16 bytes: no room
    EXPECT_EQ(slice(r, 17, 16), Bytes(16, 0));

    r.SetValue("sz", "中文中文中文中");  // 7 characters, 14 bytes in gb2312
    EXPECT_EQ(slice(r, 17, 2), (Bytes{0xD6, 0xD0}));
    EXPECT_EQ(r.GetValue("sz").toString(), "中文中文中文中");
    r.SetValue("sz", "中文中文中文中文");  // 16 bytes
    EXPECT_EQ(slice(r, 17, 16), Bytes(16, 0));
    EXPECT_EQ(r.GetValue("sz").toString(), "");

    r.SetValue("sz", 42);
    EXPECT_EQ(r.GetValue("sz").toString(), "42");
}

TEST(StructBase, ByteFieldsCopyPadAndShareOneScratchArray) {
    AllTypes r;
    auto three = arrayOf({1, 2, 3});
    three->setPosition(2);
    r.SetValue("raw", three);
    EXPECT_EQ(slice(r, 45, 8), (Bytes{1, 2, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(three->position(), 0u);

    r.SetValue("raw", arrayOf({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0xA, 0xB}));
    EXPECT_EQ(slice(r, 45, 8), (Bytes{9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(slice(r, 53, 4), Bytes(4, 0));  // the next field is untouched

    r.SetValue("raw", rt::Value());  // none writes nothing
    EXPECT_EQ(slice(r, 45, 8), (Bytes{9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_THROW(r.SetValue("raw", "text"), rt::TypeError);

    // Two byte-field reads hand out the same array, holding the second read.
    AllTypes other;
    other.SetValue("raw", arrayOf({0x11}));
    rt::Value first = other.GetValue("raw");
    other.SetValue("raw", arrayOf({0x22}));
    rt::Value second = other.GetValue("raw");
    EXPECT_EQ(first.asBytes().get(), second.asBytes().get());
    EXPECT_EQ(first.asBytes()->vector(), (Bytes{0x22, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(StructBase, SixtyFourBitIdsCopyEightBytesFromThePosition) {
    AllTypes r;
    auto src = arrayOf({0xEE, 0xEE, 1, 0, 0, 0, 2, 0, 0, 0});
    src->setPosition(2);
    r.SetValue("id", src);
    EXPECT_EQ(src->position(), 2u);
    EXPECT_EQ(slice(r, 9, 8), (Bytes{1, 0, 0, 0, 2, 0, 0, 0}));

    rt::Value a = r.GetValue("id");
    rt::Value b = r.GetValue("id");
    EXPECT_NE(a.asBytes().get(), b.asBytes().get());  // a new array each time
    EXPECT_EQ(a.asBytes()->vector(), (Bytes{1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(r.GetValue("id", 1).toString(), "1_0_0_0_2_0_0_0");
    EXPECT_EQ(r.GetValue("id", 2).toString(), "1_2");

    // Seven bytes after the position: the runtime's range error, and the field keeps its bytes.
    auto shortSrc = arrayOf({9, 9, 9, 9, 9, 9, 9, 9, 9});
    shortSrc->setPosition(2);
    try {
        r.SetValue("id", shortSrc);
        FAIL() << "no error";
    } catch (const rt::RangeError& e) {
        EXPECT_EQ(e.errorID(), 2006);
    }
    EXPECT_EQ(slice(r, 9, 8), (Bytes{1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_THROW(r.SetValue("id", 5), rt::TypeError);
}

TEST(StructBase, NamesAreCheckedOnReadAndIgnoredOnWrite) {
    AllTypes r;
    try {
        r.GetValue("nope");
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "GetValue(nope) 属性不存在");
    }
    EXPECT_FALSE(r.HasProperty("nope"));
    EXPECT_TRUE(r.HasProperty("dw"));

    try {
        r.AddProperty("text", StructBase::TYPE_STRING);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "结构中 TYPE_STRING 的长度是必须的 属性名:text");
    }
    try {
        r.AddProperty("blob", StructBase::TYPE_BYTES, 0);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "结构中 TYPE_BYTES 的长度是必须的 属性名:blob");
    }
    // A name declared again changes nothing, whatever the type and length.
    r.AddProperty("w", StructBase::TYPE_DOUBLE);
    r.AddProperty("sz", StructBase::TYPE_STRING);
    EXPECT_EQ(r.size(), 57);
    EXPECT_EQ(r.GetStructInfo(3)->nType, StructBase::TYPE_WORD);
}

// A message-like record: the five head fields first, then a body.
class Headed : public StructBase {
public:
    Headed() {
        AddProperty("_size", TYPE_INT);
        AddProperty("_type", TYPE_BYTE);
        AddProperty("_flag", TYPE_BYTE);
        AddProperty("cmd", TYPE_BYTE);
        AddProperty("subcmd", TYPE_BYTE);
    }
};

TEST(StructBase, SizeFieldFollowsTheDeclarationsAndBodyPositionsSkipTheHead) {
    Headed m;
    EXPECT_EQ(m.size(), 8);
    EXPECT_EQ(m.GetValue("_size").toInt(), 2);
    EXPECT_TRUE(m.GetNValue(0).isUndefined());
    m.AddProperty("x", StructBase::TYPE_INT);
    m.AddProperty("name", StructBase::TYPE_STRING, 10);
    EXPECT_EQ(m.GetValue("_size").toInt(), 16);
    m.SetValue("x", 77);
    EXPECT_EQ(m.GetNValue(0).toInt(), 77);
    EXPECT_EQ(m.GetStructInfo(1)->szName, "name");
    EXPECT_EQ(m.GetStructInfo(1)->nPosition, 12);
    EXPECT_FALSE(m.GetStructInfo(2));
}

TEST(StructBase, ReadCopiesFromThePositionAndChecksTheSource) {
    AllTypes r;
    r.SetValue("dw", 0xAABBCCDDu);
    EXPECT_EQ(r.read(arrayOf({1, 2, 3})), 57);  // only the leading bytes change
    EXPECT_EQ(r.GetValue("b").toInt(), 1);
    EXPECT_EQ(r.GetValue("c").toInt(), 2);
    EXPECT_EQ(r.GetValue("dw").toUint(), 0xAABBCCDDu);

    EXPECT_EQ(r.read(nullptr), 0);
    EXPECT_EQ(r.GetValue("b").toInt(), 1);

    // The count comes from the whole length; from a later position the source runs short.
    auto src = arrayOf({5, 6, 7});
    src->setPosition(1);
    try {
        r.read(src);
        FAIL() << "no error";
    } catch (const rt::RangeError& e) {
        EXPECT_EQ(e.errorID(), 2006);
    }
    EXPECT_EQ(r.GetValue("b").toInt(), 1);
    EXPECT_EQ(src->position(), 1u);

    Bytes all(60, 0x01);
    auto big = arrayOf(all);
    big->setPosition(2);
    r.read(big);  // min(60, 57) bytes from position 2: 58 bytes are there
    EXPECT_EQ(big->position(), 2u);
    EXPECT_EQ(r.GetValue("n").toInt(), 0x01010101);
}

// Three levels: Outer { a INT, mid (Mid) }, Mid { x WORD, inner (Inner) }, Inner { v INT, t }.
class Inner : public StructBase {
public:
    Inner() {
        AddProperty("v", TYPE_INT);
        AddProperty("t", TYPE_CHAR);
    }
};
class Mid : public StructBase {
public:
    Mid() : inner(std::make_shared<Inner>()) {
        AddProperty("x", TYPE_WORD);
        AddProperty("inner", TYPE_BYTES, inner->size(), inner);
    }
    std::shared_ptr<Inner> inner;
};
class Outer : public StructBase {
public:
    Outer() : mid(std::make_shared<Mid>()) {
        AddProperty("a", TYPE_INT);
        AddProperty("mid", TYPE_BYTES, mid->size(), mid);
        AddProperty("z", TYPE_CHAR);
    }
    std::shared_ptr<Mid> mid;
};

TEST(StructBase, NestedRecordsWriteThroughEveryLevelAtOnce) {
    Outer o;
    EXPECT_EQ(o.size(), 4 + 7 + 1);
    o.mid->inner->SetValue("v", 0x01020304);
    EXPECT_EQ(slice(o, 6, 4), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(slice(*o.mid, 2, 4), (Bytes{4, 3, 2, 1}));
    o.mid->SetValue("x", -2);
    EXPECT_EQ(slice(o, 4, 2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(o.GetValue("z").toInt(), 0);  // nothing spills past the field

    // Reading the container reloads the records it holds.
    o.read(arrayOf({0, 0, 0, 0, 9, 0, 7, 0, 0, 0, 200, 1}));
    EXPECT_EQ(o.mid->GetValue("x").toInt(), 9);
    EXPECT_EQ(o.mid->inner->GetValue("v").toInt(), 7);
    EXPECT_EQ(o.mid->inner->GetValue("t").toInt(), 200);
    // The container finds the fields of the records it holds by their own names.
    EXPECT_EQ(o.GetValue("t").toInt(), 200);
    EXPECT_EQ(o.GetValue("x").toInt(), 9);

    // Loading by copy reaches them as well.
    Outer copy;
    copy.clone(o.data());
    EXPECT_EQ(copy.data()->vector(), o.data()->vector());
    EXPECT_EQ(copy.mid->inner->GetValue("v").toInt(), 7);

    auto info = o.GetStructInfo(1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->obj.get(), o.mid.get());
    EXPECT_EQ(o.mid->parentStruct(), &o);
}

// Outer with its Mid declared by AddRecord: made only when asked for, and from then on as bound.
class LazyOuter : public StructBase {
public:
    LazyOuter() {
        AddProperty("a", TYPE_INT);
        AddRecord<Mid>("mid");
        AddProperty("z", TYPE_CHAR);
    }
};

TEST(StructBase, ARecordMadeWhenFirstAskedForAnswersAsOneBoundFromTheStart) {
    const Bytes loaded = {0, 0, 0, 0, 9, 0, 7, 0, 0, 0, 200, 1};
    // Each way of first asking for the record, after loading by read or by clone.
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        LazyOuter o;
        Outer eager;
        EXPECT_EQ(o.size(), eager.size());
        if (way % 2) {
            o.clone(arrayOf(loaded));
        } else {
            o.read(arrayOf(loaded));
        }
        std::shared_ptr<StructBase> mid;
        if (way < 2) {
            EXPECT_EQ(o.GetValue("t").toInt(), 200);  // a name only the nested records declare
            mid = o.nestedRecord("mid");
        } else {
            auto info = o.GetStructInfo(1);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->nLen, 7);
            mid = info->obj;
        }
        ASSERT_TRUE(mid);
        EXPECT_EQ(mid, o.nestedRecord("mid")) << "made once";
        EXPECT_EQ(mid->parentStruct(), &o);
        EXPECT_EQ(mid->GetValue("x").toInt(), 9);
        EXPECT_EQ(o.GetValue("x").toInt(), 9);
        // Writes pass through, and loading the container reloads the record.
        mid->SetValue("x", -2);
        EXPECT_EQ(slice(o, 4, 2), (Bytes{0xFE, 0xFF}));
        o.read(arrayOf({1, 0, 0, 0, 5, 0, 6, 0, 0, 0, 0, 3}));
        EXPECT_EQ(mid->GetValue("x").toInt(), 5);
        EXPECT_EQ(o.GetValue("v").toInt(), 6);
        EXPECT_EQ(o.GetValue("z").toInt(), 3);
        o.Clear();
        EXPECT_TRUE(mid->isCleared());
    }
    // Never asked for: no record, and the plain fields as declared.
    LazyOuter plain;
    EXPECT_FALSE(plain.nestedRecord("a"));
    EXPECT_EQ(plain.GetStructInfo(2)->szName, "z");
    EXPECT_EQ(plain.GetStructInfo(2)->nPosition, 11);
    EXPECT_THROW(plain.GetValue("nope"), rt::Error);
}

// The typed reads, by name and through a kept name, give what GetValue gives converted, for
// every type, and the same errors.
TEST(StructBase, TypedReadsAndKeptNamesAnswerAsGetValue) {
    static const network::FieldName kept[] = {
        network::FieldName("b"),  network::FieldName("c"),   network::FieldName("bo"),
        network::FieldName("w"),  network::FieldName("n"),   network::FieldName("id"),
        network::FieldName("sz"), network::FieldName("f"),   network::FieldName("d"),
        network::FieldName("raw"), network::FieldName("dw"), network::FieldName("none")};
    Bytes all(57);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(0xF7 - i * 29);
    all[17] = 'A';  // a text, then undecodable bytes
    all[33 + 3] = 0x7F;
    all[33 + 2] = 0xC0;  // f: NaN
    for (const Bytes& bytes : {all, Bytes(57, 0), Bytes(57, 0xFF)}) {
        AllTypes r;
        r.read(arrayOf(bytes));
        auto same = [](double a, double b) { return a == b || (a != a && b != b); };
        for (const network::FieldName& k : kept) {
            const rt::Value v = r.GetValue(k.name());
            const std::string name(k.name());
            EXPECT_EQ(r.GetInt(k.name()), v.toInt()) << name;
            EXPECT_EQ(r.GetInt(k), v.toInt()) << name;
            EXPECT_EQ(r.GetUint(k.name()), v.toUint()) << name;
            EXPECT_EQ(r.GetUint(k), v.toUint()) << name;
            EXPECT_TRUE(same(r.GetNumber(k.name()), v.toNumber())) << name;
            EXPECT_TRUE(same(r.GetNumber(k), v.toNumber())) << name;
            EXPECT_EQ(r.GetString(k), v.toString()) << name;
            EXPECT_EQ(r.GetValue(k).toString(), v.toString()) << name;
        }
    }
    // One kept name over records of different layouts, in turns.
    static const network::FieldName kExtra("extra");
    AllTypes plain, word, text;
    word.AddProperty("extra", StructBase::TYPE_WORD);
    text.AddProperty("extra", StructBase::TYPE_STRING, 4);
    word.SetValue(kExtra, 513);
    text.SetValue(kExtra, "12");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(word.GetInt(kExtra), 513);
        EXPECT_EQ(text.GetInt(kExtra), 12);
        EXPECT_EQ(text.GetString(kExtra), "12");
        EXPECT_THROW(plain.GetInt(kExtra), rt::Error);
    }
    // Unknown names, nested records and cut bytes.
    static const network::FieldName kNope("nope"), kT("t"), kDw("dw");
    for (auto read : std::initializer_list<std::function<void()>>{
             [&] { plain.GetInt("nope"); }, [&] { plain.GetInt(kNope); },
             [&] { plain.GetNumber(kNope); }, [&] { plain.GetString("nope"); },
             [&] { plain.GetValue(kNope); }}) {
        try {
            read();
            FAIL() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), "GetValue(nope) 属性不存在");
        }
    }
    Outer o;
    o.read(arrayOf({0, 0, 0, 0, 9, 0, 7, 0, 0, 0, 200, 1}));
    EXPECT_EQ(o.GetInt(kT), 200);
    EXPECT_EQ(o.GetUint("x"), 9u);
    plain.data()->setLength(10);
    EXPECT_THROW(plain.GetInt(kDw), rt::RangeError);
    EXPECT_THROW(plain.GetNumber("dw"), rt::RangeError);
    EXPECT_EQ(plain.GetInt("b"), 0);
}

TEST(StructBase, ARecordCannotHoldItself) {
    auto r = std::make_shared<Inner>();
    EXPECT_THROW(r->AddProperty("self", StructBase::TYPE_BYTES, 5, r), rt::ArgumentError);
    EXPECT_THROW(r->AddProperty("n", StructBase::TYPE_INT, 0, std::make_shared<Inner>()),
                 rt::ArgumentError);
    EXPECT_EQ(r->size(), 5);
}

TEST(StructBase, CloneTakesAtMostTheRecordsSize) {
    Inner r;
    auto src = arrayOf({1, 2, 3, 4, 5, 6, 7, 8});
    r.clone(src);
    EXPECT_EQ(r.data()->vector(), (Bytes{1, 2, 3, 4, 5}));
    src->setPosition(6);
    EXPECT_THROW(r.clone(src, 5), rt::RangeError);
    r.clone(src, 2);
    EXPECT_EQ(r.data()->vector(), (Bytes{7, 8, 3, 4, 5}));
}

TEST(StructBase, ClearReleasesTheStorageOfTheRecordAndWhatItHolds) {
    Outer o;
    std::shared_ptr<Inner> inner = o.mid->inner;
    o.Clear();
    EXPECT_TRUE(o.isCleared());
    EXPECT_TRUE(inner->isCleared());
    EXPECT_THROW(o.GetValue("a"), rt::TypeError);
    EXPECT_THROW(o.SetValue("a", 1), rt::TypeError);
    EXPECT_THROW(inner->SetValue("v", 1), rt::TypeError);
    o.Clear();  // a second time does nothing
}

TEST(StructBase, FieldsDeclaredLaterBelongToThatInstanceOnly) {
    AllTypes grown;
    grown.AddProperty("extra", StructBase::TYPE_WORD);
    grown.SetValue("extra", 513);
    AllTypes plain;
    AllTypes later;
    EXPECT_EQ(grown.size(), 59);
    EXPECT_EQ(plain.size(), 57);
    EXPECT_EQ(later.size(), 57);
    EXPECT_FALSE(plain.HasProperty("extra"));
    EXPECT_EQ(grown.GetValue("extra").toInt(), 513);
    EXPECT_THROW(later.GetValue("extra"), rt::Error);
    // A different field under the same name on another instance is its own layout.
    AllTypes other;
    other.AddProperty("extra", StructBase::TYPE_STRING, 4);
    other.SetValue("extra", "abc");
    EXPECT_EQ(other.GetValue("extra").toString(), "abc");
    EXPECT_EQ(grown.GetValue("extra").toInt(), 513);
}

// Whoever holds a record's bytes sees each declaration at once, the head's size with it.
TEST(StructBase, HeldBytesShowEveryDeclarationAtOnce) {
    Headed m;
    const std::shared_ptr<rt::ByteArray> held = m.data();
    m.AddProperty("x", StructBase::TYPE_INT);
    EXPECT_EQ(held->length(), 12u);
    EXPECT_EQ(held->vector()[0], 6);
    m.AddProperty("y", StructBase::TYPE_WORD);
    EXPECT_EQ(held->length(), 14u);
    EXPECT_EQ(held->vector()[0], 8);

    // Unheld, the bytes are the same when next used.
    Headed fresh;
    fresh.AddProperty("x", StructBase::TYPE_INT);
    fresh.AddProperty("y", StructBase::TYPE_WORD);
    EXPECT_EQ(fresh.data()->vector(), held->vector());
}

// Each distinct sequence of declarations has its own layout, found again on the next record:
// thousands of them, and long names alike in their first and last eight bytes.
TEST(StructBase, EveryDistinctDeclarationSequenceKeepsItsOwnLayout) {
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3000; ++i) {
            StructBase r;
            r.AddProperty("f" + std::to_string(i), StructBase::TYPE_WORD);
            r.AddProperty("v", i % 2 ? StructBase::TYPE_INT : StructBase::TYPE_BYTE);
            ASSERT_EQ(r.size(), i % 2 ? 6 : 3) << i;
            ASSERT_EQ(r.GetStructInfo(0)->szName, "f" + std::to_string(i));
        }
    }
    const std::string a = "abcdefgh111stuvwxyz";
    const std::string b = "abcdefgh222stuvwxyz";
    for (int round = 0; round < 2; ++round) {
        for (const bool head : {false, true}) {
            StructBase ra;
            StructBase rb;
            if (head) {
                ra.AddProperty("head", StructBase::TYPE_CHAR);
                rb.AddProperty("head", StructBase::TYPE_CHAR);
            }
            ra.AddProperty(a, StructBase::TYPE_INT);
            rb.AddProperty(b, StructBase::TYPE_INT);
            ra.AddProperty("tail", StructBase::TYPE_CHAR);
            EXPECT_TRUE(ra.HasProperty(a));
            EXPECT_FALSE(ra.HasProperty(b));
            EXPECT_TRUE(rb.HasProperty(b));
            EXPECT_FALSE(rb.HasProperty(a));
            EXPECT_EQ(ra.size(), head ? 6 : 5);
            EXPECT_EQ(rb.size(), head ? 5 : 4);
        }
    }
}

TEST(StructBase, ACutBufferGivesARangeErrorNotAStrayRead) {
    AllTypes r;
    r.data()->setLength(10);  // someone shortened the record's own bytes
    EXPECT_EQ(r.GetValue("b").toInt(), 0);
    EXPECT_THROW(r.GetValue("dw"), rt::RangeError);
    EXPECT_THROW(r.SetValue("dw", 1), rt::RangeError);
    r.read(arrayOf({3}));  // reading restores the length
    EXPECT_EQ(r.data()->length(), 57u);
    EXPECT_EQ(r.GetValue("dw").toInt(), 0);
}

// "n" in another place and of other types than AllTypes has it.
class WordN : public StructBase {
public:
    WordN() {
        AddProperty("pad", TYPE_CHAR);
        AddProperty("n", TYPE_WORD);
    }
};
class TextN : public StructBase {
public:
    TextN() { AddProperty("n", TYPE_STRING, 8); }
};

// One call site of each kind with a literal name, as the game's handlers have them.
int32_t siteInt(StructBase& r) { return r.GetInt("n"); }
int32_t siteValue(StructBase& r) { return r.GetValue("n").toInt(); }
uint32_t siteUint(StructBase& r) { return r.GetUint("n"); }
void siteSet(StructBase& r, const rt::Value& v) { r.SetValue("n", v); }
void siteSetInt(StructBase& r, int32_t v) { r.SetValue("n", v); }

// One call site for every name of a length, as a compiler may make all the call sites of a
// length (in every file) one: the site meets names by turns.
template <size_t N>
int32_t sharedSite(StructBase& r, const char (&name)[N]) {
    return r.GetInt(name);
}
template <size_t N>
rt::Value sharedValueSite(StructBase& r, const char (&name)[N]) {
    return r.GetValue(name);
}
template <size_t N>
void sharedSetSite(StructBase& r, const char (&name)[N], int32_t v) {
    r.SetValue(name, v);
}

// A site that meets another name reads and writes that name's field, never the field the other
// name led to (the market's answer read its "btType" as its "nCount" so).
TEST(StructBase, ASiteSharedByNamesOfOneLengthAnswersEachName) {
    class Answer : public StructBase {
    public:
        Answer() {
            AddProperty("nTotal", TYPE_INT);
            AddProperty("btType", TYPE_BYTE);
            AddProperty("nCount", TYPE_INT);
        }
    } r;
    r.SetValue("nTotal", 9);
    r.SetValue("btType", 1);
    r.SetValue("nCount", 2);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(sharedSite(r, "nCount"), 2);
        EXPECT_EQ(sharedSite(r, "btType"), 1);
        EXPECT_EQ(sharedValueSite(r, "nCount").toInt(), 2);
        EXPECT_EQ(sharedValueSite(r, "btType").toInt(), 1);
        EXPECT_EQ(sharedValueSite(r, "nTotal").toInt(), 9);
    }
    sharedSetSite(r, "nCount", 5);
    sharedSetSite(r, "nTotal", 7);
    EXPECT_EQ(r.GetInt("nCount"), 5);
    EXPECT_EQ(r.GetInt("nTotal"), 7);
    EXPECT_EQ(r.GetInt("btType"), 1);
}

// A call site remembers where its name led in the last layout it met: records of other
// layouts, of other field types, without the name, grown after the site met them, with cut
// bytes or cleared all still read and write as a look-up each time would.
TEST(StructBase, ALiteralNameAnswersAsALookUpForEveryLayoutItMeets) {
    AllTypes all;
    WordN word;
    TextN text;
    Inner none;  // declares no "n"
    for (int round = 0; round < 3; ++round) {
        siteSetInt(all, 70000 + round);
        siteSetInt(word, -3 - round);
        siteSetInt(text, 12);
        siteSetInt(none, 5);  // ignored
        siteSet(none, 5);
        EXPECT_EQ(siteInt(all), 70000 + round);
        EXPECT_EQ(siteValue(all), 70000 + round);
        EXPECT_EQ(siteUint(all), static_cast<uint32_t>(70000 + round));
        EXPECT_EQ(siteInt(word), -3 - round);
        EXPECT_EQ(siteValue(word), -3 - round);
        EXPECT_EQ(siteUint(word), static_cast<uint32_t>(-3 - round));
        EXPECT_EQ(slice(word, 1, 2), (Bytes{static_cast<uint8_t>(-3 - round), 0xFF}));
        EXPECT_EQ(siteInt(text), 12);
        EXPECT_EQ(siteValue(text), 12);
        EXPECT_THROW(siteInt(none), rt::Error);
        EXPECT_THROW(siteValue(none), rt::Error);
    }
    EXPECT_EQ(slice(all, 5, 4), (Bytes{0x72, 0x11, 0x01, 0x00}));  // 70002
    // A value other than an int goes through the field's conversion.
    siteSet(all, 2.9);
    EXPECT_EQ(siteInt(all), 2);
    siteSet(all, 41);
    EXPECT_EQ(siteValue(all), 41);
    siteSet(text, "7");
    EXPECT_EQ(siteValue(text), 7);

    // A record that declares more moves to a layout of its own; "n" stays where it was.
    word.AddProperty("later", StructBase::TYPE_INT);
    siteSetInt(word, 300);
    EXPECT_EQ(siteInt(word), 300);
    EXPECT_EQ(word.size(), 7);

    // Bytes cut after the site met the record give the errors of a cut buffer.
    all.data()->setLength(7);
    EXPECT_THROW(siteInt(all), rt::RangeError);
    EXPECT_THROW(siteValue(all), rt::RangeError);
    EXPECT_THROW(siteSet(all, 1), rt::RangeError);
    EXPECT_THROW(siteSetInt(all, 1), rt::RangeError);
    all.Clear();
    EXPECT_THROW(siteInt(all), rt::TypeError);
    EXPECT_THROW(siteSet(all, 1), rt::TypeError);
    EXPECT_THROW(siteSetInt(all, 1), rt::TypeError);

    // A write through the site reaches the records that hold this one.
    Outer o;
    for (int32_t v : {7, 0x01020304}) o.mid->inner->SetValue("v", v);
    EXPECT_EQ(slice(o, 6, 4), (Bytes{4, 3, 2, 1}));

    // A name in a char buffer is its text, whatever the buffer held before.
    WordN w2;
    w2.SetValue("pad", 9);
    char name[8] = "n";
    EXPECT_EQ(w2.GetInt(name), 0);
    name[0] = 'p';
    name[1] = 'a';
    name[2] = 'd';
    EXPECT_EQ(w2.GetInt(name), 9);
    EXPECT_EQ(w2.GetValue(name).toInt(), 9);
    w2.SetValue(name, 4);
    EXPECT_EQ(w2.GetInt("pad"), 4);
}

}  // namespace

// ---- declarations made once per class ----

// AllTypes' fields from a run, after whatever the record declared before it; the head of
// Headed first when `headed`.
void declareAllTypes(StructBase& s) {
    AllTypes plain;
    for (int n = 0;; ++n) {
        const auto info = plain.GetStructInfo(n);
        if (!info) break;
        s.AddProperty(info->szName, info->nType, info->nLen);
    }
}

class AllTypesOnce : public StructBase {
public:
    explicit AllTypesOnce(bool headed = false, bool now = true) {
        if (headed) {
            static FieldRun head;
            declareOnce(head, [](StructBase& s) {
                s.AddProperty("_size", TYPE_INT);
                s.AddProperty("_type", TYPE_BYTE);
                s.AddProperty("_flag", TYPE_BYTE);
                s.AddProperty("cmd", TYPE_BYTE);
                s.AddProperty("subcmd", TYPE_BYTE);
            });
        }
        if (now) declareBody();
    }
    void declareBody() {
        static FieldRun body;
        declareOnce(body, &declareAllTypes);
    }
};

class HeadedOnce : public Headed {
public:
    void declareBody() {
        static FieldRun body;
        declareOnce(body, &declareAllTypes);
    }
};

// What a record shows of its layout: every body field's description, and its bytes.
std::string describe(StructBase& r) {
    std::string out = std::to_string(r.size()) + ":";
    for (int n = 0;; ++n) {
        const auto info = r.GetStructInfo(n);
        if (!info) break;
        out += " " + info->szName + "/" + std::to_string(info->nType) + "@" +
               std::to_string(info->nPosition) + "+" + std::to_string(info->nLen);
    }
    for (const uint8_t b : r.data()->vector()) out += " " + std::to_string(b);
    return out;
}

TEST(StructBase, ARunTakenOnceGivesWhatDeclaringFieldByFieldGives) {
    AllTypes plain;
    Headed headed;
    declareAllTypes(headed);
    // The first record of each kind makes the run, the later ones take it.
    for (int i = 0; i < 3; ++i) {
        AllTypesOnce once;
        EXPECT_EQ(describe(once), describe(plain)) << i;
        AllTypesOnce head(true);
        EXPECT_EQ(describe(head), describe(headed)) << i;
        EXPECT_EQ(head.GetValue("_size").toInt(), headed.size() - 6);
        EXPECT_TRUE(head.HasProperty("dw"));
        EXPECT_EQ(head.GetNValue(0).toInt(), 0);
        // A record changed after it took the run leaves the next one as declared.
        once.SetValue("n", 7);
        once.AddProperty("extra", StructBase::TYPE_WORD);
        head.SetValue("_size", 1);
        head.SetValue("sz", "text");
    }
    AllTypesOnce after;
    EXPECT_EQ(describe(after), describe(plain));
    EXPECT_FALSE(after.HasProperty("extra"));
}

TEST(StructBase, ARunFromAnotherLayoutOrWithHeldBytesStillDeclaresAsBefore) {
    // The run's fields after one more: declared one by one, from where this record stands.
    AllTypesOnce first;
    AllTypesOnce pre(false, false);
    pre.AddProperty("pre", StructBase::TYPE_WORD);
    pre.declareBody();
    StructBase declared;
    declared.AddProperty("pre", StructBase::TYPE_WORD);
    declareAllTypes(declared);
    EXPECT_EQ(describe(pre), describe(declared));
    EXPECT_EQ(pre.GetStructInfo(1)->nPosition, 2);
    AllTypesOnce again;
    EXPECT_EQ(describe(again), describe(first));

    // Whoever holds the bytes sees the whole run at once, the head's size with it.
    HeadedOnce recorder;
    recorder.declareBody();
    HeadedOnce held;
    const std::shared_ptr<rt::ByteArray> bytes = held.data();
    EXPECT_EQ(bytes->length(), 8u);
    held.declareBody();
    EXPECT_EQ(bytes->length(), 65u);
    EXPECT_EQ(bytes->vector()[0], 59);
    EXPECT_EQ(describe(held), describe(recorder));
}

// A run that binds a nested record is declared anew by every record, each binding its own.
class NestedOnce : public StructBase {
public:
    NestedOnce() : inner(std::make_shared<Inner>()) {
        static FieldRun fields;
        held = inner;
        declareOnce(fields, [](StructBase& s) {
            s.AddProperty("a", TYPE_INT);
            s.AddProperty("inner", TYPE_BYTES, held->size(), held);
        });
        held = nullptr;
    }
    std::shared_ptr<Inner> inner;
    static inline std::shared_ptr<Inner> held;
};

TEST(StructBase, ARunThatBindsANestedRecordBindsItForEveryRecord) {
    for (int i = 0; i < 3; ++i) {
        NestedOnce r;
        r.inner->SetValue("v", 0x01020304 + i);
        EXPECT_EQ(slice(r, 4, 4), (Bytes{static_cast<uint8_t>(4 + i), 3, 2, 1})) << i;
        EXPECT_EQ(r.inner->parentStruct(), &r);
    }
}

// The name look-up: names of every length up to 40 bytes in one record, each finding its own
// field, while names alike in all but one byte or in their length find none; a record that
// declares more after reading finds the new fields, and a cleared one refuses every name.
TEST(StructBase, EveryNameFindsItsOwnFieldAndNoOther) {
    std::vector<std::string> names;
    for (size_t n = 1; n <= 40; ++n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + (i * 7 + n) % 26);
        names.push_back(s);
        // The same text but its last byte, and a name that is a longer one's start.
        names.push_back(s.substr(0, n - 1) + '_');
    }
    for (size_t w : {0, 1, 2, 3, 300}) {
        // Few names, and more than a look-up table keeps apart in one slot each.
        StructBase r;
        std::vector<std::string> declared;
        for (size_t i = 0; i < names.size(); ++i) {
            if (w != 300 && i % 4 != w) continue;
            declared.push_back(names[i]);
            r.AddProperty(names[i], StructBase::TYPE_INT);
        }
        if (w == 300) {
            for (int i = 0; i < 300; ++i) {
                declared.push_back("field" + std::to_string(i));
                r.AddProperty(declared.back(), StructBase::TYPE_INT);
            }
        }
        for (size_t i = 0; i < declared.size(); ++i) {
            r.SetValue(declared[i], static_cast<int32_t>(i * 3 + 1));
        }
        for (size_t i = 0; i < declared.size(); ++i) {
            ASSERT_EQ(r.GetInt(declared[i]), static_cast<int32_t>(i * 3 + 1)) << declared[i];
            ASSERT_EQ(r.GetValue(declared[i]).toInt(), static_cast<int32_t>(i * 3 + 1));
        }
        for (const std::string& s : names) {
            const bool has = std::find(declared.begin(), declared.end(), s) != declared.end();
            EXPECT_EQ(r.HasProperty(s), has) << s;
            for (const std::string& near : {s + "a", s.substr(0, s.size() - 1), "x" + s}) {
                if (std::find(declared.begin(), declared.end(), near) == declared.end()) {
                    EXPECT_FALSE(r.HasProperty(near)) << near;
                    EXPECT_THROW(r.GetInt(near), rt::Error) << near;
                }
            }
        }
        EXPECT_FALSE(r.HasProperty(""));
    }
    AllTypes r;
    EXPECT_EQ(r.GetInt("n"), 0);
    r.AddProperty("later", StructBase::TYPE_WORD);
    r.SetValue("later", 258);
    EXPECT_EQ(r.GetValue("later").toInt(), 258);
    EXPECT_EQ(r.size(), 59);
    r.Clear();
    EXPECT_THROW(r.GetInt("n"), rt::TypeError);
    EXPECT_THROW(r.GetValue("n"), rt::TypeError);
    EXPECT_THROW(r.SetValue("n", 1), rt::TypeError);
}
