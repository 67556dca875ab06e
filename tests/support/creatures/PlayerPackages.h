// The players' packages of the sample world (assets/creatures/packages/players.json), written by
// the resource kit into a test's application folder under "assets/res_and/".
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assetkit/PlayerPackageWriter.h"
#include "rt/FileUtil.h"
#include "support/TempDir.h"

namespace creaturetest {

inline assetkit::PlayerPackageWriter::Source shipPlayerPackages(const testsupport::TempDir& dir) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    EXPECT_TRUE(src);
    if (!src) return {};
    const auto source = assetkit::PlayerPackageWriter::fromSource(
        rt::readFileText(std::string(src) + "/assets/creatures/packages/players.json", 1 << 20));
    for (const auto& package : source.packages) {
        const auto bytes = assetkit::PlayerPackageWriter::package(source, package);
        dir.write("app/assets/res_and/" + assetkit::PlayerPackageWriter::path(source, package),
                  std::string(bytes.begin(), bytes.end()));
    }
    return source;
}

}  // namespace creaturetest
