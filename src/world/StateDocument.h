#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class AsciiWriter;
class HexState;
class StringOutput;
class Unit;

// A state's document put together from its units' texts, each written once and kept apart, and the
// rest of the state written around them: the documents of one turn (the new state, every player's
// view of it) show mostly the same units, which need not be written again for each. The text is
// byte for byte what writing the whole state gives.
class StateDocument {
public:
    // expectedSize, the bytes the units' texts are likely to take, is room made at once: texts
    // grown a unit at a time would otherwise be copied whole again and again.
    explicit StateDocument(size_t expectedSize = 0);
    ~StateDocument();
    StateDocument(const StateDocument&) = delete;
    StateDocument& operator=(const StateDocument&) = delete;

    // Writes the unit as an element of a state's unit list; answers its number for item().
    size_t add(Unit& unit);
    // The text the unit of that number takes in a state's document.
    std::string_view item(size_t number) const;

    // The document of state with these units' texts in place of its own units, in this order, into
    // out. The state is written without its units and given back unchanged. False, with out
    // empty, when a text of the state itself looks like the place of the units: the caller writes
    // the state whole.
    // itemsAt, when given, tells where the first unit's text starts in out, and sizes each unit
    // text's size (empty when false).
    static bool compose(HexState& state, const std::vector<std::string_view>& items, std::string& out,
                        size_t* itemsAt = nullptr, std::vector<size_t>* sizes = nullptr);

private:
    std::shared_ptr<StringOutput> out_;
    std::unique_ptr<AsciiWriter> writer_;
    // Where each item ends in the output; item n starts where item n - 1 ends.
    std::vector<size_t> ends_;
};

} // namespace vx
