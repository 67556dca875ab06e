// The main screen's layout "control" and its atlas "ui_control", written by the resource kit
// into the application folder, for every test that builds the main screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "assetkit/AssetKit.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/LayoutWriter.h"
#include "rt/FileUtil.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"

namespace testsupport {

inline std::string hudKitSource(const std::string& rel) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    return rt::readFileText(std::string(src ? src : ".") + "/" + rel, 1 << 24);
}

// A layout source written as the application's layout of that name (app/assets/ui/<name>.Xml).
inline void installLayoutSource(const TempDir& dir, const std::string& name, const std::string& layout) {
    const auto bytes = assetkit::LayoutWriter::write(layout, assetkit::LayoutWriter::Encoding::Json, false);
    dir.write("app/assets/ui/" + name + ".Xml", std::string(bytes.begin(), bytes.end()));
}

// The kit's layout of that name (assets/ui/<name>.json) as the application's.
inline void installKitLayout(const TempDir& dir, const std::string& name) {
    installLayoutSource(dir, name, hudKitSource("assets/ui/" + name + ".json"));
}

// The item stores' windows the main screen and the item messages open: the bag, the warehouse and
// the equipment recycling window.
inline void installItemWindowLayouts(const TempDir& dir) {
    for (const char* name : {"bag", "warehouse", "equiprev", "otherEqinfoDialog", "business"}) installKitLayout(dir, name);
}

// layout: the layout source to write in place of the kit's (a test's variant of it). The item
// stores' windows come with it.
inline void installHudLayout(const TempDir& dir, const std::string& layout = hudKitSource("assets/ui/control.json")) {
    installLayoutSource(dir, "control", layout);
    installItemWindowLayouts(dir);
}

// The kit's atlas of that name (assets/textures/<name>.json) as the package a window loads from
// the application folder (app/assets/<platform>/textures/<name>.vmpk).
inline void installKitAtlasPackage(const TempDir& dir, const std::string& name) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    // The kit writes outside the application folder.
    const std::string out = dir.file("kit/atlas_" + name);
    std::ostringstream o, e;
    ASSERT_EQ(assetkit::AssetKit::run({"atlas", std::string(src) + "/assets/textures/" + name + ".json", out, "--vmpk"}, o, e), 0)
        << e.str();
    const std::string textures = dir.file("app/assets/" + starling::utils::SystemUtil::platDir() + "/textures");
    std::filesystem::create_directories(textures);
    std::filesystem::copy_file(out + "/" + name + ".vmpk", textures + "/" + name + ".vmpk",
                               std::filesystem::copy_options::overwrite_existing);
}

// The atlas "ui_control_addtex" as the package the main screen loads when it is built, for tests
// that draw its frames: the main screen's load claims the name, so loading the kit's picture
// under it afterwards is refused while that load is pending.
inline void installHudAddTexture(const TempDir& dir) { installKitAtlasPackage(dir, "ui_control_addtex"); }

}  // namespace testsupport
