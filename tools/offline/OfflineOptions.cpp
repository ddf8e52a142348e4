/*
 * Turns the argument list into an OfflineOptions value and supplies the usage text. parse goes
 * through the arguments once, an option and its value at a time, and stops with a reason at the
 * first one that does not fit. When an option is repeated, the later value wins.
 */
#include "offline/OfflineOptions.h"

#include <charconv>
#include <limits>

namespace vx {

namespace {

// A whole decimal number within [low, high]; nothing else in the text.
template <class T>
bool parseNumber(const std::string& text, T low, T high, T& out)
{
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail. "12x" stops before
    // the end and is refused below, and a number too large for T comes back with an error code.
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    if (text.empty() || code != std::errc() || stop != end || value < low || value > high)
        return false;
    out = value;
    return true;
}

} // namespace

bool OfflineOptions::parse(const std::vector<std::string>& args, OfflineOptions& out, std::string& error)
{
    // Filled apart from out, which therefore stays unchanged when parsing fails.
    OfflineOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            // Parsing goes on after a help option, so a bad argument behind it is still an error.
            options.help = true;
            continue;
        }
        if (option != "--map" && option != "--seed" && option != "--turns" && option != "--players" &&
            option != "--data" && option != "--trace") {
            error = "unknown option '" + option + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--map --seed" asks for
        // a map named "--seed". Moving i on keeps the loop from reading the value as an option.
        const std::string& value = args[++i];
        bool ok = true;
        if (option == "--map")
            options.map = value;
        else if (option == "--seed")
            ok = parseNumber<uint32_t>(value, 0, std::numeric_limits<uint32_t>::max(), options.seed);
        else if (option == "--turns")
            ok = parseNumber<int32_t>(value, 1, 10000, options.turns);
        else if (option == "--players")
            ok = parseNumber<int32_t>(value, 1, 8, options.players);
        else if (option == "--data")
            options.data = value;
        else
            options.traceFile = value;
        // The empty check matters for the text options, which leave ok true; parseNumber already
        // refuses an empty text.
        if (!ok || value.empty()) {
            error = "bad value '" + value + "' for " + option;
            return false;
        }
    }
    // A request for help needs no map.
    if (!options.help && options.map.empty()) {
        error = "no map given (--map NAME)";
        return false;
    }
    out = options;
    return true;
}

std::string OfflineOptions::usage(const std::string& program)
{
    return "usage: " + program +
           " --map NAME [--seed N] [--turns N] [--players N] [--data DIR|ARCHIVE] [--trace FILE]\n"
           "Plays a whole offline game on a bundled map (duel, crossroads, outpost, frontier,\n"
           "ford) with a scripted player on every human seat; prints one line per turn and the\n"
           "outcome.\n"
           "  --map NAME      map in the data's maps folder\n"
           "  --seed N        set-up and scripted players' seed (default 1)\n"
           "  --turns N       turn limit of the game, 1 to 10000 (default 30)\n"
           "  --players N     players, up to the map's human seats; 2 at least unless the map has a\n"
           "                  computer seat (default: every human seat)\n"
           "  --data PATH     data folder or packed archive (default: Vantorix.bar beside the program\n"
           "                  or one folder up, else ./data)\n"
           "  --trace FILE    write the process log to FILE\n";
}

} // namespace vx
