// The role screens on the shell's headless stage: the login atlas, "ui_base" and the hero magic in
// memory, the name font "adobeblack_0", the sample world's texts and hero-magic table, and the
// client's sends captured and cut into messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "StructDefines/stSelectPlayerInfo.h"
#include "assetkit/AssetKit.h"
#include "devserver/Frames.h"
#include "mydb_gamecfg.h"
#include "network/TcpSock.h"
#include "rt/FileUtil.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "support/HudLayout.h"
#include "support/Wait.h"

namespace roletest {

class RoleScreens : public shelltest::Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        // In memory before the shell starts, so the login screen it shows takes them as they are.
        loadKit({"ui_login", "ui_base", "heroMagic"}, {"adobeblack"});
        if (withHudAddTexture) testsupport::installHudAddTexture(dir);
        startGame(Kelb_Main::PROG_SELCHAR);
        if (withHudAddTexture) {
            // The main screen the shell built loads it.
            const auto assets = starling::utils::AssetManager::getme();
            testsupport::waitWithin(testsupport::kWaitBudget, [&] { return bool(assets->getTextureAtlas("ui_control_addtex")); }, [&] { stage.frame(); });
            ASSERT_TRUE(assets->getTextureAtlas("ui_control_addtex"));
        }
        const std::string src = std::getenv("VOMIRA_SOURCE_DIR");
        kit({"strings", src + "/assets/texts/startup.json", dir.file("kit/string")});
        addData("string", dir.file("kit/string"));
        starling::utils::BdfManager::setGlobalString("string");
        kit({"table", src + "/assets/tables/clientdb_heroMagic_tbl.csv", dir.file("kit/clientdb_heroMagic_tbl")});
        addData("clientdb_heroMagic_tbl", dir.file("kit/clientdb_heroMagic_tbl"));
        mydb_gamecfg::Init_mydb_cfg();
        network::TcpSock::getMe()->captureSends([this](std::span<const uint8_t> frame) {
            devserver::ClientFrames f = devserver::decodeClientFrames(frame);
            ASSERT_TRUE(f.error.empty()) << f.error;
            for (auto& m : f.messages) sent.push_back(std::move(m));
        });
        Kelb_Main::selectroleid = -1;
        Kelb_Main::selectrolename.clear();
    }
    void TearDown() override {
        network::TcpSock::getMe()->captureSends({});
        Shell::TearDown();
    }

    static void kit(const std::vector<std::string>& command) {
        std::ostringstream o, e;
        ASSERT_EQ(assetkit::AssetKit::run(command, o, e), 0) << e.str();
    }
    static void addData(const std::string& name, const std::string& file) {
        auto bytes = std::make_shared<rt::ByteArray>(rt::readFileBytes(file, 1 << 20));
        starling::utils::AssetManager::getme()->addByteArray(name, starling::utils::BdfManager::decodeBDF(bytes));
    }

    // A role record as the login answer carries it.
    static std::shared_ptr<StructDefines::stSelectPlayerInfo> role(const std::string& name, int job, int sex,
                                                                   int level = 10) {
        auto r = std::make_shared<StructDefines::stSelectPlayerInfo>();
        r->SetValue("szName", name);
        r->SetValue("nlevel", level);
        r->feature->SetValue("job", job);
        r->feature->SetValue("sex", sex);
        return r;
    }

    // The messages sent with the id, in order.
    std::vector<devserver::Bytes> sentWith(int id) const {
        std::vector<devserver::Bytes> out;
        for (const auto& m : sent)
            if (devserver::messageId(m) == id) out.push_back(m);
        return out;
    }

    std::vector<devserver::Bytes> sent;
    // Set by fixtures that draw the map-loading frames: the package the main screen loads is
    // installed before the shell builds it.
    bool withHudAddTexture = false;
};

}  // namespace roletest
