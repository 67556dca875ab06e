// The package step of a map change against packages made by the resource kit with zip (and odd
// names with Python's zipfile), on the headless stage with the asset manager: shipped and
// downloaded copies, the check file against the version list, the paced unpack, member names,
// the failures with the retry alert and the way back to the server list, a full disk, and the
// packages refused: cut short, without the map data, or unpacking to more than the setting
// allows.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "assetkit/MapWriter.h"
#include "assetkit/VersionListWriter.h"
#include "devserver/HttpServer.h"
#include "map/MapPackage.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "rt/Settings.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/AssetFixture.h"
#include "support/Wait.h"
#include "support/ZipFixtures.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/loadmap.h"

namespace {

namespace fs = std::filesystem;
using assetkit::MapWriter;
using map::MapPackage;
using ui::alertdialogmanager;
using ui::login::loadmap;

// A map of w × h cells, all walkable.
assetkit::MapSource plainMap(int fileId, int w, int h) {
    std::string src = "map " + std::to_string(100 + fileId) + "\nfile " + std::to_string(fileId) +
                      "\nname m\ngrid\n";
    for (int y = 0; y < h; ++y) src += std::string(static_cast<size_t>(w), '.') + "\n";
    return MapWriter::fromSource(src);
}

uint32_t crcOf(const std::vector<uint8_t>& bytes) {
    starling::utils::CRC32 crc;
    crc.update(rt::ByteArray(bytes));
    return crc.getValue();
}

class MapPackageTest : public testsupport::AssetFixture {
protected:
    static constexpr int kId = 7;

    void SetUp() override {
        AssetFixture::SetUp();
        // 25 × 30 cells: 6 × 5 tiles and the data file, 31 members.
        map = plainMap(kId, 25, 30);
        zip = MapWriter::package(map, dir.file("staging"));
    }

    // The version list, listing the package with this CRC (a number, or text) or not at all.
    void listCrc(const rt::Value& crc) {
        const rt::Value& list = assets->fileversion();
        if (!list.isObject() || !list.get("files").isObject()) {
            app("filesversion.json", assetkit::VersionListWriter::fileList(R"({"files":{}})", false));
        }
        rt::Value files = assets->fileversion().get("files");
        ASSERT_TRUE(files.isObject());
        auto entry = std::make_shared<rt::DynamicObject>();
        entry->set("crc", crc);
        files.asObject()->set(MapPackage::packageName(kId), crc.isUndefined() ? rt::Value() : rt::Value(entry));
    }
    std::string unpacked(const std::string& name) const {
        return MapPackage::unpackDir(kId).resolvePath(name).nativePath();
    }
    std::optional<uint32_t> checkFile() const { return MapPackage::readCheckFile(kId); }

    void ship(const std::vector<uint8_t>& bytes) { app(MapPackage::packageName(kId), bytes); }
    void download(const std::vector<uint8_t>& bytes) { store(MapPackage::packageName(kId), bytes); }

    // Runs a package step; answers whether it became ready.
    bool run(const std::shared_ptr<MapPackage>& step, int maxFrames = 300) {
        step->start();
        return frameUntilReady(maxFrames);
    }
    bool frameUntilReady(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !*ready; ++i) stage->frame();
        return *ready;
    }
    // Runs frames until the step is ready or shows an alert.
    void frameUntilReadyOrAlert(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !*ready && !alertdialogmanager::current(); ++i) stage->frame();
    }
    // The step was refused: the retry alert, not ready, nothing left marked as unpacked.
    ::testing::AssertionResult refused() const {
        if (*ready) return ::testing::AssertionFailure() << "the step became ready";
        const auto alert = alertdialogmanager::current();
        if (!alert || alert->title != MapPackage::kFailedTitle)
            return ::testing::AssertionFailure() << "no map-download alert";
        if (MapPackage::readCheckFile(kId)) return ::testing::AssertionFailure() << "a check file was written";
        if (MapPackage::unpackDir(kId).exists()) return ::testing::AssertionFailure() << "the unpack folder stayed";
        return ::testing::AssertionSuccess();
    }
    std::shared_ptr<MapPackage> newStep() {
        *ready = false;
        auto r = ready;
        return std::make_shared<MapPackage>(kId, rt::fn([r] { *r = true; }));
    }

    assetkit::MapSource map;
    std::vector<uint8_t> zip;
    std::shared_ptr<bool> ready = std::make_shared<bool>(false);
};

