// Every modal window a game or a page shows, against every window that can arrive while it is up
// without it having opened it (the deck selector when the player's cards come, a prizes dialog or
// a message box from a push or a reply, the reconnect dialog, a mission dialog): the modal window
// keeps the keys and clicks, and its own button answers it under the pointer. It stays in front of
// all but the reconnect dialog, which stays in reach in front of everything, clear of its button.
#include "app/WebPages.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/CollectionDialogs.h"
#include "app/screens/DeckSelector.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/ImChatControl.h"
#include "app/screens/InGameDialogOpener.h"
#include "app/screens/InGameMenu.h"
#include "app/screens/PrizesDlg.h"
#include "app/screens/ReconnectDialog.h"
#include "app/screens/TaskBar.h"
#include "brask/io/PersistableFactory.h"
#include "support/KeyCodes.h"
#include "support/ScreenBench.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/services/InGameDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// The newest top-level window of the class on screen.
template <class T>
std::shared_ptr<Window> newest()
{
    const auto& children = WindowManager::instance()->root()->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (std::dynamic_pointer_cast<T>(*it) && !(*it)->removeOnClose)
            return *it;
    return nullptr;
}

template <class T>
std::shared_ptr<Window> restoredOn(const std::string& definition, WindowLayer layer)
{
    std::shared_ptr<T> window;
    if (!PersistableFactory::instance()->restore(definition, window) || !window)
        return nullptr;
    window->layer = layer;
    return window;
}

// A mission dialog as the client's opener opens it, on the layer; the session's here, as no game is
// on the bench's screen (a game's would close at once).
std::shared_ptr<Window> missionDialog(WindowLayer layer)
{
    InGameDialogOpener opener(layer, WindowScope::session());
    return std::dynamic_pointer_cast<Window>(opener.open("ui/missiondialogs/ford"));
}

struct Modal {
    const char* name;
    std::function<std::shared_ptr<Window>()> open;
    const char* answer; // the button that answers it
};

struct Arrival {
    const char* name;
    std::function<std::shared_ptr<Window>()> arrive;
};

TEST(ModalStackingTest, EveryModalWindowStaysInFrontOfEveryLateWindowAndAnswers)
{
    ScreenBench bench;
    ScreenBench::Options options;
    options.mode = BenchMode::Local;
    ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();

    const auto question = [](int kind) {
        return [kind]() -> std::shared_ptr<Window> {
            const auto box = makeMessageDialog(kind, "Are you sure you want to surrender?", true);
            if (box)
                WindowManager::instance()->addWindow(false, box, WindowScope::session());
            return box;
        };
    };
    const Modal modals[] = {
        {"game menu", [] { return openWindowByPath(InGameMenu::definitionName, WindowScope::session()) ? newest<InGameMenu>() : nullptr; },
            "resume"},
        {"a question (surrender, blocked unit)", question(messagekind::okCancel), "cancel"},
        {"a message box", question(messagekind::ok), "ok"},
        {"exit dialog", [] { return std::shared_ptr<Window>(openDialog<ExitGameDlg>(ExitGameDlg::definitionName, WindowScope::session())); },
            "cancel"},
        {"mission dialog", [] { return missionDialog(WindowLayer::dialog); }, "close"},
        {"mission dialog of the playback", [] { return missionDialog(WindowLayer::system); }, "close"},
        {"pack store", [] { return std::shared_ptr<Window>(showBuyPacks()); }, "close"},
        {"opened pack", [] { return std::shared_ptr<Window>(showOpenedPack()); }, "close"},
    };
    const Arrival arrivals[] = {
        {"deck selector when the cards come",
            [] {
                const auto selector = restoredOn<DeckSelector>("ui/deck/deckSelector", WindowLayer::dialog);
                if (selector) {
                    selector->moveToFront = true;
                    WindowManager::instance()->addWindow(false, selector, WindowScope::session());
                }
                return selector;
            }},
        {"prizes from a push",
            [] { return std::shared_ptr<Window>(openDialog<PrizesDlg>(PrizesDlg::definitionName, WindowScope::session())); }},
        {"message box from a reply",
            [] { return std::shared_ptr<Window>(showMessageDialog(messagekind::ok, "Error joining tournament", true, WindowScope::session())); }},
        {"reconnect dialog",
            [] {
                const auto dialog = restoredOn<ReconnectDialog>("ui/reconnectDlg", WindowLayer::dialog);
                if (dialog)
                    WindowManager::instance()->addWindow(false, dialog, WindowScope::session());
                return dialog;
            }},
        {"mission dialog", [] { return missionDialog(WindowLayer::dialog); }},
        {"mission dialog of the playback", [] { return missionDialog(WindowLayer::system); }},
    };

    WindowManager& windows = *WindowManager::instance();
    for (const Modal& modal : modals) {
        for (const Arrival& arrival : arrivals) {
            SCOPED_TRACE(std::string(modal.name) + " / " + arrival.name);
            const std::list<std::shared_ptr<Window>> before = windows.root()->getChildren();
            const std::shared_ptr<Window> shown = modal.open();
            ASSERT_TRUE(shown) << bench.trace();
            bench.step(3);
            ASSERT_FALSE(windows.modalStack().empty());
            ASSERT_EQ(windows.modalStack().back(), shown);
            const std::shared_ptr<Window> late = arrival.arrive();
            ASSERT_TRUE(late) << bench.trace();
            bench.step(5);

            EXPECT_EQ(windows.modalStack().back(), shown) << "the modal window keeps the keys";
            if (late->staysInReach()) {
                EXPECT_EQ(windows.root()->getChildren().back(), late) << "what stays in reach is covered";
            }
            std::shared_ptr<Window> answer;
            ASSERT_TRUE(shown->findDescendant(modal.answer, answer) && answer);
            EXPECT_TRUE(bench.click(answer)) << modal.answer << " is covered";
            bench.step(40, 0.05f);
            EXPECT_FALSE(shown->isShownInTree() && !shown->removeOnClose) << "answered, it goes";
            if (late->wantsModal && !late->isRemovedInTree()) {
                EXPECT_EQ(windows.modalStack().back(), late) << "the late modal window is next";
            }

            // Whatever the case left goes before the next one.
            for (const auto& window : std::list<std::shared_ptr<Window>>(windows.root()->getChildren()))
                if (std::find(before.begin(), before.end(), window) == before.end())
                    window->markRemoved();
            bench.step(3);
        }
    }
}

