// Pictures of the friends windows drawn from the kit's layouts and atlas: the friends page with a
// row selected and its action panel, the nearby page, the add-friend cards with their portraits,
// and the friend-request prompt for a tagged name.
#include <gtest/gtest.h>

#include "FriendsFixture.h"

namespace {

using friendstest::Friends;
using ui::friend_::addfriendsDialog;
using ui::friend_::friendsBeAddDialog;

// The window alone in the picture, without the main screen a player opens it from.
class FriendsPictures : public Friends {
protected:
    std::shared_ptr<ui::friend_::newfriendsDialog> open() { return show<ui::friend_::newfriendsDialog>(); }
};

TEST_F(FriendsPictures, FriendsPageWithItsActionPanel) {
    auto d = open();
    receive(devserver::makeRelationList(0, devserver::SocialService::sampleRelations()[0]));
    tap(d->cells()[1]);
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("friends_page_actions"));
}

TEST_F(FriendsPictures, NearbyPage) {
    auto d = open();
    hero->set_m_nNewMapX(50);
    hero->set_m_nNewMapY(50);
    playerAt("701", "[3区]近人", 52, 51)->set_m_szGuildName("龙门");
    playerAt("702", "邻居", 49, 50);
    tap(d->getButton(6));
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("friends_nearby"));
}

TEST_F(FriendsPictures, AddFriendCards) {
    installPortraits();
    auto d = show<addfriendsDialog>();
    receive(devserver::makeRecommendations(devserver::SocialService::sampleRecommendations()));
    for (int i = 0; i < 100; ++i) stage.frame();
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("friends_add_cards"));
}

TEST_F(FriendsPictures, RequestPromptWithATaggedName) {
    auto d = show<friendsBeAddDialog>();
    d->showinfo("[12区]远方来客");
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("friends_request_prompt"));
}

}  // namespace
