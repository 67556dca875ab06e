// The device identifier kept outside the per-version folders, and the network status rules.
#include "DeviceInfoFixture.h"

#include <sys/stat.h>

#include <filesystem>

#include "anes/deviceInfo/native/VomraReachability.h"
#include "starling/utils/SystemUtil.h"

namespace {

using namespace devicetest;
using anes::deviceInfo::native::VomraReachability;

// An upper-case UUID in the 8-4-4-4-12 grouping, version 4.
bool isUuid(const std::string& s) {
    // The length is checked first, which makes index 14 valid. That index is the first digit of
    // the third group, where a UUID carries its version.
    if (s.size() != 36 || s[14] != '4') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // Groups of 8, 4, 4 and 4 put the dashes at 8, 13, 18 and 23, which leaves 12 digits at
        // the end.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Works both ways: a missing dash fails, and so does a dash in any other place.
        if (dash != (s[i] == '-')) return false;
        if (!dash && !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'A' && s[i] <= 'F'))) return false;
    }
    return true;
}

// Answers 0 when the file can't be read by stat. A file replaced by a new one normally shows
// another number.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(DeviceInfoTest, TheIdentifierIsMadeOnceKeptPrivateAndSurvivesTheVersionFolders) {
    const std::string id = deviceInfo::getDeviceid();
    EXPECT_TRUE(isUuid(id)) << id;
    const std::string path = DeviceInfoExtension::identifierPath();
    EXPECT_EQ(path, dir.file("storage/vomiradeviceIdentifier"));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A second request writes nothing.
    const ino_t written = inodeOf(path);
    // The hardware value is the same stored identifier, so asking for it must not make or store a
    // second one.
    EXPECT_EQ(deviceInfo::getHardware(), id);
    EXPECT_EQ(inodeOf(path), written);

    // The per-version folders go (an update, a reinstall); the identifier stays.
    const std::string versionFolder = starling::utils::SystemUtil::documentsDirectory().nativePath() +
                                      "/" + starling::utils::SystemUtil::userStoragePath();
    // Created first, so that there is really something to remove.
    std::filesystem::create_directories(versionFolder);
    std::filesystem::remove_all(std::filesystem::path(versionFolder).parent_path());
    // Resets the script class, so the identifier is asked for again instead of coming from
    // anything the class held.
    use("{}");
    EXPECT_EQ(deviceInfo::getDeviceid(), id);
}

TEST_F(DeviceInfoTest, AFailedWriteStillAnswersTheIdentifierMade) {
    // A folder where the item file should be: the write fails.
    std::filesystem::create_directories(DeviceInfoExtension::identifierPath() + "/in-the-way");
    // The caller still gets a well-formed identifier; only the logged error tells that it wasn't
    // stored.
    const std::string first = deviceInfo::getDeviceid();
    EXPECT_TRUE(isUuid(first)) << first;
    EXPECT_TRUE(log.hasError("Couldn't add the Keychain Item."));
    // Nothing was kept, so the next request makes another one.
    const std::string second = deviceInfo::getDeviceid();
    EXPECT_EQ(second.size(), 36u);
    EXPECT_NE(second, first);
}

TEST(VomraReachability, FlagsGiveTheNetworkStatus) {
    using R = VomraReachability;
    struct Case {
        uint32_t flags;
        int status;
        int localWiFi;
    };
    // Reachable alone gives 1. A required connection turns that into 0, unless it can be made on
    // traffic or on demand without intervention. Reachable with WWAN gives 2 even when both a
    // connection and intervention are required. Without Reachable the result is 0 whatever else is
    // set, and local Wi-Fi needs Reachable and Direct together.
    const Case cases[] = {
        {0, 0, 0},
        {R::kReachable, 1, 0},
        {R::kReachable | R::kConnectionRequired, 0, 0},
        {R::kReachable | R::kConnectionRequired | R::kConnectionOnTraffic, 1, 0},
        {R::kReachable | R::kConnectionRequired | R::kConnectionOnDemand, 1, 0},
        {R::kReachable | R::kConnectionRequired | R::kConnectionOnTraffic | R::kInterventionRequired, 0, 0},
        {R::kReachable | R::kIsWWAN, 2, 0},
        {R::kReachable | R::kIsWWAN | R::kConnectionRequired | R::kInterventionRequired, 2, 0},
        {R::kIsWWAN, 0, 0},
        {R::kReachable | R::kIsDirect, 1, 1},
        {R::kIsDirect, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::networkStatusForFlags(c.flags), c.status) << std::hex << c.flags;
        EXPECT_EQ(R::localWiFiStatusForFlags(c.flags), c.localWiFi) << std::hex << c.flags;
    }
    // Unset flags print as dashes, so the text keeps its width: W and R come first, then seven
    // places with d in the last.
    EXPECT_EQ(R::flagStatusText(R::kReachable | R::kIsWWAN | R::kIsDirect, "networkStatusForFlags"),
              "Reachability Flag Status: WR ------d networkStatusForFlags");
    EXPECT_EQ(R::statusWord(2), "WWAN");
    // A status outside the known ones gives an empty word.
    EXPECT_EQ(R::statusWord(7), "");
}

}  // namespace
