// The chat panel "ui/chat/chatControl" in the running client on the screen bench: the loopback
// game server's chat pushes reach the panel of their room, what the player types becomes the
// server's requests or the panel's own notices, and the member list follows the room.
#include "app/screens/AwardsDlg.h"
#include "app/screens/ChatControl.h"
#include "brask/Base64.h"
#include "ui/ChatDispatcher.h"
#include "ui/WindowOpening.h"
#include "support/ChatRequests.h"
#include "support/ScreenBench.h"
#include "support/KeyCodes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using vx::test::enterKey;
using vx::test::escapeKey;

// The bench logged in as Ann (500) with the client's chat dispatcher on its connection.
class ChatControlTest : public ::testing::Test {
protected:
    // The order matters: the conductor exists only once the bench has started, and the dispatcher
    // must be registered for pushes and set as the shared instance before a test gives a panel its
    // room.
    void SetUp() override
    {
        ASSERT_TRUE(bench.start()) << bench.failure() << "\n" << bench.trace();
        dispatcher = std::make_shared<ChatDispatcher>(bench.app().conductor);
        dispatcher->registerPushes(*bench.app().conductor);
        ChatDispatcher::setInstance(dispatcher);
    }

    // A panel opened from the shipped definition, named and placed so that two fit side by side.
    std::shared_ptr<ChatControl> open(const std::string& name, int x = 0)
    {
        auto panel = openDialog<ChatControl>(ChatControl::definitionName, WindowScope::session());
        EXPECT_NE(panel, nullptr) << bench.trace();
        if (!panel)
            return nullptr;
        // The name is the first part of the paths the bench clicks, such as "lobbyChat/edit", so
        // two open panels need different ones. The transform is reset after the move and a frame
        // is run before the panel is handed out.
        panel->name = name;
        panel->position = {x, 0};
        panel->resetTransform();
        bench.frame();
        return panel;
    }
    // The log's lines, newest first.
    static std::vector<std::string> lines(const ChatControl& panel)
    {
        std::vector<std::string> out;
        for (const ChatLine& line : panel.chatLog->lines)
            out.push_back(line.text);
        return out;
    }
    // Joined into one string, so a failed comparison prints all three channels at once.
    static std::string colourOf(const ChatLine& line)
    {
        return std::to_string(line.red) + "," + std::to_string(line.green) + "," + std::to_string(line.blue);
    }
    // The keys are the members' ids in row order, which lets a test check membership and sorting
    // together.
    static std::vector<int> rowKeys(const ChatControl& panel)
    {
        std::vector<int> out;
        for (const ListRow& row : panel.players->getRows())
            out.push_back(row.key);
        return out;
    }

    // Sends the members in the order given, so any sorting seen in a panel is the panel's own
    // work. The tests use the types "state", "addPlayer" and "removePlayer".
    void pushMembers(int roomId, const std::string& type, const std::vector<std::pair<int, std::string>>& members)
    {
        std::vector<std::string> entries;
        for (const auto& [id, name] : members)
            entries.push_back(wire::st({{"id", wire::i(id)}, {"name", wire::s(name)}}));
        bench.server()->pushValue("ChatDelta",
            wire::st({{"roomId", wire::i(roomId)}, {"type", wire::s(type)}, {"players", wire::arr(entries)}}));
    }
    // The text travels as base64 bytes and the sender only as an id, so the name in front of a
    // shown line has to be found on the client's side.
    void pushMessage(int roomId, int playerId, const std::string& target, const std::string& text)
    {
        bench.server()->pushValue("ReceiveChat", wire::st({{"playerId", wire::i(playerId)}, {"roomId", wire::i(roomId)},
                                                     {"target", wire::s(target)},
                                                     {"message", wire::bytes(base64Encode(text))}}));
    }
    // Frames until the panel's newest line is the text.
    bool newest(const ChatControl& panel, const std::string& text)
    {
        // The log is checked for lines first because front() on an empty one is undefined. Only
        // the newest line counts, so a text that already has another line above it is not found.
        return bench.stepUntil([&] { return !panel.chatLog->lines.empty() && panel.chatLog->lines.front().text == text; });
    }
    // A click on the list's row slot, as the player makes it.
    bool clickRow(const std::string& panelName, int slot)
    {
        return bench.click(panelName + "/players/" + std::to_string(slot));
    }
    // Each request is turned into one readable line, for example "room 5 player 3 [psst]", in the
    // order the server lists them.
    std::vector<std::string> sentChats()
    {
        std::vector<std::string> out;
        for (const GameRequest& request : bench.server()->requestsOf("SendChat"))
            out.push_back(sentChat(request));
        return out;
    }

