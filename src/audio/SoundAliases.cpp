/*
 * Parses alias lines into a map from a name to its sounds and their loudness factors, and walks
 * that map at random when a name is resolved. A line either stores a complete, non-empty list or
 * leaves the map as it was, and resolve() relies on this when it takes a remainder by the list's
 * size. A later line for the same name replaces the earlier list.
 */
#include "audio/SoundAliases.h"

#include <algorithm>
#include <cstdlib>

namespace vx {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text, bool (*blank)(char))
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isPlainSpace(char c)
{
    return c == ' ';
}

// "name[digits]" (name of two characters or more) gives name and (100 - digits) percent, digits
// clamped to 0..100; anything else is a sound name at full loudness.
SoundAliases::Entry parseEntry(std::string_view piece)
{
    size_t open = piece.find('[');
    // At least one character must stand between the brackets: "tick[]" has 6 characters where 7
    // are needed, so it stays a plain sound name.
    if (open != std::string_view::npos && open >= 2 && piece.size() >= open + 3 && piece.back() == ']') {
        // For "tick[25]", open is 4 and the size 8, so 2 characters are taken from index 5 and the
        // factor becomes 0.75.
        std::string_view digits = piece.substr(open + 1, piece.size() - open - 2);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            int percent = 0;
            // Clamping after each digit keeps a long number from overflowing: "250" goes 2, 25,
            // 100.
            for (char c : digits)
                percent = std::min(100, percent * 10 + (c - '0'));
            return {std::string(piece.substr(0, open)), static_cast<float>(100 - percent) / 100.0f};
        }
    }
    return {std::string(piece), 1.0f};
}

} // namespace

void SoundAliases::parseLine(std::string_view line)
{
    line = trim(line, isSpace);
    if (line.empty() || line.front() == '#')
        return;
    size_t nameEnd = 0;
    while (nameEnd < line.size() && !isSpace(line[nameEnd]))
        ++nameEnd;
    std::string_view rest = line.substr(nameEnd);
    // White space must separate the name from "=".
    if (rest.empty())
        return;
    rest = trim(rest, isSpace);
    if (rest.empty() || rest.front() != '=')
        return;
    std::string_view value = trim(rest.substr(1), isSpace);

    std::vector<Entry> entries;
    while (true) {
        size_t comma = value.find(',');
        std::string_view piece = trim(value.substr(0, comma), isPlainSpace);
        if (!piece.empty())
            entries.push_back(parseEntry(piece));
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    // An alias without sounds would leave nothing to choose from.
    if (entries.empty())
        return;
    aliases_[std::string(line.substr(0, nameEnd))] = std::move(entries);
}

std::string SoundAliases::resolve(const std::string& name, float& factor) const
{
    std::string current = name;
    // A name that is no alias ends the walk at once. After maxDepth links the current name is
    // returned even if it is still an alias.
    for (int depth = 0; depth < maxDepth; ++depth) {
        const auto* entries = find(current);
        if (!entries)
            break;
        const int r = random ? random() : std::rand();
        // The cast makes a negative random value a large unsigned one, so the remainder is a valid
        // index either way.
        const Entry& entry = (*entries)[static_cast<size_t>(r) % entries->size()];
        factor *= entry.factor;
        current = entry.sound;
    }
    return current;
}

const std::vector<SoundAliases::Entry>* SoundAliases::find(const std::string& alias) const
{
    auto it = aliases_.find(alias);
    return it == aliases_.end() ? nullptr : &it->second;
}

} // namespace vx
