#pragma once

#include "brask/io/TlsSettings.h"

#include <cstdint>
#include <string>

namespace vx {

// The client's own configuration, kept in the settings store beside the user's preferences; a
// value absent there takes its built-in default.
class ClientConfig {
public:
    static constexpr const char* defaultServerHost = "play.vantorix.net";
    static constexpr const char* defaultCampaignHost = "campaign.vantorix.net";
    static constexpr uint32_t defaultServerPort = 1178;
    static constexpr uint32_t defaultUpdateConnectTimeout = 15;
    static constexpr uint32_t defaultUpdateStallTimeout = 30;

    // "serverHost": the game server the client connects to without a launch URL.
    static std::string serverHost();
    // "serverPort" (number): the game server's port, for the configured host and a launch URL's
    // alike. Absent, stored as a text, or not a port number: the default.
    static uint16_t serverPort();
    // "campaignHost": the host whose games are campaign games.
    static std::string campaignHost();
    // "siteHost": the game's web site; the server host when absent.
    static std::string siteHost();
    // "caFile": a PEM file of further certificate authorities to trust; empty when absent.
    static std::string caFile();
    // "ClientCheckURL": where the launcher asks whether the installed build is current, the build
    // number appended; "https://" + the site host + "/clientCheck/" when absent.
    static std::string clientCheckUrl();
    // "updateConnectTimeout" (number, seconds, default 15): the launcher's limit on connecting to
    // the update service (TLS handshake included); "updateStallTimeout" (number, seconds, default
    // 30): how long a transfer of the launcher may receive nothing before it fails. Absent, 0 or
    // stored as a text: the default.
    static uint32_t updateConnectTimeout();
    static uint32_t updateStallTimeout();
    // The TLS settings the configuration gives.
    static TlsSettings tlsSettings();
};

} // namespace vx
