// Reads the head of an HTTP answer one header line at a time, as the transport receives it, and
// keeps the final response's status, header lines and Content-Length.
//
// A block starts at its status line ("HTTP/1.1 200 OK") and ends at the empty line. Blocks of
// informational answers (1xx) and of redirects (3xx with a Location, which the transport follows)
// are passed over; the first other block is the final one, and lines after it (trailers) are
// ignored. Header lines folded onto the next line are joined with a space. At most kMaxBytes of
// head and kMaxLines lines per block are taken; more makes feed() answer TooLarge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class HttpResponseHead {
public:
    using Header = std::pair<std::string, std::string>;  // name, value
    static constexpr size_t kMaxBytes = size_t{1} << 20;
    static constexpr size_t kMaxLines = 1000;

    enum class Result { More, Done, TooLarge };

    // One line, with or without its line break.
    Result feed(std::string_view line);
    // Makes the block being read the final one with this status (an answer whose body came
    // without a header block of its own).
    void finishWith(int status);

    bool done() const { return done_; }
    int status() const { return status_; }
    const std::vector<Header>& headers() const { return headers_; }
    // The last value of a header, its name compared without case; null when absent.
    const std::string* find(std::string_view name) const;
    // Content-Length as a plain decimal number; 0 when absent or malformed.
    uint64_t contentLength() const { return length_; }

    // The redirect block just passed over, until another block starts: its status and its
    // Location as sent (possibly relative).
    struct Redirect {
        int status;
        std::string location;
    };
    const std::optional<Redirect>& redirect() const { return redirect_; }

private:
    void accept();

    std::vector<Header> block_;
    int blockStatus_ = 0;
    size_t bytes_ = 0;
    bool done_ = false;
    int status_ = 0;
    std::vector<Header> headers_;
    uint64_t length_ = 0;
    std::optional<Redirect> redirect_;
};

}  // namespace rt
