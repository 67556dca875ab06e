// What the launcher's tests share: folder roots in a temporary folder, settings with short
// time-outs, the test HTTP server with the update service, a content folder with its file list
// made by the resource kit, and clean-up of the singletons and workers.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "assetkit/VersionListWriter.h"
#include "devserver/HttpServer.h"
#include "devserver/UpdateService.h"
#include "launcher/UpdateWorker.h"
#include "launcher/Utils.h"
#include "rt/FrameDriver.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/WorkerDomain.h"
#include "starling/utils/SystemUtil.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/starling/HeadlessStage.h"

namespace launchertest {

inline std::string listBytes(const std::string& json, bool zlib = false) {
    auto bytes = assetkit::VersionListWriter::fileList(json, zlib);
    return std::string(bytes.begin(), bytes.end());
}

class LauncherFixture {
public:
    // withStage: a headless stage of 683 x 384 brings its own frame driver.
    explicit LauncherFixture(std::string_view extraSettings = "", bool withStage = false) {
        useSettings(extraSettings);
        if (withStage)
            stage = std::make_unique<testsupport::HeadlessStage>(683, 384);
        else
            ownDriver_ = std::make_unique<rt::FrameDriver>();
        dir.installRoots();
        update = std::make_unique<devserver::UpdateService>(http);
        std::filesystem::create_directories(dir.file("content"));
        http.serveFolder(dir.file("content"), "/c/");
    }
    ~LauncherFixture() {
        update.reset();
        launcher::UpdateWorker::reset();
        rt::WorkerDomain::terminateAll(5000);
        rt::WorkerDomain::setSupported(true);
        starling::utils::SystemUtil::reset();
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }

    rt::FrameDriver& driver() { return stage ? stage->driver() : *ownDriver_; }

    // The worker's time-outs are far off by default: the fake clock must not outrun the worker
    // thread and the server, which work in real time. Tests of the time-outs set their own.
    // The update service's base address, once the server runs (then call useSettings again).
    std::string serviceUrl;

    void useSettings(std::string_view extra) {
        std::string json = R"({"applicationID":"com.x.y","versionNumber":"1.0.5","name":"Kelb",)"
                           R"("update":{"workerTimeoutMs":600000,"stallMs":600000,"serviceUrl":")" + serviceUrl + R"("})";
        if (!extra.empty()) json += std::string(",") + std::string(extra);
        json += "}";
        rt::Settings::setCurrent(rt::Settings::loadFromText(json));
        rt::PlatformProfile::reset();
        starling::utils::SystemUtil::reset();
    }

    // Content files key -> bytes under the served folder; returns the folder's list with `ver`.
    std::string content(const std::vector<std::pair<std::string, std::string>>& files,
                        std::string_view ver) {
        for (const auto& [key, bytes] : files) dir.write("content/" + key, bytes);
        return assetkit::VersionListWriter::contentList(dir.file("content"), ver);
    }
    // The storage folder's file (launcher::Utils' folder).
    std::string stored(const std::string& name) const {
        return launcher::Utils::storageFile(name).nativePath();
    }
    bool waitFor(const std::function<bool()>& done, int maxTurns = 20000) {
        return testsupport::waitFor(driver(), done, maxTurns, std::chrono::milliseconds(1), 16);
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::HeadlessStage> stage;
    devserver::HttpServer http;
    std::unique_ptr<devserver::UpdateService> update;

private:
    std::unique_ptr<rt::FrameDriver> ownDriver_;
};

}  // namespace launchertest
