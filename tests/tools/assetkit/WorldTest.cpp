// The sample world the build writes beside the client: every file the start-up opens is there and
// decodes, the start-up's load queue takes it whole, the game's readers take its tables, and the
// content folder serves the world with the map package that is not shipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assetkit/AssetKit.h"
#include "assetkit/BitmapFontWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/WorldWriter.h"
#include "magicsystem/MagicManager.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Function.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/Text.h"
#include "starling/media/Mp3Decoder.h"
#include "starling/text/TextField.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"
#include "support/Wait.h"

namespace {

namespace fs = std::filesystem;
using assetkit::Image;
using assetkit::ImageWriter;
using starling::utils::AssetManager;
using starling::utils::BdfManager;

// Both folders come from macros set when the test is compiled, so the tests read a world the build
// has already written and make none themselves. The relative names used below are joined to one of
// these two.
const std::string kApp = VOMIRA_WORLD_APP;
const std::string kContent = VOMIRA_WORLD_CONTENT;
const std::string kTex = "assets/res_and/textures/";

// The second argument is 64 * 2^20 = 67,108,864 bytes, passed for every world file read here.
std::vector<uint8_t> bytesOf(const std::string& path) { return rt::readFileBytes(path, size_t{64} << 20); }

Image picture(const std::string& rel) { return ImageWriter::read(bytesOf(kApp + "/" + rel)); }

// The share of a row's pixels, between the door's trim bands, that have the leaves' colour.
double leafShare(const Image& img) {
    // Only the middle row is sampled, row 384 of a 768 pixel picture. Pixels are four bytes each,
    // so the one at column x starts at (y * width + x) * 4.
    const int y = img.height / 2;
    int leaf = 0;
    for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        // Every channel must lie within 23 of its target, because JPEG is lossy and does not keep
        // exact colours. Red 0x6A is 106, so values from 83 to 129 count.
        if (std::abs(p[0] - 0x6A) < 24 && std::abs(p[1] - 0x46) < 24 && std::abs(p[2] - 0x26) < 24) ++leaf;
    }
    // A picture of width zero would divide by zero; the caller asserts the width of 1366 before it
    // asks for a share.
    return static_cast<double>(leaf) / img.width;
}

TEST(World, StartPicturesDoorFramesAndSoundsDecode) {
    const Image background = picture(kTex + "background.jpg");
    EXPECT_EQ(background.width, 1366);
    EXPECT_EQ(background.height, 768);
    for (int i = 1; i <= 4; ++i) {
        const Image frame = picture(kTex + "loading" + std::to_string(i) + ".png");
        EXPECT_GT(frame.width, 0) << i;
    }
    // The door is closed in its first frame and opens frame by frame until it is gone.
    double before = 1.0;
    // Each frame is compared with the one before it, and the comparison is strict. Together with
    // the zero expected after the loop this means frame 8 must still show some leaf, since nothing
    // could be smaller than a zero reached earlier.
    for (int i = 1; i <= 9; ++i) {
        const Image frame = picture(kTex + "kaimentx_" + std::to_string(i) + ".jpg");
        // Fatal checks, so that the shares compared are always taken from pictures of the same
        // size.
        ASSERT_EQ(frame.width, 1366) << i;
        ASSERT_EQ(frame.height, 768) << i;
        const double share = leafShare(frame);
        if (i == 1) {
            EXPECT_GT(share, 0.9);
        } else {
            EXPECT_LT(share, before) << "frame " << i << " opens further";
        }
        before = share;
    }
    EXPECT_EQ(before, 0.0) << "the last frame shows the hall behind the door";
    EXPECT_FALSE(fs::exists(kApp + "/" + kTex + "kaimentx_10.jpg"));
    EXPECT_FALSE(fs::exists(kApp + "/loading.jpg")) << "the start uses the nine door frames";

    // The login music and the door's sound decode to the length they were made with.
    struct Clip {
        const char* name;
        size_t frames;
    };
    for (const Clip& c : {Clip{"bgsound_login", 88200}, Clip{"bgsound_openDoor", 26460}}) {
        auto r = starling::media::Mp3Decoder::decode(bytesOf(kApp + "/assets/audio/" + c.name + ".mp3"));
        // The tolerance is one MPEG-1 Layer III frame of 1152 samples, as MP3 data comes in whole
        // frames. 88200 samples do not fill a whole number of them: 76 frames hold 87552 and 77
        // hold 88704.
        EXPECT_NEAR(static_cast<double>(r.frames()), static_cast<double>(c.frames), 1152) << c.name;
    }
    // The spell effects' sounds of the table (id 2 flies with the sound of 1).
    for (const char* name : {"sound_magic_1_start", "sound_magic_2_start", "sound_magic_1_fly", "sound_magic_1_bomb",
                             "sound_magic_3_bomb"}) {
        auto r = starling::media::Mp3Decoder::decode(bytesOf(kApp + "/assets/audio/" + name + ".mp3"));
        EXPECT_NEAR(static_cast<double>(r.frames()), 6174, 1152) << name;
    }
    EXPECT_FALSE(fs::exists(kApp + "/assets/audio/sound_magic_2_fly.mp3"));
}

