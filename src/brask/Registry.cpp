/*
 * Reads and writes named user settings as numbers or texts, with the password going to the secret
 * store instead. The typed getters and setters are thin layers: flags and volumes become numbers,
 * lists become texts. After a store call its problems are moved to the trace before the result is
 * examined, so failed calls are reported too. No value is cached here.
 */
#include "brask/Registry.h"

#include "brask/Trace.h"
#include "platform/Platform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vx {

namespace {

// The platform cannot trace; what its stores met goes to the trace here. Never a value.
void traceProblems(platform::ProblemReporter& service)
{
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    for (const auto& problem : service.takeProblems())
        Trace::print("%s", problem.c_str());
}

// The C library's classes in the "C" locale, whatever locale the process runs in.
bool isSeparator(unsigned char c)
{
    // Bytes from 0x80 up fall in none of these ranges; they stay in a piece, where leadingNumber
    // stops at them.
    return (c >= 0x09 && c <= 0x0d) || c == ' ' || (c >= 0x21 && c <= 0x2f) || (c >= 0x3a && c <= 0x40) ||
        (c >= 0x5b && c <= 0x60) || (c >= 0x7b && c <= 0x7e);
}

// atoi's leading digits, held at INT_MAX instead of overflowing.
int leadingNumber(const std::string& piece)
{
    long long n = 0;
    for (char c : piece) {
        if (c < '0' || c > '9')
            break;
        // Held at every digit, so n is at most INT_MAX before the next step and ten times that
        // plus 9 still fits a long long. "99999999999" gives 2147483647.
        n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(n);
}

} // namespace

bool Registry::openSettingsKey(platform::SettingsStore*& key)
{
    // A plain pointer to the platform's own store; callers neither free nor close it.
    key = &platform::Platform::instance().settingsStore();
    return true;
}

bool Registry::readNumber(const std::string& name, uint32_t& number)
{
    platform::SettingsStore* store = nullptr;
    if (!openSettingsKey(store))
        return false;
    const auto value = store->get(name);
    traceProblems(*store);
    // A missing value and one stored as text fail alike. The output is assigned only past this
    // check, so a default preset by the caller survives.
    if (!value || value->type != platform::SettingsValue::Type::Number)
        return false;
    number = value->number;
    return true;
}

bool Registry::writeNumber(const std::string& name, uint32_t number)
{
    platform::SettingsStore* store = nullptr;
    if (!openSettingsKey(store))
        return false;
    const bool written = store->set(name, platform::SettingsValue::ofNumber(number));
    traceProblems(*store);
    return written;
}

bool Registry::readText(const std::string& name, std::string& text)
{
    platform::SettingsStore* store = nullptr;
    if (!openSettingsKey(store))
        return false;
    const auto value = store->get(name);
    traceProblems(*store);
    if (!value || value->type != platform::SettingsValue::Type::Text)
        return false;
    text = value->text;
    return true;
}

bool Registry::readString(const std::string& name, std::string& text)
{
    std::string stored;
    // The password is looked up in the secret store alone; there is no fallback to a setting of
    // the same name.
    if (name == passwordValue) {
        auto& secrets = platform::Platform::instance().secretStore();
        const auto secret = secrets.lookup(name);
        traceProblems(secrets);
        if (!secret)
            return false;
        stored = *secret;
    } else if (!readText(name, stored)) {
        return false;
    }
    // Measures the stored length, before the cut at a zero byte: 1024 bytes pass, 1025 fail even
    // when a zero comes early. The limit covers the password too.
    if (stored.size() > maxTextBytes)
        return false;
    // Without a zero byte find gives npos, and substr then takes the whole text.
    text = stored.substr(0, stored.find('\0'));
    return true;
}

// The text comes first and the name second, the reverse of readString. Both are strings, so
// swapped arguments still compile.
bool Registry::writeString(const std::string& text, const std::string& name)
{
    if (name == passwordValue) {
        auto& secrets = platform::Platform::instance().secretStore();
        const bool stored = secrets.store(name, text);
        traceProblems(secrets);
        return stored;
    }
    platform::SettingsStore* store = nullptr;
    if (!openSettingsKey(store))
        return false;
    const bool written = store->set(name, platform::SettingsValue::ofText(text));
    traceProblems(*store);
    return written;
}

bool Registry::readFlag(const std::string& name, bool& flag)
{
    uint32_t number = 0;
    if (!readNumber(name, number))
        return false;
    flag = number != 0;
    return true;
}

bool Registry::writeFlag(bool flag, const std::string& name)
{
    return writeNumber(name, flag ? 1 : 0);
}

bool Registry::getRememberPassword()
{
    bool remember = false;
    // A failed read leaves remember at false, so an absent flag means the password is not
    // remembered.
    readFlag("rememberPassword", remember);
    return remember;
}

bool Registry::setRememberPassword(bool remember)
{
    bool done = writeFlag(remember, "rememberPassword");
    if (!remember) {
        // Logging off must not leave the password behind.
        auto& secrets = platform::Platform::instance().secretStore();
        // The remove stands left of && so that it runs even when writing the flag failed; the
        // other way round, a failed write would keep the password.
        done = secrets.remove(passwordValue) && done;
        traceProblems(secrets);
    }
    return done;
}

bool Registry::getFullscreen(bool& fullscreen)
{
    return readFlag("fullscreen", fullscreen);
}

bool Registry::setFullscreen(bool fullscreen)
{
    return writeFlag(fullscreen, "fullscreen");
}

bool Registry::getReplay2x(bool& replay2x)
{
    return readFlag("replay2x", replay2x);
}

bool Registry::setReplay2x(bool replay2x)
{
    return writeFlag(replay2x, "replay2x");
}

bool Registry::getVolume(const std::string& name, float& volume)
{
    uint32_t number = 0;
    if (!readNumber(name, number))
        return false;
    // Undoes the scaling of setVolume: a stored 250 reads as 0.25.
    volume = static_cast<float>(number) / 1000.0f;
    return true;
}

bool Registry::setVolume(const std::string& name, float volume)
{
    // Outside 0 to 1 the conversion to an unsigned number would be undefined.
    if (std::isnan(volume))
        return false;
    // Clamp would let a NaN through, hence the check before it. 1.5 is stored as 1000 and -0.2 as
    // 0.
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    return writeNumber(name, static_cast<uint32_t>(clamped * 1000.0f));
}

bool Registry::getMasterVolume(float& volume)
{
    return getVolume("masterVolume", volume);
}

bool Registry::setMasterVolume(float volume)
{
    return setVolume("masterVolume", volume);
}

bool Registry::getMusicVolume(float& volume)
{
    return getVolume("musicVolume", volume);
}

bool Registry::setMusicVolume(float volume)
{
    return setVolume("musicVolume", volume);
}

bool Registry::getDialogVolume(float& volume)
{
    return getVolume("dialogVolume", volume);
}

bool Registry::setDialogVolume(float volume)
{
    return setVolume("dialogVolume", volume);
}

bool Registry::getEffectsVolume(float& volume)
{
    return getVolume("effectsVolume", volume);
}

bool Registry::setEffectsVolume(float volume)
{
    return setVolume("effectsVolume", volume);
}

// An empty list gives an empty text, which parseList turns back into an empty list.
std::string Registry::formatList(const std::vector<int>& ids)
{
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += std::to_string(ids[i]);
    }
    return text;
}

