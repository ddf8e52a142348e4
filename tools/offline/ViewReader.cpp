#include "offline/ViewReader.h"

#include "brask/io/DocumentText.h"
#include "world/HexState.h"
#include "world/Unit.h"

#include <list>
#include <string_view>
#include <vector>

namespace vx {

bool ViewReader::read(const LocalGame::PlainView& view, HexState& state)
{
    return read(view.text, view.unitsAt, view.unitSizes, state, false);
}

bool ViewReader::readToLookAt(const LocalGame::PlainView& view, HexState& state)
{
    return read(view.text, view.unitsAt, view.unitSizes, state, true);
}

bool ViewReader::read(std::string_view text, size_t unitsAt, const std::vector<size_t>& unitSizes, HexState& state)
{
    return read(text, unitsAt, unitSizes, state, false);
}

bool ViewReader::read(std::string_view text, size_t unitsAt, const std::vector<size_t>& unitSizes, HexState& state,
                      bool shareUnits)
{
    const auto whole = [&] { return DocumentText::read(std::string(text), state); };
    if (unitSizes.empty())
        return whole();
    size_t total = 0;
    for (const size_t size : unitSizes)
        total += size;
    if (unitsAt > text.size() || total > text.size() - unitsAt)
        return whole();

    // The view is read with only the units not known yet; the others are copies of their readings.
    std::vector<std::string_view> items;
    std::vector<Known*> found;
    items.reserve(unitSizes.size());
    found.reserve(unitSizes.size());
    std::string document(text.substr(0, unitsAt));
    size_t at = unitsAt;
    size_t unknown = 0;
    for (const size_t size : unitSizes) {
        const std::string_view item = text.substr(at, size);
        at += size;
        items.push_back(item);
        const auto known = known_.find(item);
        found.push_back(known != known_.end() ? &known->second : nullptr);
        if (!found.back()) {
            document.append(item);
            ++unknown;
        }
    }
    document.append(text.substr(at));
    if (!DocumentText::read(document, state) || state.units.size() != unknown) {
        state = HexState();
        return whole();
    }
    std::list<std::shared_ptr<Unit>> units;
    auto read = state.units.begin();
    for (size_t i = 0; i < items.size(); ++i) {
        Known* known = found[i];
        if (!known) {
            // The reading stays untouched for the views to come.
            Known& entry = known_[std::string(items[i])];
            entry.unit = shareUnits ? *read : deepCloneUnit(**read);
            known = &entry;
            units.push_back(*read++);
        } else {
            units.push_back(shareUnits ? known->unit : deepCloneUnit(*known->unit));
        }
        known->turn = turn_;
    }
    state.units.swap(units);
    // What a reading derives from the whole list of units.
    return state.onRestored();
}

void ViewReader::endTurn()
{
    for (auto entry = known_.begin(); entry != known_.end();) {
        if (entry->second.turn != turn_)
            entry = known_.erase(entry);
        else
            ++entry;
    }
    ++turn_;
}

} // namespace vx