TEST(World, TheProductsFileHasTheEightStoreProductsInCrlfLines) {
    const std::vector<uint8_t> bytes = bytesOf(kApp + "/products.hbd");
    const std::string text(bytes.begin(), bytes.end());
    // A break after each of the eight products leaves an empty ninth part behind the last one,
    // which is why nine parts are expected. A missing final break would give eight.
    const std::vector<std::string> lines = rt::split(text, "\r\n");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "600,com.vomira.kelb.yb600");
    EXPECT_EQ(lines[7], "64800,com.vomira.kelb.yb64800");
    EXPECT_EQ(lines[8], "") << "the last line ends with its break";
    // The first line feed must be the one that belongs to the first CRLF pair. In a text without
    // any pair, npos + 1 wraps to 0 and cannot equal a position of npos, so that fails too.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

// The client's roots on the world's application folder, a headless Starling and the asset
// manager, as the start-up has them when it loads its assets.
class WorldLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings, profile, system values and file roots are reached through static calls and
        // outlive a test, so each test sets them anew. The application root is the built world
        // itself, while storage and documents lie in the test's own temporary folder.
        rt::Settings::setCurrent(rt::Settings::load(kApp + "/settings.json"));
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
        rt::FileRoots::set({kApp, dir.file("storage"), dir.file("documents")});
        fs::create_directories(dir.file("storage"));
        fs::create_directories(dir.file("documents"));
        stage = std::make_unique<testsupport::HeadlessStage>(1366, 768);
        assets = AssetManager::getme();
    }
    void TearDown() override {
        // The stage goes first, while the settings and the profile it ran with are still in place.
        // Default settings are put back last, so the next test does not start with this world's.
        stage.reset();
        starling::utils::SystemUtil::reset();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }
    double loadAll() {
        double progress = 0;
        // The callback only stores the ratio it is given; the frames that let the load go on are
        // run by the wait below.
        assets->loadQueue(rt::fn([&](double p) { progress = p; }));
        // Written as a negated comparison so that a NaN ratio ends the wait as well. The wait's
        // own result is not used: the last ratio is returned, and callers compare it with 1.0 to
        // tell a finished load from one that ran out of time.
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(progress < 1.0); }, [&] { stage->frame(); });
        return progress;
    }

    // Declared first and therefore destroyed last, after the stage and the manager that work with
    // folders inside it.
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::HeadlessStage> stage;
    std::shared_ptr<AssetManager> assets;
};