    // Members are destroyed in reverse order, so the fixture lets go of its dispatcher before the
    // bench and its conductor go down.
    ScreenBench bench;
    std::shared_ptr<ChatDispatcher> dispatcher;
};

} // namespace

TEST_F(ChatControlTest, ThePanelRestoresWithItsThreeChildrenAndRefusesToRunWithoutOne)
{
    const auto panel = open("lobbyChat");
    ASSERT_TRUE(panel && panel->edit && panel->chatLog && panel->players);
    const auto& children = panel->getChildren();
    // The log under the others, and the entry line's backdrop under the edit box.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children.front(), panel->chatLog);
    EXPECT_EQ((*std::next(children.begin()))->name, "editLine");
    EXPECT_EQ(*std::next(children.begin(), 2), panel->edit);
    EXPECT_EQ(children.back(), panel->players);
    EXPECT_NE(panel->chatLog->font, nullptr);
    EXPECT_EQ(panel->roomId(), 0);
    EXPECT_THAT(panel->members, IsEmpty());

    // Every round starts from a panel with all three children and takes away just one, so the
    // refusal and its message can be tied to that child.
    for (const char* lacking : {"edit", "chatLog", "players"}) {
        ChatControl bare;
        bare.edit = std::make_shared<EditBox>();
        bare.chatLog = std::make_shared<ChatLog>();
        bare.players = std::make_shared<ListView>();
        if (std::string(lacking) == "edit")
            bare.edit.reset();
        else if (std::string(lacking) == "chatLog")
            bare.chatLog.reset();
        else
            bare.players.reset();
        EXPECT_FALSE(bare.onRestored()) << lacking;
        EXPECT_TRUE(bench.traced(std::string("chat panel  has no ") + lacking)) << lacking;
    }
}

TEST_F(ChatControlTest, PushesForARoomReachExactlyThePanelSetLastForIt)
{
    const auto lobby = open("lobbyChat");
    const auto other = open("otherChat", 500);
    ASSERT_TRUE(lobby && other);
    lobby->setRoomId(5);
    other->setRoomId(6);
    EXPECT_EQ(dispatcher->findClient(5), lobby.get());
    EXPECT_EQ(dispatcher->findClient(6), other.get());

    // Pushed as 9, 500, 3 but shown as 3, 9, 500: both the notice and the rows follow the ids, not
    // the order of arrival or the names.
    pushMembers(5, "state", {{9, "Cy"}, {500, "Ann"}, {3, "Bo"}});
    ASSERT_TRUE(newest(*lobby, "in chat: Bo, Cy, Ann")) << bench.trace();
    EXPECT_EQ(colourOf(lobby->chatLog->lines.front()), "255,255,0");
    EXPECT_THAT(rowKeys(*lobby), ElementsAre(3, 9, 500));
    // Id 12 has to land between 9 and 500, so a newcomer is sorted in rather than appended.
    pushMembers(5, "addPlayer", {{12, "Dee"}});
    ASSERT_TRUE(newest(*lobby, "Dee joined"));
    EXPECT_THAT(rowKeys(*lobby), ElementsAre(3, 9, 12, 500));
    pushMembers(5, "removePlayer", {{9, "Cy"}});
    ASSERT_TRUE(newest(*lobby, "Cy left"));
    EXPECT_THAT(rowKeys(*lobby), ElementsAre(3, 12, 500));
    // Only id 3 is sent; "Bo" comes from the members pushed earlier. Green marks a team line,
    // where notices are yellow.
    pushMessage(5, 3, "team", "flank left");
    ASSERT_TRUE(newest(*lobby, "Bo: flank left"));
    EXPECT_EQ(colourOf(lobby->chatLog->lines.front()), "0,255,0");
    EXPECT_THAT(lines(*other), IsEmpty()) << "room 6 heard nothing of room 5";

    // A second panel set to room 5 takes it over; the first stays silent from then on.
    other->setRoomId(5);
    EXPECT_EQ(dispatcher->findClient(5), other.get());
    EXPECT_EQ(dispatcher->findClient(6), nullptr) << "the panel left room 6";
    // The lobby panel keeps its old lines, so its silence is measured by an unchanged count rather
    // than by an empty log.
    const size_t lobbyLines = lobby->chatLog->lines.size();
    // This panel never received a member list for room 5, so the name "Ann" for 500 must come from
    // the local player.
    pushMessage(5, 500, "all", "anyone?");
    ASSERT_TRUE(newest(*other, "Ann: anyone?")) << "the local player is always known";
    EXPECT_EQ(lobby->chatLog->lines.size(), lobbyLines);

    // Moved from room 5 to room 7: room 5 no longer reaches it.
    other->setRoomId(7);
    // "lost" is sent before "found" on purpose. Once "found" shows, the earlier push has had its
    // turn too, so its absence means it was not delivered rather than still on its way.
    pushMessage(5, 500, "all", "lost");
    pushMessage(7, 500, "player", "found");
    ASSERT_TRUE(newest(*other, "Ann: found"));
    EXPECT_EQ(colourOf(other->chatLog->lines.front()), "255,0,255");
    EXPECT_THAT(lines(*other), testing::Not(testing::Contains("Ann: lost")));
    EXPECT_EQ(lobby->chatLog->lines.size(), lobbyLines);
}

