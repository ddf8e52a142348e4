#include "offline/ViewReader.h"

#include "brask/io/DocumentText.h"
#include "world/HexState.h"
#include "world/Unit.h"

#include <list>
#include <string_view>
#include <vector>

namespace vx {

namespace {

// The texts of the players in the part of a state document before its units, as the writer lays
// them out: the span they fill in the players' array, and each player's object. False when the
// part is not laid out so.
bool splitPlayers(std::string_view head, size_t& from, size_t& to, std::vector<std::string_view>& players)
{
    constexpr std::string_view array = "\n\tplayers = array\n\t{\n";
    constexpr std::string_view object = "\t\tobject Player\n\t\t{\n";
    constexpr std::string_view close = "\n\t\t}\n";
    const size_t start = head.find(array);
    if (start == std::string_view::npos)
        return false;
    from = start + array.size();
    size_t at = from;
    while (head.substr(at).starts_with(object)) {
        // The object's own closing brace is the first one indented as the object is.
        const size_t end = head.find(close, at + object.size() - 1);
        if (end == std::string_view::npos)
            return false;
        players.push_back(head.substr(at, end + close.size() - at));
        at = end + close.size();
    }
    to = at;
    return head.substr(at).starts_with("\t}\n");
}

// Looks each text up among the readings, found pointing at the reading or null; the texts not
// found are appended to the document. Answers how many were not found.
template <class Readings>
size_t lookUp(const std::vector<std::string_view>& texts, Readings& readings,
              std::vector<typename Readings::mapped_type*>& found, std::string& document)
{
    size_t unknown = 0;
    found.reserve(texts.size());
    for (const std::string_view text : texts) {
        const auto known = readings.find(text);
        found.push_back(known != readings.end() ? &known->second : nullptr);
        if (!found.back()) {
            document.append(text);
            ++unknown;
        }
    }
    return unknown;
}

} // namespace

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

    // The view is read with only the players and units not known yet; the others are copies of
    // their readings.
    const std::string_view head = text.substr(0, unitsAt);
    size_t playersFrom = 0;
    size_t playersTo = 0;
    std::vector<std::string_view> players;
    std::vector<KnownPlayer*> foundPlayers;
    size_t unknownPlayers = 0;
    std::string document;
    if (splitPlayers(head, playersFrom, playersTo, players)) {
        document.append(head.substr(0, playersFrom));
        unknownPlayers = lookUp(players, knownPlayers_, foundPlayers, document);
        document.append(head.substr(playersTo));
    } else {
        players.clear();
        document.append(head);
    }
    std::vector<std::string_view> items;
    items.reserve(unitSizes.size());
    size_t at = unitsAt;
    for (const size_t size : unitSizes) {
        items.push_back(text.substr(at, size));
        at += size;
    }
    std::vector<Known*> found;
    const size_t unknown = lookUp(items, known_, found, document);
    document.append(text.substr(at));
    if (!DocumentText::read(document, state) || state.units.size() != unknown ||
        (!players.empty() && state.players.size() != unknownPlayers)) {
        state = HexState();
        return whole();
    }
    if (!players.empty()) {
        std::vector<Player> all;
        all.reserve(players.size());
        auto readPlayer = state.players.begin();
        for (size_t i = 0; i < players.size(); ++i) {
            KnownPlayer* known = foundPlayers[i];
            if (!known) {
                known = &knownPlayers_[std::string(players[i])];
                known->player = *readPlayer++;
            }
            known->turn = turn_;
            all.push_back(known->player);
        }
        state.players = std::move(all);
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
    std::erase_if(known_, [this](const auto& entry) { return entry.second.turn != turn_; });
    std::erase_if(knownPlayers_, [this](const auto& entry) { return entry.second.turn != turn_; });
    ++turn_;
}

} // namespace vx
