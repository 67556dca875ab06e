// A loopback TCP port on which nothing listens, for tests of a refused connection.
//
// The port stays reserved while the object lives (a socket is bound to it but not listening),
// so no other server can take it meanwhile and connecting to 127.0.0.1:port() is refused.
#pragma once

#include <cstdint>

namespace devserver {

class ClosedPort {
public:
    ClosedPort();  // std::system_error when no socket can be bound
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace devserver
