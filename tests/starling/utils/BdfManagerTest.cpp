#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/LogCapture.h"

namespace {

using starling::utils::AssetManager;
using starling::utils::BdfManager;
using Bytes = std::vector<uint8_t>;

std::shared_ptr<rt::ByteArray> array(const Bytes& b) { return std::make_shared<rt::ByteArray>(b); }
std::shared_ptr<rt::ByteArray> array(std::string_view s) {
    return std::make_shared<rt::ByteArray>(s.data(), s.size());
}

// A data file as a writer makes it: the extension length plain, then extension and payload
// through the substitution table.
Bytes container(std::string_view ext, const Bytes& payload, int lengthByte = -1) {
    Bytes out{static_cast<uint8_t>(lengthByte < 0 ? ext.size() : lengthByte)};
    for (char c : ext) out.push_back(BdfManager::NumArr[static_cast<uint8_t>(c)]);
    for (uint8_t b : payload) out.push_back(BdfManager::NumArr[b]);
    return out;
}

Bytes gbk(std::string_view text) { return rt::encodeText(text, "gb2312"); }

std::string cell(const BdfManager::Row& row, std::string_view column) {
    const rt::Value* v = row->find(column);
    return v ? v->asString() : "<absent>";
}

TEST(BdfManager, SubstitutionTableIsAPermutation) {
    std::set<int> seen(BdfManager::NumArr.begin(), BdfManager::NumArr.end());
    EXPECT_EQ(seen.size(), 256u);
    // Every plain byte must change, or a data file would show its text.
    for (size_t v = 0; v < 256; ++v) EXPECT_NE(BdfManager::NumArr[v], v) << v;
}

TEST(BdfManager, RecognisesOnlyTheThreeExtensionsOfFourCharacters) {
    struct Case {
        Bytes bytes;
        bool bdf;
        const char* what;
    };
    const Bytes payload = {'a', ',', 'b'};
    const Case cases[] = {
        {container(".csv", payload), true, "csv"},
        {container(".xml", payload), true, "xml"},
        {container(".txt", payload), true, "txt"},
        {container(".CSV", payload), true, "capital letters"},
        {container(".Txt", {}), true, "extension only"},
        {container(".png", payload), false, "other extension"},
        {container(".csv", payload, 0), false, "first byte 0"},
        {container(".csv", payload, 6), false, "first byte 6"},
        {container(".csv", payload, 255), false, "first byte 255"},
        {container(".csv", payload, 5), false, "first byte 5"},
        {container(".cs", payload), false, "three characters"},
        {container(".csvx", payload), false, "five characters"},
        {Bytes{4, BdfManager::NumArr['.'], BdfManager::NumArr['c']}, false, "cut short"},
        {Bytes{}, false, "empty"},
        {Bytes{'a', ',', 'b'}, false, "plain text"},
    };
    for (const auto& c : cases) {
        auto bytes = array(c.bytes);
        bytes->setPosition(2);
        EXPECT_EQ(BdfManager::isBDF(bytes), c.bdf) << c.what;
        EXPECT_EQ(bytes->vector(), c.bytes) << c.what;
        EXPECT_EQ(bytes->position(), c.bdf ? 2u : 0u) << c.what;
    }
    EXPECT_THROW(BdfManager::isBDF(nullptr), rt::TypeError);
}

TEST(BdfManager, DecodesTheMemberAndEmptiesTheLoadedArray) {
    Bytes payload;
    for (int i = 0; i < 1000; ++i) payload.push_back(static_cast<uint8_t>(i * 7));
    auto loaded = array(container(".xml", payload));
    auto out = BdfManager::decodeBDF(loaded);
    ASSERT_TRUE(out);
    EXPECT_NE(out, loaded);
    EXPECT_EQ(out->vector(), payload);
    EXPECT_EQ(out->position(), 0u);
    EXPECT_EQ(loaded->length(), 0u);

    // Extension and nothing else: an empty member.
    auto bare = array(container(".csv", {}));
    ASSERT_EQ(bare->length(), 5u);
    auto empty = BdfManager::decodeBDF(bare);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 0u);
}

TEST(BdfManager, PassesOtherFilesThroughUnchanged) {
    for (const Bytes& b : {container(".png", {1, 2, 3}), container(".csv", {1}, 5), Bytes{0, 9, 9},
                           Bytes{}}) {
        auto bytes = array(b);
        bytes->setPosition(1);
        auto out = BdfManager::decodeBDF(bytes);
        EXPECT_EQ(out, bytes);
        EXPECT_EQ(out->vector(), b);
        EXPECT_EQ(out->position(), 0u);
    }
    EXPECT_EQ(BdfManager::decodeBDF(nullptr), nullptr);
}

