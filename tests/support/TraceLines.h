#pragma once

#include <string>
#include <vector>

namespace vx::test {

// The lines of a trace text that start with one of the prefixes, in order.
inline std::vector<std::string> linesStartingWith(const std::string& text, const std::vector<std::string>& prefixes)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        for (const std::string& prefix : prefixes) {
            if (line.starts_with(prefix)) {
                out.push_back(line);
                break;
            }
        }
        start = end + 1;
    }
    return out;
}

} // namespace vx::test
