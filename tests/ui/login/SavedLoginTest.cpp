// The login screen's saved data ("savedata.cfg" in gb2312, the password only in the credential
// store) and the notice of the login service with its window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Kelb_Main.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "rt/Array.h"
#include "rt/Charset.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "starling/text/TextField.h"
#include "ui/AdvertisementDialog.h"
#include "ui/login/CredentialStore.h"
#include "ui/login/LoginScreenFixture.h"
#include "support/HudLayout.h"
#include "ui/notice/noticedialog.h"

namespace logintest {
namespace {

using devserver::LoginListService;

class SavedLogin : public LoginScreen {
protected:
    // The advertisement that may follow the notice builds from its own layout.
    void SetUp() override {
        LoginScreen::SetUp();
        testsupport::installKitLayout(dir, "addialog");
    }
    static std::string savePath() {
        return rt::File::applicationStorageDirectory().resolvePath("savedata.cfg").nativePath();
    }
    static std::string savedBytes() { return rt::readFileText(savePath(), 1 << 20); }
    static rt::Value saved() {
        const std::string bytes = savedBytes();
        return rt::JSON::parse(
            rt::decodeTextAll(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "gb2312"));
    }
    static void writeSaved(const std::string& utf8) {
        rt::writeFileAtomic(savePath(), std::span<const uint8_t>(rt::encodeText(utf8, "gb2312")));
    }
    // Every file below the run's folders that holds the bytes.
    std::vector<std::string> filesHolding(const std::string& bytes) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
            if (!e.is_regular_file()) continue;
            const std::string content = rt::readFileText(e.path().string(), 64 << 20);
            if (content.find(bytes) != std::string::npos) out.push_back(e.path().string());
        }
        return out;
    }
    // The test panel's login with what was typed.
    void typeAndLogIn(const std::string& account, const std::string& password) {
        const auto d = NewselectserverDialog::getme();
        d->m_cAccountEdit->setText(account);
        d->m_cPasswordEdit->setText(password);
        d->onLoginPlat(nullptr);
    }
};

TEST_F(SavedLogin, TheFileRoundTripsInGb2312WithoutAPassword) {
    screen();
    Kelb_Main::szAccount = "玩家一";
    Kelb_Main::setSzPassword("秘密 pw");
    NewselectserverDialog::Internal = 2;
    NewselectserverDialog::SvrConfig = "本地@10.0.0.5@3@4@4#";
    NewselectserverDialog::serverListVersion = "9";
    NewselectserverDialog::serverList = rt::JSON::parse(R"([{"server_id":"1","server_name":"一区"}])");
    NewselectserverDialog::lastServer = NewselectserverDialog::serverList.get(0);
    NewselectserverDialog::saveMsg();

    const std::string bytes = savedBytes();
    const auto gbk = rt::encodeText("玩家一", "gb2312");
    EXPECT_NE(bytes.find(std::string(gbk.begin(), gbk.end())), std::string::npos) << "written as gb2312";
    EXPECT_EQ(bytes.find("password"), std::string::npos);
    EXPECT_TRUE(filesHolding("秘密").empty());

    restart();
    EXPECT_EQ(Kelb_Main::szAccount, "玩家一");
    EXPECT_EQ(NewselectserverDialog::Internal, 2);
    EXPECT_EQ(NewselectserverDialog::serverListVersion, "9");
    EXPECT_EQ(NewselectserverDialog::lastServer.get("server_name").toString(), "一区");
    EXPECT_EQ(NewselectserverDialog::mInterSvrList.asArray()->length(), 4u);
    EXPECT_EQ(NewselectserverDialog::mInterSvrList.get(3).get("name").toString(), "本地");
}

