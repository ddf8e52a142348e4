#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx::platform {
class SettingsStore;
}

namespace vx {

// The user's settings kept between runs (the platform's settings store): the remembered login,
// the display mode, the four volumes, the replay speed and the last selections of three lists.
// Every operation reads or writes one value afresh. A failed get answers false and leaves the
// caller's value as it was; so does a value stored with the other type. The value "password"
// never goes into the settings: it lives in the platform's secret store, and clearing the
// remember-password flag deletes it there.
class Registry : public Singleton<Registry> {
public:
    // Longer texts cannot be read (the lists excepted).
    static constexpr size_t maxTextBytes = 1024;
    // The one value kept in the secret store.
    static constexpr const char* passwordValue = "password";

    // "rememberPassword"; false when unreadable.
    bool getRememberPassword();
    // Writes the flag; clearing it also deletes the remembered password. False when either fails.
    bool setRememberPassword(bool remember);

    bool getFullscreen(bool& fullscreen);
    bool setFullscreen(bool fullscreen);

    // Volumes from 0 to 1, stored as volume x 1000 truncated toward zero.
    bool getMasterVolume(float& volume);
    bool setMasterVolume(float volume);
    bool getMusicVolume(float& volume);
    bool setMusicVolume(float volume);
    bool getDialogVolume(float& volume);
    bool setDialogVolume(float volume);
    bool getEffectsVolume(float& volume);
    bool setEffectsVolume(float volume);

    bool getReplay2x(bool& replay2x);
    bool setReplay2x(bool replay2x);

    // Integer lists, written as "1, 2, 3".
    bool getCoopMissions(std::vector<int>& ids);
    bool setCoopMissions(const std::vector<int>& ids);
    bool getFreeToPlay(std::vector<int>& ids);
    bool setFreeToPlay(const std::vector<int>& ids);
    bool getPayToPlay(std::vector<int>& ids);
    bool setPayToPlay(const std::vector<int>& ids);

    // Any text value; the text ends at its first zero byte.
    bool readString(const std::string& name, std::string& text);
    bool writeString(const std::string& text, const std::string& name);
    // Any flag value: written 1 or 0, read true for any number but 0.
    bool readFlag(const std::string& name, bool& flag);
    bool writeFlag(bool flag, const std::string& name);

    // The store every operation goes through.
    bool openSettingsKey(platform::SettingsStore*& key);

    // The list encodings: numbers joined by ", "; read back split at every space and punctuation
    // character, each piece's leading digits taken as its number (0 when it has none).
    static std::string formatList(const std::vector<int>& ids);
    static std::vector<int> parseList(const std::string& text);

private:
    bool readNumber(const std::string& name, uint32_t& number);
    bool writeNumber(const std::string& name, uint32_t number);
    bool readText(const std::string& name, std::string& text);
    bool getVolume(const std::string& name, float& volume);
    bool setVolume(const std::string& name, float volume);
    bool getList(const std::string& name, std::vector<int>& ids);
    bool setList(const std::string& name, const std::vector<int>& ids);
};

} // namespace vx
