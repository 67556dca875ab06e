// The mail dialog on the shell's stage: the kit's layout "mail" and atlas "ui_mail", the mail
// texts, an item table for attachments, and server messages of the mail family written byte by
// byte (no mail class of the client is used to make them).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assetkit/LayoutWriter.h"
#include "devserver/Frames.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "ui/login/RoleScreenFixture.h"
#include "ui/mail/mailDialog.h"

namespace mailtest {

using devserver::Bytes;

inline void put(Bytes& b, const std::string& text, size_t width) {
    Bytes t = devserver::gbkFromUtf8(text);
    t.resize(width, 0);
    b.insert(b.end(), t.begin(), t.end());
}
inline void putZeros(Bytes& b, size_t n) { b.insert(b.end(), n, 0); }

struct Summary {
    uint32_t id;
    std::string sender, title;
    bool read = false, accessory = false;
    uint32_t time = 1700000000;
};

// A row of the list: 124 bytes.
inline Bytes summaryBytes(const Summary& s) {
    Bytes b;
    devserver::appendLE32(b, s.id);
    put(b, s.sender, 48);
    put(b, s.title, 64);
    b.push_back(s.read);
    b.push_back(s.accessory);
    b.push_back(0);
    devserver::appendLE32(b, s.time);
    b.push_back(0);
    return b;
}

// An item record of 636 bytes with its id and base id.
inline Bytes itemBytes(uint8_t seed, uint32_t baseId) {
    Bytes b(8, seed);
    devserver::appendLE32(b, baseId);
    putZeros(b, 636 - b.size());
    return b;
}

// The list answer: code, count, rows.
inline Bytes listMessage(const std::vector<Summary>& mails, int8_t code = 0) {
    Bytes body{static_cast<uint8_t>(code)};
    devserver::appendLE32(body, static_cast<uint32_t>(mails.size()));
    for (const auto& m : mails) {
        const Bytes r = summaryBytes(m);
        body.insert(body.end(), r.begin(), r.end());
    }
    return devserver::makeMessage(0x0802, body);
}

// The opened mail: code, then the 711-byte detail and its items.
inline Bytes detailMessage(uint32_t id, const std::string& notice, bool system, const std::vector<Bytes>& items,
                           int8_t code = 0) {
    Bytes body{static_cast<uint8_t>(code)};
    devserver::appendLE32(body, id);
    putZeros(body, 16);
    put(body, "发件人", 48);
    put(body, "收件人", 48);
    devserver::appendLE32(body, 1700000000);
    put(body, "标题", 64);
    put(body, notice, 512);
    putZeros(body, 1 + 1 + 4 + 2);
    body.push_back(system);
    putZeros(body, 2);
    devserver::appendLE32(body, static_cast<uint32_t>(items.size()));
    for (const auto& i : items) body.insert(body.end(), i.begin(), i.end());
    return devserver::makeMessage(0x0809, body);
}

// The take answer: code, mail id, then the fixed fields and no item.
inline Bytes takeMessage(uint32_t id, int8_t code = 0) {
    Bytes body{static_cast<uint8_t>(code)};
    devserver::appendLE32(body, id);
    putZeros(body, 2 + 1 + 4 + 8);
    devserver::appendLE32(body, 0);
    return devserver::makeMessage(0x080C, body);
}

inline Bytes newMailMessage(uint32_t count) {
    Bytes body;
    devserver::appendLE32(body, count);
    return devserver::makeMessage(0x0804, body);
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
        shelltest::loadItemTable(dir, "id,name\n91000,长剑\n91002,铁盾\n");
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
    static std::vector<Summary> threeMails() {
        return {{501, "系统", "欢迎", false, true, 1699999980},
                {502, "张三", "<b>你好</b>", false, false, 1700000000},
                {503, "李四", "组队", true, false, 1700000100}};
    }
};

}  // namespace mailtest
