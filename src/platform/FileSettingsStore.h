#pragma once

#include "platform/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace vx::platform {

// The settings as one file per user ("settings", format in SettingsFile.h), its folder 0700 and
// the file 0600. Every get reads the file afresh; every set rewrites it whole through a temporary
// file in the same folder, flushed to disk and renamed over it, so a reader sees the old file or
// the new one, never a half-written one. A missing file holds no values.
class FileSettingsStore : public SettingsStore {
public:
    // folder: where the file lives. Empty: there is no place for settings; nothing is found and
    // every set fails.
    explicit FileSettingsStore(std::filesystem::path folder);

    // "Vantorix" below $XDG_CONFIG_HOME, or below ~/.config when that is unset or not an absolute
    // path. Empty when the user has no home folder.
    static std::filesystem::path defaultFolder();

    std::optional<SettingsValue> get(const std::string& name) override;
    bool set(const std::string& name, const SettingsValue& value) override;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const;

    // Writes the bytes to the open temporary file; false on failure. Tests put in a failing one.
    using Writer = std::function<bool(int fd, std::string_view bytes)>;
    void setWriter(Writer writer) { writer_ = std::move(writer); }

private:
    // The file's text; empty for a missing file. Nothing when it exists but cannot be read.
    std::optional<std::string> readFile();
    bool makeFolder();
    bool replaceFile(const std::string& text);

    std::filesystem::path folder_;
    Writer writer_;
};

} // namespace vx::platform
