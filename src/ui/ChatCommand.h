#pragma once

#include <string>

namespace vx {

// What a line typed into a chat window asks for.
struct ChatCommand {
    static constexpr int who = 0;   // list the members
    static constexpr int tell = 1;  // a private message to one member
    static constexpr int team = 2;  // a message to the own team
    static constexpr int all = 3;   // a message to the whole room
    static constexpr int plain = 4; // no command: the line itself

    std::string target; // the addressee's name, for tell
    std::string text;   // the message
    int kind = all;
};

// Reads a chat line: "/tell name text" (or "/t"), "/who" (or "/w"), "/team text", "/all text", or
// plain text. The space is the only separator; command words are exact and case-sensitive; a
// message runs to the end of the line, trailing spaces included. False for a line that is no
// valid command: a slash alone or before a space, an unknown command word, a tell without a name.
bool parseChatCommand(const std::string& line, ChatCommand& out);

} // namespace vx
