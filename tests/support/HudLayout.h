// The main screen's layout "control" and its atlas "ui_control", written by the resource kit
// into the application folder, for every test that builds the main screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assetkit/AtlasWriter.h"
#include "assetkit/LayoutWriter.h"
#include "rt/FileUtil.h"
#include "support/TempDir.h"

namespace testsupport {

inline std::string hudKitSource(const std::string& rel) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    return rt::readFileText(std::string(src ? src : ".") + "/" + rel, 1 << 24);
}

// layout: the layout source to write in place of the kit's (a test's variant of it).
inline void installHudLayout(const TempDir& dir, const std::string& layout = hudKitSource("assets/ui/control.json")) {
    const auto bytes = assetkit::LayoutWriter::write(layout, assetkit::LayoutWriter::Encoding::Json, false);
    dir.write("app/assets/ui/control.Xml", std::string(bytes.begin(), bytes.end()));
}

}  // namespace testsupport
