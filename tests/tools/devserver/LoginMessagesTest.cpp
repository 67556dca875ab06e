// The test server's own login layouts and digests: the digests against a vector made by
// Python's hashlib (login_digests.py), the layouts against their lengths, and a request that
// does not fit its layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/Frames.h"
#include "devserver/LoginMessages.h"

namespace {

using devserver::Bytes;

// Reads two digits per byte, so an odd last digit is dropped: "0a1" gives the single byte 0x0a.
Bytes fromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Writes lower-case digits with the high half first, so 0x4f becomes "4f". The vector file's
// digests are compared as text, which makes the case matter.
std::string toHex(const Bytes& b) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t x : b) {
        out += digits[x >> 4];
        out += digits[x & 15];
    }
    return out;
}

TEST(ServerLoginMessages, DigestsMatchTheVectorMadeWithHashlib) {
    const char* source = std::getenv("VOMIRA_SOURCE_DIR");
    // The vector file is found through the environment, so the test fails at once when the
    // variable is not set.
    ASSERT_TRUE(source);
    std::ifstream in(std::string(source) + "/tests/tools/devserver/login_digests.json");
    ASSERT_TRUE(in);
    const auto vector = nlohmann::json::parse(in);
    // The fixed counts keep a file with an empty list from passing without a single comparison.
    ASSERT_EQ(vector["passwords"].size(), 3u);
    for (const auto& v : vector["passwords"]) {
        const std::string password = v["password"];
        SCOPED_TRACE(password);
        // The digest depends on the connection's passkey as well as on the password, while the CRC
        // below is of the password alone.
        EXPECT_EQ(toHex(devserver::passwordDigest(password, fromHex(v["passkey"]))),
                  v["digest"].get<std::string>());
        EXPECT_EQ(devserver::passwordCrc32(password), v["crc32"].get<std::uint32_t>());
    }
    ASSERT_EQ(vector["tickets"].size(), 2u);
    for (const auto& v : vector["tickets"]) {
        // The zone is a number in the file and the time is text, matching the argument types of
        // ticketSignature.
        EXPECT_EQ(devserver::ticketSignature(v["account"].get<std::string>(),
                                             v["time"].get<std::string>(), v["zone"].get<int>(),
                                             v["key"].get<std::string>()),
                  v["signature"].get<std::string>());
    }
}

TEST(ServerLoginMessages, AnswersHaveTheLengthsOfTheirLayouts) {
    // The role is given with job before sex, but the message has sex at 62 and job at 63. The
    // different values 2 and 1 would show a mix-up.
    const devserver::LoginRole role{"角色", 2, 1, 30, 70, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(devserver::preAuthAnswer(Bytes(8, 1)).size(), 40u);
    EXPECT_EQ(devserver::tokenAnswer(5, Bytes(24, 2)).size(), 36u);
    // With an error code the role passed in is left out, so only the 36 bytes of the fixed part
    // remain.
    EXPECT_EQ(devserver::loginAnswer(-3, 1, 1, {role}).size(), 36u);
    const Bytes two = devserver::loginAnswer(0, 1, 1, {role, role});
    ASSERT_EQ(two.size(), 36u + 2 * 102u);
    // The first word counts the message without its first 6 bytes: 36 + 2 * 102 is 240, so it
    // holds 234.
    EXPECT_EQ(devserver::readLE32(two, 0), two.size() - 6);
    EXPECT_EQ(devserver::readLE32(two, 32), 2u);                // Playercount
    // The second role starts at 36 + 102 = 138, and its last login is 90 bytes further, at 228.
    EXPECT_EQ(devserver::readLE32(two, 36 + 102 + 90), 70u);    // the second role's last login
    EXPECT_EQ(two[36 + 62], 1);                                 // sex
    EXPECT_EQ(two[36 + 63], 2);                                 // job
    EXPECT_EQ(devserver::selectAnswer({}).size(), 343u);
    EXPECT_EQ(devserver::gameLoginAnswer(0).size(), 44u);
}

TEST(ServerLoginMessages, RequestsOfAnotherLengthThanTheirLayoutAreRefused) {
    // Each name is also the start of the reader's error text, so the two must agree word for word.
    // The lengths include the 8-byte message head.
    const struct {
        const char* name;
        std::function<void(devserver::ByteView)> read;
        size_t length;
    } cases[] = {
        {"pre-login", [](auto b) { devserver::readPreLogin(b); }, 16},
        {"role selection", [](auto b) { devserver::readSelect(b); }, 61},
        {"game login", [](auto b) { devserver::readGameLogin(b); }, 2303},
        {"heartbeat answer", [](auto b) { devserver::readHeartbeatAnswer(b); }, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All four readers get the same id and accept it: they judge the length and leave the id
        // to their caller.
        EXPECT_NO_THROW(c.read(devserver::makeMessage(0x0101, Bytes(c.length - 8))));
        // One byte too few and one too many. For the heartbeat answer, 10 bytes long, the bodies
        // are 1 and 3 bytes and the messages 9 and 11.
        for (size_t n : {c.length - 9, c.length - 7}) {
            try {
                c.read(devserver::makeMessage(0x0101, Bytes(n)));
                // Without this a reader that accepts the wrong length would pass unnoticed, as the
                // catch block would never run.
                ADD_FAILURE() << "no error for " << n + 8 << " bytes";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), std::string(c.name) + ": " +
                                                     std::to_string(n + 8) +
                                                     " bytes, its layout has " +
                                                     std::to_string(c.length));
            }
        }
    }
    // The login's length follows its kind.
    Bytes password(222 - 8), ticket(2857 - 8);
    ticket[1] = 1;
    EXPECT_EQ(devserver::readLogin(devserver::makeMessage(0x0103, password)).tokenLogin, 0);
    EXPECT_EQ(devserver::readLogin(devserver::makeMessage(0x0103, ticket)).tokenLogin, 1);
    ticket.pop_back();
    EXPECT_THROW(devserver::readLogin(devserver::makeMessage(0x0103, ticket)), std::runtime_error);
    // The length is still that of a password login, so it is the unknown kind 2 that is refused.
    password[1] = 2;
    EXPECT_THROW(devserver::readLogin(devserver::makeMessage(0x0103, password)), std::runtime_error);
}

}  // namespace
