// The load queue end to end: a config folder in both the application and the storage folder,
// made by the resource kit, loaded with its progress, atlases and font; connections; failures that
// still end the queue; cancelling; waiting for the render context; loose pictures; and
// loadBinaryFile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/BitmapFontWriter.h"
#include "assetkit/TableWriter.h"
#include "component/K3Dialog.h"
#include "rt/Application.h"
#include "rt/DynamicObject.h"
#include "starling/display/Image.h"
#include "starling/text/TextField.h"
#include "starling/utils/BdfManager.h"
#include "AssetFixture.h"

namespace {

using assetkit::AtlasWriter;
using assetkit::BdfWriter;
using assetkit::ImageWriter;
using assetkit::VmpkWriter;
using starling::utils::BdfManager;
using testsupport::gbk;
using testsupport::solid;
using testsupport::textBytes;

// Each case writes its files with app() into the application folder or with store() into the
// storage folder, enqueues them on assets and then runs the queue, either with loadAll() or with
// loadQueue() and counted stage frames where the moment between two steps matters.
class AssetQueue : public testsupport::AssetFixture {
protected:
    // One header row and one data row, wrapped as a .csv. The name cell is the only thing that
    // differs between two tables, so it tells which copy was loaded.
    std::vector<uint8_t> table(const std::string& name) {
        return BdfWriter::encode(".csv", assetkit::TableWriter::encode({{"id", "name"}, {{"1", name}}, true}));
    }
    // An atlas of a red and a blue 8 x 8 sprite whose layout names imagePath.
    AtlasWriter::Result redBlue(const std::string& imagePath) {
        // The source is JSON put together around imagePath, so that name must need no JSON
        // escaping.
        return AtlasWriter::build(AtlasWriter::fromSource(
            R"({"name":"x","imagePath":")" + imagePath +
            R"(","padding":2,"sprites":[{"name":"red","width":8,"height":8,"background":"#ff0000"},)"
            R"({"name":"blue","width":8,"height":8,"background":"#0000ff"}]})"));
    }
    // Gives "<absent>" both for a value that is not an object and for a missing key, so a failed
    // load shows up as a readable mismatch instead of a null dereference.
    std::string value(const rt::Value& obj, std::string_view key) {
        const rt::Value* v = obj.isObject() ? obj.asObject()->find(key) : nullptr;
        return v ? v->toString() : "<absent>";
    }
};

// Each kind of file gets its own base name, so each result can be looked up by name afterwards.
// The sprites are called red and blue in all three atlases, which is why the checks for red name
// the atlas as well.
TEST_F(AssetQueue, AConfigFolderInBothFoldersLoadsWithStorageCopiesWinning) {
    // Tables: the storage copy differs and must win.
    app("assets/config/mytable.csv", table("app"));
    // Same relative path as the application copy. The two must count as one element, and the row
    // read back below must say "storage".
    store("assets/config/mytable.csv", table("storage"));
    // GBK text inside the encoded wrapper, under a .json name: the loader has to unwrap and
    // convert it before parsing. The next file holds the same object as plain UTF-8 behind a byte
    // order mark, and both must give the same value.
    app("assets/config/gbcfg.json", BdfWriter::encode(".txt", gbk(R"({"名称":"断岳刀"})")));
    app("assets/config/utf8cfg.json", textBytes("\xEF\xBB\xBF{\"名称\":\"断岳刀\"}"));
    app("assets/config/doc.xml", textBytes("<config><a>1</a></config>"));
    // A picture with its atlas layout.
    auto pic = redBlue("ui_pic.png");
    app("assets/config/ui_pic.png", ImageWriter::png(pic.image));
    app("assets/config/ui_pic.xml", textBytes(pic.xml));
    // A package with the check trailer: a PNG member with its layout.
    auto pack = redBlue("ui_pack.png");
    // The layout travels inside the package next to its picture, so this single queue element
    // yields both a texture and an atlas layout.
    app("assets/config/ui_pack.vmpk",
        VmpkWriter::write({{{"ui_pack.png", ImageWriter::png(pack.image), pack.xml}}, true}));
    // A package of a zlib-packed texture container.
    auto atf = redBlue("ui_atf.png");
    app("assets/config/ui_atf.vmpk",
        VmpkWriter::write({{{"ui_atf.atf", ImageWriter::atf(atf.image, true), atf.xml}}, false}));
    // A bitmap font.
    auto font = assetkit::BitmapFontWriter::build(
        assetkit::BitmapFontWriter::fromSource(R"({"face":"adobeblack","size":16,"chars":"AB中"})"));
    // The page picture is adobeblack_0 while the description is adobeblack. The font is later
    // looked up under the picture's name.
    app("assets/config/adobeblack_0.png", ImageWriter::png(font.page));
    app("assets/config/adobeblack.fnt", textBytes(font.xml));

    assets->enqueue(std::string("assets/config/"));
    // Four data files, ui_pic as two files, two packages and two font files make ten. The table
    // present in both folders is counted once.
    EXPECT_EQ(assets->numQueuedAssets(), 10);
    std::vector<double> progress = loadAll();

    // Elements up to 0.9, then one step per layout (4 of them), then 1.
    ASSERT_GE(progress.size(), 6u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The layouts are those of ui_pic, ui_pack and ui_atf, plus the font description.
    const size_t n = 4;
    ASSERT_EQ(progress.back(), 1.0);
    // The list ends with 0.9, four layout steps and 1.0. With n = 4, k = 1 reads index size - 5
    // and k = 4 reads size - 2, just before the final 1.0. The divisor is n + 1, so the last
    // layout step still stays below 1.
    for (size_t k = 1; k <= n; ++k)
        EXPECT_DOUBLE_EQ(progress[progress.size() - 1 - (n + 1) + k],
                         AssetManager::PROGRESS_PART_ASSETS +
                             AssetManager::PROGRESS_PART_XMLS * double(k) / double(n + 1));
    EXPECT_DOUBLE_EQ(progress[progress.size() - 2 - n], 0.9);
    EXPECT_FALSE(assets->isLoading());

    auto rows = BdfManager::ReadByteToObjectArr(assets->getByteArray("mytable"));
    // The header row names the fields and is not returned as a row of its own.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->find("name")->toString(), "storage");
    EXPECT_EQ(value(assets->getObject("gbcfg"), "名称"), "断岳刀");
    EXPECT_EQ(value(assets->getObject("utf8cfg"), "名称"), "断岳刀");
    EXPECT_EQ(assets->getXml("doc").localName(), "config");
    for (const char* atlas : {"ui_pic", "ui_pack", "ui_atf"}) {
        ASSERT_NE(assets->getTextureAtlas(atlas), nullptr) << atlas;
        auto red = assets->getTextureInAtlas(atlas, "red");
        ASSERT_NE(red, nullptr) << atlas;
        EXPECT_TRUE(red->isReady()) << atlas;
        EXPECT_EQ(red->width(), 8) << atlas;
        // The layouts are not kept.
        EXPECT_TRUE(assets->getXml(atlas).isNull()) << atlas;
    }
    // The lookup is static on TextField, not on assets: loading the queue also registers the font
    // for texts to use.
    auto bmfont = starling::text::TextField::getBitmapFont("adobeblack_0");
    ASSERT_NE(bmfont, nullptr);
    EXPECT_NE(bmfont->getChar('A'), nullptr);
    EXPECT_NE(bmfont->getChar(U'中'), nullptr);
    // Z is not among the characters the font was built with, so it has no glyph.
    EXPECT_EQ(bmfont->getChar('Z'), nullptr);
    // XML and .fnt files are registered with their extension as a suffix, the others by bare name.
    // That keeps ui_pic.png and ui_pic.xml from clashing as duplicates.
    for (const char* key : {"doc_xml", "ui_pic_xml", "adobeblack_fnt", "ui_pack", "mytable"})
        EXPECT_TRUE(assets->itemsMap().contains(key)) << key;

    // The package's sub-texture draws at the expected pixels.
    auto image = std::make_shared<starling::display::Image>(assets->getTexture("blue"));
    image->setX(20);
    image->setY(30);
    stage->root()->addChild(image);
    auto shot = stage->screenshot();
    // Placed at (20, 30), the 8 x 8 sprite covers x 20 to 27 and y 30 to 37. So (21, 31) and (27,
    // 37) lie inside and (29, 31) lies outside. The mask drops the alpha byte.
    EXPECT_EQ(shot->getPixel32(21, 31) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shot->getPixel32(27, 37) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shot->getPixel32(29, 31) & 0xFFFFFF, 0u);
    // Swapping the texture keeps the image's position, so (24, 34) is still inside and must now be
    // red.
    image->setTexture(assets->getTextureInAtlas("ui_pack", "red"));
    shot = stage->screenshot();
    EXPECT_EQ(shot->getPixel32(24, 34) & 0xFFFFFF, 0xFF0000u);
}

// Run after the case above (as in a whole run), this one finds the font it loaded gone with its
// picture: a text in that face would draw nothing.
TEST_F(AssetQueue, ALaterCaseFindsNoFontOfAnEarlierCasesPicture) {
    // The font registry is shared by the whole process, so it could carry a font from one case to
    // the next. Run alone, the case passes too, since nothing has loaded that font.
    EXPECT_EQ(starling::text::TextField::getBitmapFont("adobeblack_0"), nullptr);
}

// Runs the same five files with three connections and then with one, and counts how many have
// completed by the time loadQueue returns.
TEST_F(AssetQueue, AtMostNumConnectionsElementsStartAtOnce) {
    for (int i = 0; i < 5; ++i) app("assets/e/e" + std::to_string(i) + ".bin", textBytes("data"));
    // The connection count is part of each asset name. Names of loaded assets stay registered, so
    // the second round would have its elements ignored if it used the same names.
    for (int connections : {3, 1}) {
        assets->setNumConnections(connections);
        for (int i = 0; i < 5; ++i)
            assets->enqueueWithName(std::string("assets/e/e") + std::to_string(i) + ".bin",
                                    "e" + std::to_string(i) + "_" + std::to_string(connections));
        auto done = std::make_shared<int>(0);
        auto progress = std::make_shared<std::vector<double>>();
        assets->loadQueue(rt::fn([progress](double p) { progress->push_back(p); }),
                          rt::fn([done]() { ++*done; }));
        // Local files are read at once: the first elements are done before loadQueue returns.
        EXPECT_EQ(*done, connections);
        EXPECT_TRUE(assets->isLoading());
        // The limit of 20 frames makes a stuck queue fail the checks below instead of hanging the
        // run.
        for (int f = 0; f < 20 && (progress->empty() || progress->back() < 1); ++f) stage->frame();
        EXPECT_EQ(*done, 5);
        ASSERT_GE(progress->size(), 2u);
        // Plain binary files bring no layouts, so 0.9 is followed directly by 1.0.
        EXPECT_DOUBLE_EQ((*progress)[progress->size() - 2], 0.9);
        EXPECT_EQ(progress->back(), 1.0);
    }
}

// Damaged or missing files must not stall the queue, leave anything in the stores or keep their
// names reserved.
TEST_F(AssetQueue, ElementsThatCannotBeLoadedEndStoringNothingAndMayBeEnqueuedAgain) {
    // A package whose only member lies beyond its bytes.
    std::vector<uint8_t> broken = VmpkWriter::package({{"b.png", {1, 2, 3}, std::nullopt}});
    // The byte is changed in the bare package, before VmpkWriter::file wraps it for badpack.vmpk
    // below.
    broken[8 + 32] = 0xF0;
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        bool parseError;
    } cases[] = {
        {"bad.json", textBytes("{\"a\":"), true},
        {"badxml.xml", textBytes("<a><b></a>"), true},
        {"badpng.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3}, false},
        {"badpack.vmpk", VmpkWriter::file(broken, true), false},
        {"badatf.atf", textBytes("ATF\x01\x00zzzz"), false},
        {"emptypack.vmpk", VmpkWriter::file(VmpkWriter::package({}), false), false},
    };
    std::vector<std::string> parseErrors;
    // The event's data is the asset name without its extension.
    assets->addEventListener(AssetManager::PARSE_ERROR, rt::fn([&](rt::Event& e) {
        parseErrors.push_back(e.data.toString());
    }));
    for (const Case& c : cases) {
        app(std::string("assets/f/") + c.file, c.bytes);
        assets->enqueue(std::string("assets/f/") + c.file);
    }
    // Found nowhere, and no content server is set: its download fails and it completes with
    // nothing.
    assets->enqueue(std::string("assets/f/missing.png"));
    // The six cases above and the missing picture.
    const int count = assets->numQueuedAssets();
    EXPECT_EQ(count, 7);
    std::vector<double> progress = loadAll();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);

    // Only text that fails to parse as JSON or XML raises the event. The damaged picture,
    // container and packages end silently.
    EXPECT_EQ(parseErrors, (std::vector<std::string>{"bad", "badxml"}));
    // Each store has its own way to say nothing is there: a null pointer for textures and byte
    // arrays, undefined for objects and a null node for XML.
    for (const char* name : {"bad", "badxml", "badpng", "badpack", "badatf", "emptypack", "missing"}) {
        EXPECT_EQ(assets->getTexture(name), nullptr) << name;
        EXPECT_TRUE(assets->getObject(name).isUndefined()) << name;
        EXPECT_TRUE(assets->getXml(name).isNull()) << name;
        EXPECT_EQ(assets->getByteArray(name), nullptr) << name;
    }
    // The failed names are no longer registered, which is what lets the same six files be enqueued
    // again below.
    EXPECT_EQ(assets->itemsMap().names(), std::vector<std::string>{});
    for (const Case& c : cases) assets->enqueue(std::string("assets/f/") + c.file);
    EXPECT_EQ(assets->numQueuedAssets(), 6);
}

// Purging the queue differs from purging the manager: purgeQueue drops only what has not loaded
// yet, while purge also empties the stores and frees the names of loaded assets.
TEST_F(AssetQueue, PurgingCancelsTheRunningQueueAndFreesTheNamesNotLoaded) {
    for (int i = 0; i < 4; ++i) app("assets/p/p" + std::to_string(i) + ".bin", textBytes("x"));
    // With one connection, only p0 has loaded when loadQueue returns. p1 to p3 are still waiting
    // when the queue is purged.
    assets->setNumConnections(1);
    for (int i = 0; i < 4; ++i) assets->enqueue("assets/p/p" + std::to_string(i) + ".bin");
    auto progress = std::make_shared<std::vector<double>>();
    assets->loadQueue(rt::fn([progress](double p) { progress->push_back(p); }));
    // Enqueued after the load has started, so the purge must free the name of an element that was
    // not part of the original four.
    app("assets/p/later.bin", textBytes("y"));
    assets->enqueue(std::string("assets/p/later.bin"));
    EXPECT_EQ(assets->getByteArray("p0")->length(), 1u);

    assets->purgeQueue();
    EXPECT_FALSE(assets->isLoading());
    EXPECT_EQ(assets->numQueuedAssets(), 0);
    // Gives callbacks left over from the cancelled run time to fire. None may report 1.0 or start
    // p1.
    stage->frames(20);
    EXPECT_TRUE(std::find(progress->begin(), progress->end(), 1.0) == progress->end());
    EXPECT_EQ(assets->getByteArray("p1"), nullptr) << "no element starts after the cancel";
    // p0 stays registered (stored); the rest can be enqueued again.
    EXPECT_TRUE(assets->itemsMap().contains("p0"));
    for (const char* n : {"p1", "p2", "p3", "later"}) EXPECT_FALSE(assets->itemsMap().contains(n)) << n;
    // p0 is ignored because its name is still registered, while p2 was freed by the purge and is
    // accepted, so the count is 1.
    assets->enqueue(std::string("assets/p/p0.bin"));
    assets->enqueue(std::string("assets/p/p2.bin"));
    EXPECT_EQ(assets->numQueuedAssets(), 1);

    // After purge every store is empty and every name may be loaded again.
    assets->purge();
    EXPECT_EQ(assets->getByteArray("p0"), nullptr);
    EXPECT_TRUE(assets->itemsMap().empty());
}

// Frames go on while Starling is stopped, but the data may only reach its store after start(). The
// queue has to stay in its loading state meanwhile rather than drop the element.
TEST_F(AssetQueue, StoringWaitsWhileStarlingIsStopped) {
    app("assets/w/data.bin", textBytes("payload"));
    stage->starling().stop();
    assets->enqueue(std::string("assets/w/data.bin"));
    auto progress = std::make_shared<std::vector<double>>();
    assets->loadQueue(rt::fn([progress](double p) { progress->push_back(p); }));
    stage->frames(10);
    EXPECT_EQ(assets->getByteArray("data"), nullptr);
    EXPECT_TRUE(assets->isLoading());
    stage->starling().start();
    stage->frames(10);
    ASSERT_NE(assets->getByteArray("data"), nullptr);
    EXPECT_EQ(assets->getByteArray("data")->toString(), "payload");
    EXPECT_EQ(progress->back(), 1.0);
}

// The file is read while the application is inactive and held back until it becomes active again.
TEST_F(AssetQueue, OffTheDesktopReadFilesArePassedOnOnlyWhileTheApplicationIsActive) {
    rt::PlatformProfile::setCurrent(rt::PlatformProfile(rt::PlatformKind::IOS));
    starling::utils::SystemUtil::reset();
    app("assets/i/data.bin", textBytes("payload"));
    auto application = rt::Application::nativeApplication();
    application->setActive(false);
    assets->enqueue(std::string("assets/i/data.bin"));
    auto progress = std::make_shared<std::vector<double>>();
    assets->loadQueue(rt::fn([progress](double p) { progress->push_back(p); }));
    stage->frames(10);
    EXPECT_EQ(assets->getByteArray("data"), nullptr);
    application->setActive(true);
    // No frame runs between setActive(true) and this check, so the held data must be stored within
    // that call. The frames after it only bring the progress to its end.
    EXPECT_NE(assets->getByteArray("data"), nullptr);
    stage->frames(10);
    EXPECT_EQ(progress->back(), 1.0);
}

// Pictures enqueued through a folder are combined into an atlas named after that folder, while a
// picture enqueued by its own path stays outside it.
TEST_F(AssetQueue, WithoutPackagesLoosePicturesOfAFolderFormOneAtlas) {
    component::K3Dialog::useVMPK = false;
    app("assets/pics/a.png", ImageWriter::png(solid(4, 4, "#ff0000")));
    app("assets/pics/b.png", ImageWriter::png(solid(6, 2, "#00ff00")));
    app("top.png", ImageWriter::png(solid(2, 2, "#0000ff")));
    assets->enqueue(std::string("assets/pics/"));
    assets->enqueue(std::string("top.png"));
    loadAll();
    // The flag is static and would carry over into later cases. It is put back before the first
    // ASSERT, which returns from the case when it fails.
    component::K3Dialog::useVMPK = true;
    auto atlas = assets->getTextureAtlas("pics");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getNames(), (std::vector<std::string>{"a", "b"}));
    // A sub-texture can also be found by its bare name. Its width is that of b.png, 6, not that of
    // the combined picture.
    EXPECT_EQ(assets->getTexture("b")->width(), 6);
    EXPECT_NE(assets->getTextureNames("top").size(), 0u);
    ASSERT_NE(assets->getTexture("top"), nullptr);
}

// An empty queue reports 1.0 before loadQueue returns. Starting last at -1 shows whether the
// callback ran.
TEST_F(AssetQueue, EmptyQueueAndMissingStarling) {
    double last = -1;
    assets->loadQueue(rt::fn([&](double p) { last = p; }));
    EXPECT_EQ(last, 1.0);
    EXPECT_FALSE(assets->isLoading());
    // The queue holds an element now, so the throw below comes from the missing Starling and not
    // from the empty-queue path above.
    assets->enqueue(std::string("x.png"));
    stage.reset();
    EXPECT_THROW(assets->loadQueue({}), rt::Error);
}

// The type of content decides which alternative of BinaryFile is returned: a value for JSON, an
// Xml for XML, a shared byte array for other data and monostate when nothing was found.
TEST_F(AssetQueue, LoadBinaryFileReadsFromStorageOrApplicationAndRemembersMissingFiles) {
    using BinaryFile = AssetManager::BinaryFile;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(assets->loadBinaryFile("assets/ui/none.Xml")));
    app("assets/ui/none.Xml", textBytes("<a/>"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(assets->loadBinaryFile("assets/ui/none.Xml")))
        << "a missing file is not searched again";

    app("assets/ui/gb.json", BdfWriter::encode(".txt", gbk(R"({"名称":"断岳刀"})")));
    BinaryFile json = assets->loadBinaryFile("assets/ui/gb.json");
    ASSERT_TRUE(std::holds_alternative<rt::Value>(json));
    EXPECT_EQ(value(std::get<rt::Value>(json), "名称"), "断岳刀");
    // Loading directly also fills the store, under the file name without folder and extension.
    EXPECT_EQ(value(assets->getObject("gb"), "名称"), "断岳刀");

    app("assets/ui/dlg.Xml", textBytes("<dialog w='3'/>"));
    store("assets/ui/dlg.Xml", textBytes("<dialog w='5'/>"));
    BinaryFile xml = assets->loadBinaryFile("assets/ui/dlg.Xml");
    ASSERT_TRUE(std::holds_alternative<rt::Xml>(xml));
    // The width tells the copies apart: 5 is the storage one, which wins as it does in the queue.
    EXPECT_EQ(std::get<rt::Xml>(xml).attribute("w"), "5");
    EXPECT_EQ(assets->getXml("dlg").attribute("w"), "5");

    app("assets/ui/raw.bin", textBytes("\x01\x02"));
    BinaryFile raw = assets->loadBinaryFile("assets/ui/raw.bin");
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<rt::ByteArray>>(raw));
    auto bytes = std::get<std::shared_ptr<rt::ByteArray>>(raw);
    EXPECT_EQ(bytes->length(), 2u);
    // Compares pointers: the store, the first result and a repeated load share one byte array, so
    // a change made through one is seen through the others.
    EXPECT_EQ(assets->getByteArray("raw"), bytes);
    EXPECT_EQ(std::get<std::shared_ptr<rt::ByteArray>>(assets->loadBinaryFile("assets/ui/raw.bin")),
              bytes);
    // No such file was written in either folder, so the result is empty rather than a parse
    // failure.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(assets->loadBinaryFile("assets/ui/bad.json")));
}

}  // namespace
