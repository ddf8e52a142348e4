#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// One game's result: why it ended, why the winners won, and which team that was.
class GameOutcome : public Persistable {
    VX_PERSISTABLE(GameOutcome)

public:
    enum class EndCause : int32_t {
        VictoryPoints = 0,
        PlayerCount = 1,
        Inactivity = 2,
        TurnLimit = 3,
    };
    enum class WinCause : int32_t {
        SoleSurvivor = 0,
        VictoryPoints = 1,
        GoldEarned = 2,
        CoinToss = 3,
    };

    // The causes are written even for a defined outcome. A name that is not one of the causes
    // leaves the cause as it was.
    static void bindFields(ObjectBinder<GameOutcome>& b);

    // "victoryPoints", "playerCount", "inactivity", "turnLimit"; "unknown" otherwise.
    static std::string endCauseName(EndCause cause);
    static bool parseEndCause(std::string_view name, EndCause& cause);
    // "soleSurvivor", "victoryPoints", "goldEarned", "coinToss"; "unknown" otherwise.
    static std::string winCauseName(WinCause cause);
    static bool parseWinCause(std::string_view name, WinCause& cause);

    EndCause endCause = EndCause::VictoryPoints;
    WinCause winCause = WinCause::SoleSurvivor;
    // Meaningful once the game has ended.
    int32_t winningTeam = 0;
};

} // namespace vx
