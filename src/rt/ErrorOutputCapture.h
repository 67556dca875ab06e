// rt::ErrorOutputCapture: forwards what the process writes to one of its file descriptors
// (the error output, descriptor 2) to a sink, for a phone-service substitute that reports the
// process's error output as log lines.
//
// While it runs, the descriptor is the write end of a pipe; a reader thread of the layer reads
// what arrives and hands each newly read chunk to the sink, on that thread. A UTF-8 sequence cut
// by the end of a read waits for the next read, so the sink always gets whole characters (bytes
// that are no UTF-8 at all pass as they are). The runtime's own log lines, which go to the error
// output by default, are written to the original descriptor meanwhile, so that forwarding them
// can never feed itself. Stopping (or destroying the object) puts the original descriptor back
// and forwards what is left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class ErrorOutputCapture {
public:
    using Sink = std::function<void(std::string text)>;

    // Starts capturing fd; running() tells whether that worked (a failure leaves fd as it was).
    ErrorOutputCapture(int fd, Sink sink);
    ~ErrorOutputCapture();
    ErrorOutputCapture(const ErrorOutputCapture&) = delete;
    ErrorOutputCapture& operator=(const ErrorOutputCapture&) = delete;

    bool running() const;
    // Restores the descriptor, forwards the rest and ends the reader. Idempotent.
    void stop();

    // The length of the longest prefix of bytes that does not end inside a UTF-8 sequence.
    static size_t completeUtf8Prefix(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rt
