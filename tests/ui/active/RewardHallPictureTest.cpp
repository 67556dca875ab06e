// Pictures of the reward hall's welfare, offline experience and gift-code pages drawn from the
// kit's layout "rewardHall", its atlas and the kit's page pictures.
#include <gtest/gtest.h>

#include <string>

#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/WorldWriter.h"
#include "component/K3Edit.h"
#include "ui/active/RewardHallFixture.h"
#include "ui/active/YunRewardHallDialog.h"
#include "support/Wait.h"

namespace {

using ui::active::YunRewardHallDialog;

class RewardHallPicture : public rewardhalltest::Hall {
protected:
    void SetUp() override {
        Hall::SetUp();
        for (int page = 1; page <= 3; ++page) {
            const auto bytes = assetkit::ImageWriter::jpeg(
                assetkit::PictureWriter::render(assetkit::WorldWriter::rewardHallPicture(page)));
            dir.write("app/assets/icon/picture/rewardHall_op" + std::to_string(page) + ".jpg",
                      std::string(bytes.begin(), bytes.end()));
        }
    }
    // The hall listing the pages 4 to 6 with that one selected, once its picture is shown.
    std::shared_ptr<YunRewardHallDialog> page(int kind) {
        auto d = hall();
        command("11+4+5+6");
        d->onCell(d->m_cells.at(kind));
        testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->m_loadedOps.contains(kind); }, [&] { stage.frame(); });
        EXPECT_TRUE(d->m_loadedOps.contains(kind));
        return d;
    }
};

TEST_F(RewardHallPicture, TheWelfarePageWithTheRechargeLook) {
    page(4);
    command("5+0+chongzhi=0+zhizun=30+chongzhi=0+zhizun=1");
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("rewardhall_welfare"));
}

TEST_F(RewardHallPicture, TheOfflinePage) {
    YunRewardHallDialog::setOutLineExpSerData({"27", "3700", "1500", "0"});
    page(5);
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("rewardhall_offline"));
}

TEST_F(RewardHallPicture, TheGiftCodePage) {
    page(6)->getEdit(137)->setText("ABC-123");
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("rewardhall_giftcode"));
}

}  // namespace
