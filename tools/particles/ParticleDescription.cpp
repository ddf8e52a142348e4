/*
 * Turns a text description into a list of ParticleSystemDef values, line by line. The reader is
 * always in one of two states, outside a system or inside the one `open` points to, and that
 * decides which words it takes. Values go straight into the open entry of systems_; the helpers
 * below turn curve names into slots and words into floats. The first fault ends the reading
 * through fail, and systems_ then still holds what was read so far, so a caller must check the
 * result of read before using systems().
 */
#include "ParticleDescription.h"

#include <cstdlib>
#include <sstream>

namespace vx::tools {

// A name's position is its slot in ParticleSystemDef::curves, so "rate" fills slot 7. Moving a
// name moves its curve to another slot, and curveIndex compares with each entry, so no slot may go
// without a name.
const char* const ParticleDescription::curveNames[ParticleSystemDef::curveCount] = {
    "radius",         "spreadX",        "spreadZ",       "speed",      "speedVariation", "life",
    "lifeVariation",  "rate",           "rateVariation", "decelerateX", "decelerateY",   "decelerateZ",
    "gravity",        "size",           "sizeVariation", "opacity",    "unused",         "red",
    "green",          "blue",           "spin",          "spinVariation", "frame",       "inheritVelocity",
    "startRotation",  "alignToMotion",
};

namespace {

// Accepts a word only when strtof consumes it to its end: "1.5" passes, "1.5x" stops at the x and
// fails.
bool number(const std::string& text, float& value)
{
    // With nothing to convert, strtof leaves `end` at the terminating zero, so without this test
    // an empty word, as in the key ":5", would pass as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end && *end == '\0';
}

int curveIndex(const std::string& name)
{
    for (int i = 0; i < ParticleSystemDef::curveCount; ++i)
        if (name == ParticleDescription::curveNames[i])
            return i;
    return -1;
}

} // namespace

// Always false, so that read can store the message and leave in one return.
bool ParticleDescription::fail(int line, const std::string& message)
{
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

bool ParticleDescription::read(std::istream& in)
{
    systems_.clear();
    std::string text;
    int line = 0;
    ParticleSystemDef* open = nullptr;
    while (std::getline(in, text)) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // one an editor shows.
        ++line;
        // A # starts a comment anywhere in a line, even within a word, so no name or texture can
        // contain one.
        if (const size_t hash = text.find('#'); hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        std::string word;
        if (!(words >> word))
            continue;
        std::vector<std::string> rest;
        for (std::string w; words >> w;)
            rest.push_back(w);
        if (word == "system") {
            if (open)
                return fail(line, "system inside a system");
            if (rest.size() != 1 || rest[0].size() > 32)
                return fail(line, "a system takes one name of at most 32 bytes");
            ParticleSystemDef system;
            system.name = rest[0];
            // Left out, a curve is the constant 0.
            for (ValueCurve& curve : system.curves)
                curve = ValueCurve();
            systems_.push_back(system);
            // The pointer stays valid while the system is open: systems_ grows only at a "system"
            // line, and one inside an open system is refused above.
            open = &systems_.back();
            continue;
        }
        if (!open)
            return fail(line, "\"" + word + "\" outside a system");
        if (word == "end") {
            // Checked only at the end line, so the texture may stand anywhere within the system.
            if (open->textureName.empty())
                return fail(line, "system " + open->name + " has no texture");
            open = nullptr;
            continue;
        }
        if (word == "curve") {
            if (rest.size() < 3)
                return fail(line, "a curve takes a name, linear or eased, and keys");
            const int index = curveIndex(rest[0]);
            if (index < 0)
                return fail(line, "unknown curve " + rest[0]);
            if (rest[1] != "linear" && rest[1] != "eased")
                return fail(line, "a curve is linear or eased");
            ValueCurve curve;
            curve.linear = rest[1] == "linear";
            // Drops whatever points a fresh curve starts with, so that only the keys of this line
            // remain.
            curve.points.clear();
            for (size_t i = 2; i < rest.size(); ++i) {
                const size_t colon = rest[i].find(':');
                ValueCurve::Point point;
                // The key splits at its first colon: "0:40" gives time 0 and value 40, while
                // "0:1:2" fails because "1:2" is no number.
                if (colon == std::string::npos || !number(rest[i].substr(0, colon), point.time) ||
                    !number(rest[i].substr(colon + 1), point.value))
                    return fail(line, "a key is time:value, not " + rest[i]);
                // Equal times are refused too. Written as a negated comparison, the test also
                // turns away a later time that is not a number.
                if (!curve.points.empty() && !(point.time > curve.points.back().time))
                    return fail(line, "key times must increase");
                curve.points.push_back(point);
            }
            // Stored only once all keys are read; a second line for the same curve replaces the
            // first.
            open->curves[static_cast<size_t>(index)] = curve;
            continue;
        }
        if (rest.size() != 1)
            return fail(line, "\"" + word + "\" takes one value");
        const std::string& value = rest[0];
        float n = 0.0f;
        if (word == "texture") {
            if (value.size() > 259)
                return fail(line, "a texture name has at most 259 bytes");
            open->textureName = value;
        } else if (word == "additive") {
            if (value != "yes" && value != "no")
                return fail(line, "additive is yes or no");
            open->additive = value == "yes";
        } else if (word == "frames") {
            if (value != "1" && value != "4" && value != "16" && value != "64")
                return fail(line, "frames is 1, 4, 16 or 64");
            open->frameCount = std::atoi(value.c_str());
        } else if (word == "delay" && number(value, n)) {
            // A delay or duration whose value is no number fails its condition and ends in the
            // last branch, the same as an unknown word.
            open->startDelay = n;
        } else if (word == "duration" && number(value, n)) {
            open->duration = n;
        } else {
            return fail(line, "cannot read \"" + word + " " + value + "\"");
        }
    }
    if (open)
        return fail(line, "system " + open->name + " has no end");
    return true;
}

} // namespace vx::tools
