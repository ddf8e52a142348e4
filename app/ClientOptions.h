#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// The client's command line. Every option with a value takes one string; an option not given
// stays empty.
struct ClientOptions {
    bool help = false;
    std::optional<std::string> url;
    std::optional<std::string> username;
    // Never traced or stored; "-" on the command line reads it from standard input, so that it
    // does not show in the process list.
    std::optional<std::string> password;
    std::optional<std::string> bar;
    std::optional<std::string> writecards;
    std::optional<std::string> dump;
    bool appearOffline = false;
    std::optional<std::string> map;
    std::optional<std::string> window;
    std::optional<std::string> trace;
};

// Parses the arguments after the program's name. False, with the parser's message in `error`,
// for an unknown option, a missing value or a value given twice. A password of "-" is the first
// line of `passwordInput` (its line break dropped).
bool parseClientOptions(const std::vector<std::string>& arguments, ClientOptions& options, std::string& error,
    std::istream& passwordInput);

// "Allowed options" and the option list, 80 columns wide, descriptions from column 40.
std::string clientOptionsHelp();

} // namespace vx
