// Server replies on a window's reply route, as OnScriptMsg receives them: the wings window
// (the layout "godwingnew" of the sample world) with stage items whose pictures are ordinary,
// below 1, at the ends of the int range and without an effect row.
//
// Input: byte 0 picks a prefix ("1+0+", "2+0+", "2+1+", "77", "" ...), byte 1 the number of
// picture ticks run after the reply (0 to 7), the rest is the reply text after the prefix.
// Checks: only the runtime's errors come out; every wing package asked for is
// "assets/<platform>/godwing/wingimg_<digits>.vmpk" (a path from an integer id only); the
// window takes a well-formed reply afterwards and shows its stage.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "component/K3Label.h"
#include "component/K3UIManager.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "rt/RegExp.h"
#include "starling/display/Sprite.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/StageTimer.h"
#include "OffscreenStarling.h"
#include "ui/godwing/shenyiDialog.h"

namespace {

using ui::godwing::shenyiDialog;

const char* const kPrefixes[] = {"", "1+0+", "1+0+2001+", "2+0+", "2+1+", "2+5+2002+2003+", "77", "77+", "1+", "2+"};

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_dialog_replies: %s\n", what);
    std::abort();
}

mydb_gamecfg::Row row(std::initializer_list<std::pair<const char*, int64_t>> cells) {
    auto r = std::make_shared<rt::DynamicObject>();
    for (const auto& [name, v] : cells) r->set(name, rt::Value(static_cast<double>(v)));
    return r;
}

struct Setup {
    Setup() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
        const std::string app = pattern + "/app";
        rt::FileRoots::set({app, pattern + "/storage", pattern + "/documents"});
        std::filesystem::create_directories(app + "/assets/ui");
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/godwingnew.json", app + "/assets/ui/godwingnew.Xml",
                                   std::filesystem::copy_options::overwrite_existing);
        // Packages of two stages, not readable as packages: asked for, found and kept as bad.
        std::filesystem::create_directories(app + "/assets/res_and/godwing");
        for (const char* icon : {"100001", "100002"})
            std::ofstream(app + "/assets/res_and/godwing/wingimg_" + icon + ".vmpk") << "not a package";
        auto sock = network::TcpSock::getMe();
        sock->captureSends([](std::span<const uint8_t>) {});
        sock->captureConnects([](const std::string&, int) {});
        auto& s = fuzzsupport::offscreenStarling(1366, 768);
        starling::utils::StageTimer::install(s);
        s.start();
        driver = std::make_unique<rt::FrameDriver>();
        driver->turn(0);
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        mydb_gamecfg::mydb_item_base_Array = std::make_shared<mydb_gamecfg::PendingRows>(
            mydb_gamecfg::Rows{row({{"id", 2001}, {"icon", 100001}}), row({{"id", 2002}, {"icon", 100002}}),
                               row({{"id", 2003}, {"icon", -5}}), row({{"id", 2004}, {"icon", 2147483647}}),
                               row({{"id", 2005}, {"icon", -2147483648LL}}), row({{"id", 2006}, {"icon", 0}})},
            "id");
        mydb_gamecfg::mydb_effect_base_Array = std::make_shared<mydb_gamecfg::PendingRows>(
            mydb_gamecfg::Rows{row({{"effectid", 2001}, {"maxhp", 120}}),
                               row({{"effectid", 2002}, {"mindc", 2147483647}, {"maxdc", -1}, {"crit", 5}}),
                               row({{"effectid", 2004}, {"maxhp", -2147483648LL}, {"minmac", 3}})},
            "effectid");
    }
    // Made after the Starling object, so that its turns run Starling's frames.
    std::unique_ptr<rt::FrameDriver> driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

// Every wing package the asset manager was asked for is built from an integer id.
void checkPackages() {
    static rt::RegExp wing("^assets/[a-z_]+/godwing/wingimg_-?[0-9]+\\.vmpk$");
    const auto assets = starling::utils::AssetManager::getme();
    for (const auto& store : {assets->FileUrls().names(), assets->downloadDic().names()})
        for (const std::string& url : store)
            if (url.find("/godwing/") != std::string::npos) check(wing.test(url), url.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 2) return 0;
    const std::string reply = std::string(kPrefixes[data[0] % std::size(kPrefixes)]) +
                              std::string(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto d = shenyiDialog::getme();
    try {
        d->OnScriptMsg({reply});
    } catch (const rt::Error&) {
    }
    // A picture tick every other turn.
    for (int i = 0; i < 2 * (data[1] & 7); ++i) setup.driver->turn(shenyiDialog::kTickMs / 2);
    checkPackages();
    // The next reply is handled.
    d->OnScriptMsg({"1+0+2001+2002+15+100+5000-3"});
    check(d->m_nNowwingID == 100001 && d->m_nNextwingID == 100002, "the stages after the well-formed reply");
    check(d->getLabel(shenyiDialog::kGold) && d->getLabel(shenyiDialog::kGold)->text() == "5000", "the gold after the well-formed reply");
    // The window is kept for the next input, unless left sliding out (a show does not stop that).
    if (d->isclosing) {
        d->Close();
        check(!shenyiDialog::instance(), "the window after closing");
    }
    return 0;
}
