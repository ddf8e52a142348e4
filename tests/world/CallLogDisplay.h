/*
 * Turns the calls a unit makes on its display into lines of text, so that a test can compare both
 * what was reported and in which order. The overrides format their arguments and hand the line to
 * note, which appends it to a vector owned by the caller. Several displays may write to one
 * vector; the lines do not say which display wrote them. isBusy is a question rather than a report
 * and leaves no line.
 */
#pragma once

#include "world/MovementMode.h"
#include "world/UnitBuff.h"
#include "world/UnitDisplay.h"

#include <string>
#include <vector>

namespace vx::test {

// A unit display that writes every report it gets into a shared log, one line per call.
class CallLogDisplay : public UnitDisplay {
public:
    // The log is kept by reference and must outlive the display. attachResult is what attach
    // answers, so a test can play a display that fails to attach.
    explicit CallLogDisplay(std::vector<std::string>& log, bool attachResult = true)
        : log_(log), attachResult_(attachResult)
    {
    }

    void setOwner(uint32_t id) override { note("owner " + std::to_string(id)); }
    void setPosition(const HexCoord& hex) override { note("position " + text(hex)); }
    void moveTo(const HexCoord& hex, bool teleport) override
    {
        note("moveTo " + text(hex) + (teleport ? " teleport" : ""));
    }
    void setOrientation(int32_t d) override { note("orientation " + std::to_string(d)); }
    void directDamage(int32_t damage, bool critical, bool fatal) override
    {
        note("directDamage " + std::to_string(damage) + flags(critical, fatal));
    }
    void fired(int32_t targetId, int32_t damage, bool critical, bool fatal) override
    {
        note("fired " + std::to_string(targetId) + " " + std::to_string(damage) + flags(critical, fatal));
    }
    void healed(int32_t amount) override { note("healed " + std::to_string(amount)); }
    void showPath(const HexCoord& start, const std::vector<HexCoord>& path, int32_t turns) override
    {
        // The start comes first, then the path as given: from 1,1 over 1,2 and 1,3 in two turns
        // reads "showPath 1,1 1,2 1,3 turns 2".
        std::string line = "showPath " + text(start);
        for (const auto& hex : path)
            line += " " + text(hex);
        note(line + " turns " + std::to_string(turns));
    }
    void clearPath() override { note("clearPath"); }
    void setOrders(MovementMode mode, const HexCoord& target) override
    {
        note("orders " + movementModeName(mode) + " " + text(target));
    }
    bool isBusy() override { return busy; }
    void setPathVisible(bool visible) override { note(visible ? "pathVisible" : "pathHidden"); }
    void setHitpoints(int32_t remaining, int32_t maximum) override
    {
        note("hitpoints " + std::to_string(remaining) + "/" + std::to_string(maximum));
    }
    void setTimeToLive(int32_t turns) override { note("ttl " + std::to_string(turns)); }
    // Reads the name through the pointer, so the buff must not be null.
    void buffAdded(std::shared_ptr<UnitBuff> buff) override { note("buffAdded " + buff->name); }
    void setBuffs(const std::vector<std::string>& names) override
    {
        // An empty list still leaves the line "buffs", which tells a cleared list from no call.
        std::string line = "buffs";
        for (const auto& n : names)
            line += " " + n;
        note(line);
    }
    bool attach() override
    {
        // Logged before answering, so a refused attach shows up too.
        note("attach");
        return attachResult_;
    }
    void detach() override { note("detach"); }
    void select() override { note("select"); }
    void deselect() override { note("deselect"); }
    void setOccupied(bool occupied, int32_t occupierId) override
    {
        // The std::string is needed because two character pointers cannot be joined with +.
        note(std::string("occupied ") + (occupied ? "yes " : "no ") + std::to_string(occupierId));
    }
    void removed() override { note("removed"); }
    void setUnloadEnabled(bool enabled) override { note(enabled ? "unload on" : "unload off"); }
    void goldEarned(int32_t amount) override { note("gold " + std::to_string(amount)); }
    void purchased() override { note("purchased"); }
    void showOrderMarker(MovementMode mode) override { note("marker " + movementModeName(mode)); }
    void badlyDamaged() override { note("badlyDamaged"); }

    static std::string text(const HexCoord& hex) { return std::to_string(hex.x) + "," + std::to_string(hex.y); }

    // Set directly by a test to choose the answer of isBusy.
    bool busy = false;

private:
    // Each word brings its own leading space, so a plain hit adds nothing and one with both flags
    // ends in " critical fatal".
    static std::string flags(bool critical, bool fatal)
    {
        return std::string(critical ? " critical" : "") + (fatal ? " fatal" : "");
    }
    void note(const std::string& line) { log_.push_back(line); }

    std::vector<std::string>& log_;
    bool attachResult_;
};

} // namespace vx::test
