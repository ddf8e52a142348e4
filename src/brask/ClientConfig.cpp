#include "brask/ClientConfig.h"

#include "brask/Registry.h"

namespace vx {

namespace {

std::string valueOr(const char* name, std::string fallback)
{
    std::string value;
    // An empty text would name no host: it counts as absent.
    if (!Registry::instance()->readString(name, value) || value.empty())
        return fallback;
    return value;
}

} // namespace

std::string ClientConfig::serverHost()
{
    return valueOr("serverHost", defaultServerHost);
}

std::string ClientConfig::campaignHost()
{
    return valueOr("campaignHost", defaultCampaignHost);
}

std::string ClientConfig::siteHost()
{
    return valueOr("siteHost", serverHost());
}

std::string ClientConfig::caFile()
{
    return valueOr("caFile", {});
}

TlsSettings ClientConfig::tlsSettings()
{
    TlsSettings settings;
    settings.caFile = caFile();
    return settings;
}

} // namespace vx
