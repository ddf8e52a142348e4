#pragma once

// What the login and home screen tests share: the screen bench with the login page or the home
// screen pushed as the client pushes them, the server's answers scripted per method, and the
// task bar definition when the archive lacks one (a test fixture standing in for it).

#include "app/LaunchState.h"
#include "app/SessionRecords.h"
#include "app/screens/Home2.h"
#include "app/screens/Login.h"
#include "brask/Registry.h"
#include "brask/io/BarArchive.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessSecretStore.h"
#include "support/PackedArchive.h"
#include "support/ScreenBench.h"
#include "ui/MenuStack.h"
#include "ui/WindowOpening.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace vx::test {

// A least task bar panel: the panel and its "taskbar".
inline const char* const taskBarFixture = R"(A0
object Window
{
	name = "taskbarPanel";
	left = 0;
	right = 0;
	top = 0;
	size = vec2i(1024, 28);
	visual = object WindowColor { color = vec4(0.060, 0.075, 0.100, 0.950); }
	children = array { object TaskBar { name = "taskbar"; left = 0; right = 0; top = 0; bottom = 0; } }
}
)";

inline std::vector<BarPacker::Member> homeScreenMembers()
{
    BarArchive packed;
    const std::string name = "definitions/ui/taskbar/taskbar.bp2";
    if (packed.open(packedArchive()))
        for (const auto& entry : packed.entries())
            if (BarArchive::sameName(entry.name, name))
                return {};
    return {{name, taskBarFixture}};
}

// Twenty different cards of the catalogue and a code without a card, the packs given and three
// decks of which the second holds no card.
inline std::string inventoryPush(const std::vector<std::pair<std::string, int>>& packs, int points)
{
    using namespace wire;
    static const char* const codes[] = {"skyhook", "nightDrop", "rapidDeployment", "barrage", "shellstorm",
        "pinpointStrike", "grandBattery", "ironPlating", "eagleEye", "longBarrel", "overdrive", "warCry", "sabotage",
        "paintTarget", "hireBlade", "warChest", "bargainHire", "fieldMedic", "triage", "fullRepair"};
    std::vector<std::pair<std::string, std::string>> cards;
    for (const char* code : codes)
        cards.push_back({code, i(1)});
    cards.push_back({"retiredCard", i(3)});
    std::vector<std::pair<std::string, std::string>> packMembers;
    for (const auto& [kind, count] : packs)
        packMembers.push_back({kind, i(count)});
    const std::string decks = arr({st({{"name", s("One")}, {"cards", arr({s("skyhook"), s("")})}}),
        st({{"name", s("Empty")}, {"cards", arr({s(""), s("")})}}), st({{"name", s("Two")}, {"cards", arr({s("barrage")})}})});
    return st({{"playerId", i(500)}, {"cards", st(cards)}, {"packs", st(packMembers)}, {"points", i(points)}, {"decks", decks}});
}

class HomeScreenBench {
public:
    // A reply body by method; a method without one gets the call's first int parameter back. A
    // "Login" reply of "" accepts the login, any other text is its fault code.
    using Replies = std::map<std::string, std::function<void(GameSession&, const GameRequest&)>>;

    bool start(bool loggedOut, Replies replies = {})
    {
        replies_ = std::move(replies);
        ScreenBench::Options options;
        options.loggedOut = loggedOut;
        options.width = width;
        options.height = height;
        options.extraMembers = homeScreenMembers();
        options.loginReply = [this] {
            std::function<std::string()> reply;
            {
                std::lock_guard lock(mutex_);
                reply = loginReply_;
            }
            return reply ? reply() : benchLoginReply();
        };
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            std::function<void(GameSession&, const GameRequest&)> answer;
            {
                std::lock_guard lock(mutex_);
                const auto found = replies_.find(request.method);
                if (found != replies_.end())
                    answer = found->second;
            }
            if (answer)
                answer(session, request);
            else if (request.method == "Login")
                session.respondWith(request.reqid, benchLoginReply());
            else
                session.respondValue(request.reqid, request.intParam(0));
        };
        LaunchState::instance()->pendingAction.reset();
        LaunchState::instance()->campaignEnabled = false;
        resetRecords();
        platform::Platform::instance().setSecretStore(std::make_unique<platform::HeadlessSecretStore>());
        if (!bench.start(options))
            return false;
        ScreenBench::session().siteBaseUrl = "play.vantorix.net";
        return true;
    }
    ~HomeScreenBench()
    {
        bench.stop();
        LaunchState::instance()->pendingAction.reset();
        resetRecords();
    }
    static void resetRecords()
    {
        SessionRecords::instance()->stats = {};
        SessionRecords::instance()->inventory = {};
    }

    void setReply(const std::string& method, std::function<void(GameSession&, const GameRequest&)> answer)
    {
        std::lock_guard lock(mutex_);
        replies_[method] = std::move(answer);
    }

    // The reply to the bench's own logins from now on (the renewed login's lists).
    void setLoginReply(std::function<std::string()> reply)
    {
        std::lock_guard lock(mutex_);
        loginReply_ = std::move(reply);
    }

    // The page restored and pushed as the start-up pushes it.
    template <class T>
    std::shared_ptr<T> push(const std::string& definition)
    {
        std::shared_ptr<MenuBase> page;
        if (!restoreDefinedObject(definition, page))
            return nullptr;
        // The login page outlives every session; the others are the session's.
        MenuStack::instance()->push(page, std::is_same_v<T, Login> ? WindowScope::program() : WindowScope::session());
        bench.step(2);
        return std::dynamic_pointer_cast<T>(page);
    }
    std::shared_ptr<MenuBase> top() const
    {
        const auto& pages = MenuStack::instance()->pages();
        return pages.empty() ? nullptr : pages.back();
    }
    size_t requests(const std::string& method) { return bench.server()->requestsOf(method).size(); }
    bool requested(const std::string& method, size_t count = 1)
    {
        return bench.stepUntil([&] { return requests(method) >= count; });
    }
    static std::optional<std::string> secret()
    {
        return platform::Platform::instance().secretStore().lookup(Registry::passwordValue);
    }
    // The text of the newest message box on screen; "" when none is.
    std::string messageShown() const
    {
        const auto boxes = bench.messageDialogs();
        if (boxes.empty())
            return {};
        std::shared_ptr<TextControl> text;
        boxes.back()->findChild("text", text);
        return text ? text->text : std::string();
    }
    void closeMessages()
    {
        for (const auto& box : bench.messageDialogs())
            box->close();
        bench.step(2);
    }

    ScreenBench bench;
    // The window's size, set before start.
    int width = 1024;
    int height = 768;

private:
    std::mutex mutex_;
    Replies replies_;
    std::function<std::string()> loginReply_;
};

} // namespace vx::test
