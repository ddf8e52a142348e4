#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// The command line of the offline game runner.
struct OfflineOptions {
    std::string map;
    uint32_t seed = 1;
    int32_t turns = 30;  // turn limit of the game
    int32_t players = 0; // 0: one per human seat of the map
    std::string data;    // data folder or ".bar" archive; empty: the program's default
    std::string traceFile;
    bool help = false;

    // Reads the arguments after the program name. False, with the reason, for an unknown option, a
    // missing or malformed value, or no map.
    static bool parse(const std::vector<std::string>& args, OfflineOptions& out, std::string& error);
    static std::string usage(const std::string& program);
};

} // namespace vx
