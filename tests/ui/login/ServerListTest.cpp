// The login screen's server list against the test server's login service (range tabs, grid,
// the current server, the answers "nochange" and "nodata", the query) and its test servers (the
// built-in entries, the form, the delete button).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/K3Edit.h"
#include "component/K3ListBox.h"
#include "rt/Array.h"
#include "rt/Charset.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "ui/login/LoginScreenFixture.h"
#include "ui/login/servercell.h"
#include "ui/login/serverlistpanel.h"

namespace logintest {
namespace {

using devserver::LoginListService;

// Fixture for the list and the grid. loggedIn() queues an answer and triggers the first query.
// listed() waits for queries at the service, and tabs() and grid() read back what the dialog from
// getme() shows. Answers arrive asynchronously, so each test waits for a visible effect before it
// compares anything.
class ServerList : public LoginScreen {
protected:
    // The screen logged in with the desktop's account, its list asked for once.
    std::shared_ptr<NewselectserverDialog> loggedIn(const std::string& answer, const std::string& account = "p1") {
        // The answer is queued before onLoginPlat(), because the login itself sends the first
        // query.
        service.answerServerList(answer);
        const auto d = screen();
        d->getPanel(4)->setVisible(false);
        Kelb_Main::szAccount = account;
        d->onLoginPlat(nullptr);
        return d;
    }
    // Takes the running total of queries, not an increment: the login makes it 1, the next request
    // 2. It proves only that the query arrived, not that the screen has handled the answer.
    bool listed(size_t queries) {
        return waitFor([&] { return service.queries(LoginListService::kServerListPath).size() >= queries; });
    }
    std::vector<std::string> tabs() {
        std::vector<std::string> out;
        for (const auto& row : NewselectserverDialog::getme()->getListBox(27)->getAllChild())
            out.push_back(std::dynamic_pointer_cast<component::K3Panel>(row)->getTyped<component::K3Label>(30)->text());
        return out;
    }
    // The grid's rows as "name@x,y".
    std::vector<std::string> grid() {
        std::vector<std::string> out;
        const auto g = NewselectserverDialog::getme()->getPanel(32);
        for (int i = 0; i < g->numChildren(); ++i) {
            const auto row = std::dynamic_pointer_cast<ui::login::serverlistpanel>(g->getChildAt(i));
            out.push_back(row->getExtendData().get("server_name").toString() + "@" + std::to_string(int(row->x())) + "," +
                          std::to_string(int(row->y())));
        }
        return out;
    }
    // Statuses go to the servers in id order, starting with server 1. The version is fixed at "3",
    // which tests use to tell that an answer was taken over.
    static std::string servers(int n, const std::vector<int>& statuses = {}) {
        return LoginListService::serverListJson("3", LoginListService::servers(n, "127.0.0.1:7000", statuses));
    }
};

TEST_F(ServerList, RangesOfTwentyOneNewestFirstThreePerLine) {
    loggedIn(servers(22));
    ASSERT_TRUE(waitFor([&] { return tabs().size() == 2; }));
    // Ranges are counted from server 1 in steps of 21, so 22 servers give 1-21 and a second range
    // holding only server 22. That newest range comes first and is the one the grid shows at once.
    EXPECT_EQ(tabs(), (std::vector<std::string>{"22-22", "1-21"}));
    EXPECT_EQ(grid(), std::vector<std::string>{"Server 22@0,0"});
    EXPECT_EQ(NewselectserverDialog::serverListVersion, "3");

    // The second tab shows its range, the newest first, three on a line.
    const auto second = std::dynamic_pointer_cast<ui::login::servercell>(
        NewselectserverDialog::getme()->getListBox(27)->getAllChild()[1]);
    // The tab's callback is called directly with its own two values, so no touch is simulated and
    // the grid can be read straight afterwards.
    second->callback(second->s, second->e);
    const auto rows = grid();
    ASSERT_EQ(rows.size(), 21u);
    // Position i lies at x = (i % 3) * 270 and y = (i / 3) * 60. Server 18 is at index 3, so it
    // opens the second line at 0,60.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              (std::vector<std::string>{"Server 21@0,0", "Server 20@270,0", "Server 19@540,0", "Server 18@0,60"}));

    // 21 servers: one tab.
    service.answerServerList(servers(21));
    NewselectserverDialog::getme()->onChangeServer(nullptr);
    ASSERT_TRUE(waitFor([&] { return tabs().size() == 1; }));
    EXPECT_EQ(tabs(), std::vector<std::string>{"1-21"});
    EXPECT_EQ(grid().size(), 21u);
}

TEST_F(ServerList, TheFirstOpenServerBecomesCurrentAndATapChoosesAnother) {
    // In id order the statuses are 105, 104, 101 and 101. Server 3 is the first with 101, so it is
    // chosen although server 4 is newer and stands before it in the grid.
    const auto d = loggedIn(servers(4, {105, 104, 101, 101}));
    ASSERT_TRUE(waitFor([&] { return NewselectserverDialog::lastServer.isObject(); }));
    EXPECT_EQ(NewselectserverDialog::lastServer.get("server_id").toString(), "3");
    EXPECT_EQ(labelText(10), "Server 3(<font color='#00ff00'>流畅</font>)");
    EXPECT_TRUE(shown(28));

    // The page open, a grid row of status 104 tapped: it becomes current, the page closes.
    d->onChangeServer(nullptr);
    EXPECT_TRUE(shown(5));
    EXPECT_FALSE(shown(6));
    // The login sent the first query, and opening the page sends the second.
    ASSERT_TRUE(listed(2));
    const auto g = d->getPanel(32);
    ASSERT_TRUE(waitFor([&] { return g->numChildren() == 4; }));
    // The grid runs newest first as 4, 3, 2, 1, so child 2 is server 2, the one with status 104.
    // Such a server is not picked automatically but can be chosen by hand.
    std::dynamic_pointer_cast<component::K3Component>(g->getChildAt(2))->callclick();
    EXPECT_EQ(NewselectserverDialog::lastServer.get("server_id").toString(), "2");
    EXPECT_FALSE(shown(5));
    EXPECT_TRUE(shown(6));

    // Rows of status 111 and 112 do nothing.
    service.setServerListDefault(servers(2, {111, 112}));
    d->onChangeServer(nullptr);
    // The drop from four rows to two shows that the new answer has reached the grid, so the taps
    // below hit the rows with 111 and 112.
    ASSERT_TRUE(waitFor([&] { return g->numChildren() == 2; }));
    std::dynamic_pointer_cast<component::K3Component>(g->getChildAt(0))->callclick();
    std::dynamic_pointer_cast<component::K3Component>(g->getChildAt(1))->callclick();
    EXPECT_EQ(NewselectserverDialog::lastServer.get("server_id").toString(), "2");
    // Row 0 is server 2, which is current already, so the id alone would not tell an ignored tap
    // from a choice. A choice closes the page, and here it is still open.
    EXPECT_TRUE(shown(5));
}

TEST_F(ServerList, WithoutAnOpenServerTheLineAsksForOne) {
    loggedIn(servers(2, {103, 104}));
    // No server becomes current here, so the version is the sign that the answer was handled.
    // Without this wait the null check would also pass before any answer came.
    ASSERT_TRUE(waitFor([&] { return NewselectserverDialog::serverListVersion == "3"; }));
    EXPECT_TRUE(NewselectserverDialog::lastServer.isNull());
    EXPECT_EQ(labelText(10), "请选择服务器");
}

TEST_F(ServerList, NochangeKeepsTheCacheNodataAndBrokenAnswersClearTheGrid) {
    const auto d = loggedIn(servers(3));
    ASSERT_TRUE(waitFor([&] { return grid().size() == 3; }));
    // The count n includes the login's query, so the calls below run from 2 to 5. First the query
    // must arrive, then its answer must be through. A failed ASSERT inside the lambda leaves only
    // the lambda, not the test.
    const auto ask = [&](const std::string& answer, size_t n) {
        service.answerServerList(answer);
        d->requestServerList();
        ASSERT_TRUE(listed(n));
        ASSERT_TRUE(answered());
    };
    ask("nochange", 2);
    EXPECT_EQ(grid().size(), 3u);
    EXPECT_EQ(NewselectserverDialog::serverListVersion, "3");

    // Text that does not parse empties the grid only; the cached list and its version stay as the
    // last good answer left them.
    ask("{broken", 3);
    EXPECT_TRUE(grid().empty());
    EXPECT_EQ(NewselectserverDialog::serverListVersion, "3") << "the cache stays";
    EXPECT_TRUE(NewselectserverDialog::serverList.isArray());

    // This parses but carries no server list, so its version 4 must not replace the cached 3.
    ask(R"({"Ver":"4"})", 4);
    EXPECT_TRUE(grid().empty());
    EXPECT_EQ(NewselectserverDialog::serverListVersion, "3");

    // Unlike a broken answer, "nodata" also drops the cached list to null and puts the empty-list
    // message on the page.
    ask("nodata", 5);
    EXPECT_TRUE(grid().empty());
    EXPECT_TRUE(NewselectserverDialog::serverList.isNull());
    EXPECT_EQ(d->getPanel(52)->getTyped<component::K3Label>(54)->text(), "暂无服务器");
}

TEST_F(ServerList, TheRememberedServerIsRefreshedFromTheAnswer) {
    // The remembered entry has an outdated name, status and address. Only its id 2 agrees with the
    // answer, so the refresh has to find it by server_id.
    NewselectserverDialog::lastServer =
        rt::JSON::parse(R"({"server_id":"2","server_name":"Old","server_status":104,"server_address":"10.0.0.9:1"})");
    // This local hides the fixture's listed() for the rest of the test. Index 1 is server 2, and
    // its port differs from the others, so an address taken from the wrong entry would show.
    auto listed = LoginListService::servers(3, "127.0.0.1:7000");
    listed[1].address = "127.0.0.1:7200";
    service.answerServerList(LoginListService::serverListJson("5", listed));
    const auto d = screen();
    d->getPanel(4)->setVisible(false);
    // The list is asked for directly, without a login.
    d->requestServerList();
    ASSERT_TRUE(waitFor([] { return NewselectserverDialog::serverListVersion == "5"; }));
    EXPECT_EQ(NewselectserverDialog::lastServer.get("server_address").toString(), "127.0.0.1:7200");
    EXPECT_EQ(NewselectserverDialog::lastServer.get("server_status").toNumber(), 101);
    EXPECT_EQ(labelText(10), "Server 2(<font color='#00ff00'>流畅</font>)");
}

TEST_F(ServerList, TheQueryCarriesItsKeysInOrderEncoded) {
    loggedIn("nodata", "玩家 a&b");
    ASSERT_TRUE(listed(1));
    // The account goes out as percent-encoded UTF-8. The space becomes %20 and the ampersand %26,
    // so it cannot split the query into another key. ver is empty because no list has been
    // received yet.
    EXPECT_EQ(service.queries(LoginListService::kServerListPath)[0],
              "channel=ios_gowt&ver=&account=%E7%8E%A9%E5%AE%B6%20a%26b&appid=com.vomira.kelb.boltra"
              "&gamever=1.0.0&adtrack=");
}

// ---- the test servers ----

TEST_F(LoginScreen, TheTestServersAreBTheEditionsAndA) {
    screen();
    const auto list = NewselectserverDialog::mInterSvrList.asArray();
    ASSERT_EQ(list->length(), 3u);
    // Comparing the JSON text checks the order of the keys too, and that only the first of these
    // two entries has a "reg" key.
    EXPECT_EQ(rt::JSON::stringify(list->get(0)),
              R"({"zoneid":"2","trueid":"1","ip":"10.0.0.22","port":"8001","tradeid":"4","name":"22服务器","reg":"http://reg.test/"})");
    EXPECT_EQ(rt::JSON::stringify(list->get(1)),
              R"({"zoneid":"10999","trueid":"9999","ip":"127.0.0.1","port":"9","tradeid":"7","name":"测试服"})");
    EXPECT_EQ(list->get(2).get("name").toString(), "1服务器");
    // The first is chosen at start: the session takes its server.
    EXPECT_EQ(Kelb_Main::szIp, "10.0.0.22");
    EXPECT_EQ(Kelb_Main::nPort, "8001");
    EXPECT_EQ(Kelb_Main::nSvrZoneid, "2");
    // The platform id is the entry's tradeid "4" turned into a number, while the zone id and the
    // port stay strings.
    EXPECT_EQ(Kelb_Main::nPlatformID, 4);
    EXPECT_EQ(labelText(16), "22服务器");

    struct Edition {
        const char* appid;
        const char* zoneid;
        const char* tradeid;
    };
    // The last app id matches neither of the named ones and so gets the fallback zone 10998.
    for (const Edition& e : {Edition{"com.gowt.gredom.android", "1999", "3"}, Edition{"com.dizivar.tmgp.qorn", "10999", "7"},
                             Edition{"other.app", "10998", "7"}}) {
        const rt::Value entry = NewselectserverDialog::changetestserver(e.appid);
        EXPECT_EQ(entry.get("zoneid").toString(), e.zoneid) << e.appid;
        EXPECT_EQ(entry.get("tradeid").toString(), e.tradeid) << e.appid;
    }
}

TEST_F(LoginScreen, TheFormAddsATestServerAndTheDeleteButtonRemovesOne) {
    const auto d = screen();
    const char* fields[] = {"本地", "10.9.9.9", "31", "1031", "9"};
    // Edits 45 to 49 take the five fields in the order in which the config joins them with @; #
    // ends the entry.
    for (int i = 0; i < 5; ++i) d->getEdit(45 + i)->setText(fields[i]);
    d->onCreateSver(nullptr);
    EXPECT_EQ(NewselectserverDialog::SvrConfig, "本地@10.9.9.9@31@1031@9#");
    // The handle refers to the live array: after the deletion below, the same variable reports the
    // shorter length.
    const auto list = NewselectserverDialog::mInterSvrList.asArray();
    ASSERT_EQ(list->length(), 4u);
    EXPECT_EQ(list->get(3).get("ip").toString(), "10.9.9.9");
    EXPECT_EQ(list->get(3).get("tradeid").toString(), "4") << "read back as the config is";
    const rt::File saved = rt::File::applicationStorageDirectory().resolvePath("savedata.cfg");
    const std::string bytes = rt::readFileText(saved.nativePath(), 1 << 20);
    // The file holds GB2312 bytes, so it is decoded before parsing; otherwise the Chinese name
    // would not compare equal.
    const rt::Value form = rt::JSON::parse(
        rt::decodeTextAll(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "gb2312"));
    // The form's own layout of the file, then the choice of the remembered server saved again.
    EXPECT_EQ(form.get("svrconfig").toString(), "本地@10.9.9.9@31@1031@9#");

    // Rows of the drop-down list: the third and later ones have a delete button.
    const auto rows = d->getPanel(13);
    int withDelete = 0;
    std::shared_ptr<component::K3Button> third;
    for (int i = 0; i < rows->numChildren(); ++i) {
        const auto row = std::dynamic_pointer_cast<component::K3Panel>(rows->getChildAt(i));
        // Only panels count as rows, and the panel with id 37 is left out.
        if (!row || row->ID() == 37) continue;
        for (int k = 0; k < row->numChildren(); ++k) {
            if (auto b = std::dynamic_pointer_cast<component::K3Button>(row->getChildAt(k))) {
                ++withDelete;
                if (!third) third = b;
            }
        }
    }
    // Four entries are listed now, and those at index 2 and 3 have a button. The first one found
    // belongs to index 2, the entry named 1服务器.
    EXPECT_EQ(withDelete, 2);
    ASSERT_TRUE(third);
    third->callclick();  // entry A
    ASSERT_EQ(list->length(), 3u);
    // The config is written anew from the remaining entries. The added server was read back with
    // tradeid 4, so the last field changes from the typed 9 to 4.
    EXPECT_EQ(NewselectserverDialog::SvrConfig, "本地@10.9.9.9@31@1031@4#");
}

}  // namespace
}  // namespace logintest
