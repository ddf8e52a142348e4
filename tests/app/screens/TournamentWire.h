#pragma once

// Tournament values as the server writes them, for the scripted replies and pushes of the tests.

#include "tessera/ValueTables.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace vx::test {

// A time as the server's dateTime values carry it, in UTC: "20210306T05:06:00".
inline std::string isoTime(int64_t seconds)
{
    const auto when = static_cast<time_t>(seconds);
    tm utc{};
    gmtime_r(&when, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H:%M:%S", &utc);
    return buffer;
}

// "registering", "running", "completed", "cancelled".
inline std::string stateWord(TournamentState state)
{
    return tournamentStateText(static_cast<int>(state));
}

// "ffa", "2v2Random", "1v1Sealed", "1v1Constructed".
inline std::string typeWord(TournamentType type)
{
    switch (type) {
    case TournamentType::Ffa:
        return "ffa";
    case TournamentType::Random2v2:
        return "2v2Random";
    case TournamentType::Sealed1v1:
        return "1v1Sealed";
    case TournamentType::Constructed1v1:
        return "1v1Constructed";
    }
    return "ffa";
}

} // namespace vx::test