TEST_F(WorldLoad, TheStartupQueueLoadsTheLoginPackagesFontAndConfiguration) {
    for (const std::string fonts : {"assets/fonts/", "assets/fonts/4096/"}) {
        EXPECT_TRUE(fs::exists(kApp + "/" + fonts + "adobeblack_0.png")) << fonts;
        EXPECT_TRUE(fs::exists(kApp + "/" + fonts + "adobeblack.fnt")) << fonts;
    }
    // The names are relative to the application root given in SetUp, so they carry no kApp, unlike
    // the direct file checks above.
    assets->enqueue(kTex + "ui_login.vmpk");
    assets->enqueue(kTex + "ui_base.vmpk");
    // Both sizes of the font must exist on disk, but only the one in the 4096 folder is queued.
    assets->enqueue(std::string("assets/fonts/4096/adobeblack_0.png"));
    assets->enqueue(std::string("assets/fonts/4096/adobeblack.fnt"));
    // A folder is queued here instead of a file. The tables, the XML files and the text table
    // checked below come from it.
    assets->enqueue(std::string("assets/config/"));
    ASSERT_EQ(loadAll(), 1.0);

    ASSERT_TRUE(assets->getTextureAtlas("ui_login"));
    EXPECT_TRUE(assets->getTextureAtlas("ui_login")->getTexture("login_btn_1"));
    ASSERT_TRUE(assets->getTextureAtlas("ui_base"));
    EXPECT_TRUE(assets->getTextureAtlas("ui_base")->getTexture("commonbg"));
    // The font is found under the name of its page picture, adobeblack_0, and not under that of
    // the .fnt file.
    EXPECT_TRUE(starling::text::TextField::getBitmapFont("adobeblack_0"));

    // Every table of the sources reached the queue under its name.
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    // With the variable unset getenv gives null, and building a std::string from null is
    // undefined, so the test has to stop here.
    ASSERT_TRUE(src);
    int tables = 0;
    for (const auto& e : fs::directory_iterator(std::string(src) + "/assets/tables")) {
        // Assets are looked up by file name without folder or extension: a table x.csv is asked
        // for as x. CSV files are expected as raw bytes and XML files as parsed values.
        const std::string name = e.path().stem().string();
        if (e.path().extension() == ".csv") {
            EXPECT_TRUE(assets->getByteArray(name)) << name;
            // Only CSV files are counted, so adding or removing one in the sources means changing
            // the expected 48 below.
            ++tables;
        } else if (e.path().extension() == ".xml") {
            EXPECT_FALSE(assets->getXml(name).isNull()) << name;
        }
    }
    EXPECT_EQ(tables, 48);
    EXPECT_FALSE(assets->getXml("mapinfo").isNull());

    // The one text table holds every text source, the blocked points' section included.
    BdfManager::setGlobalString("string");
    for (int n = 1; n <= 4; ++n) {
        auto colour = BdfManager::getGlobalString("basecreature_colorState", n);
        ASSERT_TRUE(colour) << n;
        // Checked on its own because all_of is true for an empty range and would let an empty
        // colour pass.
        EXPECT_FALSE(colour->empty());
        EXPECT_TRUE(std::all_of(colour->begin(), colour->end(), ::isdigit)) << *colour;
    }
    // A missing text becomes an empty string here, so it fails the comparison instead of throwing
    // on access.
    EXPECT_EQ(BdfManager::getGlobalString("system", 8).value_or(""), "确定");
    EXPECT_TRUE(BdfManager::getGlobalString("system", 159));
    EXPECT_TRUE(BdfManager::getGlobalString("mapblockpoint", 0));
    // The alerts of a refused login (by the test server's codes), a refused creation and the
    // question before quitting have their texts, not only the alert's title.
    for (const int code : {-2, -3, -4, -6, -7, -8})
        EXPECT_FALSE(BdfManager::getGlobalString("login", code).value_or("").empty()) << code;
    EXPECT_FALSE(BdfManager::getGlobalString("loginerrortxt", -4).value_or("").empty());
    EXPECT_FALSE(BdfManager::getGlobalString("system", 184).value_or("").empty());

    // The game's readers take the tables, the world map, the blocked points and the effects.
    mydb_gamecfg::Init_mydb_cfg();
    ASSERT_TRUE(mydb_gamecfg::mapgate_map);
    EXPECT_EQ(mydb_gamecfg::mapgate_map->size(), 6);
    ASSERT_TRUE(mydb_gamecfg::mydb_magic_Array);
    // The exact sizes, 6 gates and 61 spells, are tied to the sample tables and change with them,
    // while the world map and the blocked points only have to be non-empty.
    EXPECT_EQ(mydb_gamecfg::mydb_magic_Array->size(), 61u);
    ASSERT_TRUE(mydb_gamecfg::m_WorldMapIDHash);
    EXPECT_GT(mydb_gamecfg::m_WorldMapIDHash->size(), 0);
    ASSERT_TRUE(mydb_gamecfg::mydb_blockpoint_map);
    EXPECT_GT(mydb_gamecfg::mydb_blockpoint_map->size(), 0);
    magicsystem::MagicManager::InitMagicInfo();
    ASSERT_TRUE(magicsystem::MagicManager::m_boReady);
    using M = magicsystem::MagicManager;
    // The loop goes over the addresses of the static members, so each section is examined where
    // the game keeps it and no copies are made.
    for (const rt::Value* section : {&M::m_MagicFlyInfoXml, &M::m_MagicStartInfoXml, &M::m_MagicBombInfoXml,
                                     &M::m_MagicGroundInfoXml, &M::m_MagicLastInfoXml, &M::m_MagicLockInfoXml})
        EXPECT_TRUE(section->isObject());
}