TEST_F(MapPackageTest, AListedShippedPackageUnpacksInSlicesThenACurrentCheckFileSkipsTheUnpack) {
    ship(zip);
    listCrc(rt::Value(double(crcOf(zip))));
    auto first = newStep();
    ASSERT_TRUE(run(first));
    EXPECT_TRUE(first->bSaveMapFiles());
    EXPECT_EQ(first->membersWritten(), 31);
    // Each member takes a signature step and a file step, 11 steps a turn.
    EXPECT_GE(first->slices(), 6);
    EXPECT_TRUE(fs::exists(unpacked("map_7_nyx_04_05")));
    EXPECT_TRUE(fs::exists(unpacked("mapdata_7")));
    EXPECT_EQ(rt::readFileBytes(unpacked("mapdata_7"), 1 << 20), MapWriter::dataFile(map));
    EXPECT_EQ(loadmap::getme()->percent(), 98);
    // The check file: a 16-bit big-endian length, then the digits.
    const std::string digits = std::to_string(crcOf(zip));
    const std::vector<uint8_t> check = rt::readFileBytes(unpacked("crc.data"), 64);
    ASSERT_EQ(check.size(), digits.size() + 2);
    EXPECT_EQ(check[0], 0);
    EXPECT_EQ(check[1], digits.size());
    EXPECT_EQ(std::string(check.begin() + 2, check.end()), digits);
    EXPECT_EQ(assets->getByteArray("7"), nullptr);

    // The next visit reads the check file only.
    fs::remove(unpacked("map_7_nyx_00_00"));
    auto second = newStep();
    ASSERT_TRUE(run(second));
    EXPECT_FALSE(second->bSaveMapFiles());
    EXPECT_EQ(second->membersWritten(), 0);
    EXPECT_FALSE(fs::exists(unpacked("map_7_nyx_00_00")));
}

TEST_F(MapPackageTest, ANewListedCrcRebuildsTheFolder) {
    ship(zip);
    listCrc(rt::Value(1234.0));
    // Files of an older version, with its check file.
    rt::ByteArray old;
    old.writeUTF("1234");
    rt::writeFileAtomic(unpacked("crc.data"), old.bytes());
    rt::writeFileAtomic(unpacked("map_7_nyx_09_09"), std::string_view("stale"));

    listCrc(rt::Value(std::to_string(crcOf(zip))));
    ASSERT_TRUE(run(newStep()));
    EXPECT_FALSE(fs::exists(unpacked("map_7_nyx_09_09")));
    EXPECT_TRUE(fs::exists(unpacked("map_7_nyx_00_00")));
    EXPECT_EQ(checkFile(), crcOf(zip));
}

TEST_F(MapPackageTest, TheCheckFileMatchesTheListAsNumberAndAsText) {
    ship(zip);
    for (const rt::Value& listed : {rt::Value(3735928559.0), rt::Value("3735928559")}) {
        rt::ByteArray check;
        check.writeUTF("3735928559");
        rt::writeFileAtomic(unpacked("crc.data"), check.bytes());
        listCrc(listed);
        auto step = newStep();
        ASSERT_TRUE(run(step)) << listed.toString();
        EXPECT_FALSE(step->bSaveMapFiles()) << listed.toString();
    }
}

TEST_F(MapPackageTest, APackageOffTheListOrWithAnotherCrcUnpacksWithoutCheckFile) {
    ship(zip);
    for (const rt::Value& listed : {rt::Value(), rt::Value(99.0)}) {
        listCrc(listed);
        auto step = newStep();
        ASSERT_TRUE(run(step));
        EXPECT_EQ(step->membersWritten(), 31);
        EXPECT_FALSE(checkFile());
    }
}

TEST_F(MapPackageTest, MemberNamesAreCutAtTheirFirstDotAndKeptInsideTheFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> unpacked;
    };
    const Case cases[] = {
        {"map_7_nyx_03_12.atf", "map_7_nyx_03_12"},
        {"data/mapdata_7.dat", "mapdata_7"},
        {"data\\mapdata_7.dat", "mapdata_7"},
        {"noext", "noext"},
        {"a.b.c", "a"},
        {"../x", std::nullopt},
        {"a\\..\\b", std::nullopt},
        {".foo", std::nullopt},
        {"/abs.atf", std::nullopt},
        {"data/", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MapPackage::memberName(c.name), c.unpacked) << c.name;

    // Written through the unpack: only the good names, nothing beside the folder.
    ship(ziptest::pythonZip(dir, {{"../x", "1"}, {"a\\..\\b", "2"}, {".foo", "3"}, {"data/", ""},
                                  {"data/mapdata_7.dat", "4"}}));
    listCrc(rt::Value());
    auto step = newStep();
    ASSERT_TRUE(run(step));
    EXPECT_EQ(step->membersWritten(), 1);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(MapPackage::unpackDir(kId).nativePath()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"mapdata_7"});
    EXPECT_FALSE(fs::exists(MapPackage::unpackDir(kId).resolvePath("../x").nativePath()));
    EXPECT_FALSE(fs::exists(MapPackage::unpackDir(kId).resolvePath("../b").nativePath()));
}

