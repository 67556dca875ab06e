// The login screen on the headless stage: the logo gesture, the version and filing labels, the
// Dizivar edition's buttons, the channel login on a device, enter and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kelb_Main.h"
#include "network/TcpSock.h"
#include "rt/Charset.h"
#include "rt/DynamicObject.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/KeyboardEvent.h"
#include "ui/alertdialogmanager.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/SystemUtil.h"
#include "ui/login/LoginScreenFixture.h"

namespace logintest {
namespace {

// Drives the login screen by calling its handlers directly, then reads back panel visibility,
// label text and the static fields of Kelb_Main and NewselectserverDialog. Time passes through
// stage.frame(ms), so the 5000 ms waits are tested just before and just after their end. Connects
// records each connect as "host:port" while it lives, and the tests of enter compare that list.
// The statics outlive a single screen, so tests set the ones they depend on before acting. Two
// derived fixtures change the edition or the device profile for a whole suite and put the desktop
// value back afterwards.
struct Connects {
    Connects() {
        // The callback holds this object's address, so the object has to outlive the capture; the
        // destructor ends it with an empty function.
        network::TcpSock::getMe()->captureConnects(
            [this](const std::string& host, int port) { seen.push_back(host + ":" + std::to_string(port)); });
    }
    ~Connects() { network::TcpSock::getMe()->captureConnects({}); }
    std::vector<std::string> seen;
};

// Panel 4 starts visible, so a hidden panel means one toggle. Four taps 100 ms apart hide it and
// three do not. With a gap of 800 ms after the third tap, six taps still leave it shown. In the
// nine-tap case the first four hide it and the five after the 900 ms gap bring it back.
TEST_F(LoginScreen, QuickLogoTapsToggleTheTestPanel) {
    struct Case {
        const char* name;
        std::vector<int> gaps;  // ms before each tap
        bool accountShown;
        bool panelAfter;
    };
    const Case cases[] = {
        {"four quick taps", {0, 100, 100, 100}, false, false},
        {"three quick taps", {0, 100, 100}, false, true},
        {"a pause of 800 ms resets the count", {0, 100, 100, 800, 100, 100}, false, true},
        {"a later series toggles at its fifth tap", {0, 100, 100, 100, 900, 100, 100, 100, 100}, false, true},
        {"the account panel shown: taps only reset", {0, 100, 100, 100}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = restart();
        ASSERT_TRUE(shown(4)) << "the desktop shows the test panel at start";
        // Repeats the four taps of the first case in the last one with panel 6 visible, where they
        // must leave panel 4 alone.
        d->getPanel(6)->setVisible(c.accountShown);
        for (int gap : c.gaps) {
            stage.frame(gap);
            d->onLogo(nullptr);
        }
        EXPECT_EQ(shown(4), c.panelAfter);
        // Checked once after the whole series: the counter does not grow with the number of taps,
        // even after nine.
        EXPECT_LE(d->mClickCOunt, 3);
    }
}

TEST_F(LoginScreen, TheVersionNamesTheUpdateAndTheFilingNoticeIsCentred) {
    auto d = screen();
    EXPECT_EQ(labelText(7), "版本：1.0.0");
    EXPECT_TRUE(shown(56));
    EXPECT_EQ(labelText(56), "备案号 1");
    const auto label = d->getLabel(56);
    // Centred means half of the width left over beside the text lies to its left; one unit is
    // allowed for rounding.
    EXPECT_NEAR(label->x(), (Kelb_Main::StageWidth - label->gettextBounds().width) * 0.5, 1);

    const std::string info = starling::utils::SystemUtil::documentsDirectory()
                                 .resolvePath(starling::utils::SystemUtil::userStoragePath() + "/update.info")
                                 .nativePath();
    // Written in gb2312 and followed by a restart, because the label is built when the screen
    // starts.
    rt::writeFileAtomic(info, std::span<const uint8_t>(rt::encodeText(R"({"ver":"7"})", "gb2312")));
    d = restart();
    EXPECT_EQ(labelText(7), "版本：1.0.0 资源：7");
    const auto version = d->getLabel(7);
    // The longer text is aligned by its right edge, which ends 24 units before the stage's, so x
    // alone would depend on the text's width.
    EXPECT_NEAR(version->x() + version->gettextBounds().width, Kelb_Main::StageWidth - 24, 1);

    // Unparsable content drops the resource part entirely; the 7 from the previous start must not
    // linger.
    rt::writeFileAtomic(info, std::string_view("{broken"));
    restart();
    EXPECT_EQ(labelText(7), "版本：1.0.0");
}

// The picture is found first, by application id with "default" as fallback, and then its place by
// picture name. In the first case com.vomira.kelb.boltra gives logo_kelb, whose entry gives
// 100,50. Entries are joined by "+", their fields by commas.
TEST_F(LoginScreen, TheEditionsLogoComesFromTheTextTableWithItsPlace) {
    struct Case {
        const char* name;
        const char* pictures;   // "loginLogo" 0
        const char* places;     // "loginLogo" 1
        // An id listed here takes another entry than its own: in the second case
        // com.vomira.kelb.boltra has logo_kelb in the table but gets logo_gredom.
        const char* editions;   // the setting login.logoEditions
        const char* picture;    // the background afterwards ("" unchanged)
        double x, y;
    };
    const Case cases[] = {
        {"the application's own picture", "com.vomira.kelb.boltra,logo_kelb+default,logo_def",
         "logo_def,1,2+logo_kelb,100,50", "", "logo_kelb", 100, 50},
        {"an Android edition takes the shared entry", "com.vomira.gredom.boltra,logo_gredom+com.vomira.kelb.boltra,logo_kelb",
         "logo_gredom,10,20", "a.b,com.vomira.kelb.boltra", "logo_gredom", 10, 20},
        {"an application without a picture takes the default", "other.app,logo_x+default,logo_def", "logo_def,1,2", "",
         "logo_def", 1, 2},
        {"a picture without a usable place stays put", "default,logo_def", "logo_x,5,5+logo_def,left,3", "", "logo_def", 7, 8},
        {"no picture changes nothing", "other.app,logo_x", "logo_x,5,5", "", "", 7, 8},
    };
    const auto d = screen();
    const auto logo = d->getPanel(1);
    ASSERT_TRUE(logo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string(R"("logoEditions":")") + c.editions + "\"");
        starling::utils::BdfManager::resetGlobalString();
        installTexts(std::string("@node type=loginLogo id=0 str=") + c.pictures + "\r\n@node type=loginLogo id=1 str=" +
                     c.places + "\r\n");
        // One panel serves all the cases, so picture and place go back to known values first.
        // Without this a case expecting no change would see the result of the case before it.
        logo->setBgImage("before", "1");
        logo->setPosition(7, 8);
        d->loadLogo();
        // In the fourth case the picture changes although "left" is no number; only the position
        // keeps its 7,8.
        EXPECT_EQ(logo->getImageURL(), *c.picture ? c.picture : "before");
        EXPECT_EQ(logo->x(), c.x);
        EXPECT_EQ(logo->y(), c.y);
    }
}

TEST_F(LoginScreen, EnterNeedsAnEnterableServerWithTheTestPanelHidden) {
    // Declared before anything can connect; its destructor also ends the capture when an ASSERT
    // leaves the test early.
    Connects connects;
    const auto d = screen();
    const auto server = [](int status, const char* address) {
        return rt::JSON::parse(std::string(R"({"server_id":"21","server_name":"S","tid":"1021","tradeid":"5",)") +
                               R"("server_status":)" + std::to_string(status) + R"(,"server_address":")" + address +
                               R"("})");
    };
    struct Case {
        const char* name;
        bool testPanel;
        rt::Value last;
    };
    const Case refused[] = {
        {"the test panel shows", true, server(101, "127.0.0.1:7000")},
        {"no server", false, rt::Value::null()},
        {"status 111", false, server(111, "127.0.0.1:7000")},
        {"status 112", false, server(112, "127.0.0.1:7000")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Only the first case shows the panel, and its server is otherwise enterable, so the panel
        // alone causes that refusal. The last case leaves the panel hidden, which the successful
        // enter below relies on.
        d->getPanel(4)->setVisible(c.testPanel);
        NewselectserverDialog::lastServer = c.last;
        d->__onEnter(nullptr);
        EXPECT_TRUE(connects.seen.empty());
        // A refusal must not start the 5000 ms lock, or the player could not try again at once.
        EXPECT_TRUE(d->getButton(8)->enabled());
    }

    NewselectserverDialog::lastServer = server(101, "127.0.0.1:7000");
    d->__onEnter(nullptr);
    EXPECT_EQ(connects.seen, std::vector<std::string>{"127.0.0.1:7000"});
    EXPECT_TRUE(Kelb_Main::isISP);
    // server_id and tid go to separate fields, 21 and 1021; tradeid becomes a number, while the
    // port split from the address stays text.
    EXPECT_EQ(Kelb_Main::nSvrZoneid, "21");
    EXPECT_EQ(Kelb_Main::nTrueZoneid, "1021");
    EXPECT_EQ(Kelb_Main::nPlatformID, 5);
    EXPECT_EQ(Kelb_Main::szLastLoginIP, "127.0.0.1");
    EXPECT_EQ(Kelb_Main::nLastLoginPort, "7000");
    EXPECT_FALSE(d->getButton(8)->enabled());
    // 4990 ms is just short of the wait, and the next 20 ms make 5010, just past it.
    stage.frame(4990);
    EXPECT_FALSE(d->getButton(8)->enabled());
    stage.frame(20);
    EXPECT_TRUE(d->getButton(8)->enabled()) << "enter is back after 5000 ms";

    // A refused connect: the session resets the screen, enter works again at once.
    d->__onEnter(nullptr);
    // No frame runs between enter and reset, so the button comes back through reset and not
    // through the timer.
    d->reset();
    EXPECT_TRUE(d->getButton(8)->enabled());
    EXPECT_FALSE(network::TcpSock::getMe()->connected());

    NewselectserverDialog::lastServer = server(101, "10.1.2.3");
    d->__onEnter(nullptr);
    EXPECT_EQ(connects.seen.back(), "10.1.2.3:8001") << "an address without a port takes 8001";
}

TEST_F(LoginScreen, TheDesktopLoginButtonTakesTheSavedAccount) {
    const auto d = screen();
    // With the test panel hidden the account comes from Kelb_Main::szAccount, which this test sets
    // itself.
    d->getPanel(4)->setVisible(false);
    Kelb_Main::szAccount.clear();
    d->onLoginPlat(nullptr);
    EXPECT_FALSE(d->isLogined()) << "without an account nothing happens";
    EXPECT_TRUE(shown(2));

    Kelb_Main::szAccount = "player1";
    d->onLoginPlat(nullptr);
    EXPECT_TRUE(d->isLogined());
    EXPECT_FALSE(shown(2));
    EXPECT_NE(labelText(36).find("player1"), std::string::npos);
    // The login asks the service for the server list exactly once; the request arrives later, so
    // the test waits for it.
    EXPECT_TRUE(waitFor([&] { return service.queries(devserver::LoginListService::kServerListPath).size() == 1; }));

    // Logging out keeps szAccount, which is what lets toLogin below log in again without a new
    // account.
    d->logout();
    EXPECT_FALSE(d->isLogined());
    EXPECT_TRUE(shown(2));
    // Back to the login from a server: the account is logged in again at once.
    Kelb_Main::getme()->toLogin(false);
    EXPECT_TRUE(d->isLogined());
}

// The account is the player's own text: markup in it shows as written, in the label's colour.
TEST_F(LoginScreen, TheAccountShowsAsTextNotAsMarkup) {
    const auto d = screen();
    // The samples cover a complete tag, an entity that must stay literal, a quote that could end
    // an attribute, and plain text as the control.
    for (const std::string account : {"<font color='#ff0000'>red</font>", "a&amp;b<br>c", "x' size='90", "plain"}) {
        SCOPED_TRACE(account);
        d->loginISP(account);
        // The label holds markup, so it is parsed back as the renderer would see it. Text equal to
        // the account in a single run shows that no part of it was taken as a tag.
        const auto shown = starling::text::HtmlText::parse(labelText(36), starling::text::TextStyle{});
        EXPECT_EQ(shown.text(), account);
        // An ASSERT, since the next lines read runs[0].
        ASSERT_EQ(shown.runs.size(), 1u);
        EXPECT_EQ(shown.runs[0].style.color, 0x00ff00u);
        EXPECT_TRUE(shown.runs[0].style.underline);
    }
}

// The server list page hides the account panel and the login button; back (Escape on the
// desktop) gives each back as it was: the account panel from what the page stored, the login
// button exactly when the account panel is hidden.
TEST_F(LoginScreen, BackFromTheServerListPageRestoresTheAccountPanel) {
    for (const bool logged : {true, false}) {
        SCOPED_TRACE(logged ? "logged in" : "logged out");
        const auto d = restart();
        d->getPanel(4)->setVisible(false);
        Kelb_Main::szAccount = logged ? "player1" : "";
        d->onLoginPlat(nullptr);
        // Confirms the starting state: an empty account leaves the screen logged out, so the
        // second pass really tests the other branch.
        ASSERT_EQ(d->isLogined(), logged);
        d->onChangeServer(nullptr);
        ASSERT_TRUE(shown(5));
        EXPECT_FALSE(shown(6));
        EXPECT_FALSE(shown(2));
        EXPECT_FALSE(shown(1));

        // 27 is the key code of Escape. The event is cancelable, which the isDefaultPrevented
        // check below needs.
        rt::KeyboardEvent escape(rt::KeyboardEvent::KEY_UP, true, true, 0, 27);
        Kelb_Main::getme()->onKeyUp(escape);
        EXPECT_TRUE(escape.isDefaultPrevented());
        EXPECT_FALSE(shown(5));
        EXPECT_EQ(shown(6), logged);
        EXPECT_EQ(shown(2), !logged);
        EXPECT_TRUE(shown(1));
        EXPECT_FALSE(ui::alertdialogmanager::current()) << "no exit question while the page was open";
    }
    Kelb_Main::szAccount.clear();
}

class DizivarScreen : public LoginScreen {
protected:
    // Set for the suite, before the first test's SetUp runs, so the screen already starts as this
    // edition; the teardown restores the desktop one for later suites in the same process.
    static void SetUpTestSuite() { editionAppId() = "com.dizivar.tmgp.nesterol"; }
    static void TearDownTestSuite() { editionAppId() = kDesktopEdition; }
};

TEST_F(DizivarScreen, OnlyTheQqAndWechatButtonsShowAndEachSetsItsPlatform) {
    const auto d = screen();
    EXPECT_TRUE(d->isYYB);
    EXPECT_FALSE(shown(56)) << "no filing text for the edition";
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(68));
    EXPECT_TRUE(shown(69));
    d->getPanel(4)->setVisible(false);
    // This handler sets 1 and the next one 0, so the second check sees a real change and not a
    // leftover value.
    d->onLoginPlatQQ(nullptr);
    EXPECT_EQ(NewselectserverDialog::yybPlatForm, 1);
    d->onLoginPlatWX(nullptr);
    EXPECT_EQ(NewselectserverDialog::yybPlatForm, 0);
    d->logout();
    // The edition without automatic login: back from a server, nobody is logged in.
    Kelb_Main::szAccount = "player1";
    Kelb_Main::getme()->toLogin(false);
    EXPECT_FALSE(d->isLogined());
}

