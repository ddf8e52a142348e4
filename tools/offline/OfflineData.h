#pragma once

#include <string>

namespace vx {

// The game data an offline game needs without a client: maps and the unit table.
namespace OfflineData {

// Makes the data folder, or the packed ".bar" archive, the source of game data and reads its unit
// table. False, with the reason, when the data cannot be opened or holds no readable unit table.
bool load(const std::string& path, std::string& error);

} // namespace OfflineData
} // namespace vx
