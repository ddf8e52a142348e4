#pragma once

#include "ui/ChatClient.h"
#include "ui/ChatDispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// A chat view that notes what reaches it: "message <id> <target> <text>", "system <line>" and
// "changed".
class NotingChatClient : public ChatClient {
public:
    void onChatMessage(int playerId, ChatTarget kind, const std::string& text) override
    {
        heard.push_back("message " + std::to_string(playerId) + " " + std::to_string(static_cast<int>(kind)) + " " + text);
    }
    void onSystemLine(const std::string& text) override { heard.push_back("system " + text); }
    void onMembersChanged() override { heard.push_back("changed"); }
    std::vector<std::string> heard;
};

// The process's dispatcher for one test, put away afterwards.
class DispatcherGuard {
public:
    explicit DispatcherGuard(std::shared_ptr<ChatDispatcher> installed = std::make_shared<ChatDispatcher>())
        : dispatcher(std::move(installed))
    {
        ChatDispatcher::setInstance(dispatcher);
    }
    ~DispatcherGuard() { ChatDispatcher::setInstance(nullptr); }
    DispatcherGuard(const DispatcherGuard&) = delete;
    DispatcherGuard& operator=(const DispatcherGuard&) = delete;
    std::shared_ptr<ChatDispatcher> dispatcher;
};

} // namespace vx::test