TEST_F(WorldLoad, BackgroundsCloudsAndMapAtlasesLoad) {
    // A login background is read at once as an atlas whose member and texture share its name.
    for (const std::string name : {"login_dlbg", "login_dlbgc", "ui_bgimg"}) {
        // The name is passed twice, once for the atlas member and once for the texture. The call
        // returns the texture itself, so no queue run or frame is needed before its size is read.
        auto t = assets->loadSyncTexture(kTex + name + ".vmpk", name, name, true, false, true, true);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->nativeWidth(), 1366) << name;
        EXPECT_EQ(t->nativeHeight(), 768) << name;
    }
    for (int i = 1; i <= 10; ++i) assets->enqueue(kTex + "ui_cloud_" + std::to_string(i) + ".vmpk");
    assets->enqueue(std::string("assets/res_and/grounditem.vmpk"));
    assets->enqueue(std::string("assets/res_and/itemicons.vmpk"));
    assets->enqueue(std::string("assets/res_and/map/ani/mapani.vmpk"));
    assets->enqueue(std::string("assets/icon/creature_atlas.vmpk"));
    ASSERT_EQ(loadAll(), 1.0);
    // The cloud packages are asked for as single textures, whereas the four packages below must be
    // found as atlases under their file names.
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(assets->getTexture("ui_cloud_" + std::to_string(i))) << i;
    for (const char* atlas : {"grounditem", "itemicons", "mapani", "creature_atlas"})
        EXPECT_TRUE(assets->getTextureAtlas(atlas)) << atlas;
}

TEST(World, TheContentFolderServesTheWorldAndTheMapThatIsNotShipped) {
    const std::string map = "/assets/res_and/map/";
    EXPECT_TRUE(fs::exists(kApp + map + "1.zip"));
    EXPECT_FALSE(fs::exists(kApp + map + "2.zip")) << "map 2 is downloaded";
    // Fatal, because the package is opened on the next line.
    ASSERT_TRUE(fs::exists(kContent + map + "2.zip"));
    const std::vector<uint8_t> zip = bytesOf(kContent + map + "2.zip");
    ASSERT_GT(zip.size(), 2u);
    // A zip file with at least one entry begins with a local file header, whose first two bytes
    // are the letters PK.
    EXPECT_EQ(std::string(zip.begin(), zip.begin() + 2), "PK");
    for (const int id : {1, 2})
        EXPECT_TRUE(fs::exists(kApp + "/assets/icon/minimap/map_minimap_" + std::to_string(id) + ".jpg")) << id;
    // Every shipped resource is served as it is.
    int files = 0;
    // The walk goes from the application folder to the content folder only. Files that exist just
    // in the content folder, such as map 2, therefore do not fail here.
    for (const auto& e : fs::recursive_directory_iterator(kApp + "/assets")) {
        if (!e.is_regular_file()) continue;
        // Taken relative to kApp and not to its assets folder, so the path keeps its leading
        // assets/ and can be joined to kContent as it is.
        const std::string rel = fs::relative(e.path(), kApp).string();
        ASSERT_TRUE(fs::exists(kContent + "/" + rel)) << rel;
        // Sizes are compared, not contents.
        EXPECT_EQ(fs::file_size(kContent + "/" + rel), e.file_size()) << rel;
        ++files;
    }
    // Without a lower bound an almost empty assets folder would go through the loop unnoticed.
    EXPECT_GT(files, 90);
}

