#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Sound aliases: a name that stands for one of several sounds, chosen at random, each with its own
// loudness. Read from lines of the form
//     click = tick[25], tock
// where "[25]" makes that sound 25 percent quieter.
class SoundAliases {
public:
    struct Entry {
        std::string sound;
        float factor = 1.0f;
        bool operator==(const Entry&) const = default;
    };

    // Resolution never follows more links than this, so a loop of aliases ends.
    static constexpr int maxDepth = 11;

    void clear() { aliases_.clear(); }
    // Adds the alias of one line; blank lines, comments ("#") and malformed lines are ignored.
    void parseLine(std::string_view line);

    // The sound to load for `name`: an alias is replaced by one of its entries at random, and that
    // entry's factor multiplies `factor`, link after link.
    std::string resolve(const std::string& name, float& factor) const;

    const std::vector<Entry>* find(const std::string& alias) const;
    size_t size() const { return aliases_.size(); }

    // The random choice; the C library's rand() unless a test sets another.
    std::function<int()> random;

private:
    std::map<std::string, std::vector<Entry>> aliases_;
};

} // namespace vx