std::vector<int> Registry::parseList(const std::string& text)
{
    std::vector<int> ids;
    std::string piece;
    // Runs one step past the end so that the last piece is closed like the others. "12, 7b" gives
    // 12 and 7; the space after the comma closes an empty piece, which adds nothing.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(static_cast<unsigned char>(text[i]))) {
            piece += text[i];
            continue;
        }
        if (!piece.empty())
            ids.push_back(leadingNumber(piece));
        piece.clear();
    }
    return ids;
}

bool Registry::getList(const std::string& name, std::vector<int>& ids)
{
    // Read whole, whatever its length: a cut would silently lose the player's choices.
    std::string text;
    if (!readText(name, text))
        return false;
    // Replaces the caller's list instead of adding to it, and only once the text has been read.
    ids = parseList(text);
    return true;
}

bool Registry::setList(const std::string& name, const std::vector<int>& ids)
{
    // The list names used below differ from passwordValue, so writeString puts them in the
    // settings, where readText looks for them.
    return writeString(formatList(ids), name);
}

bool Registry::getCoopMissions(std::vector<int>& ids)
{
    return getList("coopMissions", ids);
}

bool Registry::setCoopMissions(const std::vector<int>& ids)
{
    return setList("coopMissions", ids);
}

bool Registry::getFreeToPlay(std::vector<int>& ids)
{
    return getList("freeToPlay", ids);
}

bool Registry::setFreeToPlay(const std::vector<int>& ids)
{
    return setList("freeToPlay", ids);
}

bool Registry::getPayToPlay(std::vector<int>& ids)
{
    return getList("payToPlay", ids);
}

bool Registry::setPayToPlay(const std::vector<int>& ids)
{
    return setList("payToPlay", ids);
}

} // namespace vx
