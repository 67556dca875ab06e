// Runs arbitrary bytes through the data-file check and decoding, then through the table reader,
// as the asset manager and the game tables do with every file they load.
// Checks: isBDF never changes the bytes; decodeBDF gives back the member of a data file (writing
// it again through the substitution table gives the file) and passes other files on unchanged;
// no row has more cells than the header has columns.
//
// Seeds (fuzz/seeds/fuzz_bdf/): table.csv, written by hand, and data files made from it by the
// resource kit, in that folder:
//   vomira-assetkit table table.csv item      (a gb2312 table in a ".csv" data file)
//   vomira-assetkit data .txt table.csv text  (the UTF-8 text in a ".txt" data file)
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "starling/utils/BdfManager.h"

using starling::utils::BdfManager;

namespace {

void readRows(const std::shared_ptr<rt::ByteArray>& bytes, std::string_view charSet) {
    bytes->setPosition(0);
    std::string text = BdfManager::ReadByteToString(bytes, charSet);
    size_t columns = 1;
    size_t headerEnd = text.find("\r\n");
    for (size_t i = 0; i < std::min(headerEnd, text.size()); ++i) columns += text[i] == ',';
    for (const auto& row : BdfManager::ReadStringToObjectArr(text))
        if (row->size() > columns) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    auto bytes = std::make_shared<rt::ByteArray>(input);
    bool bdf = BdfManager::isBDF(bytes);
    if (bytes->vector() != input) std::abort();

    std::shared_ptr<rt::ByteArray> member = BdfManager::decodeBDF(bytes);
    if (!member) std::abort();  // only a missing array makes decodeBDF fail
    if (bdf) {
        if (member == bytes || bytes->length() != 0 || member->position() != 0) std::abort();
        size_t head = 1u + input[0];
        if (member->size() != input.size() - head) std::abort();
        for (size_t i = 0; i < member->size(); ++i)
            if (BdfManager::NumArr[member->data()[i]] != input[head + i]) std::abort();
    } else if (member != bytes || bytes->vector() != input || bytes->position() != 0) {
        std::abort();
    }
    readRows(member, "gb2312");
    readRows(member, "utf-8");
    return 0;
}
