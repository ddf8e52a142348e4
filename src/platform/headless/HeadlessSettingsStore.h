#pragma once

#include "platform/SettingsStore.h"

#include <map>

namespace vx::platform {

// Settings in memory, so tests never touch the user's file; a test can make every set fail.
class HeadlessSettingsStore : public SettingsStore {
public:
    std::optional<SettingsValue> get(const std::string& name) override
    {
        const auto it = values_.find(name);
        if (it == values_.end())
            return std::nullopt;
        return it->second;
    }
    bool set(const std::string& name, const SettingsValue& value) override
    {
        if (!writable_ || name.empty())
            return false;
        values_[name] = value;
        return true;
    }

    void setWritable(bool writable) { writable_ = writable; }
    const std::map<std::string, SettingsValue>& values() const { return values_; }

private:
    std::map<std::string, SettingsValue> values_;
    bool writable_ = true;
};

} // namespace vx::platform
