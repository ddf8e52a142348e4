#pragma once

#include <string>

namespace vx {

// How the client checks the server it talks to over TLS. The system's trust store is always used.
struct TlsSettings {
    // A PEM file of further certificate authorities to trust (a private or test server); empty: none.
    std::string caFile;
};

} // namespace vx
