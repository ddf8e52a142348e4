/*
 * Runs a table of chat lines through parseChatCommand and checks whether each is accepted and how
 * it splits into kind, target and text.
 */
#include "ui/ChatCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// The last three fields are compared only when valid is true.
struct ParseCase {
    std::string line;
    bool valid;
    int kind;
    std::string target;
    std::string text;
};

TEST(ParseChatCommandTest, CommandsTargetsAndTextsFollowTheRules)
{
    // A slash counts only as the first character, so " /who" is plain text and keeps its space. An
    // empty line is of kind all, not plain. Spaces before the target and the text are skipped, but
    // those inside and after the text stay: "/tell bob  hi there  " gives "bob" and "hi there  ".
    const ParseCase cases[] = {
        {"hello", true, ChatCommand::plain, "", "hello"},
        {" /who", true, ChatCommand::plain, "", " /who"},
        {"", true, ChatCommand::all, "", ""},
        {"/", false, 0, "", ""},
        {"/ x", false, 0, "", ""},
        {"/tell bob  hi there  ", true, ChatCommand::tell, "bob", "hi there  "},
        {"/t bob", true, ChatCommand::tell, "bob", ""},
        {"/t   bob   ", true, ChatCommand::tell, "bob", ""},
        {"/tell", false, 0, "", ""},
        {"/tell   ", false, 0, "", ""},
        {"/tellbob hi", false, 0, "", ""},
        {"/Team x", false, 0, "", ""},
        {"/TELL bob hi", false, 0, "", ""},
        {"/yell x", false, 0, "", ""},
        {"/who extra", true, ChatCommand::who, "", ""},
        {"/w", true, ChatCommand::who, "", ""},
        {"/team", true, ChatCommand::team, "", ""},
        {"/team  go  left ", true, ChatCommand::team, "", "go  left "},
        {"/all   x", true, ChatCommand::all, "", "x"},
        {"/all", true, ChatCommand::all, "", ""},
        {"/t ünï ça va", true, ChatCommand::tell, "ünï", "ça va"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("[" + c.line + "]");
        ChatCommand command;
        ASSERT_EQ(parseChatCommand(c.line, command), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.target, c.target);
        EXPECT_EQ(command.text, c.text);
    }
}

} // namespace
} // namespace vx
