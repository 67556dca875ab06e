// The kit's text sources (assets/texts/<file>) joined as the global text table, in the order
// given (a text of an earlier file is found first).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assetkit/GlobalTextWriter.h"
#include "rt/ByteArray.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"

namespace testsupport {

inline void installKitTexts(const std::vector<std::string>& files) {
    starling::utils::BdfManager::resetGlobalString();
    std::vector<assetkit::GlobalText> records;
    for (const auto& f : files) {
        auto more = assetkit::GlobalTextWriter::fromSource(hudKitSource("assets/texts/" + f));
        records.insert(records.end(), more.begin(), more.end());
    }
    const auto bytes = assetkit::GlobalTextWriter::encode(records);
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(bytes));
    starling::utils::BdfManager::setGlobalString("string");
}

}  // namespace testsupport
