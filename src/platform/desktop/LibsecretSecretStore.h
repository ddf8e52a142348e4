#pragma once

#include "platform/SecretStore.h"

namespace vx::platform {

// Secrets in the desktop's keyring through the Secret Service (libsecret): one item of our own
// schema per name, in the default collection. Without a reachable service nothing is kept.
class LibsecretSecretStore : public SecretStore {
public:
    bool store(const std::string& name, const std::string& secret) override;
    std::optional<std::string> lookup(const std::string& name) override;
    bool remove(const std::string& name) override;

private:
    // The session bus the service is reached through; false (with a problem) without one.
    bool connect();
};

} // namespace vx::platform
