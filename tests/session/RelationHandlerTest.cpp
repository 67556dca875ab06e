// The relation family's answers: notices by error code, the friends dialogs, friend requests on
// the main screen, and malformed lists dropped by the pump.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MsgProc.h"
#include "devserver/Frames.h"
#include "MsgProc_Relation.h"
#include "SocialFixture.h"
#include "network/TcpSock.h"
#include "rt/Error.h"
#include "support/UncaughtCapture.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"
#include "ui/friend/MsgDef/stRelationAddQuery.h"
#include "ui/friend/MsgDef/stRelationAddRet.h"
#include "ui/friend/MsgDef/stRelationDeleteRet.h"
#include "ui/friend/MsgDef/stRelationGetListRet.h"
#include "ui/friend/MsgDef/stRelationListDelete.h"
#include "ui/friend/MsgDef/stRelationLocationRet.h"
#include "ui/friend/MsgDef/stRelationRecordQuestRet.h"
#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"
#include "ui/friend/MsgDef/stRelationSetAddFriendTypeRet.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/newfriendsDialog.h"

namespace {

using namespace ui::friend_;
using namespace ui::friend_::MsgDef;
using sessiontest::serverMessage;
using sessiontest::Social;

// Builds a server message of class T with one field set and the rest as the class's constructor
// leaves them. The field is found by its string name at run time, so a caller must use the name
// its class has: btErrorCode for stRelationAddRet, but btError for stRelationSetAddFriendTypeRet.
template <class T>
std::shared_ptr<rt::ByteArray> withCode(const char* field, int code) {
    return serverMessage<T>([&](T& m) { m.SetValue(field, code); });
}

// The count goes into the message as given and is never compared with names.size(). Tests of
// malformed lists depend on that: friendList(2, {"甲"}) announces two records and carries one.
std::shared_ptr<rt::ByteArray> friendList(int count, const std::vector<std::string>& names) {
    // Owns the records while tail holds plain pointers to them. Each record has its own
    // allocation, so growth of this vector leaves the pointers valid, and both live until
    // serverMessage has copied the bytes.
    std::vector<std::shared_ptr<StructDef::stRelationInfo>> records;
    std::vector<network::StructBase*> tail;
    for (const auto& n : names) {
        records.push_back(std::make_shared<StructDef::stRelationInfo>());
        records.back()->SetValue("szName", n);
        records.back()->SetValue("dwLevel", 30);
        tail.push_back(records.back().get());
    }
    // Two names give 16 bytes of head and fields plus 2 * 188 of records, 392 in all;
    // serverMessage then writes 392 - 6 = 386 as the head's size.
    return serverMessage<stRelationGetListRet>(
        [&](stRelationGetListRet& m) {
            m.SetValue("btType", MsgProc_Relation::LIST_FRIEND);
            m.SetValue("nCount", count);
        },
        tail);
}

TEST_F(Social, RelationResultsShowTheirNotices) {
    struct Case {
        const char* what;
        std::shared_ptr<rt::ByteArray> message;
        // Empty means that no notice at all may appear, which is different from a notice with an
        // empty text.
        std::optional<std::string> notice;
    };
    // Several rows hinge on the fixture's texts. Code 200 read as a signed byte would be -56,
    // which has a text of its own, so a misreading shows the wrong notice. Code 3 has a text too,
    // yet a location answer with it must stay silent. boAgree 1 shows addfriend text 0, and
    // boAgree 0 shows text 1.
    const Case cases[] = {
        {"add refused", withCode<stRelationAddRet>("btErrorCode", 3), "好友已满"},
        {"delete refused", withCode<stRelationDeleteRet>("btErrorCode", 3), "好友已满"},
        {"add-setting refused", withCode<stRelationSetAddFriendTypeRet>("btError", 3), "好友已满"},
        {"add-setting done", withCode<stRelationSetAddFriendTypeRet>("btError", 0), std::nullopt},
        {"code without a text", withCode<stRelationAddRet>("btErrorCode", 7), std::nullopt},
        // A result byte above 127 is its own code, not a negative one.
        {"code 200", withCode<stRelationAddRet>("btErrorCode", 200), "请求过于频繁"},
        {"delete code 200", withCode<stRelationDeleteRet>("btErrorCode", 200), "请求过于频繁"},
        {"request agreed", withCode<stRelationAddAnswerQuery>("boAgree", 1), "对方同意了你的好友请求"},
        {"request refused", withCode<stRelationAddAnswerQuery>("boAgree", 0), "对方拒绝了你的好友请求"},
        {"location 19", withCode<stRelationLocationRet>("btErrorCode", 19), "对方在副本中"},
        {"location 1", withCode<stRelationLocationRet>("btErrorCode", 1), "对方不在线"},
        {"location 3", withCode<stRelationLocationRet>("btErrorCode", 3), std::nullopt},
        {"location found", withCode<stRelationLocationRet>("btErrorCode", 0), std::nullopt},
        {"name left a list", withCode<stRelationListDelete>("btType", 1), std::nullopt},
        {"search results", withCode<stRelationSearchFriendRet>("nCount", 0), std::nullopt},
        {"record text", withCode<stRelationRecordQuestRet>("nSize", 0), std::nullopt},
        {"the client's own list request",
         std::make_shared<rt::ByteArray>(devserver::makeMessage(0x0A01, std::vector<uint8_t>(4))),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Notices pile up over the whole test, so each row is judged by what it adds to the count
        // taken just before it.
        const auto before = notices();
        receive(c.message);
        const auto after = notices();
        if (c.notice) {
            // Must stop the test on failure, because back() on an empty vector is undefined.
            // Exactly one more also rules out a notice shown twice.
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back(), *c.notice);
        } else {
            EXPECT_EQ(after.size(), before.size());
        }
    }
    // The same refusal twice in a row is shown twice.
    receive(withCode<stRelationAddRet>("btErrorCode", 3));
    receive(withCode<stRelationAddRet>("btErrorCode", 3));
    const auto shown = notices();
    EXPECT_EQ(shown[shown.size() - 2], "好友已满");
    EXPECT_EQ(shown.back(), "好友已满");
    // None of these opened a dialog: failures and dropped replies leave the dialogs alone.
    EXPECT_FALSE(addfriendsDialog::instance());
    EXPECT_FALSE(newfriendsDialog::instance());
    EXPECT_TRUE(sent.empty());
}

TEST_F(Social, SuccessfulAdditionsAndRemovalsReachTheFriendsDialogs) {
    receive(withCode<stRelationAddRet>("btErrorCode", 0));
    EXPECT_TRUE(addfriendsDialog::instance());  // made to take the result
    // Drops whatever the addition made the client send, so that the checks below see only what the
    // removal causes.
    sent.clear();
    receive(withCode<stRelationDeleteRet>("btErrorCode", 0));
    ASSERT_TRUE(newfriendsDialog::instance());
    // The list of the page shown is asked for again.
    ASSERT_FALSE(sent.empty());
    // Only the last message counts here; others may precede it. Its id is that of the table's
    // "client's own list request" above, and its first body byte must be 0 for a dialog that has
    // just been made.
    EXPECT_EQ(devserver::messageId(sent.back()), 0x0A01);
    EXPECT_EQ(devserver::messageBody(sent.back())[0], 0);
    EXPECT_TRUE(notices().empty());
}

TEST_F(Social, AFriendListReachesOnlyAVisibleFriendsDialog) {
    receive(friendList(2, {"甲", "乙"}));
    EXPECT_FALSE(newfriendsDialog::instance());  // never opened: nothing made

    // Makes the dialog without showing it, the state between "never opened" and "visible".
    auto dialog = newfriendsDialog::getme();
    receive(friendList(2, {"甲", "乙"}));
    EXPECT_TRUE(dialog->friendsLst().empty());  // hidden: dropped

    // Shown but still loading its pictures: the list that answers its first request is kept.
    dialog->_waitVisible = true;
    receive(friendList(1, {"丙"}));
    ASSERT_EQ(dialog->friendsLst().size(), 1u);
    // Cleared before the dialog is shown, so that the next list is accepted for the dialog's
    // visibility and not for this flag.
    dialog->_waitVisible = false;

    dialog->setVisible(true);
    receive(friendList(2, {"甲", "乙"}));
    // Two and not three: a new list replaces the old one, so 丙 is gone.
    ASSERT_EQ(dialog->friendsLst().size(), 2u);
    EXPECT_EQ(dialog->friendsLst()[0]->GetValue("szName").toString(), "甲");
    EXPECT_EQ(dialog->friendsLst()[1]->GetValue("szName").toString(), "乙");
    EXPECT_EQ(dialog->friendsLst()[1]->GetValue("dwLevel").toInt(), 30);

    // A count of zero is a valid list, and it empties the dialog instead of being ignored.
    receive(friendList(0, {}));
    EXPECT_TRUE(dialog->friendsLst().empty());
}

TEST_F(Social, RecommendationsReachTheAddFriendWindow) {
    // The message copies the records' bytes, so `a` can be sent again in the second answer.
    StructDef::stFindYiJianResult a, b;
    a.SetValue("szName", "丙");
    b.SetValue("szName", "丁");
    receive(serverMessage<stAdvertiseFriendRet>([](auto& m) { m.SetValue("nCount", 2); }, {&a, &b}));
    ASSERT_TRUE(addfriendsDialog::instance());
    EXPECT_EQ(addfriendsDialog::instance()->name_lst, (std::vector<std::string>{"丙", "丁"}));
    // A later answer adds its names to those of the window's earlier ones.
    receive(serverMessage<stAdvertiseFriendRet>([](auto& m) { m.SetValue("nCount", 1); }, {&a}));
    // 丙 stands twice: names are appended without a check for duplicates, unlike the friend list,
    // which is replaced.
    EXPECT_EQ(addfriendsDialog::instance()->name_lst, (std::vector<std::string>{"丙", "丁", "丙"}));
}

TEST_F(Social, FriendRequestsQueueOnTheMainScreen) {
    auto ask = [&](const std::string& name) {
        receive(serverMessage<stRelationAddQuery>([&](auto& m) {
            m.SetValue("szName", name);
            m.SetValue("szVerify", "你好");
        }));
    };
    ask("甲");
    ask("乙");
    ask("甲");  // a repeated request replaces the earlier one
    const auto& pending = ui::control::getme()->friendsinfos;
    // The queue goes from [甲] to [甲, 乙] to [乙, 甲]: the repeated request loses its old place and
    // joins the end.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]->get("name1").toString(), "乙");
    EXPECT_EQ(pending[1]->get("name1").toString(), "甲");
    // Only the name is kept; the szVerify text sent with the request does not reach the entry.
    EXPECT_EQ(pending[1]->keys(), (std::vector<std::string>{"name1"}));
}

TEST_F(Social, MalformedRelationTailsThrowTheRangeErrorBeforeReading) {
    // The dialog has to be visible here. A hidden one drops even good lists, and the empty list
    // checked below would then prove nothing.
    auto dialog = newfriendsDialog::getme();
    dialog->setVisible(true);
    StructDef::stFindYiJianResult one;
    const std::shared_ptr<rt::ByteArray> bad[] = {
        friendList(2, {"甲"}),
        friendList(-1, {"甲"}),  // 0xFFFFFFFF records
        serverMessage<stAdvertiseFriendRet>([](auto& m) { m.SetValue("nCount", 1000000); }, {&one}),
        withCode<stRelationSearchFriendRet>("nCount", 1),
        withCode<stRelationRecordQuestRet>("nSize", -1),
        withCode<stRelationRecordQuestRet>("nSize", 9),
    };
    for (const auto& m : bad) {
        m->setPosition(0);
        // Calls the relation handler directly, without the pump, so that the exception arrives at
        // this check.
        EXPECT_THROW(MsgProc_Relation::ProcessMsg(network::Struct::ReadPackCmd(m), m), rt::RangeError);
    }
    // The first bad list did contain one whole record, 甲, and it must not be kept either: the
    // count is checked against the bytes before the dialog changes.
    EXPECT_TRUE(dialog->friendsLst().empty());
    EXPECT_FALSE(addfriendsDialog::instance());

    // Through the pump: the malformed list is reported and dropped, the next message is handled.
    testsupport::UncaughtCapture uncaught;
    // Both messages are queued before a single DoMsg, so the good list is handled only if the pump
    // carries on after the bad one.
    network::TcpSock::getMe()->m_MsgList.push_back(friendList(3, {"甲", "乙"}));
    network::TcpSock::getMe()->m_MsgList.push_back(friendList(1, {"乙"}));
    MsgProc::DoMsg();
    EXPECT_EQ(uncaught.reports().size(), 1u);
    ASSERT_EQ(dialog->friendsLst().size(), 1u);
    EXPECT_EQ(dialog->friendsLst()[0]->GetValue("szName").toString(), "乙");
}

TEST_F(Social, ARecordTextIsReadAsFarAsItsSize) {
    auto m = withCode<stRelationRecordQuestRet>("nSize", 4);
    // The message ends right after nSize, so the text is appended there: two characters of two
    // bytes each in gb2312, matching the size of 4.
    m->setPosition(m->length());
    m->writeMultiByte("仇人", "gb2312");
    m->setPosition(0);
    stRelationRecordQuestRet r(m);
    EXPECT_EQ(r.killedlist, "仇人");
}

}  // namespace
