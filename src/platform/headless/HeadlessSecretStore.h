/*
 * Keeps named secrets in a map behind one reachable flag. While the flag is off, store, lookup and
 * remove all refuse, but the map keeps its content, so earlier secrets can be read again once it
 * is back on. holds looks at the map directly and ignores the flag.
 */
#pragma once

#include "platform/SecretStore.h"

#include <map>

namespace vx::platform {

// Secrets in memory. A test can take the store away, as on a desktop without a keyring.
class HeadlessSecretStore : public SecretStore {
public:
    bool store(const std::string& name, const std::string& secret) override
    {
        if (!reachable_)
            return false;
        secrets_[name] = secret;
        return true;
    }
    std::optional<std::string> lookup(const std::string& name) override
    {
        const auto it = secrets_.find(name);
        if (!reachable_ || it == secrets_.end())
            return std::nullopt;
        return it->second;
    }
    bool remove(const std::string& name) override
    {
        if (!reachable_)
            return false;
        // Erasing a name that was never stored still answers true; false means only that the store
        // is unreachable.
        secrets_.erase(name);
        return true;
    }

    void setReachable(bool reachable) { reachable_ = reachable; }
    bool holds(const std::string& name) const { return secrets_.count(name) != 0; }

private:
    std::map<std::string, std::string> secrets_;
    bool reachable_ = true;
};

} // namespace vx::platform
