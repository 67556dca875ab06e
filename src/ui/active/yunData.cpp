/*
 * Keeps one compressed text per activity and offers it to scripts. Reading and writing both start
 * in recordFile, which checks the id and builds the path, and both leave that path in the shared
 * mfile. getActives is a reading of the same record as a list, so its failures are those of
 * getChatLog.
 */
#include "ui/active/yunData.h"

#include <algorithm>

#include "ascript/parser/Script.h"
#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Function.h"
#include "rt/SafePath.h"
#include "rt/Text.h"
#include "starling/utils/SystemUtil.h"

namespace ui::active {

namespace {

constexpr const char* kNoList = "-1,-1,-1,-1";

// A missing script argument becomes empty text; as an id that is refused by recordFile, as a text
// to store it empties the record.
std::string textArg(std::span<const rt::Value> a, size_t i) { return i < a.size() ? a[i].toString() : std::string(); }

}  // namespace

std::string yunData::recordFile(const std::string& onlyId) {
    // The explicit length 3 keeps the NUL in the search set, as a plain literal would end before
    // it. "12" gives "yunActive/yac_12.dat", while "a/b" and "1..2" are refused.
    const bool bad = onlyId.empty() || onlyId.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
                     onlyId.find("..") != std::string::npos;
    const auto rel = bad ? std::nullopt : rt::safeRelative("yunActive/yac_" + onlyId + ".dat");
    if (!rel) throw rt::ArgumentError("not an activity record id: " + rt::substring(onlyId, 0, 64));
    const auto file = starling::utils::SystemUtil::documentsDirectory().resolvePath(
        starling::utils::SystemUtil::userStoragePath() + "/" + *rel);
    return file.nativePath();
}

std::string yunData::getChatLog(const std::string& onlyId) {
    mfile = recordFile(onlyId);
    // A missing file and an empty one both read as "", so a caller cannot tell them apart.
    if (!rt::File(mfile).exists()) return {};
    // No record is larger than what its stream may unpack to.
    rt::ByteArray bytes(rt::readFileBytes(mfile, rt::ByteArray::maxUncompressedSize()));
    // setChatLog writes empty text as a file of no bytes, which holds no LZMA stream, so it must
    // not reach uncompress.
    if (bytes.length() == 0) return {};
    bytes.uncompress(rt::Compression::LZMA);
    const auto& raw = bytes.bytes();
    return std::string(raw.begin(), raw.end());
}

void yunData::setChatLog(const std::string& onlyId, const std::string& str) {
    mfile = recordFile(onlyId);
    if (str.empty()) {
        rt::writeFileAtomic(mfile, std::string_view());
        return;
    }
    rt::ByteArray bytes(std::vector<uint8_t>(str.begin(), str.end()));
    bytes.compress(rt::Compression::LZMA);
    rt::writeFileAtomic(mfile, std::span<const uint8_t>(bytes.bytes()));
}

std::vector<std::string> yunData::getActives(const std::string& aid) {
    auto pieces = rt::split(getChatLog(aid), "$");
    // "1,2$3,4" gives two entries; "1,2" alone, or no record, gives the placeholder, so the list
    // is not empty for the caller.
    if (pieces.size() < 2) return {kNoList};
    return pieces;
}

void yunData::registerScriptNames() {
    auto api = std::make_shared<rt::DynamicObject>();
    api->set("getChatLog", rt::Value(rt::fn([](std::span<const rt::Value> a) { return rt::Value(getChatLog(textArg(a, 0))); })));
    api->set("setChatLog", rt::Value(rt::fn([](std::span<const rt::Value> a) {
                 setChatLog(textArg(a, 0), textArg(a, 1));
                 return rt::Value();
             })));
    api->set("getActives", rt::Value(rt::fn([](std::span<const rt::Value> a) {
                 rt::Value list = rt::Value::newArray();
                 // The script gets a new array on each call; changing it does not touch the
                 // record.
                 for (const auto& p : getActives(textArg(a, 0))) list.asArray()->push(rt::Value(p));
                 return list;
             })));
    api->set("HdLst", HdLst);
    api->set("BtnLst", BtnLst);
    api->set("Vesion", rt::Value(Vesion));
    ascript::parser::Script::addAPI("yunData", rt::Value(api));
}

}  // namespace ui::active
