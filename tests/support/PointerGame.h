#pragma once

// The client program started as a player starts it ("--map outpost" on the X display, full screen,
// an audio device open), with settings, cache and trace folders of its own, and played by the
// pointer through the X server's test extension as a player plays it.
#include "support/ChildProcess.h"
#include "support/ClientProgram.h"
#include "support/XServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

class PointerGame {
public:
    // The screen the places below are on, where the game's full-screen layouts put them.
    static constexpr int screenWidth = 1280;
    static constexpr int screenHeight = 1024;
    static constexpr ScreenPlace titleClose{815, 662};
    static constexpr ScreenPlace deckSelect{939, 342};
    static constexpr ScreenPlace deckSubmit{742, 561};
    static constexpr ScreenPlace missionClose{815, 662};
    // A pixel of the order menu's Submit button, beside its label: green only in turn editing.
    static constexpr ScreenPlace orderSubmit{1170, 830};
    // The order menu's Buy button, which selects the headquarters and opens the buy list.
    static constexpr ScreenPlace orderBuy{1215, 942};

    // `folder` holds the game's settings, caches and trace; `environment` adds to or replaces the
    // variables the game starts with (SDL's x11 video and dummy audio drivers, the folders);
    // `program` is this build's game unless another is named.
    PointerGame(XServer& x, const std::filesystem::path& folder, const std::map<std::string, std::string>& environment = {},
        const std::string& program = clientProgram())
        : x_(x), trace_(folder / "trace.txt"),
          game_(program, {"--map", "outpost", "--trace", trace_.string()}, withFolders(folder, environment))
    {
    }

    bool started() const { return game_.started(); }
    const std::string& error() const { return game_.error(); }
    ChildProcess& process() { return game_; }
    std::string traced() const
    {
        std::ifstream in(trace_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool says(const char* line) const { return traced().find(line) != std::string::npos; }
    // The game's window once reachTurnEditing found it.
    std::optional<::Window> window;

    // Full screen at first (a first start), up to turn editing by the pointer; each click once the
    // trace says its page is up, again while the page it leads to does not come. Empty when turn
    // editing is on screen, else what did not come.
    std::string reachTurnEditing()
    {
        using namespace std::chrono_literals;
        if (!waitFor([&] { return (window = x_.gameWindow()).has_value(); }, 120s))
            return "the game's window did not show";
        if (!waitFor([&] { return x_.sizeOf(*window) == std::make_pair(screenWidth, screenHeight); }, 60s))
            return "the game's window does not cover the screen";
        // A page's clicks, in turn, until the trace says what they lead to; a click that came before
        // its page was drawn is made again. A question the page asks (an empty deck) is answered by
        // Enter, as the player may.
        struct Stage {
            const char* upWhen;
            std::vector<ScreenPlace> clicks;
            const char* doneWhen;
        };
        const Stage stages[] = {
            {"client state change: loading --> unknown", {titleClose}, "--> editDeck"},
            {"pushing deck selector", {deckSelect, deckSubmit}, "submitting turn"},
            // The turn's playback ends in a dialog the player closes.
            {"submitting turn", {missionClose}, "--> editTurn"},
        };
        for (const Stage& stage : stages) {
            if (!waitFor([&] { return says(stage.upWhen) || !game_.running(); }, 180s))
                return std::string("the page before ") + stage.doneWhen + " did not come";
            const auto done = [&] { return says(stage.doneWhen) || !game_.running(); };
            const bool came = waitFor(
                [&] {
                    for (const ScreenPlace click : stage.clicks) {
                        std::this_thread::sleep_for(3s);
                        x_.click(click);
                    }
                    if (waitFor(done, 10s))
                        return true;
                    x_.press("Return");
                    return waitFor(done, 5s);
                },
                180s);
            if (!came || !game_.running())
                return std::string(stage.doneWhen) + " did not come";
        }
        // The next turn's dialog closes by itself.
        return waitFor([&] { return editing(); }, 60s) ? "" : "the order menu's Submit did not show";
    }

    // Turn editing is on screen: the order menu's Submit button is green.
    bool editing()
    {
        const auto rgb = x_.pixel(orderSubmit);
        return rgb && (*rgb)[1] > (*rgb)[0] + 30 && (*rgb)[1] > (*rgb)[2] + 10;
    }

private:
    static std::map<std::string, std::string> withFolders(const std::filesystem::path& folder,
                                                          const std::map<std::string, std::string>& environment)
    {
        std::map<std::string, std::string> all{{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
            {"HOME", folder.string()}, {"XDG_CONFIG_HOME", (folder / "config").string()},
            {"XDG_CACHE_HOME", (folder / "cache").string()}, {"XDG_DATA_HOME", (folder / "data").string()}};
        for (const auto& [name, value] : environment)
            all[name] = value;
        return all;
    }

    XServer& x_;
    std::filesystem::path trace_;
    ChildProcess game_;
};

} // namespace vx::test
