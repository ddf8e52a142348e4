/*
 * Checks the mapping from SDL scancodes to one-byte classic codes in three ways: by known pairs,
 * by a sweep over SDL's whole range for codes given to two keys, and by inputs without a mapping.
 * Zero means that a key has no code, so the sweep passes over it.
 */
#include "platform/desktop/ScanCodeTable.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <map>

using vx::platform::ScanCodeTable;

namespace {

TEST(ScanCodeTable, KeysTheGameNamesGetTheirClassicCodes)
{
    // Extended keys carry their base code plus 0x80: Return is 0x1C and keypad Enter 0x9C, keypad
    // 7 is 0x47 and Home 0xC7.
    const std::pair<SDL_Scancode, uint8_t> cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02},     {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F}, {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_M, 0x32},     {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F1, 0x3B},     {SDL_SCANCODE_F10, 0x44},   {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_KP_7, 0x47},  {SDL_SCANCODE_KP_0, 0x52},
        {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_HOME, 0xC7},   {SDL_SCANCODE_UP, 0xC8},    {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
        {SDL_SCANCODE_DOWN, 0xD0},   {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
        {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    };
    for (const auto& [sdl, classic] : cases)
        EXPECT_EQ(ScanCodeTable::fromSdl(sdl), classic) << SDL_GetScancodeName(sdl);
}

TEST(ScanCodeTable, EveryLetterAndDigitIsMappedAndNoTwoKeysShareACode)
{
    // SDL numbers the letters A to Z and then the digits 1 to 9 and 0 without a gap, so this one
    // range covers all 36 keys.
    for (int sdl = SDL_SCANCODE_A; sdl <= SDL_SCANCODE_0; ++sdl)
        EXPECT_NE(ScanCodeTable::fromSdl(sdl), 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sdl));

    std::map<uint8_t, int> owner;
    for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) {
        const uint8_t code = ScanCodeTable::fromSdl(sdl);
        if (code == 0)
            continue;
        // The ISO key beside Enter is the one deliberate twin.
        if (sdl == SDL_SCANCODE_NONUSHASH) {
            EXPECT_EQ(code, ScanCodeTable::fromSdl(SDL_SCANCODE_BACKSLASH));
            // Kept out of the map, where it would count as a second owner of the backslash's code.
            continue;
        }
        // emplace leaves an existing entry as it is, so on a clash the iterator still names the
        // first key and the message can show both.
        const auto [it, fresh] = owner.emplace(code, sdl);
        EXPECT_TRUE(fresh) << "code " << int(code) << " from both "
                           << SDL_GetScancodeName(static_cast<SDL_Scancode>(it->second)) << " and "
                           << SDL_GetScancodeName(static_cast<SDL_Scancode>(sdl));
    }
}

TEST(ScanCodeTable, UnknownAndOutOfRangeKeysGiveZero)
{
    // The first three lie inside SDL's range but have no code. The others are just below it, the
    // first value past it and far beyond, so both bounds are tried.
    for (int sdl : {int(SDL_SCANCODE_UNKNOWN), int(SDL_SCANCODE_F24), int(SDL_SCANCODE_MODE), -1, int(SDL_NUM_SCANCODES), 100000})
        EXPECT_EQ(ScanCodeTable::fromSdl(sdl), 0) << sdl;
}

} // namespace