TEST_F(SavedLogin, ALegacyPasswordMovesToTheStoreAndLeavesTheFileAtOnce) {
    writeSaved(R"({"username":"old","password":"旧密码","inter":1,"svrconfig":"","noticeVersion":"2",)"
               R"("serverListVersion":"","serverList":null,"lastserver":null})");
    const auto d = restart();
    EXPECT_EQ(Kelb_Main::szPassword(), "旧密码");
    EXPECT_EQ(d->m_cPasswordEdit->text(), "旧密码");
    EXPECT_FALSE(saved().hasOwnProperty("password"));
    EXPECT_EQ(saved().get("username").toString(), "old");
    EXPECT_EQ(ui::login::CredentialStore::current().lookup("com.vomira.kelb.boltra", "old").value_or(""), "旧密码");
}

// A damaged file is set aside whole as "savedata.cfg.bad"; the account is kept when it can still
// be read, and the caches start empty.
TEST_F(SavedLogin, ADamagedFileIsSetAsideAndTheAccountItHoldsIsKept) {
    struct Case {
        std::string damaged;  // UTF-8, written as gb2312
        std::string account;
    };
    const Case cases[] = {
        {R"({"username":"玩家四","inter":2,"serverList":[{"server_id":)", "玩家四"},
        {R"({"inter":1,"username":"a\"b","noticeVersion":"3")" "\x01", "a\"b"},
        {R"({"username":"cut off)", ""},
        {R"({"username":7,"inter":)", ""},
        {"not json", ""},
        {"[1,2]", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        std::filesystem::remove(savePath() + ".bad");
        writeSaved(c.damaged);
        const std::string bytes = savedBytes();
        restart();
        EXPECT_EQ(Kelb_Main::szAccount, c.account);
        EXPECT_EQ(rt::readFileText(savePath() + ".bad", 1 << 20), bytes);
        // The choice of the first test server at start wrote a new file, with the account.
        EXPECT_TRUE(saved().isObject());
        EXPECT_EQ(saved().get("username").toString(), c.account);
        EXPECT_TRUE(NewselectserverDialog::serverList.isNull());
        EXPECT_EQ(NewselectserverDialog::noticeVersion, "");
    }
}

// A file without "svrconfig" (one written by hand or by a script, holding only the account)
// adds no test server of its own, and the next write keeps none.
TEST_F(SavedLogin, AMissingServerConfigIsNoServer) {
    for (const char* file : {R"({"username":"新人"})", R"({"username":"新人","svrconfig":null})"}) {
        SCOPED_TRACE(file);
        writeSaved(file);
        restart();
        EXPECT_EQ(Kelb_Main::szAccount, "新人");
        EXPECT_EQ(NewselectserverDialog::SvrConfig, "");
        const auto list = NewselectserverDialog::mInterSvrList.asArray();
        EXPECT_EQ(list->length(), 3u);
        for (uint32_t i = 0; i < list->length(); ++i) {
            EXPECT_NE(list->get(i).get("name").toString(), "undefined");
            EXPECT_NE(list->get(i).get("name").toString(), "null");
        }
        EXPECT_EQ(NewselectserverDialog::serverListVersion, "") << "no version of a list never fetched";
        NewselectserverDialog::saveMsg();
        EXPECT_EQ(saved().get("svrconfig").toString(), "");
        for (const char* key : {"username", "noticeVersion", "serverListVersion"})
            EXPECT_NE(saved().get(key).toString(), "undefined") << key;
    }
}

TEST_F(SavedLogin, ATypedChinesePasswordIsRememberedForTheNextStart) {
    screen();
    typeAndLogIn("玩家二", "密码 二");
    EXPECT_EQ(saved().get("username").toString(), "玩家二");
    EXPECT_TRUE(filesHolding("密码 二").empty());
    const auto gbk = rt::encodeText("密码 二", "gb2312");
    EXPECT_TRUE(filesHolding(std::string(gbk.begin(), gbk.end())).empty());

    const auto d = restart();
    EXPECT_EQ(d->m_cAccountEdit->text(), "玩家二");
    EXPECT_EQ(d->m_cPasswordEdit->text(), "密码 二");
}