// Every kind of question (a question that asks OK or Cancel, as the surrender, the exit and a
// tournament entry ask; a message box; the web page question; prizes) over each window that does not
// hold the input, whatever its layer (the chat, the player finder and a player's statistics lie on
// the system layer, the options on the dialog layer): the question is what lies at its middle, and
// a click on its answer or Enter answers it; the window behind stays open.
TEST(ModalStackingTest, EveryQuestionStandsAboveTheWindowsOpenedBeforeItAndAnswers)
{
    ScreenBench bench;
    ScreenBench::Options options;
    options.mode = BenchMode::Local;
    ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();

    const auto session = WindowScope::session();
    const Arrival modeless[] = {
        {"the chat", [] { return std::shared_ptr<Window>(openImChatWindow(ImChatControl::definitionName)); }},
        {"the player finder",
            [&] {
                const auto finder = createWindow("ui/playerFinder", WindowLayer::system, session);
                if (finder)
                    finder->setShown(true, true);
                return finder;
            }},
        {"a player's statistics", [&] { return std::shared_ptr<Window>(openSystemWindow<AwardsDlg>(AwardsDlg::definitionName, session)); }},
        {"the options", [&] { return createWindow("ui/home2/options", WindowLayer::dialog, session); }},
    };
    const auto box = [&](int kind, const char* text) {
        return [&, kind, text]() -> std::shared_ptr<Window> { return showMessageDialog(kind, text, true, session); };
    };
    const Modal questions[] = {
        {"a question", box(messagekind::okCancel, "enter this tournament for 150 points?"), "ok"},
        {"a message box", box(messagekind::ok, "Error joining tournament"), "ok"},
        {"the web page question", [] { return std::shared_ptr<Window>(openHowToPlayPage()); }, "ok"},
        {"prizes", [&] { return std::shared_ptr<Window>(openDialog<PrizesDlg>(PrizesDlg::definitionName, session)); }, "close"},
    };
    WindowManager& windows = *WindowManager::instance();
    for (const Arrival& m : modeless) {
        SCOPED_TRACE(m.name);
        const std::shared_ptr<Window> behind = m.arrive();
        ASSERT_TRUE(behind) << bench.trace();
        bench.step(3);
        for (const Modal& q : questions) {
            for (const bool byKey : {false, true}) {
                SCOPED_TRACE(std::string(q.name) + (byKey ? ", Enter" : ", a click"));
                const std::shared_ptr<Window> question = q.open();
                ASSERT_TRUE(question) << bench.trace();
                bench.step(3);
                const platform::Rect& r = question->absoluteRect;
                std::shared_ptr<Window> hit;
                windows.root()->hitTest({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, hit);
                const Window* at = hit.get();
                while (at && at != question.get())
                    at = at->getParent();
                EXPECT_EQ(at, question.get()) << (hit ? hit->name : "nothing") << " lies at its middle";
                if (byKey) {
                    bench.press(enterKey);
                } else {
                    std::shared_ptr<Window> answer;
                    ASSERT_TRUE(question->findDescendant(q.answer, answer));
                    EXPECT_TRUE(bench.click(answer)) << q.answer << " is covered";
                }
                bench.step(40, 0.05f);
                EXPECT_FALSE(question->isShownInTree() && !question->removeOnClose) << "not answered";
                if (question->isShownInTree())
                    question->markRemoved();
                bench.step(3);
                EXPECT_TRUE(behind->isShownInTree() && !behind->isRemovedInTree()) << "the window behind went";
            }
        }
        behind->markRemoved();
        bench.step(3);
    }
}

} // namespace