class DeviceScreen : public LoginScreen {
protected:
    // The profile is in place before the shell starts, so the screen is built for a device,
    // without the test panel.
    static void SetUpTestSuite() { profileName() = "android"; }
    static void TearDownTestSuite() { profileName() = kDesktopProfile; }
};

// On a device the login button asks the channel service; its answer or 5000 ms give the
// buttons back.
TEST_F(DeviceScreen, TheChannelLoginsAnswerOrTimeOut) {
    const auto d = screen();
    EXPECT_FALSE(shown(4)) << "no test panel on a device";
    const auto login = d->getButton(2);

    d->onLoginPlat(nullptr);
    EXPECT_FALSE(login->enabled());
    stage.frame(4990);
    EXPECT_FALSE(login->enabled()) << "silence: still waiting";
    stage.frame(20);
    EXPECT_TRUE(login->enabled()) << "silence: back at 5000 ms";

    // A failed login ends the wait without a frame passing; a handle of 0 means no time-out is
    // pending.
    d->onLoginPlat(nullptr);
    d->loginFailed();
    EXPECT_TRUE(login->enabled());
    EXPECT_EQ(d->timeOuthandle, 0u);

    d->onLoginPlat(nullptr);
    // The channel's account is taken whole, including the "|".
    d->loginISP(std::string("chan|user"));
    EXPECT_TRUE(login->enabled());
    EXPECT_EQ(d->timeOuthandle, 0u);
    EXPECT_TRUE(d->isLogined());
    EXPECT_EQ(Kelb_Main::szAccount, "chan|user");
    // Runs past the 5000 ms of the answered login: the button must still be enabled.
    stage.frame(6000);
    EXPECT_TRUE(login->enabled());
}

}  // namespace
}  // namespace logintest
