#pragma once

#include "audio/SoundManager.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace vx::test {

// Sound files of the given names in a test's data folder, each a copy of the bundled chat sound,
// so that the game's plays of them can be seen in the sound manager.
inline void installSounds(const std::filesystem::path& dataRoot, std::initializer_list<const char*> names)
{
    const char* source = std::getenv("VX_SOURCE_DIR");
    const std::filesystem::path chat = std::filesystem::path(source ? source : ".") / "data/sounds/ui/chat.ogg";
    std::filesystem::create_directories(dataRoot / "sounds");
    for (const char* name : names)
        std::filesystem::copy_file(chat, dataRoot / "sounds" / (std::string(name) + ".ogg"),
            std::filesystem::copy_options::overwrite_existing);
}

// The names of the sounds playing now (stopped ones wait for the manager's next update), oldest
// first, with " loop" after a looping one.
inline std::vector<std::string> playingSounds()
{
    std::vector<std::string> names;
    for (const auto& sound : SoundManager::instance()->playing()) {
        if (sound.record.buffer && sound.record.buffer->status() != 0)
            names.push_back(sound.record.name + (sound.record.loop ? " loop" : ""));
    }
    return names;
}

} // namespace vx::test
