// The mail family against the golden frames of the independent writer (tests/golden/
// make_frames.py): every class read or built field by field, the lists' rows and items counted,
// the opened mail's own fields read through its detail, and both records' layouts.
#include <gtest/gtest.h>

#include "gamecfg/SyntheticTables.h"
#include "mydb_gamecfg.h"
#include "support/GoldenMessages.h"
#include "support/TempDir.h"
#include "ui/mail/MsgDef/stMailDetail.h"
#include "ui/mail/MsgDef/stMailGetItemRetDecoder.h"
#include "ui/mail/MsgDef/stMailQueryDetailRetDecoder.h"
#include "ui/mail/MsgDef/stMailQueryRetDecoder.h"
#include "ui/mail/MsgDef/stMailSummary.h"

namespace {

namespace msg = ui::mail::MsgDef;
using network::StructBase;

void checkTails(StructBase& m, const rt::Value& c) {
    if (auto* a = dynamic_cast<msg::stMailQueryRetDecoder*>(&m)) {
        EXPECT_EQ(a->mails.size(), static_cast<size_t>(c["counted"].toInt()));
    } else if (auto* a = dynamic_cast<msg::stMailGetItemRetDecoder*>(&m)) {
        EXPECT_EQ(a->items.size(), static_cast<size_t>(c["counted"].toInt()));
    } else if (auto* a = dynamic_cast<msg::stMailQueryDetailRetDecoder*>(&m)) {
        ASSERT_TRUE(a->MailDetail);
        EXPECT_EQ(a->MailDetail->items.size(), static_cast<size_t>(c["counted"].toInt()));
        const rt::Value fields = c["detail"];
        ASSERT_GT(fields["length"].toInt(), 0);
        for (int i = 0; i < fields["length"].toInt(); ++i) {
            const rt::Value f = fields[i];
            SCOPED_TRACE(f["name"].toString());
            auto info = testsupport::infoOf(*a->MailDetail, f["name"].toString());
            ASSERT_TRUE(info);
            EXPECT_EQ(9 + info->nPosition, f["offset"].toInt());
            testsupport::expectValue(a->MailDetail->GetValue(f["name"].toString()), f["value"]);
        }
        for (size_t i = 0; i < a->MailDetail->items.size(); ++i) {
            EXPECT_EQ(a->MailDetail->items[i]->GetValue("dwBaseID").toInt(), 91000 + static_cast<int>(i));
        }
    }
}

class MailMessagesGolden : public ::testing::Test {
protected:
    void SetUp() override {
        // Item records look their rows up in the game tables.
        gamecfgtest::loadSyntheticTables(dir);
        mydb_gamecfg::Init_mydb_cfg();
    }
    testsupport::TempDir dir;
};

TEST_F(MailMessagesGolden, EveryClassReadsAndBuildsTheWritersFrames) {
    testsupport::checkGoldenFamily("mail", checkTails);
}

TEST_F(MailMessagesGolden, RecordsHoldTheirFieldsInOrderAtTheirOffsets) {
    using testsupport::makeRecord;
    testsupport::checkRecordLayouts({
        {"stMailSummary", makeRecord<msg::stMailSummary>},
        {"stMailDetail", makeRecord<msg::stMailDetail>},
    });
}

}  // namespace
