// The relation, team and guild handlers in a test: the session fixture with the texts of their
// notices, and helpers that build server messages of those families.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "support/GuildLayouts.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"
#include "support/game/ShownNotices.h"

namespace sessiontest {

class Social : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        // The friends windows the relation handler reaches; without a stage, with empty atlases
        // in memory (nothing would load theirs).
        for (const char* layout : {"ui_newFriends", "Addfriendsdialog"}) {
            if (windowPictures) testsupport::installKitLayout(dir, layout);
            else testsupport::installKitLayoutWithoutAtlas(dir, layout);
        }
        installTexts(
            "@node type=friendsystem id=1 str=对方不在线\r\n"
            "@node type=friendsystem id=3 str=好友已满\r\n"
            "@node type=friendsystem id=19 str=对方在副本中\r\n"
            "@node type=friendsystem id=200 str=请求过于频繁\r\n"
            "@node type=friendsystem id=-56 str=错读的文字\r\n"
            "@node type=addfriend id=0 str=对方同意了你的好友请求\r\n"
            "@node type=addfriend id=1 str=对方拒绝了你的好友请求\r\n"
            "@node type=teamsystemecode id=5 str=队伍已满\r\n"
            "@node type=teamsystemecode id=19 str=对方已有队伍\r\n"
            "@node type=teamsystemecode id=-7 str=对方不在线\r\n"
            "@node type=teambeadd id=0 str=你加入了%s的队伍\r\n"
            "@node type=teambeadd id=3 str=%s加入了你的队伍\r\n"
            "@node type=system id=147 str=帮会名称不可用\r\n"
            "@node type=system id=148 str=对方不在线\r\n"
            "@node type=system id=149 str=对方已有帮会\r\n"
            "@node type=system id=150 str=你没有邀请的权限\r\n"
            "@node type=system id=214 str=公告修改成功\r\n");
    }

    // Set before SetUp by tests that show the windows on a stage with their pictures.
    bool windowPictures = false;

    // The texts of the notices shown over the stage so far.
    static std::vector<std::string> notices() { return testsupport::shownNotices(); }
};

// The bytes of a server message of class T with its id and the fields that `fill` sets; the
// head's size is the message's length.
template <class T>
std::shared_ptr<rt::ByteArray> serverMessage(const std::function<void(T&)>& fill = {},
                                             const std::vector<network::StructBase*>& tail = {}) {
    T m;
    m.setCmd(T::value);
    if (fill) fill(m);
    auto b = bytesOf(m);
    b->setPosition(b->length());
    for (network::StructBase* r : tail) b->writeBytes(*r->data());
    const uint32_t s = b->length() - 6;
    for (int i = 0; i < 4; ++i) b->set(i, static_cast<int32_t>((s >> (8 * i)) & 0xFF));
    b->setPosition(0);
    return b;
}

}  // namespace sessiontest