TEST_F(WorldLoad, TheFileVersionListNamesEveryServedFileWithItsCrc) {
    // No queue is loaded in this test; the manager's version list is asked for directly after
    // SetUp.
    const rt::Value files = assets->fileversion().get("files");
    ASSERT_TRUE(files.isObject());
    int listed = 0;
    for (const auto& e : fs::recursive_directory_iterator(kContent)) {
        // The list is skipped because it cannot hold its own checksum: writing the value in would
        // change the file it was computed from.
        if (!e.is_regular_file() || e.path().filename() == "filesversion.json") continue;
        // generic_string gives forward slashes on every platform, which is how the list writes its
        // keys, for example assets/res_and/map/2.zip.
        const std::string rel = fs::relative(e.path(), kContent).generic_string();
        const rt::Value entry = files.get(rel);
        ASSERT_TRUE(entry.isObject()) << rel;
        const std::vector<uint8_t> b = bytesOf(e.path().string());
        // A new object for each file, so that no checksum carries on from the file before.
        starling::utils::CRC32 crc;
        crc.update(rt::ByteArray(b.data(), b.size()));
        // The list's numbers are read as doubles, and a double holds every 32-bit value exactly,
        // so comparing for equality is sound.
        EXPECT_EQ(entry.get("crc").toNumber(), static_cast<double>(crc.getValue())) << rel;
        ++listed;
    }
    EXPECT_TRUE(files.get("assets/res_and/map/2.zip").isObject()) << "the package only served is listed";
    EXPECT_GT(listed, 90);
}

// Every name of the creature scenarios, as the name plates show them (read here on their own).
std::vector<std::string> scenarioNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".txt") continue;
        std::istringstream in(rt::readFileText(e.path().string(), 1 << 20));
        std::string word;
        // Words end at white space, so a name containing a space would be cut there. From name=行者
        // the part after the key, 行者, is kept; repeated names stay in the list, and lines starting
        // with # are not left out.
        while (in >> word)
            for (const std::string key : {"name=", "master="})
                if (word.starts_with(key)) names.push_back(word.substr(key.size()));
    }
    return names;
}

TEST_F(WorldLoad, TheBitmapFontDrawsEveryNameOfTheScenariosAndTables) {
    assets->enqueue(std::string("assets/fonts/4096/adobeblack_0.png"));
    assets->enqueue(std::string("assets/fonts/4096/adobeblack.fnt"));
    ASSERT_EQ(loadAll(), 1.0);
    const auto font = starling::text::TextField::getBitmapFont("adobeblack_0");
    ASSERT_TRUE(font);
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    std::vector<std::string> names = scenarioNames(std::string(src) + "/assets/creatures");
    // Guards against a moved or empty folder, which would leave only the names added below to be
    // checked.
    ASSERT_GT(names.size(), 5u);
    // The walker, the skeletons and the ore of the scenarios, a monster of the table, the
    // plates' stranger.
    for (const char* more : {"行者", "骷髅兵", "矿石", "稻草人", "神秘人"}) names.push_back(more);
    for (const std::string& name : names) {
        // The loop counts UTF-16 units, not bytes: 行者 takes six bytes in UTF-8 but two steps here.
        // A character beyond U+FFFF would be asked for as two separate halves.
        const size_t n = rt::utf16Length(name);
        for (size_t i = 0; i < n; ++i)
            EXPECT_TRUE(font->getChar(static_cast<int>(rt::charCodeAt(name, static_cast<double>(i)))))
                << name << " at " << i;
    }
}

