// A state's document put together from its units' texts, written one by one, must be the document
// of the state written whole, byte for byte, whichever units it holds.
#include "world/StateDocument.h"

#include "world/HexState.h"
#include "world/TransportUnit.h"
#include "world/Weapon.h"

#include "brask/io/DocumentText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

using vx::HexState;
using vx::StateDocument;
using vx::Unit;

namespace {

// Three units: an armed one with a path, a transport carrying an armed passenger, a plain one.
HexState sampleState()
{
    HexState state;
    state.name = "sample";
    for (uint32_t id = 1; id <= 2; ++id) {
        vx::Player player;
        player.id = id;
        player.team = static_cast<int32_t>(id);
        state.players.push_back(player);
    }
    auto armed = std::make_shared<Unit>();
    armed->id = 1;
    armed->setOwner(1);
    armed->weapon = std::make_shared<vx::Weapon>();
    armed->weapon->accumulation = 4;
    armed->path = {vx::HexCoord(2, 3), vx::HexCoord(3, 3)};
    state.units.push_back(armed);
    auto transport = std::make_shared<vx::TransportUnit>();
    transport->id = 2;
    transport->setOwner(2);
    auto passenger = std::make_shared<Unit>();
    passenger->id = 3;
    passenger->setOwner(2);
    passenger->weapon = std::make_shared<vx::Weapon>();
    transport->loadPassenger(passenger);
    state.units.push_back(transport);
    auto plain = std::make_shared<Unit>();
    plain->id = 4;
    state.units.push_back(plain);
    return state;
}

// The state with only the units at these places of its list, in this order.
HexState withUnits(const HexState& state, const std::vector<size_t>& places)
{
    HexState out = state;
    out.units.clear();
    for (const size_t place : places)
        out.units.push_back(*std::next(state.units.begin(), static_cast<std::ptrdiff_t>(place)));
    return out;
}

TEST(StateDocumentTest, UnitsPutTogetherWriteAsTheWholeState)
{
    HexState state = sampleState();
    StateDocument document;
    std::vector<size_t> numbers;
    for (const auto& unit : state.units)
        numbers.push_back(document.add(*unit));

    // Every unit, some of them, another order, none: the same text as the state written whole.
    const std::vector<std::vector<size_t>> selections = {{0, 1, 2}, {1}, {2, 0}, {}};
    for (const auto& places : selections) {
        HexState expected = withUnits(state, places);
        std::vector<std::string_view> items;
        for (const size_t place : places)
            items.push_back(document.item(numbers[place]));
        HexState frame = state;
        std::string text;
        size_t itemsAt = 0;
        ASSERT_TRUE(StateDocument::compose(frame, items, text, &itemsAt));
        EXPECT_EQ(text, vx::DocumentText::write(expected)) << places.size();
        EXPECT_EQ(frame.units.size(), state.units.size()) << "the state is given back as it was";
        if (!items.empty()) {
            EXPECT_EQ(text.compare(itemsAt, items.front().size(), items.front()), 0);
        }
    }
}

TEST(StateDocumentTest, AStateTextLikeTheUnitsPlaceIsWrittenWhole)
{
    HexState state = sampleState();
    StateDocument document;
    const std::string_view item = document.item(document.add(*state.units.front()));
    // A name that holds what the list's own key and braces write, once or more: the units' place
    // cannot be told apart for sure.
    for (const char* name : {"x\n\tunits = array\n\t{\n\t}", "\n\tunits = array\n\t{\n\t}\n\tunits = array\n\t{\n\t}"}) {
        state.name = name;
        std::string text = "left over";
        EXPECT_FALSE(StateDocument::compose(state, {item}, text)) << name;
        EXPECT_TRUE(text.empty());
    }
}

} // namespace
