// The friends windows on the shell's headless stage, on top of the team windows' fixture (its
// sends captured, relation and team messages handled as the pump does, taps, players in sight):
// the kit's layouts "ui_newFriends" and "Addfriendsdialog" in the atlas "ui_friend", the social
// and friends texts, and the add-friend cards' portraits on request.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assetkit/AtlasWriter.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "devserver/SocialService.h"
#include "rt/FileUtil.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/friend/newroleinfocell.h"
#include "ui/team/TeamFixture.h"

namespace friendstest {

using devserver::Bytes;
using devserver::ServerFriend;

// The hero's friends as a list: n entries "友<i>", the first with a server tag, every other one
// without a guild; levels 30 + i, jobs 1 to 3 in turn, sexes 1 and 2; ids 0x2_B2D05E00 + i.
inline std::vector<ServerFriend> friends(int n) {
    std::vector<ServerFriend> out;
    for (int i = 0; i < n; ++i) {
        ServerFriend f;
        f.id = 0x0000000200000000ULL + 3000000000ULL + static_cast<std::uint64_t>(i);
        f.name = i == 0 ? "[12区]友0" : "友" + std::to_string(i);
        f.level = 30 + static_cast<std::uint32_t>(i);
        f.job = static_cast<std::uint8_t>(1 + i % 3);
        f.sex = static_cast<std::uint8_t>(1 + i % 2);
        f.guild = i % 2 == 0 ? "铁血盟" : "";
        out.push_back(f);
    }
    return out;
}

class Friends : public teamtest::Team {
protected:
    void SetUp() override {
        Team::SetUp();
        loadKit({"ui_friend", "ui_alert"});
        for (const char* layout : {"ui_newFriends", "Addfriendsdialog"}) testsupport::installKitLayout(dir, layout);
        auto records = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource("assets/texts/social.json"));
        for (const char* more : {"assets/texts/friends.json", "assets/texts/ui.json", "assets/texts/setting.json"}) {
            auto extra = assetkit::GlobalTextWriter::fromSource(testsupport::hudKitSource(more));
            records.insert(records.end(), extra.begin(), extra.end());
        }
        starling::utils::AssetManager::getme()->addByteArray(
            "string", std::make_shared<rt::ByteArray>(assetkit::GlobalTextWriter::encode(records)));
        starling::utils::BdfManager::setGlobalString("string");
    }
    void TearDown() override {
        if (auto d = ui::friend_::newfriendsDialog::instance()) d->Close();
        if (auto d = ui::friend_::addfriendsDialog::instance()) d->Close();
        if (auto d = ui::friend_::friendsBeAddDialog::instance()) d->Close();
        Team::TearDown();
    }

    // The friends window as the social menu's friends button opens it.
    std::shared_ptr<ui::friend_::newfriendsDialog> open() {
        return opened<ui::friend_::newfriendsDialog>({kSocialMenu, kFriendsButton});
    }

    // The kit's card portraits as the pictures "assets/icon/face/<name>.png" of the application.
    void installPortraits() {
        const auto faces = assetkit::AtlasWriter::fromSource(rt::readFileText(
            std::string(std::getenv("VOMIRA_SOURCE_DIR")) + "/assets/textures/friend_faces.json", 1 << 20));
        for (const auto& s : faces.sprites) {
            const auto png = assetkit::ImageWriter::png(assetkit::PictureWriter::render(s.picture));
            dir.write("app/assets/icon/face/" + s.name + ".png", std::string(png.begin(), png.end()));
        }
    }

    std::vector<int> sentIds() const {
        std::vector<int> out;
        for (const auto& m : sent) out.push_back(devserver::messageId(m));
        return out;
    }
    static std::int32_t intAt(const Bytes& m, std::size_t at) {
        return static_cast<std::int32_t>(devserver::readLE32(devserver::messageBody(m), at));
    }
};

}  // namespace friendstest
