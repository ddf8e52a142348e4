#include "ui/ChatCommand.h"

namespace vx {

namespace {

// The rest of the line from its first non-space character at or after `from`; empty when there
// is none.
std::string restAfterSpaces(const std::string& line, size_t from)
{
    const size_t start = line.find_first_not_of(' ', from);
    return start == std::string::npos ? std::string() : line.substr(start);
}

} // namespace

bool parseChatCommand(const std::string& line, ChatCommand& out)
{
    out = ChatCommand();
    if (line.empty())
        return true;
    if (line[0] != '/') {
        out.kind = ChatCommand::plain;
        out.text = line;
        return true;
    }
    size_t wordEnd = line.find(' ', 1);
    if (wordEnd == std::string::npos)
        wordEnd = line.size();
    const std::string word = line.substr(1, wordEnd - 1);
    if (word == "tell" || word == "t") {
        out.kind = ChatCommand::tell;
        const size_t targetStart = line.find_first_not_of(' ', wordEnd);
        if (targetStart == std::string::npos)
            return false;
        size_t targetEnd = line.find(' ', targetStart);
        if (targetEnd == std::string::npos)
            targetEnd = line.size();
        out.target = line.substr(targetStart, targetEnd - targetStart);
        out.text = restAfterSpaces(line, targetEnd);
        return true;
    }
    if (word == "who" || word == "w") {
        out.kind = ChatCommand::who;
        return true;
    }
    if (word == "team" || word == "all") {
        out.kind = word == "team" ? ChatCommand::team : ChatCommand::all;
        out.text = restAfterSpaces(line, wordEnd);
        return true;
    }
    // An empty word (a slash alone or before a space) lands here too.
    return false;
}

} // namespace vx
