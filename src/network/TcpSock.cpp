#include "network/TcpSock.h"

namespace network {

const std::string TcpSock::SOCKET_ACTIVE = "socket_active";

std::shared_ptr<TcpSock> TcpSock::getMe() {
    // Never destroyed: the connection must not be torn down during static destruction, after
    // the network service is gone.
    static auto* instance = new std::shared_ptr<TcpSock>(std::make_shared<TcpSock>());
    return *instance;
}

TcpSock::TcpSock() = default;

bool TcpSock::Send(const std::shared_ptr<rt::ByteArray>& buff) {
    if (!buff || buff->empty()) return false;
    if (capture_) {
        capture_(buff->bytes());
        return true;
    }
    if (!connected()) return false;
    writeRaw(buff->bytes());
    flush();
    return true;
}

}  // namespace network
