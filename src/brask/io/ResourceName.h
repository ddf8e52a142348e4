#pragma once

#include <string_view>

namespace vx {

// Checks for names that become file paths. Definition and map names can come from outside (game
// states from the server, launch URLs); they must never reach a file outside the data folder.
class ResourceName {
public:
    // A name from outside: segments of [A-Za-z0-9_-] separated by "/" ("ui/home2/home").
    static bool isValidName(std::string_view name);
    // A relative path that stays below the folder it is resolved in: non-empty segments separated
    // by "/", none of them "." or "..", no backslash, no control bytes.
    static bool isSafePath(std::string_view path);
};

} // namespace vx
