#pragma once

// The screen bench logged in as Ann (500, global chat room 9) on the loopback game server, with
// the client's chat dispatcher on its connection and the task bar opened as a login opens it;
// helpers to push what the server pushes to the task bar's windows.
#include "app/screens/ImChatControl.h"
#include "app/screens/TaskBar.h"
#include "app/screens/TaskWindow.h"
#include "brask/Base64.h"
#include "support/ScreenBench.h"
#include "tessera/rpcs/JoinChatRpc.h"
#include "ui/ChatDispatcher.h"
#include "ui/Font.h"
#include "ui/TextControlDr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

class TaskBarBench {
public:
    struct MarkerReceiver : TesseraReceiver {
        void onJoinChat(int /*value*/) override { answered = true; }
        void onJoinChatError(int /*faultCode*/, const std::string& /*faultString*/) override { answered = true; }
        bool answered = false;
    };

    // False with the reason in the bench's failure() or trace().
    bool start(ScreenBench::Options options = {})
    {
        if (!bench.start(std::move(options)))
            return false;
        dispatcher = std::make_shared<ChatDispatcher>(bench.app().conductor);
        dispatcher->registerPushes(*bench.app().conductor);
        ChatDispatcher::setInstance(dispatcher);
        bar = bench.openTaskBar();
        return bar != nullptr;
    }

    // The first tab showing the text (a tab keeps its name when its text follows its window's
    // name); null when there is none.
    std::shared_ptr<TaskWindow> tab(const std::string& text) const
    {
        const auto found = std::find_if(bar->tasks.begin(), bar->tasks.end(),
            [&](const std::shared_ptr<TaskWindow>& task) { return task->getText() == text; });
        return found == bar->tasks.end() ? nullptr : *found;
    }
    size_t served(const std::string& method) { return bench.server()->requestsOf(method).size(); }
    // Frames until the server has read `count` requests of the method.
    bool waitServed(const std::string& method, size_t count)
    {
        return bench.stepUntil([&] { return served(method) >= count; });
    }
    // Sends a marker call and waits for its reply: whatever the client sent before it has reached
    // the server, and whatever the server pushed before answering it has reached the client, so
    // what is read afterwards is final.
    bool settle()
    {
        const auto marker = std::make_shared<MarkerReceiver>();
        bench.conductor().send(std::make_shared<JoinChatRpc>(marker, markerRoom), false);
        return bench.stepUntil([&] { return marker->answered; });
    }

    // The room's members as a "state" delta.
    void pushMembers(int roomId, const std::vector<std::pair<int, std::string>>& members)
    {
        std::vector<std::string> entries;
        for (const auto& [id, name] : members)
            entries.push_back(wire::st({{"id", wire::i(id)}, {"name", wire::s(name)}}));
        bench.server()->pushValue("ChatDelta",
            wire::st({{"roomId", wire::i(roomId)}, {"type", wire::s("state")}, {"players", wire::arr(entries)}}));
    }
    // A line said to the whole room.
    void pushLine(int roomId, int playerId, const std::string& text)
    {
        bench.server()->pushValue("ReceiveChat", wire::st({{"playerId", wire::i(playerId)}, {"roomId", wire::i(roomId)},
                                                     {"target", wire::s("all")},
                                                     {"message", wire::bytes(base64Encode(text))}}));
    }
    // The server adds the player to the room; the window the client opens for it, once its tab
    // is on the bar.
    std::shared_ptr<ImChatControl> addedToChat(int roomId)
    {
        const size_t before = bar->tasks.size();
        bench.server()->pushValue("AddedToChat", wire::i(roomId));
        if (!bench.stepUntil([&] { return bar->tasks.size() > before; }))
            return nullptr;
        return std::dynamic_pointer_cast<ImChatControl>(bar->tasks.back()->getWindow());
    }
    // A private room with Bob (501): added, its members arrived, the window named after him.
    std::shared_ptr<ImChatControl> chatWithBob(int roomId)
    {
        const auto window = addedToChat(roomId);
        if (!window)
            return nullptr;
        pushMembers(roomId, {{500, "Ann"}, {bob, "Bob"}});
        if (!bench.stepUntil([&] { return window->name == "Bob" && tab("Bob"); }))
            return nullptr;
        return window;
    }

    // The window's descendant of the name; null when there is none.
    static std::shared_ptr<Window> part(const Window& window, const std::string& name)
    {
        std::shared_ptr<Window> out;
        window.findDescendant(name, out);
        return out;
    }

    // The width a tab fits to: its text's, at least 44, and a margin on either side.
    static int fittedWidth(const TaskWindow& tab)
    {
        const auto label = std::dynamic_pointer_cast<TextControlDr>(tab.getTextChild());
        if (!label || !label->getFont())
            return -1;
        return std::max(label->getFont()->measureText(tab.getText()).x, 44) + 2 * tab.margin;
    }

    static constexpr int bob = 501;
    static constexpr int markerRoom = 4242;

    ScreenBench bench;
    std::shared_ptr<ChatDispatcher> dispatcher;
    std::shared_ptr<TaskBar> bar;
};

} // namespace vx::test
