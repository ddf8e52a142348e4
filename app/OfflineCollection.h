#pragma once

#include "brask/io/ObjectBinder.h"
#include "tessera/InventoryRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx {

// The cards of a player the game server does not know: an offline game played without a login
// (a map from the command line) has no collection from the server, so it plays with this one,
// bundled as "offlineCollection.bp2" among the definitions.
class OfflineCollection : public Persistable {
    VX_PERSISTABLE(OfflineCollection)

public:
    static constexpr const char* fileName = "offlineCollection.bp2";

    template <BinderOf<OfflineCollection> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("cards", &OfflineCollection::cards).bind("deckName", &OfflineCollection::deckName).bind("deck",
            &OfflineCollection::deck);
    }

    // The bundled collection; false, with `out` empty, when it is missing or unreadable.
    static bool load(OfflineCollection& out);

    // As the session keeps a collection: the cards, and the deck as the one saved deck.
    InventoryRecord inventory() const;

    std::map<std::string, int32_t> cards; // card code -> count
    std::string deckName;
    std::vector<std::string> deck; // one card code per deck slot, "" for an empty slot
};

} // namespace vx
