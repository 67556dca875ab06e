// Server script calls as the client sends them, and the script commands the test server sends
// back, for tests that talk to the script service over a PlainClient.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devserver/Frames.h"
#include "devserver/ScriptService.h"
#include "tools/devserver/PlainClient.h"

namespace devserver_test {

// A 0x091A message of the call text (type 1, gb2312 with its terminating zero).
inline devserver::Bytes scriptCall(const std::string& text) {
    devserver::Bytes body;
    devserver::appendLE32(body, 1);
    const devserver::Bytes gbk = devserver::gbkFromUtf8(text);
    devserver::appendLE32(body, static_cast<std::uint32_t>(gbk.size() + 1));
    body.insert(body.end(), gbk.begin(), gbk.end());
    body.push_back(0);
    return devserver::makeMessage(devserver::kScriptCallId, body);
}

// A message's bytes as lower-case hexadecimal.
inline std::string hexOf(devserver::ByteView m) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (std::uint8_t c : m) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// The messages that come back, each as `text` makes it: the first within `wait`, the next each
// within 150 ms of the one before; `pending` keeps a frame's start.
inline std::vector<std::string> readWith(PlainClient& client, devserver::Bytes& pending, std::chrono::milliseconds wait,
                                         const std::function<std::string(const devserver::Bytes&)>& text) {
    std::vector<std::string> got;
    for (auto w = wait;; w = std::chrono::milliseconds(150)) {
        const devserver::Bytes b = client.readSome(w);
        if (b.empty()) return got;
        pending.insert(pending.end(), b.begin(), b.end());
        auto r = devserver::decodeServerFrames(pending);
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.consumed));
        for (auto& m : r.messages) got.push_back(text(m));
    }
}

// Sends the call and answers the messages that come back (readWith). Each message answers its
// text as a script command's, or, with hexOthers, a message that is no script command its bytes
// in hex (as written, without the frame's padding).
inline std::vector<std::string> askFor(PlainClient& client, devserver::Bytes& pending, const std::string& text,
                                       std::chrono::milliseconds wait, bool hexOthers) {
    EXPECT_TRUE(client.send(devserver::encodeClientFrame(scriptCall(text))));
    return readWith(client, pending, wait, [hexOthers](const devserver::Bytes& m) {
        if (!hexOthers || devserver::messageId(m) == devserver::kScriptCommandId)
            return devserver::utf8FromGbk(devserver::messageBody(m).subspan(8));
        const size_t n = std::min<size_t>(m.size(), devserver::readLE32(m, 0) + devserver::kHeadPrefix);
        return hexOf(devserver::ByteView(m).first(n));
    });
}

// The texts of the messages that come back, each read as a script command's.
inline std::vector<std::string> askScript(PlainClient& client, devserver::Bytes& pending, const std::string& text,
                                          std::chrono::milliseconds wait) {
    return askFor(client, pending, text, wait, false);
}

// The script commands' texts and the other messages' bytes in hex.
inline std::vector<std::string> askMessages(PlainClient& client, devserver::Bytes& pending, const std::string& text,
                                            std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
    return askFor(client, pending, text, wait, true);
}

}  // namespace devserver_test
