/*
 * Converts a game's result to and from its persisted form, with the two causes written as names
 * instead of numbers. One table per enum serves both directions: nameOf indexes it by the enum's
 * value, and parse searches it and turns the position back into the enum.
 */
#include "world/GameOutcome.h"

#include "world/NameBinder.h"

#include <array>

namespace vx {

VX_DEFINE_PERSISTABLE(GameOutcome)
VX_REGISTER_PERSISTABLE(GameOutcome)

namespace {

// The position of a name is its enum value, so both tables must keep the order of their enums.
// "victoryPoints" stands at 0 here but at 1 in winNames.
constexpr std::array<std::string_view, 4> endNames{"victoryPoints", "playerCount", "inactivity", "turnLimit"};
constexpr std::array<std::string_view, 4> winNames{"soleSurvivor", "victoryPoints", "goldEarned", "coinToss"};

template <class E>
std::string nameOf(const std::array<std::string_view, 4>& names, E value)
{
    // An enum of this type can hold any int32_t, so the range is checked before indexing: 2 in
    // endNames gives "inactivity", 4 gives "unknown".
    const auto v = static_cast<int32_t>(value);
    return v >= 0 && v < 4 ? std::string(names[static_cast<size_t>(v)]) : std::string("unknown");
}

template <class E>
bool parse(const std::array<std::string_view, 4>& names, std::string_view name, E& value)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            value = static_cast<E>(i);
            return true;
        }
    }
    // No match leaves value untouched; "unknown" is in neither table and so ends here too.
    return false;
}

} // namespace

void GameOutcome::bindFields(ObjectBinder<GameOutcome>& b)
{
    b.bind("winningTeam", &GameOutcome::winningTeam)
        .add(std::make_unique<NameBinder<GameOutcome, EndCause>>("endCause", &GameOutcome::endCause, endCauseName,
                                                                  parseEndCause, overrideKey))
        .add(std::make_unique<NameBinder<GameOutcome, WinCause>>("winCause", &GameOutcome::winCause, winCauseName,
                                                                  parseWinCause, overrideKey));
}

std::string GameOutcome::endCauseName(EndCause cause)
{
    return nameOf(endNames, cause);
}

bool GameOutcome::parseEndCause(std::string_view name, EndCause& cause)
{
    return parse(endNames, name, cause);
}

std::string GameOutcome::winCauseName(WinCause cause)
{
    return nameOf(winNames, cause);
}

bool GameOutcome::parseWinCause(std::string_view name, WinCause& cause)
{
    return parse(winNames, name, cause);
}

} // namespace vx
