/*
 * Shows queued promotions and achievements as timed, stacked cards. Each update turns the queued
 * postcards into cards, ages them all, retires at most the front one and then runs the base
 * window's update. The deque postcards is the shared state: addCard appends, update pops the
 * front, and layoutPostcards has to follow either change because it alone sets the positions.
 */
#include "app/screens/PostcardManager.h"

#include "audio/SoundManager.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "world/services/PostcardQueue.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PostcardManager)
VX_REGISTER_PERSISTABLE(PostcardManager)

bool PostcardManager::load(std::shared_ptr<PostcardManager>& out)
{
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Definitions, definitionFile)) {
        Trace::print("unable to open %s", definitionFile);
        return false;
    }
    auto window = std::make_shared<PostcardManager>();
    if (!window->restoreFromReader(*reader)) {
        Trace::print("unable to restore %s", definitionFile);
        return false;
    }
    // Reached only after a full restore, so on failure the caller's pointer is left as it was.
    out = std::move(window);
    return true;
}

void PostcardManager::addCard(const std::string& titleText, const std::string& detailText)
{
    std::shared_ptr<Postcard> card;
    // takeQueuedPostcards does not put a postcard back, so one whose card cannot be restored is
    // not shown later.
    if (!PersistableFactory::instance()->restore(cardDefinition, card) || !card) {
        Trace::print("unable to restore %s", cardDefinition);
        return;
    }
    // setText draws the text at once.
    if (card->title)
        card->title->setText(titleText);
    if (card->detail)
        card->detail->setText(detailText);
    addChild(false, card);
    // The card takes the value seconds has now; a later change affects only newer cards. Appending
    // keeps the oldest at the front, where update looks for expiry.
    postcards.push_back({seconds, card});
    layoutPostcards();
    auto& sounds = *SoundManager::instance();
    // Stops the previous card's sound first, so several cards added in one frame do not play
    // theirs on top of each other.
    sounds.stopSound(soundId);
    soundId = sounds.play("achievement", SoundCategory::Unscaled, 1.0f, false);
}

void PostcardManager::takeQueuedPostcards()
{
    QueuedPostcard queued;
    while (PostcardQueue::instance()->take(queued)) {
        if (queued.kind == QueuedPostcard::Kind::Promotion)
            addPromotion(queued.name);
        else
            addAchievement(queued.name);
    }
}

void PostcardManager::layoutPostcards()
{
    int32_t offset = 0;
    for (const Entry& entry : postcards) {
        entry.card->position = {0, offset};
        entry.card->resetTransform();
        // Cards 60 and 40 high, with the gap of 2, put the second card at 62 and a third at 104.
        offset += entry.card->size.y + cardGap;
    }
}

bool PostcardManager::update(float dt, const platform::Rect& parentRect)
{
    takeQueuedPostcards();
    if (!postcards.empty()) {
        for (Entry& entry : postcards)
            entry.timeLeft -= dt;
        // Cards added in the same frame run out together but leave on successive frames; the
        // waiting ones simply go below zero.
        if (postcards.front().timeLeft <= 0) {
            // Its "close" event plays, then the card leaves the tree.
            postcards.front().card->close();
            postcards.pop_front();
            layoutPostcards();
        }
    }
    return Window::update(dt, parentRect);
}

} // namespace vx
