// What the login screen reads from outside: the login service's server-list and notice answers,
// its saved data "savedata.cfg" and the test servers of "./config.svd". Random and mutated texts
// must only ever be taken, refused with a trace, or replaced; nothing may crash or throw out.
// The first byte picks the reader: 0 the server list, 1 the notice, 2 the saved data, 3 the
// test-server file; the rest is the text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "Kelb_Main.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/notice/noticedialog.h"

namespace {

using ui::login::NewselectserverDialog;

void write(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Setup {
    Setup() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"login":{"credentialStore":"memory"}})"));
        std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
        roots = {pattern + "/app", pattern + "/storage", pattern + "/documents"};
        for (const auto& p : {roots.application, roots.storage, roots.documents}) std::filesystem::create_directories(p);
        rt::FileRoots::set(roots);
        // The controls the readers fill: the current server line, the range tabs with their
        // template, the grid and its row template; the notice's buttons and text area.
        write(roots.application + "/assets/ui/server.Xml",
              R"({"dialog":{"rect":"0,0,1366,768","noclosebtn":1,"controls":[)"
              R"({"type":"panel","id":9,"parentid":0,"rect":"0,0,386,48"},)"
              R"({"type":"label","id":10,"parentid":9,"rect":"0,0,386,48"},)"
              R"({"type":"panel","id":28,"parentid":0,"rect":"0,0,400,44","visible":1},)"
              R"({"type":"label","id":30,"parentid":28,"rect":"0,0,380,44"},)"
              R"({"type":"listbox","id":27,"parentid":0,"rect":"0,60,200,400"},)"
              R"({"type":"panel","id":32,"parentid":0,"rect":"240,60,740,400"},)"
              R"({"type":"panel","id":52,"parentid":0,"rect":"0,0,260,50","visible":1},)"
              R"({"type":"label","id":54,"parentid":52,"rect":"0,0,240,50"}]}})");
        write(roots.application + "/assets/ui/notice.Xml",
              R"({"dialog":{"rect":"0,0,700,480","noclosebtn":1,"controls":[)"
              R"({"type":"touchsheet","id":3,"parentid":0,"rect":"30,60,640,340"},)"
              R"({"type":"button","id":1,"parentid":0,"rect":"270,420,160,48"}]}})");
    }
    rt::RootPaths roots;
    rt::FrameDriver driver;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    NewselectserverDialog::serverList = rt::Value::null();
    NewselectserverDialog::serverListVersion.clear();
    NewselectserverDialog::lastServer = rt::Value::null();
    NewselectserverDialog::SvrConfig.clear();
    ui::notice::noticedialog::haveshowed = false;
    try {
        switch (data[0] % 4) {
            case 0:
                NewselectserverDialog::getme()->takeServerList(std::string(text));
                break;
            case 1:
                NewselectserverDialog::takeNotice(std::string(text));
                break;
            case 2:
                write(setup.roots.storage + "/savedata.cfg", text);
                NewselectserverDialog::initMsg();
                break;
            default:
                write(setup.roots.application + "/config.svd", text);
                NewselectserverDialog::getLoctaionCig();
                break;
        }
    } catch (const rt::Error&) {
        // A runtime error reported as the game reports it (a layout the dialog needs, say).
    }
    setup.driver.turn(16);
    if (auto d = ui::notice::noticedialog::instance()) d->Close();
    return 0;
}
