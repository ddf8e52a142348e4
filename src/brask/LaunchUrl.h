#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// What a web page or the launcher asks the client to do, parsed from the launch URL
// "scheme:host[:port]?key=value&...". A default-constructed value holds the start-up defaults.
struct LaunchUrl {
    static constexpr int32_t noAction = 0;
    static constexpr int32_t replay = 1;     // action=replay
    static constexpr int32_t localGame = 2;  // action=local

    std::string host;      // host name, or host name:port, as written
    int32_t action = noAction;
    int32_t game = 0;
    int32_t player = 0;
    int32_t turn = 2;
    int32_t port = 1178;   // left alone by the parser
    std::string map;
};

// Fills `out` from `url`; fields the URL does not name keep their values. Keys and values are
// taken as written (no percent or plus decoding); a parameter without "=" ends the parameters.
// Always true.
bool parseLaunchUrl(std::string_view url, LaunchUrl& out);

// Applies one key of the launch URL: "action" (replay or local; other values change nothing),
// "map", and the numbers "game", "player", "turn" (leading digits with an optional sign,
// otherwise 0). Other keys are ignored.
void applyLaunchUrlParam(std::string_view value, LaunchUrl& out, std::string_view key);

} // namespace vx