TEST_F(ChatControlTest, TypedLinesAreSentOrAnsweredAndNothingShowsUntilTheRoomEchoesIt)
{
    const auto panel = open("lobbyChat");
    ASSERT_TRUE(panel);
    panel->setRoomId(5);
    pushMembers(5, "state", {{500, "Ann"}, {3, "Bo"}, {9, "Cy"}});
    ASSERT_TRUE(newest(*panel, "in chat: Bo, Cy, Ann"));
    // The click gives the edit box the focus that typing and Enter below depend on.
    ASSERT_TRUE(bench.click("lobbyChat/edit"));

    // What the player types, and the request it sends ("" for none) or the notice it adds.
    const struct {
        // The rows run in order on one panel and share its log. They cover the long and short
        // command forms, names matched by exact case ("bo" is not "Bo"), commands with nothing
        // after them, and percent signs that must pass through as plain text.
        const char* typed;
        // Reads as room, target, addressed player and text. The player is 0 unless the line is for
        // one member: "/tell Bo psst" looks up Bo's id and gives "room 5 player 3 [psst]".
        const char* request;
        // Empty together with the request means the line is swallowed without a trace, as for
        // "/team" without text and for an empty line.
        const char* notice;
    } cases[] = {
        {"hello", "room 5 all 0 [hello]", ""},
        {"/all hi all", "room 5 all 0 [hi all]", ""},
        {"/team go left", "room 5 team 0 [go left]", ""},
        {"/tell Bo psst", "room 5 player 3 [psst]", ""},
        {"/t Cy hush now", "room 5 player 9 [hush now]", ""},
        {"/tell bo case", "", "user bo not in chat"},
        {"/who", "", "in chat: Bo, Cy, Ann"},
        {"/w", "", "in chat: Bo, Cy, Ann"},
        {"/dance", "", "invalid command"},
        {"/", "", "invalid command"},
        {"/team", "", ""},
        {"", "", ""},
        {"%s%n %d", "room 5 all 0 [%s%n %d]", ""},
    };
    // Grows over all rows, because the server's list of requests is never cleared between them.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t before = panel->chatLog->lines.size();
        bench.type(c.typed);
        bench.press(enterKey);
        EXPECT_EQ(panel->edit->text, "") << "emptied, also after an invalid command";
        if (*c.request)
            expected.push_back(c.request);
        // For a row that sends nothing this holds at once. A request too many would pass here as
        // well; the exact comparison after the loop catches it.
        ASSERT_TRUE(bench.stepUntil([&] { return bench.server()->requestsOf("SendChat").size() >= expected.size(); }));
        if (*c.notice) {
            ASSERT_EQ(panel->chatLog->lines.size(), before + 1);
            EXPECT_EQ(panel->chatLog->lines.front().text, c.notice);
            EXPECT_EQ(colourOf(panel->chatLog->lines.front()), "255,255,0");
        } else {
            // The count was taken before typing, so a local copy of the sent line would raise it
            // by one.
            EXPECT_EQ(panel->chatLog->lines.size(), before) << "a sent line is not echoed locally";
        }
    }
    // Extra frames give a surplus request time to arrive before the lists are compared.
    bench.step(10);
    EXPECT_EQ(sentChats(), expected);

    // The room's echo shows the line, in white, the server's text taken as it is.
    pushMessage(5, 500, "all", "hello %s");
    ASSERT_TRUE(newest(*panel, "Ann: hello %s"));
    EXPECT_EQ(colourOf(panel->chatLog->lines.front()), "255,255,255");

    // Escape drops the edit box's focus and sends nothing.
    bench.type("half a thought");
    // Checked first so that the lost focus below is known to come from Escape.
    ASSERT_TRUE(panel->edit->hasFocus());
    bench.press(escapeKey);
    EXPECT_FALSE(panel->edit->hasFocus());
    bench.step(10);
    EXPECT_EQ(sentChats().size(), expected.size());
}