TEST_F(SavedLogin, WithoutAStoreTheAccountIsStillRemembered) {
    use(R"("credentialStore":"none")");
    screen();
    typeAndLogIn("玩家三", "pw-three");
    EXPECT_TRUE(filesHolding("pw-three").empty());
    const auto d = restart();
    EXPECT_EQ(d->m_cAccountEdit->text(), "玩家三");
    EXPECT_EQ(d->m_cPasswordEdit->text(), "");
}

// ---- the notice ----

TEST_F(SavedLogin, TheNoticeShowsOncePerRunWithItsVersionAndPayAddress) {
    service.answerNotice(LoginListService::noticeJson("5", "<font size='28'>公告</font>", "http://pay.test/", "1"));
    const size_t before = service.queries(LoginListService::kNoticePath).size();
    restart();
    ASSERT_TRUE(waitFor([] { return NewselectserverDialog::noticeVersion == "5"; }));
    EXPECT_EQ(service.queries(LoginListService::kNoticePath)[before],
              "ver=&appid=com.vomira.kelb.boltra&channel=360&appVer=1.0.0");
    const auto notice = ui::notice::noticedialog::instance();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(waitFor([&] { return notice->visible(); }));
    // The stage draws at half the design size: sizes are scaled to it.
    EXPECT_EQ(notice->text()->text(), "<font size='14'>公告</font>");
    EXPECT_EQ(Kelb_Main::PAYURLSTATIC, "http://pay.test/");
    EXPECT_EQ(saved().get("noticeVersion").toString(), "5");
    ASSERT_TRUE(ui::AdvertisementDialog::instance());
    // Shown, or to be shown once its atlas is in memory (this run has not got it).
    const auto ad = ui::AdvertisementDialog::instance();
    EXPECT_TRUE(ad->visible() || ad->isloading());

    // Closed by button 1; a later notice of the same run shows nothing.
    notice->getButton(1)->callclick();
    EXPECT_FALSE(ui::notice::noticedialog::instance());
    ui::notice::noticedialog::getme()->setNotice("again");
    EXPECT_FALSE(ui::notice::noticedialog::getme()->visible());

    // The next start sends the version.
    const size_t sent = service.queries(LoginListService::kNoticePath).size();
    restart();
    ASSERT_TRUE(waitFor([&] { return service.queries(LoginListService::kNoticePath).size() > sent; }));
    EXPECT_EQ(service.queries(LoginListService::kNoticePath).back().substr(0, 6), "ver=5&");
}

TEST_F(SavedLogin, AnAdOtherThanOneOpensNoAdvertisement) {
    service.answerNotice(LoginListService::noticeJson("6", "plain", "", "0"));
    restart();
    ASSERT_TRUE(waitFor([] { return NewselectserverDialog::noticeVersion == "6"; }));
    EXPECT_EQ(ui::notice::noticedialog::getme()->text()->text(), "plain");
    EXPECT_FALSE(ui::AdvertisementDialog::instance());
}

// Each size attribute is scaled once, in order, whatever its quotes.
TEST(NoticeSizes, AreScaledOnceEach) {
    struct Case {
        const char* html;
        double scale;
        const char* want;
    };
    const Case cases[] = {
        {"<font size='14'>a</font>", 2, "<font size='28'>a</font>"},
        {"<font size='15'>a</font>", 1.5, "<font size='23'>a</font>"},
        {"<font size='14'>a</font><font size='28'>b</font>", 2, "<font size='28'>a</font><font size='56'>b</font>"},
        {"<font size=\"14\">a</font><font size='14'>b</font>", 2, "<font size=\"28\">a</font><font size='28'>b</font>"},
        {"no sizes", 2, "no sizes"},
    };
    for (const Case& c : cases) EXPECT_EQ(component::K3Label::scaleFontSizes(c.html, c.scale), c.want) << c.html;
}

}  // namespace
}  // namespace logintest
