#pragma once

#include "brask/io/SSLSocket.h"

namespace vx {

// The socket the server connection creates; it adds nothing to SSLSocket.
class SSLSocketClient : public SSLSocket {
public:
    using SSLSocket::SSLSocket;
};

} // namespace vx
