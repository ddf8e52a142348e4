#pragma once

#include <string>

namespace vx::launcher {

// What the update service answered, blanks at the end of the reply and of its lines left out.
struct UpdateReply {
    enum class Kind {
        UpToDate,  // exactly "OK"
        Error,     // exactly "ERROR"
        Empty,     // nothing (or only blanks)
        Installer, // line 1 the installer's address, line 2 its SHA-256
    };
    Kind kind = Kind::Empty;
    std::string address;
    std::string digest; // as written; see validInstaller()

    static UpdateReply parse(const std::string& body);

    // An installer reply whose address is https (no blanks or control characters, at most 1024
    // bytes) and whose digest is 64 hexadecimal digits.
    bool validInstaller() const;
};

} // namespace vx::launcher
