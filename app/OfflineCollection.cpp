/*
 * Reads the bundled card collection from the definitions archive and turns it into the inventory
 * record that a session holds.
 */
#include "app/OfflineCollection.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"

namespace vx {

VX_DEFINE_PERSISTABLE(OfflineCollection)
VX_REGISTER_PERSISTABLE(OfflineCollection)

bool OfflineCollection::load(OfflineCollection& out)
{
    // Clearing first means that a missing file, too, leaves nothing of the caller's old content.
    out = OfflineCollection();
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Definitions, fileName)) {
        Trace::print("offline collection %s not found", fileName);
        return false;
    }
    if (!out.restoreFromReader(*reader)) {
        Trace::print("failed loading offline collection %s", fileName);
        // Half a collection would look like lost cards.
        out = OfflineCollection();
        return false;
    }
    return true;
}

InventoryRecord OfflineCollection::inventory() const
{
    InventoryRecord record;
    for (const auto& [code, count] : cards)
        record.cards[code] = count;
    // A collection without deck slots yields no saved deck at all, rather than an empty one.
    if (!deck.empty())
        record.decks.push_back({deckName, deck});
    return record;
}

} // namespace vx
