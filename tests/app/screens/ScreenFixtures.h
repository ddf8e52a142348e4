#pragma once

// Definitions for the screen tests that no shipped screen holds (tests/app/screens/fixtures).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vx::test {

inline std::string screenFixture(const std::string& name)
{
    const char* source = std::getenv("VX_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "tests/app/screens/fixtures" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace vx::test
