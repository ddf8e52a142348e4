#pragma once

#include <string>

namespace vx::test {

// A unit table with one unit, "tank", and its weapon "cannon".
inline const std::string tankTables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "tank Unit ground 100 150 cannon 3 1 3 1 2/3 4 - - tank false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "cannon projectile 2-5 3 false 10-20 - 8-12 15-25 10 150\n";

} // namespace vx::test
