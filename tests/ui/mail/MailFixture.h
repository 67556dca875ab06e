// The mail dialog on the shell's stage: the kit's layout "mail" and atlas "ui_mail", the mail
// texts, an item table for attachments, and server messages of the mail family from the test
// server's writers (no mail class of the client is used to make them).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "devserver/Frames.h"
#include "devserver/SocialService.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/mail/mailDialog.h"

namespace mailtest {

using devserver::Bytes;

// A mail of the box with its attachments' base ids.
inline devserver::ServerMail mail(uint32_t id, const std::string& notice, bool system,
                                  std::vector<uint32_t> items = {}) {
    devserver::ServerMail m;
    m.id = id;
    m.notice = notice;
    m.system = system;
    m.items = std::move(items);
    return m;
}

class Mail : public roletest::RoleScreens {
protected:
    void SetUp() override {
        RoleScreens::SetUp();
        loadKit({"ui_mail"});
        const std::string src = std::getenv("VOMIRA_SOURCE_DIR");
        const auto layout = assetkit::LayoutWriter::write(rt::readFileText(src + "/assets/ui/mail.json", 1 << 20),
                                                          assetkit::LayoutWriter::Encoding::Json, false);
        dir.write("app/assets/ui/mail.Xml", std::string(layout.begin(), layout.end()));
        kit({"strings", src + "/assets/texts/mail.json", dir.file("kit/mail")});
        addData("string", dir.file("kit/mail"));
        starling::utils::BdfManager::setGlobalString("string");
        shelltest::loadItemTable(dir, "id,name\n5,长剑\n12,金创药\n");
        mydb_gamecfg::Init_mydb_cfg();
        // Dates follow the system's zone (TZ=UTC in the tests unless a test sets another).
        zone = rt::Clock::current().timeZoneOffset();
        rt::Clock::current().setTimeZoneOffset(std::nullopt);
    }
    void TearDown() override {
        rt::Clock::current().setTimeZoneOffset(zone);
        RoleScreens::TearDown();
    }
    std::optional<int> zone;

    // What the mail button does: the dialog shown and the list asked for.
    std::shared_ptr<ui::mail::mailDialog> open() {
        auto d = ui::mail::mailDialog::getme();
        d->setVisible(true);
        return d;
    }
    static void receive(const Bytes& m) {
        auto b = std::make_shared<rt::ByteArray>(m);
        b->setPosition(0);
        ui::mail::mailDialog::ProcessMsg(devserver::messageId(m), b);
    }
    // The three mails of the sample mailbox: two unread, the first with attachments.
    static std::vector<devserver::ServerMail> threeMails() { return devserver::SocialService::sampleMailbox(); }
};

}  // namespace mailtest
