#pragma once

#include "brask/io/TlsSettings.h"

#include <string>

namespace vx {

// The client's own configuration, kept in the settings store beside the user's preferences; a
// value absent there takes its built-in default.
class ClientConfig {
public:
    static constexpr const char* defaultServerHost = "play.vantorix.net";
    static constexpr const char* defaultCampaignHost = "campaign.vantorix.net";

    // "serverHost": the game server the client connects to without a launch URL.
    static std::string serverHost();
    // "campaignHost": the host whose games are campaign games.
    static std::string campaignHost();
    // "siteHost": the game's web site; the server host when absent.
    static std::string siteHost();
    // "caFile": a PEM file of further certificate authorities to trust; empty when absent.
    static std::string caFile();
    // The TLS settings the configuration gives.
    static TlsSettings tlsSettings();
};

} // namespace vx
