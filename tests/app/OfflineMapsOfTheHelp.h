#pragma once

// The maps the program's help offers for offline play: the tests play each of them and refuse
// every other bundled map offline.

#include "app/ClientOptions.h"

#include <regex>
#include <string>
#include <vector>

namespace vx::test {

// The maps of the help's offline example line ("--map outpost (also: frontier, ford)"), in order.
inline std::vector<std::string> offlineMapsOfTheHelp()
{
    const std::string help = clientOptionsHelp();
    std::vector<std::string> maps;
    const size_t offline = help.find("To play offline");
    if (offline == std::string::npos)
        return maps;
    const size_t example = help.find('\n', offline) + 1;
    const std::string line = help.substr(example, help.find('\n', example) - example);
    std::smatch found;
    if (std::regex_search(line, found, std::regex("--map (\\w+)")))
        maps.push_back(found[1]);
    if (std::regex_search(line, found, std::regex("\\(also: ([^)]*)\\)"))) {
        const std::string also = found[1];
        const std::regex name("\\w+");
        for (auto it = std::sregex_iterator(also.begin(), also.end(), name); it != std::sregex_iterator(); ++it)
            maps.push_back(it->str());
    }
    return maps;
}

} // namespace vx::test