// The appear lines of the creature scenarios, each as its form and its key=value pairs.
struct Appear {
    std::string file, form;
    std::map<std::string, std::string> values;
    // A missing key gives the fallback, so a form without a type can count as type 3. A value that
    // does not start with a number makes stoi throw, which fails the test.
    int num(const std::string& key, int fallback = 0) const {
        const auto it = values.find(key);
        return it == values.end() ? fallback : std::stoi(it->second);
    }
};
std::vector<Appear> scenarioAppears(const std::vector<std::string>& files) {
    std::vector<Appear> out;
    for (const std::string& file : files) {
        std::istringstream lines(rt::readFileText(file, 1 << 20));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            std::string verb;
            Appear a{fs::path(file).filename().string(), "", {}};
            // Blank lines and lines of a single word fail the extraction, and a comment line has #
            // as its verb, so both are passed over.
            if (!(in >> verb >> a.form) || verb != "appear") continue;
            // The split is at the first equals sign, words without one are ignored, and a repeated
            // key keeps its last value. The line "appear monster id=1 x=1" gives the form monster
            // with id and x both 1.
            for (std::string word; in >> word;)
                if (const size_t eq = word.find('='); eq != std::string::npos)
                    a.values[word.substr(0, eq)] = word.substr(eq + 1);
            out.push_back(std::move(a));
        }
    }
    return out;
}

// Every creature the sample world's scenarios (the one the run plays and the town's) bring into
// sight is drawn from a package the world holds: a
// monster or pet of a role-model type from the human dress, any other from its monster package,
// an NPC from its own, a player from its dress or the bare one of its sex.
TEST_F(WorldLoad, EveryCreatureOfTheScenariosHasThePackageItIsDrawnFrom) {
    assets->enqueue(std::string("assets/config/"));
    ASSERT_EQ(loadAll(), 1.0);
    mydb_gamecfg::Init_mydb_cfg();
    // Bound after the reader has run and used below to tell the types drawn with the human dress
    // from the rest.
    const auto& models = mydb_gamecfg::mydb_monster_RoleModel_Array;
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    const std::string folder = std::string(src) + "/assets/creatures/";
    const auto appears = scenarioAppears({folder + "world.txt", folder + "town.txt"});
    ASSERT_GT(appears.size(), 5u);
    for (const Appear& a : appears) {
        const int dress = a.num("dress");
        // For a player a non-zero dress wins over the sex: dress=5 needs human/hum_5, no dress
        // with sex=2 needs hum_100, and no dress with any other sex needs hum_0.
        std::string package;
        if (a.form == "player") {
            package = "human/hum_" + std::to_string(dress != 0 ? dress : a.num("sex") == 2 ? 100 : 0);
        } else if (a.form == "full" && a.num("type", 3) == 2) {
            package = "npc/npc_" + std::to_string(dress);
        } else if (a.form == "full" && a.num("type", 3) != 3) {
            // A full form whose type is neither 2 nor 3 is not checked. Without a type it counts
            // as 3 and goes on to the branch below.
            continue;
        } else {
            // The list is searched for the creature's typeid, but the number in the package name
            // is its dress.
            const bool model = std::find(models.begin(), models.end(), a.num("typeid")) != models.end();
            package = (model ? "human/hum_" : "monster/mon_") + std::to_string(dress);
        }
        EXPECT_TRUE(fs::exists(kApp + "/assets/res_and/" + package + ".vmpk"))
            << a.file << ": " << a.values.at("name") << " (" << a.form << ") needs " << package;
    }
}

