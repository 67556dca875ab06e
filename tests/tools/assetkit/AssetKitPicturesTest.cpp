// The kit's picture, atlas, texture container, package, bitmap font and version list commands,
// each read back by the client's own readers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "assetkit/AssetKit.h"
#include "assetkit/AtlasWriter.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Xml.h"
#include "starling/native/BitmapData.h"
#include "starling/text/BitmapFont.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "support/TempDir.h"

namespace {

using assetkit::AssetKit;
using starling::native::BitmapData;

// Each test gets its own temporary folder. Paths given to the helpers are relative to it, while
// the kit's commands receive full paths from source() or dir.file().
class AssetKitPictures : public ::testing::Test {
protected:
    // Calls the command line in-process and returns its exit status. If err is given, it is
    // overwritten with the whole error output, even when the command succeeds.
    int run(std::vector<std::string> args, std::string* err = nullptr) {
        std::ostringstream out, errors;
        int status = AssetKit::run(args, out, errors);
        if (err) *err = errors.str();
        return status;
    }
    std::vector<uint8_t> bytes(const std::string& rel) {
        return rt::readFileBytes(dir.file(rel), size_t{64} << 20);
    }
    std::string source(const std::string& rel, const std::string& text) { return dir.write(rel, text); }
    testsupport::TempDir dir;
};

// The steps build on each other: the atlas command's picture and layout are the input of the
// texture container and of the package, so the order matters. Statuses are asserted rather than
// expected, because the reads that follow need the files.
TEST_F(AssetKitPictures, EveryCommandWritesWhatTheClientReads) {
    // A picture: background, a rectangle and a text.
    std::string pic = source("src/pic.json", R"({"width":32,"height":16,"background":"#102030",
        "rects":[{"x":2,"y":3,"width":4,"height":5,"color":"#ff000080"}],
        "texts":[{"x":10,"y":0,"text":"中","size":14,"color":"#ffffff"}]})");
    ASSERT_EQ(run({"picture", pic, dir.file("out/pic.png")}), 0);
    ASSERT_EQ(run({"picture", pic, dir.file("out/pic.jpg")}), 0);
    auto png = BitmapData::decode(bytes("out/pic.png"));
    EXPECT_EQ(png->width(), 32);
    // The source gives no alpha, so the background is opaque. getPixel32 puts alpha first.
    EXPECT_EQ(png->getPixel32(0, 0), 0xFF102030u);
    // The rectangle covers x 2 to 5 and y 3 to 7. Its source colour has alpha last, so #ff000080
    // reads back as 0x80FF0000. Drawing replaces the background here: blending over an opaque
    // pixel would have left the alpha at FF.
    EXPECT_EQ(png->getPixel32(3, 4), 0x80FF0000u);
    // Looks only at the blue byte, which is 0x30 in the background and 0 in the rectangle, so a
    // value above 0xC0 can only come from the white text. Any such pixel is enough; the shape of
    // the glyph is not compared.
    bool textDrawn = false;
    for (int x = 10; x < 26; ++x)
        for (int y = 0; y < 16; ++y) textDrawn |= (png->getPixel32(x, y) & 0xFF) > 0xC0;
    EXPECT_TRUE(textDrawn);
    // JPEG is lossy, so the size is checked here and not the colours.
    EXPECT_EQ(BitmapData::decode(bytes("out/pic.jpg"))->height(), 16);

