#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vx {

// An in-game bar of four texts (gold, time left, status, victory points) and a "menu" button that
// opens the in-game menu. It counts its time down by itself, frame by frame, and rewrites the time
// only when the whole second changes: green, red below 30 seconds.
class TopBar : public Window {
    VX_PERSISTABLE(TopBar)

public:
    template <BinderOf<TopBar> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("gold", &TopBar::gold)
            .bind("time", &TopBar::time)
            .bind("status", &TopBar::status)
            .bind("victoryPoints", &TopBar::victoryPoints)
            .template base<Window>();
    }

    TopBar() = default;

    // Adds the four texts, in key order.
    bool onRestored() override;
    // Counts the time down by the frame, then the window's own update.
    bool update(float seconds, const platform::Rect& parentRect) override;
    // "menu" opens "ui/inGameMenu"; everything else goes to the parent.
    void onCommand(int type, const std::string& childName) override;

    // Takes the frame time off the time left (never below 0) and rewrites the time text when the
    // whole seconds changed.
    void updateTime(float seconds);
    // The time left to count down from; the next frame shows it.
    void setTimeLeft(float seconds);
    float getTimeLeft() const { return timeLeft; }
    void setGold(const std::string& text) { setText(gold, text); }
    void setStatus(const std::string& text) { setText(status, text); }
    void setVictoryPoints(const std::string& text) { setText(victoryPoints, text); }

    std::shared_ptr<TextControl> gold;
    std::shared_ptr<TextControl> time;
    std::shared_ptr<TextControl> status;
    std::shared_ptr<TextControl> victoryPoints;

private:
    static void setText(const std::shared_ptr<TextControl>& control, const std::string& text);

    float timeLeft = 0.0f;
    // The whole seconds last written into `time`; none before the first.
    std::optional<int32_t> lastShown;
};

} // namespace vx
