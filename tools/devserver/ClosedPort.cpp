/*
 * Binds a socket to a loopback port picked by the kernel and never listens on it; the destructor
 * closes the socket, which gives the port back.
 */
#include "devserver/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace devserver {

ClosedPort::ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "socket");
    }
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then writes the chosen number into
    // `at`.
    at.sin_port = 0;
    socklen_t len = sizeof at;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
        // errno is saved before close can overwrite it. The descriptor is closed by hand because
        // the destructor does not run when a constructor throws.
        int e = errno;
        ::close(fd_);
        throw std::system_error(e, std::generic_category(), "bind");
    }
    port_ = ntohs(at.sin_port);
}

ClosedPort::~ClosedPort() { ::close(fd_); }

}  // namespace devserver