    // An atlas, and its picture as a plain and a packed texture container.
    std::string atlas = source("src/ui.json", R"({"name":"ui","width":16,"sprites":[
        {"name":"a","width":10,"height":4,"background":"#ff0000"},
        {"name":"b","width":10,"height":6,"background":"#00ff00",
         "frame":{"x":-1,"y":-2,"width":12,"height":9}}]})");
    ASSERT_EQ(run({"atlas", atlas, dir.file("out")}), 0);
    auto regions = starling::textures::TextureAtlas::parseRegions(rt::Xml::parseBytes(bytes("out/ui.xml")));
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(rt::Xml::parseBytes(bytes("out/ui.xml")).attribute("imagePath"), "ui.png");
    // Both sprites side by side need 10 + 1 + 10 = 21 columns, more than the sheet's 16, so b
    // wraps: a's height 4 plus 1 gives 5.
    EXPECT_EQ(regions[1].region.y, 5);  // the second row, below a padding of 1
    // The frame keeps the height given in the source, 9, and not the 6 of b's packed pixels.
    EXPECT_EQ(regions[1].frame->height, 9);
    auto sheet = BitmapData::decode(bytes("out/ui.png"));
    // Offset (9, 5) is the last pixel of the 10 by 6 sprite, so a region that is shifted or cut
    // short would show here.
    EXPECT_EQ(sheet->getPixel32(int(regions[1].region.x) + 9, int(regions[1].region.y) + 5), 0xFF00FF00u);
    ASSERT_EQ(run({"atf", dir.file("out/ui.png"), dir.file("out/ui.atf"), "--zlib"}), 0);
    auto atf = starling::textures::AtfData::parse(bytes("out/ui.atf"));
    EXPECT_EQ(atf.width, sheet->width());
    // Compares every byte, so the container has to keep the pixels without loss through --zlib.
    EXPECT_EQ(atf.pixels, sheet->rgba());

    // A package of the atlas with the check trailer, and a raw member last.
    std::string pack = source("out/ui.vmpk.json", R"({"trailer":true,"members":[
        {"name":"ui.png","texture":"ui.png","layout":"ui.xml"},
        {"name":"tail.atf","form":"raw","texture":"ui.atf"}]})");
    // The description sits in out/ because its members name ui.png, ui.xml and ui.atf by bare file
    // name, and those files are there.
    ASSERT_EQ(run({"vmpk", pack, dir.file("out/ui.vmpk")}), 0);
    auto file = std::make_shared<rt::ByteArray>(bytes("out/ui.vmpk"));
    std::vector<rt::Xml> layouts;
    // Returns the member for "ui" and collects the layouts on the side. The raw member at the end
    // has no layout, so a single one is expected.
    auto member = starling::utils::AssetManager::getme()->processVmpk(file, &layouts, "ui");
    EXPECT_EQ(member->vector(), bytes("out/ui.png"));
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].attribute("imagePath"), "ui.png");

    // A bitmap font.
    std::string font = source("src/font.json", R"({"face":"adobeblack","size":16,"chars":"Ab中"})");
    ASSERT_EQ(run({"bmfont", font, dir.file("out/fonts")}), 0);
    // The font takes its page texture and its description separately. The page file is named after
    // the face with _0 added.
    auto page = starling::textures::Texture::fromData(bytes("out/fonts/adobeblack_0.png"));
    auto xml = bytes("out/fonts/adobeblack.fnt");
    starling::text::BitmapFont bmfont(page, std::string(xml.begin(), xml.end()));
    EXPECT_EQ(bmfont.name(), "adobeblack");
    EXPECT_NE(bmfont.getChar(U'中'), nullptr);
    // Z is not among the source's chars "Ab中", and a character the font lacks gives null instead
    // of a substitute glyph.
    EXPECT_EQ(bmfont.getChar('Z'), nullptr);

    // The version table and a packed gb2312 file list.
    std::string versions = source("src/v.json", R"({"ui_ui.vmpk":"12"})");
    ASSERT_EQ(run({"versions", versions, dir.file("out/v.xml")}), 0);
    // The table has to be loaded before the lookup. Its key ui_ui.vmpk answers for
    // assets/ui/ui.vmpk: folder and file name joined by an underscore. The version comes back as a
    // query suffix, "?12".
    starling::utils::AssetManager::InitFileVersionInfo(rt::Xml::parseBytes(bytes("out/v.xml")));
    EXPECT_EQ(starling::utils::AssetManager::GetFileVersion("assets/ui/ui.vmpk"), "?12");
    std::string list = source("src/list.json", R"({"files":{"名.png":"1"}})");
    ASSERT_EQ(run({"filelist", list, dir.file("out/list"), "--zlib"}), 0);
    rt::ByteArray packed(bytes("out/list"));
    // Must come before length() is read below, which then counts the gb2312 bytes of the text and
    // not the compressed ones.
    packed.uncompress();
    rt::Value parsed = rt::JSON::parse(packed.readMultiByte(packed.length(), "gb2312"));
    EXPECT_TRUE(parsed.asObject()->find("files")->asObject()->find("名.png") != nullptr);

    // The file list of a content folder: every file below it with its CRC-32 and size, and the
    // manager reads it as its version list.
    dir.write("cdn/assets/a.bin", "abc");
    dir.write("cdn/b.txt", "");
    ASSERT_EQ(run({"contentlist", dir.file("cdn"), dir.file("out/cdn.json")}), 0);
    std::vector<uint8_t> text = bytes("out/cdn.json");
    rt::Value cdn = rt::JSON::parse(std::string(text.begin(), text.end()));
    const rt::Value* a = cdn.get("files").asObject()->find("assets/a.bin");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->get("crc").toUint(), 0x352441C2u);  // CRC-32 of "abc"
    EXPECT_EQ(a->get("size").toInt(), 3);
    // The CRC-32 of no bytes is 0, so an empty file is listed like the others.
    EXPECT_EQ(cdn.get("files").get("b.txt").get("crc").toUint(), 0u);
    // Comparing the vectors fixes the order as well as the names. Paths are relative to the given
    // folder, with forward slashes.
    EXPECT_EQ(cdn.get("files").asObject()->keys(),
              (std::vector<std::string>{"assets/a.bin", "b.txt"}));
}

