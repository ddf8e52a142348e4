#pragma once

// Pieces of the server's statistics replies for the awards dialog's tests.
#include "support/ReplyDocuments.h"

#include <string>
#include <utility>
#include <vector>

namespace vx::test {

// An XML-RPC double.
inline std::string wireDouble(double v) { return "<value><double>" + std::to_string(v) + "</double></value>"; }

// A completion map as the statistics carry it: {number, level} structs.
inline std::string completionLevels(const std::vector<std::pair<int, int>>& entries)
{
    std::vector<std::string> out;
    for (const auto& [number, level] : entries)
        out.push_back(wire::st({{"number", wire::i(number)}, {"level", wire::i(level)}}));
    return wire::arr(out);
}

} // namespace vx::test
