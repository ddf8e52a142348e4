// The shipped screens whose definitions place parts with keys of their own ("defined ui/x
// { name = ...; position = ... }") are wired once: each part's restore hook runs once, after its
// keys, so every signal has one connection from its screen and the session has one per page.
#include "app/SessionRecords.h"
#include "app/screens/BuyPacksDlg.h"
#include "app/screens/CardsPage.h"
#include "app/screens/ChatControl.h"
#include "app/screens/CreateLobbyDlg.h"
#include "app/screens/DeckBuilder.h"
#include "app/screens/DeckManager.h"
#include "app/screens/DeckSlot.h"
#include "app/screens/Inventory.h"
#include "app/screens/CardTray.h"
#include "app/screens/Lobby.h"
#include "app/screens/MapSelector.h"
#include "app/screens/OpenedPack.h"
#include "app/screens/TournamentDetails.h"
#include "app/screens/TrainingDlg.h"
#include "app/screens/TrainingList.h"
#include "brask/io/PersistableFactory.h"
#include "ui/ComboBox.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"
#include "support/ScreenBench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// Restores shipped screens by definition name inside a started client and counts the connections
// on their signals. A restore hook that ran twice would connect twice, so a count of 1 shows both
// that the wiring happened and that it was not repeated. Signals owned by a restored screen start
// without listeners and are compared with 1. Those of the shared SessionRecords may already have
// some, so they are compared with a count taken just before the restore.
class RestoreHooksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bench.start({})) << bench.failure() << "\n" << bench.trace(); }

    // The failed expectation here does not stop the test, so the result can be null and callers
    // assert it before use.
    template <class T>
    std::shared_ptr<T> restore(const char* definition)
    {
        std::shared_ptr<T> made;
        EXPECT_TRUE(PersistableFactory::instance()->restore(definition, made) && made) << definition << "\n"
                                                                                        << bench.trace();
        return made;
    }
    // The connections of the chat panel to its own parts.
    static void expectChatWiredOnce(const ChatControl& chat, const char* where)
    {
        // The caller's label goes into each message, as the same lines serve two screens and a
        // failure would not tell which one it was.
        EXPECT_EQ(chat.edit->enterPressed.connectionCount(), 1u) << where;
        EXPECT_EQ(chat.edit->escapePressed.connectionCount(), 1u) << where;
        EXPECT_EQ(chat.players->selectionChanged.connectionCount(), 1u) << where;
    }

    ScreenBench bench;
};

TEST_F(RestoreHooksTest, DeckPagesWireTheirSlotsAndBuilderOnce)
{
    const auto manager = restore<DeckManager>(DeckManager::definitionName);
    ASSERT_TRUE(manager && manager->deckBuilder);
    // Fixes the number of slots first; with an empty list the loop below would pass without
    // checking anything.
    ASSERT_EQ(manager->slots.size(), 4u);
    for (const auto& slot : manager->slots) {
        // This signal belongs to the slot and is heard by the manager, while the tray's signal
        // below is heard by the slot, so both levels of wiring are covered.
        EXPECT_EQ(slot->selected.connectionCount(), 1u) << slot->name;
        EXPECT_EQ(slot->cardTray->mouseOnCard.connectionCount(), 1u) << slot->name;
    }
    const DeckBuilder& builder = *manager->deckBuilder;
    EXPECT_EQ(builder.saved.connectionCount(), 1u);
    EXPECT_EQ(builder.cancelled.connectionCount(), 1u);
    EXPECT_EQ(builder.inventory->cardSelected.connectionCount(), 1u);
    EXPECT_EQ(builder.deck->cardClicked.connectionCount(), 1u);
}

TEST_F(RestoreHooksTest, CollectionAndTrainingPagesListenToTheSessionOnceEach)
{
    SessionRecords& records = *SessionRecords::instance();
    // The running client may have listeners of its own, so the growth is measured, not the total.
    const size_t inventoryBefore = records.inventoryChanged.connectionCount();
    const auto cards = restore<CardsPage>(CardsPage::definitionName);
    const auto opened = restore<OpenedPack>(OpenedPack::definitionName);
    const auto store = restore<BuyPacksDlg>(BuyPacksDlg::definitionName);
    ASSERT_TRUE(cards && opened && store);
    // One connection each for the cards page, the opened pack and the store; a hook run twice in
    // one of them would give 4.
    EXPECT_EQ(records.inventoryChanged.connectionCount(), inventoryBefore + 3);

    // Counted after the three pages above are restored, so whatever they connected does not count
    // towards the training dialog.
    const size_t statsBefore = records.statsChanged.connectionCount();
    const auto training = restore<TrainingDlg>(TrainingDlg::definitionName);
    ASSERT_TRUE(training && training->trainingList);
    EXPECT_EQ(records.statsChanged.connectionCount(), statsBefore + 1);
    EXPECT_EQ(training->trainingList->missionSelected.connectionCount(), 1u);
}

TEST_F(RestoreHooksTest, LobbyDialogsAndTheTournamentPageWireTheirPartsOnce)
{
    const auto lobby = restore<Lobby>(Lobby::definitionName);
    ASSERT_TRUE(lobby && lobby->mapSelector && lobby->chat);
    EXPECT_EQ(lobby->mapSelector->mapChanged.connectionCount(), 1u);
    // Each combo box is checked on its own, so the message can name the one that is wired twice or
    // not at all.
    for (const auto& combo : {lobby->minutes, lobby->reserve, lobby->turnLimit, lobby->sealedPacks, lobby->team}) {
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->selectionChanged.connectionCount(), 1u) << combo->name;
    }
    expectChatWiredOnce(*lobby->chat, "lobby");

    const auto create = restore<CreateLobbyDlg>(CreateLobbyDlg::definitionName);
    ASSERT_TRUE(create && create->gameName);
    EXPECT_EQ(create->gameName->enterPressed.connectionCount(), 1u);

    // Its chat panel is placed with a position of its own.
    const auto tournament = restore<TournamentDetails>(TournamentDetails::definitionName);
    ASSERT_TRUE(tournament && tournament->chat && tournament->games);
    EXPECT_EQ(tournament->games->selectionChanged.connectionCount(), 1u);
    // A panel placed with keys of its own is the case where a hook could run once for the panel's
    // definition and again for the added keys.
    expectChatWiredOnce(*tournament->chat, "tournament page");
}

} // namespace
