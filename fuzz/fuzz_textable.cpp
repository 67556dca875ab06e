// Reads arbitrary bytes as the global text table, as the shell installs the asset "string".
// Checks: a file either reads or fails with an rt::Error; every record read is found by the
// look-up, which answers the first record of its section and number.
//
// Seeds (fuzz/seeds/fuzz_textable/): handmade.txt (repeated records, a marker inside a text,
// a multi-line text, a record without "str=") and string.json, written by hand, and the tables
// the resource kit makes from string.json, in that folder:
//   vomira-assetkit strings string.json string.txt --plain
//   vomira-assetkit strings string.json string
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"

using starling::utils::AssetManager;
using starling::utils::BdfManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;

    AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(data, size));
    try {
        BdfManager::setGlobalString("string");
    } catch (const rt::Error&) {
        // A malformed table: the records before the bad one stay.
    }
    const auto& records = BdfManager::globalRecords();
    for (size_t i = 0; i < records.size() && i < 64; ++i) {
        auto found = BdfManager::getGlobalString(records[i].type, records[i].id);
        if (!found) std::abort();
        for (size_t j = 0; j <= i; ++j) {
            if (records[j].type == records[i].type && records[j].id == records[i].id) {
                if (*found != records[j].str) std::abort();
                break;
            }
        }
    }
    AssetManager::getme()->removeByteArray("string", true);
    BdfManager::resetGlobalString();
    return 0;
}
