#pragma once

#include "brask/io/ObjectBinder.h"

#include <string>
#include <vector>

namespace vx {

// The codes of the cards the collection screens offer, in the order they show them.
class CardCatalogue : public Persistable {
    VX_PERSISTABLE(CardCatalogue)

public:
    template <BinderOf<CardCatalogue> Binder>
    static void bindFields(Binder& b) { b.bind("cards", &CardCatalogue::cards); }

    bool contains(const std::string& code) const;

    std::vector<std::string> cards;
};

} // namespace vx
