#pragma once

// The mission dialogs of a game, closed as the player closes them: a map's title dialog holds its
// first turn, a trigger's dialog the playback, until "close" is clicked.
//
//   ASSERT_TRUE(stepClosingMissionDialogs(bench, [&] { return state() == ClientState::EditDeck; }));

#include "ScreenBench.h"
#include "ShownMissionDialogs.h"

#include <memory>
#include <string>

namespace vx::test {

// Clicks "close" on every mission dialog on screen, the pointer first moved off to the middle of
// the map (the window manager finds what lies under the pointer when it moves); how many closed.
inline int closeMissionDialogs(ScreenBench& bench)
{
    int closed = 0;
    for (const auto& dialog : bench.shown<InGameDlg>()) {
        bench.moveTo(512, 300);
        if (!bench.click(dialog->name + "/close"))
            return closed;
        ++closed;
        bench.step(2);
    }
    return closed;
}

// ScreenBench::stepUntil, with the mission dialogs closed as they come. A turn of fighting plays
// back for longer than the bench's 10 s of real time on a loaded machine: up to `rounds` rounds
// of it.
template <class Condition>
bool stepClosingMissionDialogs(ScreenBench& bench, Condition condition, int maxFrames = 2000,
    float seconds = 1.0f / 60.0f, int rounds = 1)
{
    const auto closedAndDone = [&] {
        closeMissionDialogs(bench);
        return condition();
    };
    for (int round = 0; round < rounds; ++round)
        if (bench.stepUntil(closedAndDone, maxFrames, seconds))
            return true;
    return false;
}

} // namespace vx::test
