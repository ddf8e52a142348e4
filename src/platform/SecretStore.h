#pragma once

#include "platform/ProblemReporter.h"

#include <optional>
#include <string>

namespace vx::platform {

// Secrets (the remembered password) live here, never in the settings: the desktop's keyring.
// Problems it reports never hold a secret.
class SecretStore : public ProblemReporter {
public:
    // Keeps the secret under the name, replacing an earlier one. False when no store is reachable.
    virtual bool store(const std::string& name, const std::string& secret) = 0;
    // Nothing when there is none or no store is reachable.
    virtual std::optional<std::string> lookup(const std::string& name) = 0;
    // Deletes the secret. True when none is left, also when there was none.
    virtual bool remove(const std::string& name) = 0;
};

} // namespace vx::platform