TEST_F(MapPackageTest, AFailedDownloadShowsTheAlertWhoseButtonRetries) {
    listCrc(rt::Value(double(crcOf(zip))));
    auto step = newStep();
    step->start();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(alertdialogmanager::current()); }, [&] { stage->frame(); });
    ASSERT_TRUE(alertdialogmanager::current());
    EXPECT_EQ(alertdialogmanager::current()->title, "地图下载失败,请点击重试");
    EXPECT_EQ(alertdialogmanager::current()->oneBtnName, "确 定");
    EXPECT_FALSE(*ready);

    // Pressed again while still nothing arrives: the alert comes back, without limit.
    alertdialogmanager::pressButton(1);
    EXPECT_EQ(loadmap::getme()->heading(), "下载地图资源:");
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(alertdialogmanager::current()); }, [&] { stage->frame(); });
    ASSERT_TRUE(alertdialogmanager::current());

    // The download arrives.
    download(zip);
    alertdialogmanager::pressButton(1);
    ASSERT_TRUE(frameUntilReady());
    EXPECT_EQ(step->membersWritten(), 31);
    EXPECT_EQ(checkFile(), crcOf(zip));
}

TEST_F(MapPackageTest, ACorruptedDownloadIsDeletedAndFetchedOnceMore) {
    listCrc(rt::Value(double(crcOf(zip))));
    // Another archive where the listed one belongs.
    const std::vector<uint8_t> other = MapWriter::package(plainMap(kId, 6, 6), dir.file("staging2"));
    download(other);
    auto step = newStep();
    step->start();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(alertdialogmanager::current()); }, [&] { stage->frame(); });
    // The copy was deleted and fetched again (nothing arrived: the retry alert).
    EXPECT_FALSE(MapPackage::downloadedFile(kId).exists());
    ASSERT_TRUE(alertdialogmanager::current());
    EXPECT_EQ(step->membersWritten(), 0);

    download(zip);
    alertdialogmanager::pressButton(1);
    ASSERT_TRUE(frameUntilReady());
    EXPECT_EQ(checkFile(), crcOf(zip));
}

TEST_F(MapPackageTest, AnUnreadableArchiveEndsInTheAlertThenTheServerList) {
    std::vector<uint8_t> bad = zip;
    bad[0] = 'X';  // no record signature
    download(bad);
    rt::writeFileAtomic(unpacked("leftover"), std::string_view("x"));
    auto step = newStep();
    step->start();
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(alertdialogmanager::current()); }, [&] { stage->frame(); });
    ASSERT_TRUE(alertdialogmanager::current());
    EXPECT_EQ(alertdialogmanager::current()->title, "地图下载失败,请点击重试");
    EXPECT_FALSE(MapPackage::unpackDir(kId).exists());
    EXPECT_FALSE(MapPackage::downloadedFile(kId).exists());
    EXPECT_EQ(step->failures(), 1);

    // The retry brings the same bad bytes: back to the server list.
    download(bad);
    alertdialogmanager::pressButton(1);
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return !(Kelb_Main::g_gameProc != Kelb_Main::PROG_LOGIN); }, [&] { stage->frame(); });
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_EQ(step->failures(), 2);
    EXPECT_FALSE(*ready);
    EXPECT_FALSE(MapPackage::downloadedFile(kId).exists());
}

// A package cut short is refused, whatever its bytes' CRC: cut inside the tiles, inside the
// map data (the last member) and just before the archive's directory.
TEST_F(MapPackageTest, APackageCutShortIsRefusedAndNotMarkedAsUnpacked) {
    const auto members = MapWriter::packageMembers(map);
    // Where the archive's directory begins, from the end record (zip writes no comment).
    ASSERT_GE(zip.size(), 22u);
    const uint8_t* end = zip.data() + zip.size() - 22;
    ASSERT_EQ(end[0] | end[1] << 8 | end[2] << 16 | uint32_t{end[3]} << 24, 0x06054b50u);
    const size_t directoryAt = end[16] | end[17] << 8 | end[18] << 16 | size_t{end[19]} << 24;
    ASSERT_LT(directoryAt, zip.size());
    ASSERT_EQ(members.back().first, "data/mapdata_7.dat");
    for (const size_t cut : {zip.size() / 2, directoryAt - 3, directoryAt}) {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> part(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(cut));
        ship(part);
        // Listed with the CRC of the bytes as they are, as a list made from a damaged folder.
        listCrc(rt::Value(double(crcOf(part))));
        alertdialogmanager::close();
        auto step = newStep();
        step->start();
        frameUntilReadyOrAlert();
        EXPECT_TRUE(refused());
        step->cancel();
    }
}

