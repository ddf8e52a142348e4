// Every modal window a game or a page shows, against every window that can arrive while it is up
// without it having opened it (the deck selector when the player's cards come, a prizes dialog or
// a message box from a push or a reply, the reconnect dialog, a mission dialog): the modal window
// stays in front, keeps the keys and clicks, and its own button answers it under the pointer.
#include "app/screens/CollectionDialogs.h"
#include "app/screens/DeckSelector.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/InGameDialogOpener.h"
#include "app/screens/InGameMenu.h"
#include "app/screens/PrizesDlg.h"
#include "app/screens/ReconnectDialog.h"
#include "brask/io/PersistableFactory.h"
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

} // namespace
