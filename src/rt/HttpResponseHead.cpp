/*
 * Sorts header lines into blocks and keeps the first block that is neither informational nor a
 * redirect. feed() collects into block_, and accept() moves the finished block into the public
 * fields, after which further lines change nothing.
 */
#include "rt/HttpResponseHead.h"

#include "rt/Text.h"

namespace rt {

namespace {

const std::string* findIn(const std::vector<HttpResponseHead::Header>& headers,
                          std::string_view name) {
    const std::string* found = nullptr;
    // The search runs on past a match so that the last one wins; the pointer is valid only while
    // the vector is unchanged.
    for (const auto& h : headers)
        if (equalsIgnoreAsciiCase(h.first, name)) found = &h.second;
    return found;
}

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The status code of "HTTP/1.1 200 OK" (0 when there is none).
int parseStatus(std::string_view line) {
    size_t sp = line.find(' ');
    if (sp == std::string_view::npos) return 0;
    int code = 0;
    size_t i = sp + 1;
    for (int n = 0; n < 3; ++n, ++i) {
        if (i >= line.size() || line[i] < '0' || line[i] > '9') return 0;
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

uint64_t parseLength(const std::string* v) {
    // Eighteen digits stay below 10^18, so the sum below cannot overflow 64 bits.
    if (!v || v->empty() || v->size() > 18) return 0;
    uint64_t n = 0;
    for (char c : *v) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

}  // namespace

const std::string* HttpResponseHead::find(std::string_view name) const {
    return findIn(headers_, name);
}

HttpResponseHead::Result HttpResponseHead::feed(std::string_view line) {
    if (done_) return Result::Done;
    // Counted with the line break and across all blocks, so a long chain of passed-over blocks
    // also reaches the limit.
    bytes_ += line.size();
    if (bytes_ > kMaxBytes) return Result::TooLarge;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        block_.clear();
        redirect_.reset();
        blockStatus_ = parseStatus(line);
        return Result::More;
    }
    if (line.empty()) {
        const int code = blockStatus_;
        const std::string* location =
            code >= 300 && code < 400 ? findIn(block_, "location") : nullptr;
        if (location) redirect_ = Redirect{code, *location};
        // A 302 with a Location is passed over, while a 304 or a 302 without one falls through and
        // becomes the final response.
        if (location || (code >= 100 && code < 200)) {
            block_.clear();
            return Result::More;
        }
        accept();
        return Result::Done;
    }
    if (line.front() == ' ' || line.front() == '\t') {
        // A folded line with no header before it has nothing to join and is dropped.
        if (!block_.empty()) {
            block_.back().second += ' ';
            block_.back().second += trimSpaces(line);
        }
        return Result::More;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Result::More;
    if (block_.size() >= kMaxLines) return Result::TooLarge;
    block_.emplace_back(std::string(trimSpaces(line.substr(0, colon))),
                        std::string(trimSpaces(line.substr(colon + 1))));
    return Result::More;
}

void HttpResponseHead::finishWith(int status) {
    if (done_) return;
    // Header lines already collected in the open block are kept with this status.
    blockStatus_ = status;
    accept();
}

void HttpResponseHead::accept() {
    done_ = true;
    status_ = blockStatus_;
    // Must come before the length is parsed, because find() reads headers_.
    headers_ = std::move(block_);
    block_.clear();
    length_ = parseLength(find("content-length"));
}

}  // namespace rt
