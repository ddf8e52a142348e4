/*
 * Reads, changes and writes the settings text as a list of lines. parse() keeps each line's raw
 * text and adds a name and value only where the line is valid; find() and set() work on those
 * names, and text() joins the raw texts again. So set() must renew raw along with the value, or
 * the change would never reach the file. escape() and unescape() keep tabs and line ends inside
 * names and texts apart from the separators.
 */
#include "platform/SettingsFile.h"

#include <cstdint>

namespace vx::platform {

namespace {

// The leading "#" makes parse() take this line as a comment when the file is read back.
constexpr std::string_view header = "# Vantorix settings: name<TAB>type<TAB>value per line, type text or number";

// Takes an unsigned char: bytes from 0x80 up, as in UTF-8 text, would be negative in a signed char
// and count as controls.
bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<uint32_t> parseNumber(std::string_view text)
{
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum; 4294967296 also has
    // ten and is caught by the range check below.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(n);
}

} // namespace

std::string SettingsFile::escape(std::string_view bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (isControl(c)) {
                out += "\\x";
                // High half first: 0x1b gives 1 and 11, written as "\x1b".
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

std::optional<std::string> SettingsFile::unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isControl(static_cast<unsigned char>(c)))
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // Both digits must exist: in "\x1" i is 1 and the size 3, so 1 + 2 reaches the end and
            // the text is refused.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

SettingsFile SettingsFile::parse(std::string_view text, std::vector<std::string>& problems)
{
    SettingsFile file;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Text after the last line feed counts as a line only if it is not empty, so "a\n" is one
        // line, not two.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // A file edited with CR LF line ends still reads; a CR inside a value is always escaped.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        Line entry{std::string(line), std::nullopt, {}};
        if (line.empty() || line.front() == '#') {
            file.lines_.push_back(std::move(entry));
            continue;
        }
        // Moves entry into the list with its name still unset, so each use must be followed by
        // continue.
        const auto bad = [&](const char* why) {
            problems.push_back("settings file line " + std::to_string(lineNumber) + " skipped: " + why);
            file.lines_.push_back(std::move(entry));
        };
        const size_t tab1 = line.find('\t');
        // Without a first tab the second search is skipped, since npos + 1 would wrap to 0 and
        // search from the start.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // Exactly two tabs are allowed; a tab within a name or text is written as "\t" and so
        // never adds one.
        if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
            bad("not three fields separated by tabs");
            continue;
        }
        auto name = unescape(line.substr(0, tab1));
        if (!name || name->empty()) {
            bad("bad name");
            continue;
        }
        const std::string_view type = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string_view value = line.substr(tab2 + 1);
        if (type == "text") {
            auto decoded = unescape(value);
            if (!decoded) {
                bad("bad escape in text");
                continue;
            }
            entry.value = SettingsValue::ofText(std::move(*decoded));
        } else if (type == "number") {
            const auto number = parseNumber(value);
            if (!number) {
                bad("not a number from 0 to 4294967295");
                continue;
            }
            entry.value = SettingsValue::ofNumber(*number);
        } else {
            bad("unknown type");
            continue;
        }
        // The name is set last, once the value is known to be good; lines without one never match
        // in find() or set().
        entry.name = std::move(*name);
        file.lines_.push_back(std::move(entry));
    }
    return file;
}

std::optional<SettingsValue> SettingsFile::find(const std::string& name) const
{
    // Searches from the end, so with "a" stored as 1 and later as 2 the answer is 2.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->name == name)
            return it->value;
    }
    return std::nullopt;
}

std::string SettingsFile::format(const std::string& name, const SettingsValue& value)
{
    std::string line = escape(name);
    if (value.type == SettingsValue::Type::Text) {
        line += "\ttext\t";
        line += escape(value.text);
    } else {
        line += "\tnumber\t";
        line += std::to_string(value.number);
    }
    return line;
}

void SettingsFile::set(const std::string& name, const SettingsValue& value)
{
    bool placed = false;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->name != name) {
            ++it;
        } else if (!placed) {
            it->value = value;
            it->raw = format(name, value);
            placed = true;
            ++it;
        } else {
            // Later duplicates must go: find() prefers the last one and would return the old value
            // instead of the one just set.
            it = lines_.erase(it);
        }
    }
    if (placed)
        return;
    // Only a file with no lines gets the header; one that holds just comments keeps them as they
    // are.
    if (lines_.empty())
        lines_.push_back({std::string(header), std::nullopt, {}});
    lines_.push_back({format(name, value), name, value});
}

std::string SettingsFile::text() const
{
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        // Each line gets a line feed, the last one too, even if the text that was read lacked it
        // or used CR LF.
        out += '\n';
    }
    return out;
}

} // namespace vx::platform