TEST(WorldWriter, AFontNameTheFontCannotDrawStopsTheWorldNamingIt) {
    testsupport::TempDir dir;
    // The four bytes are one code point in UTF-8. It lies in a private use plane, where Unicode
    // assigns no character.
    const std::string undrawable = "\xF4\x8F\xBF\xBD";  // U+10FFFD, a private character
    // The scenario, the table and the text file are written once; only the font description
    // changes from case to case.
    dir.write("creatures/a.txt", "# a scenario\nappear monster id=1 x=1 y=1 name=行者\n");
    dir.write("tables/t.csv", "id,name\n1,野猪" + undrawable + "\n");
    dir.write("texts/n.json", R"({"name": {"0": "王,李"}})");
    struct Case {
        std::string names;
        std::string message;  // empty: written
    };
    // In the good case the names' characters follow the font's own A in the order of the sources:
    // 行者 from the scenario, then 王 and 李, with the comma dropped as the separator. Row 1 in the
    // second case is the first line after the header.
    const std::vector<Case> cases = {
        {R"([{"scenarios": "creatures"}, {"texts": "texts/n.json", "section": "name", "split": ","}])", ""},
        {R"([{"table": "tables/t.csv", "column": "name"}])", "t.csv row 1: \"野猪" + undrawable + "\" has U+10FFFD"},
        {R"([{"table": "tables/t.csv", "column": "title"}])", "t.csv has no column title"},
        {R"([{"scenarios": "../creatures"}])", "outside the sources"},
        {R"([{"other": "x"}])", "needs"},
    };
    for (const Case& c : cases) {
        // Rewritten before each call, so worldFont has to read the description afresh every time.
        dir.write("fonts/adobeblack.json", R"({"chars": "A", "names": )" + c.names + "}");
        if (c.message.empty()) {
            const assetkit::BitmapFontSource font = assetkit::WorldWriter::worldFont(dir.path());
            EXPECT_EQ(font.chars, "A行者王李") << c.names;
            continue;
        }
        try {
            // A plain try is used because the message is examined too. Any other exception type is
            // not caught here and fails the test.
            assetkit::WorldWriter::worldFont(dir.path());
            ADD_FAILURE() << "no error for " << c.names;
        } catch (const rt::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A character given to the font directly is refused as well.
    assetkit::BitmapFontSource font;
    // This skips worldFont and its list of names, so the refusal has to come from the font writer
    // itself.
    font.chars = "A" + undrawable;
    EXPECT_THROW(assetkit::BitmapFontWriter::build(font), rt::ArgumentError);
}

TEST(WorldWriter, CloudsWrapAndFramesOutsideTheRangeAreRefused) {
    const std::string cloud =
        R"({"frames":3,"shift":60,"width":100,"height":10,"rects":[{"x":50,"y":0,"width":20,"height":10,"color":"#ffffff"}]})";
    // Frame 2 moves the cloud past the right edge: what leaves comes in on the left.
    const Image moved = assetkit::PictureWriter::render(assetkit::WorldWriter::cloudFrame(cloud, 2));
    // Reads the fourth byte of a pixel in the top row, so no row offset is needed.
    auto alpha = [&](int x) { return moved.rgba[static_cast<size_t>(x) * 4 + 3]; };
    EXPECT_EQ(alpha(5), 0);
    EXPECT_EQ(alpha(15), 255);
    EXPECT_EQ(alpha(50), 0) << "the cloud left its first place";
    const std::string door = R"({"frames":9,"width":40,"height":20,"background":"#000000"})";
    struct Case {
        const std::string* description;
        int frame;
        bool cloud;
    };
    // Frames count from 1, so each picture is tried just below and just above its range: 0 and 4
    // for the three cloud frames, 0 and 10 for the nine door frames.
    for (const Case& c : {Case{&cloud, 0, true}, Case{&cloud, 4, true}, Case{&door, 0, false},
                          Case{&door, 10, false}}) {
        EXPECT_THROW(c.cloud ? assetkit::WorldWriter::cloudFrame(*c.description, c.frame)
                             : assetkit::WorldWriter::doorFrame(*c.description, c.frame),
                     rt::ArgumentError)
            << c.frame;
    }
}

TEST(WorldWriter, TheCommandRefusesABadCommandLine) {
    // In turn: no argument after the command, three plain ones, an option with no value after it,
    // and an option named --other. Each must return 2.
    const std::vector<std::vector<std::string>> bad = {
        {"world"}, {"world", "a", "b", "c"}, {"world", "a", "--sources"}, {"world", "a", "--other", "x"}};
    for (const auto& args : bad) {
        std::ostringstream out, err;
        EXPECT_EQ(assetkit::AssetKit::run(args, out, err), 2) << args.size();
    }
}

}  // namespace
