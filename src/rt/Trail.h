// What production code did, for a test to read: a class notes an entry on a named channel, and
// the note goes nowhere unless a test installed a Sink for that channel. The running client
// keeps no record (a window open for hours would grow one without end, and entries can hold
// what players typed).
//
//     rt::trail::note("guild", "showGuildLst");           // in the class: free when nobody listens
//     rt::trail::Sink calls("guild");                      // in the test's fixture
//     EXPECT_EQ(calls.entries(), Names{"showGuildLst"});
//
// A counter is a channel whose entries are counted (Sink::count). Sinks are installed and read on
// one thread; notes from any thread are safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt::trail {

// Whether a sink listens on the channel: a caller building a costly entry asks first.
bool listening(std::string_view channel);
// Hands the entry to every sink of the channel; nothing when none listens.
void note(std::string_view channel, std::string entry);

// Collects the notes of one channel while it lives, oldest first, at most kKept (the oldest
// dropped). Neither copied nor moved: its identity is its registration.
class Sink {
public:
    static constexpr size_t kKept = 4096;
    explicit Sink(std::string channel);
    ~Sink();
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    const std::string& channel() const { return channel_; }
    const std::vector<std::string>& entries() const { return entries_; }
    // How many entries equal entry (all of them without one).
    size_t count(std::string_view entry) const;
    size_t count() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    friend void note(std::string_view channel, std::string entry);
    std::string channel_;
    std::vector<std::string> entries_;
};

}  // namespace rt::trail
