#pragma once

#include "platform/SettingsValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::platform {

// The text of the settings file: one value per line, "name<TAB>type<TAB>value", the type "text"
// or "number" (decimal, 0 to 4294967295). Names and texts are escaped so that any bytes survive:
// "\\" for a backslash, "\t", "\n", "\r", and "\xHH" for any other control byte. Empty lines and
// lines starting with "#" are comments. Lines it cannot read are kept as they are, so a rewrite
// loses nothing a person or a later version put there.
class SettingsFile {
public:
    // Unreadable lines are skipped; each adds a problem naming its line (never its content).
    static SettingsFile parse(std::string_view text, std::vector<std::string>& problems);

    // The last line of that name wins.
    std::optional<SettingsValue> find(const std::string& name) const;
    // Replaces the first line of that name (dropping later ones) or appends one.
    void set(const std::string& name, const SettingsValue& value);
    std::string text() const;

    static std::string escape(std::string_view bytes);
    // Nothing for an unknown escape or a raw tab or control byte.
    static std::optional<std::string> unescape(std::string_view text);

private:
    struct Line {
        std::string raw;                 // kept as read: comments and unreadable lines
        std::optional<std::string> name; // set for a value line
        SettingsValue value;
    };

    static std::string format(const std::string& name, const SettingsValue& value);

    std::vector<Line> lines_;
};

} // namespace vx::platform
