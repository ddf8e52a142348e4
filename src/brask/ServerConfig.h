#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"

#include <string>

namespace vx {

// Server and web-site settings as a persistable record. The client only registers it; the
// launcher reads one from its data. No values are built in.
class ServerConfig : public Persistable {
    VX_PERSISTABLE(ServerConfig)

public:
    template <BinderOf<ServerConfig> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("TesseraHost", &ServerConfig::tesseraHost)
            .bind("TesseraPort", &ServerConfig::tesseraPort)
            .bind("ClientCheckURL", &ServerConfig::clientCheckUrl)
            .bind("SiteUser", &ServerConfig::siteUser)
            .bind("SitePassword", &ServerConfig::sitePassword);
    }

    std::string tesseraHost;
    int tesseraPort = 0;
    std::string clientCheckUrl;
    std::string siteUser;
    // Never traced.
    std::string sitePassword;
};

} // namespace vx