// Linear filtering samples just past a sprite's edge: with a padding of two, the pixels there
// repeat the sprite's own edge, so pieces drawn side by side show no seam; with one, they stay
// clear.
TEST(AtlasPadding, EdgePixelsAreRepeatedIntoTheSpritesHalfOfThePadding) {
    // Builds a sprite of 3 by 2 pixels with its own colour in the top row and green in the bottom
    // row, so a repeated pixel shows which row it was taken from.
    const auto sprite = [](const char* name, const char* color) {
        return std::string(R"({"name":")") + name + R"(","width":3,"height":2,"background":")" + color +
               R"(","rects":[{"x":0,"y":1,"width":3,"height":1,"color":"#00ff00"}]})";
    };
    const std::string sprites = sprite("a", "#ff0000") + "," + sprite("b", "#0000ff") + "," + sprite("c", "#ffffff");
    struct Case {
        int padding;
        int bx, cy;  // where b and c are packed (c wraps to a second row)
    };
    // The sheet is just wide enough for a and b: 3 + 1 + 3 = 7 or 3 + 2 + 3 = 8. So b starts at 3
    // + padding, and c goes to the next row at 2 + padding.
    for (const Case& c : {Case{1, 4, 3}, Case{2, 5, 4}}) {
        const assetkit::Atlas atlas = assetkit::AtlasWriter::fromSource(
            R"({"name":"p","width":)" + std::to_string(c.bx + 3) + R"(,"padding":)" + std::to_string(c.padding) +
            R"(,"sprites":[)" + sprites + "]}");
        const assetkit::AtlasWriter::Result r = assetkit::AtlasWriter::build(atlas);
        EXPECT_NE(r.xml.find(R"(name="b" x=")" + std::to_string(c.bx) + R"(" y="0")"), std::string::npos) << r.xml;
        EXPECT_NE(r.xml.find(R"(name="c" x="0" y=")" + std::to_string(c.cy) + "\""), std::string::npos) << r.xml;
        auto px = [&](int x, int y) {
            // Four bytes per pixel, row by row. The result has alpha last, unlike getPixel32, so
            // opaque red is 0xFF0000FF.
            const uint8_t* p = &r.image.rgba[(static_cast<size_t>(y) * r.image.width + x) * 4];
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        if (c.padding == 1) {
            // Column 3 is the whole gap between a and b, and row 2 the whole gap above c. Both
            // stay fully transparent.
            EXPECT_EQ(px(3, 0), 0u);
            EXPECT_EQ(px(0, 2), 0u);
            continue;
        }
        // The gap is now columns 3 and 4. The first belongs to a and the second to b, so neither
        // sprite's colour reaches the other's half. Rows 2 and 3 are shared in the same way
        // between the upper sprites and c.
        EXPECT_EQ(px(3, 0), 0xFF0000FFu) << "a's right edge";
        EXPECT_EQ(px(4, 0), 0x0000FFFFu) << "b's left edge";
        EXPECT_EQ(px(3, 1), 0x00FF00FFu) << "a's corner row";
        EXPECT_EQ(px(1, 2), 0x00FF00FFu) << "a's bottom edge";
        EXPECT_EQ(px(1, 3), 0xFFFFFFFFu) << "c's top edge";
        EXPECT_EQ(px(5, 2), 0x00FF00FFu) << "b's bottom edge";
    }
}

TEST_F(AssetKitPictures, BadDescriptionsAreRefusedWithTheirReason) {
    struct Case {
        const char* command;
        const char* json;
        // A fragment that the error output must contain, so a case cannot pass by failing for some
        // other cause.
        const char* reason;
    } cases[] = {
        {"picture", R"({"width":4})", "height"},
        {"picture", R"({"width":4,"height":4,"background":"red"})", "colour"},
        {"picture", R"({"width":0,"height":4})", "size"},
        {"atlas", R"({"name":"x","sprites":[]})", "sprite"},
        {"bmfont", R"({"face":"f"})", "chars"},
        {"versions", R"({"a":{}})", "version"},
        {"vmpk", R"({"members":[{"name":"a.png","texture":"missing.png"}]})", "missing.png"},
    };
    for (const Case& c : cases) {
        std::string err;
        // Each case replaces the same source file, so the text under test is the one just written.
        std::string src = source("src/bad.json", c.json);
        EXPECT_EQ(run({c.command, src, dir.file("out/bad")}, &err), 1) << c.json;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    // One path where the command needs two is a usage error. Status 2 tells it apart from a
    // description that was read and refused, which gives 1.
    EXPECT_EQ(run({"atf", "only-one"}), 2);
}

}  // namespace