TEST(BdfManager, SplitsTableTextAtCrLfAndCommas) {
    auto rows = BdfManager::ReadStringToObjectArr("a,b\r\n1,2\r\n\r\n3\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell(rows[0], "a"), "1");
    EXPECT_EQ(cell(rows[0], "b"), "2");
    EXPECT_EQ(cell(rows[1], "a"), "3");
    EXPECT_EQ(cell(rows[1], "b"), "<absent>");
    EXPECT_TRUE(rows[1]->get("b").isUndefined());

    // Bare line feeds and carriage returns stay inside cells; a line of spaces is a row.
    EXPECT_TRUE(BdfManager::ReadStringToObjectArr("a,b\n1,2\n").empty());
    rows = BdfManager::ReadStringToObjectArr("a,b\r\nx\ry,z\n\r\n  ");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell(rows[0], "a"), "x\ry");
    EXPECT_EQ(cell(rows[0], "b"), "z\n");
    EXPECT_EQ(cell(rows[1], "a"), "  ");
}

TEST(BdfManager, TableCellsAndNamesAreTakenAsWritten) {
    // Equal names: the later column wins.
    auto rows = BdfManager::ReadStringToObjectArr("a,a\r\n1,2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], "a"), "2");
    EXPECT_EQ(rows[0]->size(), 1u);

    // No trimming; cells past the header are dropped; empty cells are present.
    rows = BdfManager::ReadStringToObjectArr(" id ,name\r\n 5 ,,extra");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], " id "), " 5 ");
    EXPECT_EQ(cell(rows[0], "name"), "");
    EXPECT_EQ(rows[0]->size(), 2u);

    // An empty header is one column named "".
    rows = BdfManager::ReadStringToObjectArr("\r\n7,8");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], ""), "7");

    EXPECT_TRUE(BdfManager::ReadStringToObjectArr("").empty());
    EXPECT_TRUE(BdfManager::ReadStringToObjectArr("a,b").empty());
}

TEST(BdfManager, ReadsGb2312TablesFromByteArrays) {
    auto bytes = array(gbk("名称,等级\r\n断岳刀,45\r\n"));
    auto rows = BdfManager::ReadByteToObjectArr(bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], "名称"), "断岳刀");
    EXPECT_EQ(cell(rows[0], "等级"), "45");

    auto utf8 = array("k\r\n\xE4\xB8\xAD");
    EXPECT_EQ(cell(BdfManager::ReadByteToObjectArr(utf8, "utf-8").at(0), "k"), "中");
    EXPECT_EQ(BdfManager::ReadByteToString(array(gbk("中文")), "gb2312"), "中文");

    // The read asks for the whole length from the position, which must therefore be 0.
    auto moved = array(gbk("a\r\n1"));
    moved->setPosition(1);
    EXPECT_THROW(BdfManager::ReadByteToObjectArr(moved), rt::EOFError);
    EXPECT_THROW(BdfManager::ReadByteToObjectArr(nullptr), rt::TypeError);
}

// A table much larger than one decoding run reads exactly as its whole decoded text does, with
// odd bytes next to the line ends and a zero byte that ends the text.
TEST(BdfManager, LargeTablesReadAsTheirWholeText) {
    std::mt19937 rng(3);
    Bytes raw = gbk("id,名称,说明\r\n");
    const Bytes pieces[] = {gbk("断岳刀"), gbk("12"), gbk(","), gbk(""), Bytes{0x81},
                            Bytes{0x80}, Bytes{'\r'}, Bytes{0xFE, 0x0D}, gbk("一段说明文字")};
    for (int line = 0; line < 20000; ++line) {
        for (int k = rng() % 6; k >= 0; --k) {
            const Bytes& piece = pieces[rng() % std::size(pieces)];
            raw.insert(raw.end(), piece.begin(), piece.end());
        }
        if (line % 97 == 0) raw.push_back(0x81);  // a lead byte right before the line end
        raw.insert(raw.end(), {'\r', '\n'});
    }
    for (bool zero : {false, true}) {
        Bytes bytes = raw;
        if (zero) bytes[bytes.size() - 3000] = 0;
        const auto expected = BdfManager::ReadStringToObjectArr(
            rt::decodeText(bytes.data(), bytes.size(), "gb2312"));
        auto in = array(bytes);
        const auto rows = BdfManager::ReadByteToObjectArr(in);
        EXPECT_EQ(in->position(), bytes.size());
        ASSERT_EQ(rows.size(), expected.size()) << zero;
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i]->keys(), expected[i]->keys()) << i;
            for (const std::string& k : expected[i]->keys())
                ASSERT_EQ(rows[i]->get(k), expected[i]->get(k)) << i << " " << k;
        }
    }
}

TEST(BdfManager, ReadsATableAssetByNameOnce) {
    auto assets = AssetManager::getme();
    auto bytes = array(gbk("id,name\r\n1,剑\r\n2,刀"));
    assets->addByteArray("item", bytes);
    auto rows = BdfManager::ReadByteToObjectArrByName("item");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell(rows[1], "name"), "刀");
    EXPECT_EQ(assets->getByteArray("item"), nullptr);
    EXPECT_EQ(bytes->length(), 0u);
    EXPECT_TRUE(BdfManager::ReadByteToObjectArrByName("item").empty());
    EXPECT_TRUE(BdfManager::ReadByteToObjectArrByName("never").empty());
}

// Installs `text` (gb2312) as the asset "string" and reads it as the global text table.
void install(std::string_view text) {
    AssetManager::getme()->addByteArray("string", array(gbk(text)));
    BdfManager::setGlobalString("string");
}