TEST_F(ChatControlTest, MembersAreListedByIdAndTheFirstOtherMemberNamesThePartner)
{
    const auto panel = open("imChat");
    ASSERT_TRUE(panel);
    // With the local player at 7, one other member sorts before them and one after, so the partner
    // has to be picked by being someone else, not just by standing first or last.
    ScreenBench::session().playerId = 7;
    std::vector<std::string> heard;
    panel->partnerName.connect([&](const std::string& name) { heard.push_back("partner " + name); });
    panel->attention.connect([&] { heard.push_back("attention"); });

    // Sorted by id the list is Bo, Ann, Cy, and the first who is not the local player is Bo. The
    // partner's name is reported before the attention signal.
    panel->setMembers({{7, "Ann"}, {3, "Bo"}, {9, "Cy"}});
    EXPECT_THAT(rowKeys(*panel), ElementsAre(3, 7, 9));
    ASSERT_EQ(panel->players->getRows().size(), 3u);
    EXPECT_EQ(panel->players->getRows()[0].cells.size(), 1u);
    EXPECT_EQ(panel->players->getRows()[0].cells[0].text, "Bo");
    EXPECT_EQ(panel->players->getRows()[0].cells[0].color, 0);
    EXPECT_THAT(heard, ElementsAre("partner Bo", "attention"));
    EXPECT_EQ(lines(*panel).front(), "in chat: Bo, Ann, Cy");

    heard.clear();
    // A new list replaces the old one completely, so Bo and Cy are unknown from here on.
    panel->setMembers({{7, "Ann"}});
    EXPECT_THAT(rowKeys(*panel), ElementsAre(7));
    EXPECT_THAT(heard, ElementsAre("attention")) << "alone: no partner";

    // Every message rings, also one that is dropped.
    heard.clear();
    // The handler is called directly, without the server, so each result can be checked at once
    // without stepping frames.
    panel->onChatMessage(7, ChatTarget::All, "me");
    // Id 3 left with the last list, so this message adds no line and the newest stays "Ann: me",
    // but it still rings.
    panel->onChatMessage(3, ChatTarget::All, "gone");
    EXPECT_THAT(heard, ElementsAre("attention", "attention"));
    EXPECT_EQ(lines(*panel).front(), "Ann: me");
    // A cast value stands in for a target the panel does not recognise: the line is still shown,
    // in white like one sent to all.
    const auto odd = static_cast<ChatTarget>(7);
    // Eve has to be a member first, otherwise her message would be dropped like Bo's and the
    // target would never matter.
    panel->onMemberJoined(4, "Eve");
    panel->onChatMessage(4, odd, "odd target");
    EXPECT_EQ(lines(*panel).front(), "Eve: odd target");
    EXPECT_EQ(colourOf(panel->chatLog->lines.front()), "255,255,255");
}

