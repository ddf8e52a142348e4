/*
 * Turns the client's arguments into a ClientOptions and builds the help text. Both work from one
 * option table, so what the help lists is what the parser accepts. Values pass through a Boost map
 * and are copied field by field; only then is a password of "-" replaced from the input stream.
 * Nothing is kept between calls.
 */
#include "app/ClientOptions.h"

#include <boost/program_options.hpp>

#include <istream>
#include <sstream>

namespace vx {

namespace {

namespace po = boost::program_options;

// A new option needs its entry here and its own copy line in parseClientOptions, or it is accepted
// and then ignored.
po::options_description describeOptions()
{
    po::options_description description("Allowed options", 80, 40);
    description.add_options()
        ("help", "produce help message")
        ("url", po::value<std::string>(), "url containing host and any parameters")
        ("username", po::value<std::string>(), "username")
        ("password", po::value<std::string>(), "password")
        ("bar", po::value<std::string>(), "bar file")
        ("writecards", po::value<std::string>(), "create card images in the specified directory")
        ("dump", po::value<std::string>(), "create debug output file")
        ("appear-offline", "don't show in player finder")
        ("map", po::value<std::string>(), "play game on the map file specified")
        ("window", po::value<std::string>(), "debug window")
        ("trace", po::value<std::string>(), "output debug info to a file");
    return description;
}

std::optional<std::string> valueOf(const po::variables_map& values, const char* name)
{
    if (!values.count(name))
        return std::nullopt;
    // The cast throws for a value of another type, so this serves only options declared with
    // std::string values.
    return values[name].as<std::string>();
}

} // namespace

bool parseClientOptions(const std::vector<std::string>& arguments, ClientOptions& options, std::string& error,
    std::istream& passwordInput)
{
    po::variables_map values;
    try {
        // Boost's default style also takes unambiguous prefixes: --wi means --window, while --w
        // fails because writecards matches too.
        po::store(po::command_line_parser(arguments).options(describeOptions()).run(), values);
        po::notify(values);
    } catch (const po::error& failure) {
        error = failure.what();
        return false;
    }
    // Reset only after parsing succeeded: a failed parse leaves the caller's options untouched.
    options = ClientOptions{};
    options.help = values.count("help") > 0;
    options.url = valueOf(values, "url");
    options.username = valueOf(values, "username");
    options.password = valueOf(values, "password");
    options.bar = valueOf(values, "bar");
    options.writecards = valueOf(values, "writecards");
    options.dump = valueOf(values, "dump");
    options.appearOffline = values.count("appear-offline") > 0;
    options.map = valueOf(values, "map");
    options.window = valueOf(values, "window");
    options.trace = valueOf(values, "trace");
    if (options.password && *options.password == "-") {
        std::string line;
        std::getline(passwordInput, line);
        // getline drops only the line feed, so "abc\r\n" would otherwise keep its carriage return.
        // Empty input gives an empty password that still counts as given.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        options.password = line;
    }
    return true;
}

std::string clientOptionsHelp()
{
    std::ostringstream out;
    out << describeOptions();
    // How a newcomer starts a game, after the list.
    out << "\n"
           "To play offline against the computer, name a map of the game:\n"
           "  Vantorix --map outpost       (also: frontier, ford)\n"
           "To play online, start without options and log in with your account,\n"
           "or give it here: Vantorix --username NAME --password -  (read from input)\n";
    return out.str();
}

} // namespace vx
