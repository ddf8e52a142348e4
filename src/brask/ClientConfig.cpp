/*
 * Looks up each setting anew at every call and keeps no copy here. Texts go through valueOr and
 * numbers through numberOr, which put the caller's fallback in place of an absent or unusable
 * value. Fallbacks can chain: the check URL builds on the site host, which in turn falls back to
 * the server host.
 */
#include "brask/ClientConfig.h"

#include "brask/Registry.h"
#include "platform/SettingsStore.h"

#include <cstdint>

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

// A stored number from 1 to `highest`; the fallback for anything else.
uint32_t numberOr(const char* name, uint32_t fallback, uint32_t highest)
{
    platform::SettingsStore* store = nullptr;
    if (!Registry::instance()->openSettingsKey(store))
        return fallback;
    const auto value = store->get(name);
    // The type is tested before the number is used. For the port, a stored 0 or 70000 gives 1178.
    if (!value || value->type != platform::SettingsValue::Type::Number || value->number == 0 || value->number > highest)
        return fallback;
    return value->number;
}

// With UINT32_MAX as the limit, zero is the only number refused.
uint32_t secondsOr(const char* name, uint32_t fallback) { return numberOr(name, fallback, UINT32_MAX); }

} // namespace

std::string ClientConfig::serverHost()
{
    return valueOr("serverHost", defaultServerHost);
}

uint16_t ClientConfig::serverPort()
{
    // The cast loses nothing, as numberOr's limit and the default both fit 16 bits.
    return static_cast<uint16_t>(numberOr("serverPort", defaultServerPort, UINT16_MAX));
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

std::string ClientConfig::clientCheckUrl()
{
    return valueOr("ClientCheckURL", "https://" + siteHost() + "/clientCheck/");
}

uint32_t ClientConfig::updateConnectTimeout()
{
    return secondsOr("updateConnectTimeout", defaultUpdateConnectTimeout);
}

uint32_t ClientConfig::updateStallTimeout()
{
    return secondsOr("updateStallTimeout", defaultUpdateStallTimeout);
}

TlsSettings ClientConfig::tlsSettings()
{
    TlsSettings settings;
    settings.caFile = caFile();
    return settings;
}

} // namespace vx
