// The registration record "regdata.json" of the storage folder (gb2312 JSON: the accounts
// already reported as registered) is read at every login without roles. Random and mutated
// records must only ever be taken, or replaced by a new record; nothing may crash or throw out,
// and the record left behind names the account (one that gb2312 can hold). The input is the
// account, a line break, then the record's bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "Kelb_Main.h"
#include "MsgProc.h"
#include "rt/Charset.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/Text.h"

namespace {

struct Setup {
    Setup() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        rt::Settings::setCurrent(rt::Settings::loadFromText("{}"));
        std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
        roots = {pattern + "/app", pattern + "/storage", pattern + "/documents"};
        for (const auto& p : {roots.application, roots.storage, roots.documents}) std::filesystem::create_directories(p);
        rt::FileRoots::set(roots);
    }
    rt::RootPaths roots;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    if (cut == std::string_view::npos) return 0;
    // The account as the login screen holds it: UTF-8 text.
    const std::string account = rt::toWellFormed(input.substr(0, cut));
    const std::string_view record = input.substr(cut + 1);
    const std::string path = setup.roots.storage + "/regdata.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(record.data(), static_cast<std::streamsize>(record.size()));
    Kelb_Main::szAccount = account;
    try {
        MsgProc::checkRegistration();
    } catch (const rt::Error&) {
        // Reported as the game reports a failing handler.
    }
    // The account is registered in what is left, whatever was there before.
    const auto held = rt::encodeText(account, "gb2312");
    if (rt::decodeTextAll(held.data(), held.size(), "gb2312") != account) return 0;
    const auto bytes = rt::readFileBytes(path, size_t{64} << 20);
    const rt::Value left = rt::JSON::parse(rt::decodeTextAll(bytes.data(), bytes.size(), "gb2312"));
    if (!left.get("userIds").get(account).toBoolean()) std::abort();
    return 0;
}