TEST(BdfManager, GlobalTextsFollowTheRecordMarkers) {
    testsupport::LogCapture log;
    install("@node type=ui id=3 str=Hi\r\n"
            "@node type=ui id=3 str=Bye\r\n"
            "@node type=ui id=7 str=valid=1 ok\r\n"
            "@node type=  system\t id=12abc str=  两行\r\n第二行 \r\n\r\n"
            "@node type=neg id=-4 str=minus\r\n"
            "@node @node type=x id=1 str=\r\n");
    EXPECT_EQ(BdfManager::getGlobalString("ui", 3), "Hi");
    EXPECT_EQ(BdfManager::getGlobalString("UI", 3), std::nullopt);
    EXPECT_EQ(BdfManager::getGlobalString("ui", 4), std::nullopt);
    // The text ends just before the "id=" inside "valid=1".
    EXPECT_EQ(BdfManager::getGlobalString("ui", 7), "val");
    // Section names are trimmed, numbers read up to the first non-digit, texts keep leading
    // spaces and inner line breaks and lose trailing ones.
    EXPECT_EQ(BdfManager::getGlobalString("system", 12), "  两行\r\n第二行");
    EXPECT_EQ(BdfManager::getGlobalString("neg", -4), "minus");
    EXPECT_EQ(BdfManager::getGlobalString("x", 1), "");
    // The text with a default: an empty text is a text, a missing one gives the default.
    EXPECT_EQ(BdfManager::globalText("x", 1, "none"), "");
    EXPECT_EQ(BdfManager::globalText("ui", 4, "none"), "none");
    EXPECT_EQ(BdfManager::globalText("ui", 4), "");
    EXPECT_EQ(BdfManager::globalRecords().size(), 6u);

    EXPECT_EQ(AssetManager::getme()->getByteArray("string"), nullptr);
    EXPECT_NE(std::find(log.traces().begin(), log.traces().end(), "BDFfileloading..."),
              log.traces().end());
}

TEST(BdfManager, GlobalTextsComeFromADataFileToo) {
    Bytes payload = gbk("@node type=system id=1 str=欢迎\r\n");
    AssetManager::getme()->addByteArray("string", array(container(".txt", payload)));
    BdfManager::setGlobalString("string");
    EXPECT_EQ(BdfManager::getGlobalString("system", 1), "欢迎");
}

TEST(BdfManager, BadGlobalTextFilesRaiseErrors) {
    // No asset: a null reference, and nothing read.
    try {
        BdfManager::setGlobalString("string");
        FAIL() << "no error";
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(e.errorID(), rt::errid::NullReference);
    }
    EXPECT_TRUE(BdfManager::globalRecords().empty());

    // Text before the first marker without "type=": an error at once.
    EXPECT_THROW(install("junk\r\n@node type=a id=1 str=x\r\n"), rt::TypeError);
    EXPECT_TRUE(BdfManager::globalRecords().empty());

    // A later record without "str=": the records before it stay, the asset is not removed.
    try {
        install("@node type=a id=1 str=x\r\n@node type=b id=2 text\r\n@node type=c id=3 str=z");
        FAIL() << "no error";
    } catch (const rt::TypeError& e) {
        EXPECT_EQ(e.errorID(), rt::errid::UndefinedTerm);
        EXPECT_NE(std::string(e.what()).find("str="), std::string::npos);
    }
    EXPECT_EQ(BdfManager::globalRecords().size(), 1u);
    EXPECT_EQ(BdfManager::getGlobalString("a", 1), "x");
    EXPECT_EQ(BdfManager::getGlobalString("c", 3), std::nullopt);
    EXPECT_NE(AssetManager::getme()->getByteArray("string"), nullptr);

    EXPECT_THROW(install("@node id=1 str=x"), rt::TypeError);
    EXPECT_THROW(install("@node type=a str=x"), rt::TypeError);
}

TEST(BdfManager, LookUpAnswersAsAFirstMatchScan) {
    std::mt19937 rng(7);
    const char* sections[] = {"system", "login", "ui", "item", "Ui"};
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "@node type=";
        text += sections[rng() % 5];
        text += " id=" + std::to_string(static_cast<int>(rng() % 300) - 20);
        text += " str=t" + std::to_string(i) + "\r\n";
    }
    install(text);
    // Installing the same file again appends copies that never win.
    install(text);
    const auto& records = BdfManager::globalRecords();
    ASSERT_EQ(records.size(), 4000u);
    for (const char* type : sections) {
        for (int id = -25; id < 290; ++id) {
            std::optional<std::string> scan;
            for (const auto& r : records) {
                if (r.type == type && r.id == id) {
                    scan = r.str;
                    break;
                }
            }
            ASSERT_EQ(BdfManager::getGlobalString(type, id), scan) << type << " " << id;
        }
    }
}

TEST(BdfManager, NoTextsBeforeTheTableIsInstalled) {
    EXPECT_EQ(BdfManager::getGlobalString("system", 1), std::nullopt);
    EXPECT_TRUE(BdfManager::globalRecords().empty());
}

}  // namespace
