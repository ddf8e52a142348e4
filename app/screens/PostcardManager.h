#pragma once

#include "app/screens/Postcard.h"
#include "ui/Window.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace vx {

// The postcards window ("ui/postcardmanager.bp2"): the promotions and achievements the turn
// playback queued (PostcardQueue) shown as cards stacked from the top, oldest first, each for
// "seconds" seconds, with a sound for every new card.
class PostcardManager : public Window {
    VX_PERSISTABLE(PostcardManager)

public:
    static constexpr const char* definitionFile = "ui/postcardmanager.bp2";
    static constexpr const char* cardDefinition = "ui/postcard";
    // Space between two cards.
    static constexpr int32_t cardGap = 2;

    struct Entry {
        float timeLeft = 0;
        std::shared_ptr<Postcard> card;
    };

    template <BinderOf<PostcardManager> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("seconds", &PostcardManager::seconds).template base<Window>();
    }

    PostcardManager() = default;

    // The window restored from its definition file; false, traced, when it cannot be.
    static bool load(std::shared_ptr<PostcardManager>& out);

    void addPromotion(const std::string& detail) { addCard("Promotion", detail); }
    void addAchievement(const std::string& detail) { addCard("Achievement", detail); }
    // Takes every queued postcard into a card of its own.
    void takeQueuedPostcards();
    // Oldest card at the top, each newer one below the one before.
    void layoutPostcards();

    // Takes the queued postcards, counts every card down and lets the oldest go when its time is
    // up (one a frame), then the ordinary update.
    bool update(float dt, const platform::Rect& parentRect) override;

    // How long each card stays; a definition without the key keeps 5 seconds.
    float seconds = 5.0f;
    std::deque<Entry> postcards;
    uint32_t soundId = 0;

private:
    void addCard(const std::string& title, const std::string& detail);
};

} // namespace vx
