#pragma once

#include "app/FrameTimer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

class HexTransform;
class InputDevice;
class Renderer;
class TextControlDr;

// The engine's application object, the base of the game's: start-up (build check, light,
// camera, frame-rate text, input devices, fonts, sound and emitter configuration), the step the
// main loop runs once per pass, focus changes, and recovery of a lost or resized device.
//
// The main loop: initialize (give up when false), resizeDevice once before showing the window,
// then per pass at most one window message and runFrame, quitting when it returns false.
// Window messages: focus gained or lost -> setActive; a size change (active or not) while not being
// dragged or switching mode, and the end of a drag -> resizeDevice; the cursor entering ->
// applyTopCursor.
class Application {
public:
    static constexpr int32_t clientBuildNumber = 388;
    // A frame that does not draw takes at least 1/5 s, so an idle game leaves the CPU alone.
    static constexpr int64_t idleFramesPerSecond = 5;
    // Frame times beyond this are cut to it, so a stall does not throw the game forward.
    static constexpr float maxFrameSeconds = 1.0f;
    // Said when the drawing device is lost for good (the game's window gone), before the game ends.
    static constexpr const char* deviceGoneText =
        "The game's window can no longer be drawn into. Vantorix has to close; please start it again.";
    static constexpr const char* deviceGoneCaption = "Vantorix Error";
    // Resets in a row without a frame drawn between them: a device lost again at each (memory the
    // window system keeps refusing, or every frame's swap refused) is given up after these, said
    // like one lost for good. A frame counts as drawn once the device still stands at the next
    // frame's look: the window system's refusal of a present may come in after the present
    // returned.
    static constexpr int maxResetsWithoutAFrame = 3;
    // The status the program ends with when the game could not go on (no device to draw with).
    static constexpr int cannotGoOnStatus = 1;

    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The start-up; a subclass calls it first and gives up when it fails.
    virtual bool initialize();
    // Ends the process with exit code 0.
    virtual void shutdown();
    // Told only when the decision to draw changes.
    virtual void setRendering(bool rendering);
    // Submits the world and then the particles.
    virtual void draw(Renderer& renderer);
    // The game's work of one frame; false ends the main loop.
    virtual bool update(float dt);
    // Puts the game's input handlers on the input-handler stack; false fails the start-up.
    virtual bool addInputHandlers() = 0;

    // One pass of the main loop; false when update asked to stop.
    bool runFrame();
    // The window gained or lost the input focus.
    void setActive(bool active);
    // The window's client area changed size: the device follows unless it is lost or the
    // window is minimised.
    void resizeDevice();
    // Applies the window manager's top cursor (the cursor entered the window).
    void applyTopCursor();
    // Frame time since the last call: counted, added to the total and the engine clock, and
    // every updateInterval seconds shown as the rate in the window named "fps".
    void updateFrameRate();
    // The frame timer counts from now, in the platform clock's ticks: at start, and again when
    // the clock is replaced.
    void restartFrameTimer();
    // Reads "build.txt" from the data root into installedBuildNumber (0 when missing or not a
    // number); false when it cannot be read.
    bool readBuildNumber();

    bool rendering = false;
    bool active = false;
    int32_t buildNumber = 0;
    int32_t installedBuildNumber = 0;
    std::vector<std::shared_ptr<InputDevice>> inputDevices;
    std::shared_ptr<TextControlDr> profileOverlay;
    bool drewLastFrame = true;
    FrameTimer frameTimer;
    // Set when presenting or a resize reset failed; cleared only by a successful reset.
    bool deviceLost = false;
    // The status the program is to end with once runFrame answered false: cannotGoOnStatus after
    // the device was given up, 0 otherwise.
    int exitStatus = 0;

private:
    // The device answered that it may be reset now: reset it at the client size. False when it was
    // tried too often without a frame drawn.
    bool recoverDevice();
    // The device can draw no more: the player is told, and the game ends.
    bool giveUpDevice(const char* why);
    bool resetToClientSize();
    void sleepRestOfIdleFrame();
    // Resets tried since the last frame drawn.
    int resetsWithoutAFrame_ = 0;
    // A frame was presented, not yet found taken (see maxResetsWithoutAFrame).
    bool frameToConfirm_ = false;
    void pollDevices();
    double secondsSince(int64_t count) const;
};

// Counts frame steps; per-frame work stamps itself with it.
extern int32_t frameNumber;
// The client's hexes in the world plane (hex size 10), made by the start-up.
extern std::shared_ptr<HexTransform> hexTransform;

} // namespace vx
