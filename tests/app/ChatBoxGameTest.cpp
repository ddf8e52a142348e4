// The in-game chat box in an online game on the bundled duel map, on the loopback game server:
// Enter opens it over the game, the typed line goes to the game's chat room on the channel the
// player chose, and the next box opens on that channel.
#include "DuelGameTest.h"
#include "support/KeyCodes.h"

#include "app/screens/ChatBox.h"
#include "brask/InputEvent.h"
#include "support/ChatRequests.h"
#include "ui/WindowCommandType.h"

#include <gmock/gmock.h>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int chatGameId = 77;
constexpr int chatRoom = 31;
using vx::test::enterKey;
using vx::test::escapeKey;

class ChatBoxGameTest : public DuelGameTest {
protected:
    void SetUp() override
    {
        DuelGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(makeStates(2));
        answerJoining(2, chatRoom);
        reply("GetPlayerGameState", states.reply(2));
        startApp();
        dispatcher = std::make_shared<ChatDispatcher>(conductor);
        dispatcher->registerPushes(*conductor);
        ChatDispatcher::setInstance(dispatcher);
        InputHandlerStack::instance()->setActive(true);
        app->joinGame(chatGameId);
        ASSERT_TRUE(frames([&] { return state() == ClientState::EditTurn; })) << trace();
    }
    void TearDown() override
    {
        InputHandlerStack::instance()->setActive(false);
        DuelGameTest::TearDown();
    }

    // A key as the keyboard delivers it, through the whole input stack, and a frame.
    void key(int32_t scanCode, char32_t typed = 0)
    {
        InputHandlerStack::instance()->dispatch({InputEvent::keyDown, scanCode, 0, static_cast<int32_t>(typed)});
        InputHandlerStack::instance()->dispatch({InputEvent::keyUp, scanCode, 0, 0});
        frame();
    }
    void type(const std::string& text)
    {
        for (const char c : text)
            key(c == '/' ? 53 : 30, static_cast<char32_t>(c));
    }
    std::vector<std::shared_ptr<ChatBox>> boxes() { return windows.shown<ChatBox>(); }
    // Frames until no box is left in the tree, closing ones included, and nothing holds the
    // keyboard.
    bool boxGone()
    {
        return frames([&] {
            for (const auto& window : WindowManager::instance()->root()->getChildren())
                if (std::dynamic_pointer_cast<ChatBox>(window))
                    return false;
            return WindowManager::instance()->focus() == nullptr;
        });
    }
    std::shared_ptr<ChatBox> openBox()
    {
        key(enterKey);
        const auto open = boxes();
        EXPECT_EQ(open.size(), 1u) << trace();
        return open.empty() ? nullptr : open.front();
    }
    std::vector<std::string> sentChats() const
    {
        std::vector<std::string> out;
        for (const GameRequest& request : server->requestsOf("SendChat"))
            out.push_back(sentChat(request));
        return out;
    }
    bool sent(size_t count)
    {
        return frames([&] { return server->requestsOf("SendChat").size() >= count; });
    }

    std::shared_ptr<ChatDispatcher> dispatcher;
};

} // namespace

TEST_F(ChatBoxGameTest, TheBoxSendsToTheGamesRoomOnTheChannelChosenLast)
{
    ASSERT_EQ(root().chatRoomId, chatRoom);
    ASSERT_EQ(dispatcher->findClient(chatRoom), dynamic_cast<ChatClient*>(root().log.get()));

    // Everybody by default.
    auto box = openBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentChannel(), "all");
    EXPECT_EQ(WindowManager::instance()->focus(), box->editBox);
    type("gg");
    key(enterKey);
    ASSERT_TRUE(sent(1));
    EXPECT_THAT(boxes(), IsEmpty()) << "closed once sent";
    ASSERT_TRUE(boxGone());

    // The team chosen: plain text goes to the team, and the next box opens on it.
    box = openBox();
    ASSERT_TRUE(box);
    box->channel->onCommand(WindowCommandType::click, "team");
    EXPECT_EQ(GameFlowState::instance()->lastChatChannel, "team");
    type("hold");
    key(enterKey);
    ASSERT_TRUE(sent(2));
    ASSERT_TRUE(boxGone());
    box = openBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentChannel(), "team");
    EXPECT_EQ(box->channel->current->text, "team");
    // A slash command still says where the line goes.
    type("/all to all");
    key(enterKey);
    ASSERT_TRUE(sent(3));
    ASSERT_TRUE(boxGone());

    // Escape after typing sends nothing and keeps the channel.
    box = openBox();
    ASSERT_TRUE(box);
    type("never mind");
    key(escapeKey);
    EXPECT_THAT(boxes(), IsEmpty());
    ASSERT_TRUE(boxGone());
    EXPECT_EQ(GameFlowState::instance()->lastChatChannel, "team");

    frame();
    EXPECT_THAT(sentChats(), ElementsAre("room 31 all 0 [gg]", "room 31 team 0 [hold]", "room 31 all 0 [to all]"));

    // The room's echo shows in the game's log.
    ClientSession::instance()->username = "Ann";
    server->pushValue("ReceiveChat", wire::st({{"playerId", wire::i(me)}, {"roomId", wire::i(chatRoom)},
                                                 {"target", wire::s("team")}, {"message", wire::bytes("aG9sZA==")}}));
    ASSERT_TRUE(frames([&] {
        const auto lines = logLines();
        return !lines.empty() && lines.back() == "Ann: hold";
    })) << testing::PrintToString(logLines());
}

TEST_F(ChatBoxGameTest, OnlyExactlyTeamGoesToTheTeamALineWithoutARoomViewIsDroppedAndNoLineGoesTwice)
{
    // A remembered name the choice lacks leaves its default.
    GameFlowState::instance()->lastChatChannel = "whisper";
    auto box = openBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentChannel(), "all");

    // "Team" is not "team".
    box->channel->setChoices({"all", "Team"}, 1);
    type("x");
    key(enterKey);
    ASSERT_TRUE(sent(1));
    ASSERT_TRUE(boxGone());

    // Without a room view, or with one that went with its game, the line is dropped and the
    // box still closes.
    for (const bool outlived : {false, true}) {
        SCOPED_TRACE(outlived);
        box = openBox();
        ASSERT_TRUE(box);
        if (outlived) {
            auto gone = std::make_shared<LogControl>();
            box->client = gone;
        } else {
            box->client.reset();
        }
        type("lost");
        key(enterKey);
        EXPECT_THAT(boxes(), IsEmpty());
        ASSERT_TRUE(boxGone());
    }

    // Enter twice sends the line once: the closing box lets go of the keyboard, so the second
    // Enter opens a fresh, empty box, as it would a moment later.
    box = openBox();
    ASSERT_TRUE(box);
    type("once");
    key(enterKey);
    key(enterKey);
    const auto reopened = boxes();
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_NE(reopened.front(), box);
    EXPECT_EQ(reopened.front()->editBox->text, "");
    key(escapeKey);
    ASSERT_TRUE(boxGone());

    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_THAT(sentChats(), ElementsAre("room 31 all 0 [x]", "room 31 all 0 [once]"));
}