// A package fetched from the content server that ends early: the download is whole by the list,
// the package is not.
TEST_F(MapPackageTest, ACutPackageFromTheContentServerIsRefused) {
    devserver::HttpServer http;
    const std::vector<uint8_t> part(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(zip.size() * 3 / 5));
    dir.write("cdn/" + MapPackage::packageName(kId), testsupport::bytesText(part));
    app("filesversion.json", assetkit::VersionListWriter::fileList(
                                 assetkit::VersionListWriter::contentList(dir.file("cdn")), false));
    http.serveFolder(dir.file("cdn"));
    http.start();
    starling::utils::AssetManager::szRemoteCDNUrl = http.url("/");
    auto step = newStep();
    step->start();
    // Real time for the server between the turns.
    testsupport::waitFor(stage->driver(), [&] { return *ready || alertdialogmanager::current().has_value(); });
    EXPECT_TRUE(refused());
    EXPECT_FALSE(MapPackage::downloadedFile(kId).exists());
    EXPECT_GT(step->membersWritten(), 0);
    step->cancel();
    http.stop();
}

// A whole archive without the map data is no map package.
TEST_F(MapPackageTest, APackageWithoutTheMapDataIsRefused) {
    ziptest::Entries tiles;
    for (const auto& [name, bytes] : MapWriter::packageMembers(map))
        if (name.rfind("map_", 0) == 0) tiles.emplace_back(name, testsupport::bytesText(bytes));
    const std::vector<uint8_t> noData = ziptest::infoZip(dir, tiles);
    ship(noData);
    listCrc(rt::Value(double(crcOf(noData))));
    auto step = newStep();
    step->start();
    frameUntilReadyOrAlert();
    EXPECT_TRUE(refused());
    EXPECT_EQ(step->membersWritten(), 30);
}

// "map.maxUnpackedBytes" caps what one package may unpack: the kit's package unpacks at its
// size and is refused one byte below it.
TEST_F(MapPackageTest, APackageUnpackingPastTheSettingIsRefused) {
    size_t total = 0;
    for (const auto& member : MapWriter::packageMembers(map)) total += member.second.size();
    ship(zip);
    listCrc(rt::Value(double(crcOf(zip))));
    for (const size_t cap : {total - 1, total}) {
        SCOPED_TRACE(cap);
        rt::Settings::setCurrent(rt::Settings::loadFromText(
            R"({"applicationID":"com.x.y","versionNumber":"1.0","map":{"maxUnpackedBytes":)" +
            std::to_string(cap) + "}}"));
        alertdialogmanager::close();
        auto step = newStep();
        step->start();
        frameUntilReadyOrAlert();
        if (cap < total) {
            EXPECT_TRUE(refused());
        } else {
            EXPECT_TRUE(*ready);
            EXPECT_EQ(checkFile(), crcOf(zip));
        }
        step->cancel();
    }
}

// A shipped package that finds no room to unpack (the file-size limit stands in for a full
// disk): the alert says the disk is full, nothing is left marked as unpacked, and once there is
// room its button runs the step again, which unpacks.
TEST_F(MapPackageTest, AFullDiskIsNamedAndItsRetryUnpacks) {
    ship(zip);
    listCrc(rt::Value(double(crcOf(zip))));
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto step = newStep();
    step->start();
    frameUntilReadyOrAlert();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ASSERT_TRUE(alertdialogmanager::current());
    EXPECT_EQ(alertdialogmanager::current()->title, MapPackage::kDiskFullTitle);
    EXPECT_FALSE(*ready);
    EXPECT_FALSE(checkFile());
    EXPECT_FALSE(MapPackage::unpackDir(kId).exists());
    alertdialogmanager::pressButton(1);
    EXPECT_TRUE(frameUntilReady());
    EXPECT_EQ(checkFile(), crcOf(zip));
    EXPECT_EQ(step->membersWritten(), 31);
}

}  // namespace
