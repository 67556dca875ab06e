/*
 * Queues three answers on an update service, sends five HTTP requests one after another, and
 * compares status, body and recorded queries. The requests must go in sequence, since each one
 * uses up the next queued answer. The observer fills its own list, which has to match the
 * service's.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

#include "devserver/HttpServer.h"
#include "devserver/UpdateService.h"

namespace {

// The scripted answers go out in order, then the default; every query is recorded as sent and
// reaches the observer before its answer.
TEST(UpdateService, AnswersItsScriptInOrderThenTheDefaultAndRecordsEveryQuery) {
    devserver::HttpServer http;
    devserver::UpdateService update(http);
    std::mutex mutex;
    std::vector<std::string> observed;
    // The test's thread is blocked in Get while a request is handled, so this runs on another
    // thread and the list needs the lock.
    update.setObserver([&](const std::string& q) {
        std::lock_guard lock(mutex);
        observed.push_back(q);
    });
    http.start();
    const std::string json = devserver::UpdateService::updateJson("", http.url("/"));
    update.answerText(json);
    update.answerStatus(500);
    update.answerText("nochange");

    httplib::Client c("127.0.0.1", http.port());
    c.set_read_timeout(5);
    const std::vector<std::string> queries = {
        "ver=&plat=android&appid=com.a.b&appver=1.0.0", "ver=&plat=ios", "ver=", "", "ver=&plat=x"};
    struct Want {
        int status;
        std::string body;
    };
    // Three answers are queued for five requests, so the last two show the default, whose text
    // equals the third.
    const std::vector<Want> wants = {{200, json}, {500, "failed"}, {200, "nochange"}, {200, "nochange"},
                                     {200, "nochange"}};
    for (size_t i = 0; i < queries.size(); ++i) {
        // Without a query the question mark is left out too; the service still records an empty
        // string.
        auto r = c.Get(queries[i].empty() ? "/getUpdate.php" : "/getUpdate.php?" + queries[i]);
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(r->status, wants[i].status) << i;
        EXPECT_EQ(r->body, wants[i].body) << i;
    }
    EXPECT_EQ(update.queries(), queries);
    std::lock_guard lock(mutex);
    EXPECT_EQ(observed, queries);
    EXPECT_NE(json.find("\"content\":\"" + http.url("/") + "\""), std::string::npos) << json;
}

}  // namespace