TEST_F(ChatControlTest, ACopyIsRegisteredNowhereAndAPanelThatGoesLeavesItsRoom)
{
    auto panel = open("lobbyChat");
    ASSERT_TRUE(panel);
    panel->setRoomId(5);
    panel->setMembers({{3, "Bo"}});
    // The shared pointer takes over the clone, and the cast yields null if the copy is not a chat
    // panel.
    const auto copy = std::dynamic_pointer_cast<ChatControl>(std::shared_ptr<Persistable>(panel->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->roomId(), 5);
    EXPECT_EQ(copy->members, panel->members);
    // The same log object, not an equal one: the copy shares its child with the original.
    EXPECT_EQ(copy->chatLog, panel->chatLog);
    // The copy carries room number 5, but pushes for that room still go to the original.
    EXPECT_EQ(dispatcher->findClient(5), panel.get());

    panel->close();
    bench.step(30);
    EXPECT_TRUE(bench.shown<ChatControl>().empty());
    // The test's own reference would keep the closed panel alive, so it is dropped before the room
    // is checked. The copy is still alive at this point and holds room 5 without being registered
    // for it.
    panel.reset();
    EXPECT_EQ(dispatcher->findClient(5), nullptr) << bench.trace();
}

TEST_F(ChatControlTest, AClickOnAMemberOpensTheirAwardsAndAsksForTheirStatistics)
{
    const auto panel = open("lobbyChat");
    ASSERT_TRUE(panel);
    // Rows are sorted by id, so slot 0 is key 0, slot 1 is Cy with 9 and slot 2 is Ann with 500.
    panel->setMembers({{0, "Nobody"}, {9, "Cy"}, {500, "Ann"}});
    bench.step(2);

    // Key 0: nothing opens and nothing is asked.
    ASSERT_TRUE(clickRow("lobbyChat", 0));
    // Frames in which a dialog opened by mistake would have time to appear.
    bench.step(5);
    EXPECT_TRUE(bench.shown<AwardsDlg>().empty());

    ASSERT_TRUE(clickRow("lobbyChat", 1));
    const auto dialogs = bench.shown<AwardsDlg>();
    ASSERT_EQ(dialogs.size(), 1u) << bench.trace();
    EXPECT_EQ(dialogs.front()->layer, WindowLayer::system);
    // The dialog is there right after the click, but the request needs frames to reach the server.
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("GetPlayerStats").empty(); }));
    const auto asked = bench.server()->requestsOf("GetPlayerStats");
    ASSERT_EQ(asked.size(), 1u);
    // The first parameter is the member's id taken from the row's key, not the row number 1.
    EXPECT_EQ(asked.front().intParam(0), 9);
}

TEST_F(ChatControlTest, AMemberUnderTheRestingPointerTakesAClickAgainAfterThePanelCameBack)
{
    const auto panel = open("lobbyChat");
    ASSERT_TRUE(panel);
    panel->setMembers({{0, "Nobody"}, {9, "Cy"}});
    bench.step(2);
    // Counts every request since the test began, so the second click is expected to bring it to 2,
    // not back to 1.
    const auto askedFor = [&] { return bench.server()->requestsOf("GetPlayerStats").size(); };
    ASSERT_TRUE(clickRow("lobbyChat", 1));
    ASSERT_TRUE(bench.stepUntil([&] { return askedFor() == 1; })) << bench.trace();
    // The dialogs opened by the first click are closed so that they cannot lie over the row when
    // it is clicked again.
    for (const auto& dialog : bench.shown<AwardsDlg>())
        dialog->close();
    bench.step(30);
    ASSERT_TRUE(bench.shown<AwardsDlg>().empty());

    // The panel goes and comes back while the pointer rests on the member's row.
    panel->setShown(false, false);
    bench.step(30);
    panel->setShown(true, false);
    bench.step(30);
    // The row is clicked where the pointer already rests, so it must be ready for a press without
    // the pointer having left it and come back.
    ASSERT_TRUE(clickRow("lobbyChat", 1)) << bench.trace();
    // The click alone proves little; only a second request shows that the row took it.
    EXPECT_TRUE(bench.stepUntil([&] { return askedFor() == 2; })) << bench.trace();
}
