/*
 * Writes tables, global texts and sounds with the kit and reads them back through the client's own
 * readers, so that both sides agree on the formats. Tables go through TableWriter and BdfWriter
 * and return as rows from BdfManager. Texts are added to AssetManager under a key, from which
 * setGlobalString loads them; this state outlives a test, so a test loads its own texts before
 * looking them up. The command tests call AssetKit::run in-process on temporary folders and tell
 * status 1, a failed source, from 2, a wrong call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "assetkit/AssetKit.h"
#include "assetkit/BdfWriter.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/TableWriter.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "starling/media/Sound.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/TempDir.h"

namespace {

using assetkit::AssetKit;
using assetkit::BdfWriter;
using assetkit::GlobalText;
using assetkit::GlobalTextWriter;
using assetkit::Table;
using assetkit::TableWriter;
using starling::utils::AssetManager;
using starling::utils::BdfManager;

// Copies the bytes into a shared array, the form in which the client's readers take a file.
std::shared_ptr<rt::ByteArray> array(const std::vector<uint8_t>& b) {
    return std::make_shared<rt::ByteArray>(b);
}

// The rows the client reads from a data file the kit wrote.
BdfManager::Rows clientRows(const Table& table) {
    auto file = array(BdfWriter::encode(".csv", TableWriter::encode(table)));
    EXPECT_TRUE(BdfManager::isBDF(file));
    auto member = BdfManager::decodeBDF(file);
    // Compares the pointers, not the contents: decoding has to yield a new array, not hand back
    // the file itself.
    EXPECT_NE(member, file);
    return BdfManager::ReadByteToObjectArr(member);
}

// The "<absent>" mark keeps a column the row does not have apart from one that is there but empty.
std::string cell(const BdfManager::Row& row, std::string_view column) {
    const rt::Value* v = row->find(column);
    return v ? v->asString() : "<absent>";
}

TEST(AssetKit, DataFilesOfTablesReadBackAsTheirRows) {
    // Five lines: a header, a row, an empty line, a short row and the final empty line.
    Table t{{"a", "b"}, {{"1", "2"}, {}, {"3"}}, true};
    // The empty row becomes a bare line end, and the true flag adds the final one after "3".
    EXPECT_EQ(TableWriter::toText(t), "a,b\r\n1,2\r\n\r\n3\r\n");
    auto rows = clientRows(t);
    // Three rows were written but two come back, since the reader drops the empty line.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell(rows[0], "a"), "1");
    EXPECT_EQ(cell(rows[0], "b"), "2");
    EXPECT_EQ(cell(rows[1], "a"), "3");
    // The short row has no value for b at all, which differs from the empty string in the last
    // check of this test.
    EXPECT_EQ(cell(rows[1], "b"), "<absent>");

    rows = clientRows(Table{{"a", "a"}, {{"1", "2"}}, false});
    ASSERT_EQ(rows.size(), 1u);
    // When two columns share a name, the later cell wins.
    EXPECT_EQ(cell(rows[0], "a"), "2");

    // Spaces, bare line feeds, Chinese text, and a character gb2312 cannot hold.
    rows = clientRows(Table{{"名称", "n"}, {{" 5 ", "x\ny"}, {"断岳刀😀", ""}}, true});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell(rows[0], "名称"), " 5 ");
    // Rows end with a carriage return and line feed, so a bare line feed stays inside its cell.
    EXPECT_EQ(cell(rows[0], "n"), "x\ny");
    // The emoji takes four bytes in UTF-8 but is replaced as one character, by a single question
    // mark.
    EXPECT_EQ(cell(rows[1], "名称"), "断岳刀?");
    EXPECT_EQ(cell(rows[1], "n"), "");
}

TEST(AssetKit, WritersRefuseWhatTheFormatsCannotCarry) {
    using namespace std::string_literals;
    // Cells are written without quoting, so a separator inside one would split it. The s suffix
    // matters for the last value: as a plain literal it would end at the zero byte and become a
    // harmless "a".
    for (const std::string& bad : {"a,b"s, "a\r\nb"s, "a\0b"s})
        EXPECT_THROW(TableWriter::toText(Table{{"h"}, {{bad}}, true}), rt::ArgumentError);
    EXPECT_THROW(TableWriter::toText(Table{{"a,b"}, {}, true}), rt::ArgumentError);
    for (const char* ext : {".png", ".cs", "", ".csvx"})
        EXPECT_THROW(BdfWriter::encode(ext, {}), rt::ArgumentError) << ext;
    // The extension is accepted in upper case too, and an empty payload leaves just the five bytes
    // that the container adds.
    EXPECT_EQ(BdfWriter::encode(".XML", {}).size(), 5u);

    // Records are plain text without escaping, as in "@node type=ui id=3 str=Hi", so a text or
    // type that contains a field marker is refused. That holds even inside a word: "valid=1"
    // contains "id=". Spaces at the end of a text or around a type are refused too.
    const GlobalText refused[] = {
        {"ui", 1, "valid=1"},     {"ui", 1, "a str=b"}, {"ui", 1, "x type=y"},
        {"ui", 1, "a @node b"},   {"ui", 1, "trail "},  {"ui", 1, "line\r\n"},
        {" ui", 1, "x"},          {"ui\t", 1, "x"},     {"u@node", 1, "x"},
        {"uid=", 1, "x"},
    };
    for (const auto& r : refused)
        EXPECT_THROW(GlobalTextWriter::toText({r}), rt::ArgumentError) << r.type << "|" << r.str;
}

TEST(AssetKit, GlobalTextsReadBackAsWritten) {
    // These come close to the refused cases but must survive: leading spaces, a bare line feed, an
    // equals sign inside markup, a negative id, an empty text, a repeated id, and "@nodes", which
    // only resembles the marker.
    std::vector<GlobalText> records = {
        {"system", 1, "欢迎来到游戏"},
        {"system", 2, "  两行\n第二行"},
        {"login", -7, "<font color='#ff0000'>密码错误</font>"},
        {"ui", 3, "Hi"},
        {"ui", 3, "Bye"},
        {"empty", 0, ""},
        {"ui", 8, "@nodes and ids"},
    };
    EXPECT_EQ(GlobalTextWriter::toText({records[3]}), "@node type=ui id=3 str=Hi\r\n");
    // The file has to be registered first, because setGlobalString finds it by this key.
    AssetManager::getme()->addByteArray(
        "string", array(BdfWriter::encode(".txt", GlobalTextWriter::encode(records))));
    BdfManager::setGlobalString("string");
    // Asserted because the loop below indexes both lists. Both records with id 3 are kept here.
    ASSERT_EQ(BdfManager::globalRecords().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& got = BdfManager::globalRecords()[i];
        EXPECT_EQ(got.type, records[i].type);
        EXPECT_EQ(got.id, records[i].id);
        EXPECT_EQ(got.str, records[i].str);
    }
    // Of the two texts stored for ui 3 the lookup gives the first, unlike repeated table columns,
    // where the last one counts.
    EXPECT_EQ(BdfManager::getGlobalString("ui", 3), "Hi");
}

TEST(AssetKit, GlobalTextSourcesAreJsonSections) {
    auto records = GlobalTextWriter::fromSource(
        R"({"system": {"1": "欢迎", "-2": "再见"}, "login": {"7": "密码错误"}})");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].type, "system");
    EXPECT_EQ(records[1].id, -2);
    EXPECT_EQ(records[2].str, "密码错误");
    // Well-formed JSON of the wrong shape: no object at the top, a section that is no object, an
    // id that is no number, an id beyond 32 bits, and a text that is no string.
    for (const char* bad : {R"([1])", R"({"s": 1})", R"({"s": {"x": "t"}})",
                            R"({"s": {"99999999999": "t"}})", R"({"s": {"1": 2}})"})
        EXPECT_THROW(GlobalTextWriter::fromSource(bad), rt::ArgumentError) << bad;
    // Broken JSON raises the parser's own error type, so callers can tell it from a wrong shape.
    EXPECT_THROW(GlobalTextWriter::fromSource("{"), rt::SyntaxError);
}

int run(std::vector<std::string> args, std::string* err = nullptr) {
    std::ostringstream out, errors;
    int status = AssetKit::run(args, out, errors);
    if (err) *err = errors.str();
    return status;
}

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(AssetKit, CommandLineWritesResourcesFromSources) {
    testsupport::TempDir dir;
    // The source starts with a byte order mark and mixes both kinds of line end. If the mark were
    // kept, it would become part of the first column's name, and the check for "id" below would
    // find nothing.
    std::string table = dir.write("src/item.csv", "\xEF\xBB\xBFid,name\n1,剑\r\n2,刀\n");
    std::string texts = dir.write("src/string.json", R"({"system": {"5": "你好"}})");
    std::string xml = dir.write("src/a.xml", "<a/>");

    ASSERT_EQ(run({"table", table, dir.file("out/item")}), 0);
    ASSERT_EQ(run({"table", table, dir.file("out/item_plain"), "--plain"}), 0);
    ASSERT_EQ(run({"strings", texts, dir.file("out/string")}), 0);
    ASSERT_EQ(run({"data", ".xml", xml, dir.file("out/a")}), 0);
    // Reads the file that the data command has just written, so it must follow it.
    ASSERT_EQ(run({"unpack", dir.file("out/a"), dir.file("out/a.xml")}), 0);

    auto item = array(bytesOf(dir.read("out/item")));
    ASSERT_TRUE(BdfManager::isBDF(item));
    auto plain = array(bytesOf(dir.read("out/item_plain")));
    EXPECT_FALSE(BdfManager::isBDF(plain));
    // With --plain the same table bytes are written without the container, so decoding the other
    // file gives exactly these.
    EXPECT_EQ(BdfManager::decodeBDF(item)->vector(), plain->vector());
    auto rows = BdfManager::ReadByteToObjectArr(plain);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell(rows[0], "name"), "剑");
    EXPECT_EQ(cell(rows[1], "id"), "2");

    AssetManager::getme()->addByteArray("string", array(bytesOf(dir.read("out/string"))));
    BdfManager::setGlobalString("string");
    EXPECT_EQ(BdfManager::getGlobalString("system", 5), "你好");
    EXPECT_EQ(dir.read("out/a.xml"), "<a/>");

    std::string err;
    EXPECT_EQ(run({"table", dir.file("src/missing.csv"), dir.file("out/x")}, &err), 1);
    EXPECT_NE(err.find("missing.csv"), std::string::npos) << err;
    // The extension that BdfWriter refuses with an exception arrives here as status 1.
    EXPECT_EQ(run({"data", ".png", xml, dir.file("out/x")}, &err), 1);
    // No command, a missing output path and an unknown command are all wrong calls, hence 2.
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"table", table}), 2);
    EXPECT_EQ(run({"frobnicate", "x", "y"}), 2);
}

}  // namespace

namespace {

// The folder command: each source becomes the data file named by its stem; other files are
// passed over, and a folder without sources is an error.
TEST(AssetKitTables, FolderOfSourcesBecomesNamedDataFiles) {
    testsupport::TempDir dir;
    dir.write("src/monsters.csv", "monid,name\n1,稻草人\n");
    dir.write("src/world.xml", "<worldmap><map id=\"1\"/></worldmap>");
    dir.write("src/texts.json", "{\"mapblockpoint\": {\"0\": \"5#1&2\"}}");
    dir.write("src/notes.md", "not a source");
    std::ostringstream out, err;
    ASSERT_EQ(AssetKit::run({"tables", dir.file("src"), dir.file("out")}, out, err), 0)
        << err.str();
    std::string m = dir.read("out/monsters");
    auto rows = BdfManager::ReadByteToObjectArr(
        BdfManager::decodeBDF(array(std::vector<uint8_t>(m.begin(), m.end()))));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->get("name").toString(), "稻草人");
    EXPECT_FALSE(dir.read("out/world").empty());
    EXPECT_FALSE(dir.read("out/texts").empty());
    // No data file is expected for notes.md, and reading the missing file gives an empty string.
    EXPECT_TRUE(dir.read("out/notes").empty());

    // The text file makes the folder exist while holding no source, so this case differs from the
    // missing folder below. Both end with status 1.
    dir.write("empty/readme.txt", "x");
    EXPECT_EQ(AssetKit::run({"tables", dir.file("empty"), dir.file("out2")}, out, err), 1);
    EXPECT_EQ(AssetKit::run({"tables", dir.file("missing"), dir.file("out3")}, out, err), 1);
}

}  // namespace

// Two sets with five actions each make ten files, named by set number and action.
TEST(AssetKit, CreatureSoundsAreOneShortClipPerAction) {
    testsupport::TempDir dir;
    ASSERT_EQ(run({"creaturesounds", dir.file("audio"), "3", "7"}), 0);
    for (const char* set : {"3", "7"}) {
        for (const char* action : {"walk", "stand", "fight", "beaten", "die"}) {
            const std::string name = std::string("audio/sound_obj_") + set + "_" + action + ".mp3";
            const std::string mp3 = dir.read(name);
            ASSERT_GT(mp3.size(), 100u) << name;
            starling::media::Sound sound;
            rt::ByteArray bytes(mp3.data(), mp3.size());
            sound.loadCompressedDataFromByteArray(bytes, bytes.length());
            // The wide margin, 60 to 180 ms, allows for MP3 storing whole frames: at 44100 Hz one
            // frame of 1152 samples lasts about 26 ms, and encoders add padding.
            EXPECT_NEAR(sound.length(), 120, 60) << name;
        }
    }
    // A set that is no number must fail; which status it gives is left open.
    EXPECT_NE(run({"creaturesounds", dir.file("audio2"), "x"}), 0);
}

TEST(AssetKit, SoundsAreMp3TonesAfterTheirSilence) {
    testsupport::TempDir dir;
    ASSERT_EQ(run({"sound", dir.file("out/fx.mp3"), "200", "300"}), 0);
    std::string mp3 = dir.read("out/fx.mp3");
    ASSERT_GT(mp3.size(), 100u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/fx.mp3.wav"))) << "the WAV is removed";
    starling::media::Sound sound;
    rt::ByteArray bytes(mp3.data(), mp3.size());
    sound.loadCompressedDataFromByteArray(bytes, bytes.length());
    // The two arguments add up to the clip's length, 200 + 300 = 500 ms, give or take the MP3
    // padding.
    EXPECT_NEAR(sound.length(), 500, 60);
    rt::ByteArray samples;
    // Takes 44100 * 0.15 = 6615 samples from the start, the first 150 ms.
    sound.extract(samples, 44100 * 0.15, 0);  // within the silence
    float loudest = 0;
    samples.setPosition(0);
    samples.setEndian(rt::Endian::LITTLE);
    while (samples.bytesAvailable() >= 4) loudest = std::max(loudest, std::abs(float(samples.readFloat())));
    // The limit is not zero because lossy coding can leave faint noise in a silent stretch.
    EXPECT_LT(loudest, 0.01f);
}
