#pragma once

#include "brask/io/DefinedFactory.h"
#include "brask/io/InputStream.h"
#include "world/Unit.h"
#include "world/UnitRow.h"
#include "world/Weapon.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

// Serves the definitions "units/<name>" and "weapons/<name>" from the unit table file: three
// whitespace-separated tables (units, weapons, unit descriptions) read once at start-up.
class DefinedUnitFactory : public DefinedFactory {
public:
    DefinedUnitFactory() = default;
    // The index points into the tables.
    DefinedUnitFactory(const DefinedUnitFactory&) = delete;
    DefinedUnitFactory& operator=(const DefinedUnitFactory&) = delete;

    // Largest table file read; the roster is a few kilobytes.
    static constexpr size_t maxFileSize = 16u << 20;

    // Reads the unit table, then (if it loaded) the weapon table, then (if that loaded) the
    // description table. False when the data cannot be read or the unit or weapon table is bad;
    // the description table does not change the answer. Rows read before a bad line stay.
    bool loadTables(const std::shared_ptr<InputStream>& stream);
    // The same for a file of the data root, opened through the ArchiveManager ("units.txt").
    bool loadTables(const std::string& fileName);

    // Whether the definition name is one of ours, and the class to create for it.
    bool canCreate(const std::string& definitionName, std::string& className) override;
    // Fills a unit or a weapon made from the class canCreate named; false for any other name, a
    // missing row, or an object of the wrong class.
    bool restore(const std::string& definitionName, Persistable& object) override;
    // A unit whose onRestored rebuilds the tick costs gets none here: the document may change the
    // speeds they are made of.
    bool restoreForOverrides(const std::string& definitionName, Persistable& object) override;
    // Fills a unit from the row of "units/<name>" with its own clone of the row's weapon and names
    // it after the definition. False (with "failed to create weapon %s for unit %s" for a missing
    // weapon) when it cannot.
    bool restoreUnit(const std::string& definitionName, Unit& unit) const { return restoreUnit(definitionName, unit, true); }
    // Makes the weapon a copy of the table's weapon "weapons/<name>".
    bool restoreWeapon(const std::string& definitionName, Weapon& weapon) const;
    // A copy of the unit restoreUnit makes of the definition, with a copy of its own of the weapon
    // (offered to the document's keys when forOverrides), or a copy of the definition's weapon;
    // made without the class's prototype and without filling it again. Null for a name that is not
    // one of the indexed definitions or whose class has no prototype.
    std::shared_ptr<Persistable> createFilled(const std::string& definitionName, bool forOverrides) override;

    const std::map<std::string, UnitRow, std::less<>>& units() const { return units_; }
    const std::map<std::string, std::shared_ptr<Weapon>, std::less<>>& weapons() const { return weapons_; }

private:
    // A unit that can be made (its class and weapon known) or a weapon, by its whole definition
    // name; any other name takes the table look-ups.
    struct Definition {
        const UnitRow* unit = nullptr;
        const std::string* unitName = nullptr;
        const Weapon* weapon = nullptr;
        // The unit's tick costs without buffs, shared by the units made from it.
        std::shared_ptr<const Unit::TickCostCache> tickCosts;
        // The unit restoreUnit makes of the definition from the class's prototype, copied for
        // every unit made; null where it could not be made.
        std::shared_ptr<const Unit> filled;
    };
    bool readTables(const std::shared_ptr<InputStream>& stream);
    void indexDefinitions();
    const Definition* findDefinition(const std::string& definitionName) const;
    // Makes the filled unit of every unit definition from the prototypes registered now.
    void fillDefinitions();

    struct Line {
        std::string text;
        int number = 0;
    };
    // Passes lines up to and including the header of `columns` cells that begins with `first`.
    bool restoreUnit(const std::string& definitionName, Unit& unit, bool withTickCosts) const;
    static bool findHeader(const std::vector<Line>& lines, size_t& next, size_t columns, const char* first);
    // Data rows up to the first line without cells; a row of another width is bad.
    bool readRows(const std::vector<Line>& lines, size_t& next, size_t columns, const char* table,
                  bool (DefinedUnitFactory::*parseRow)(const std::vector<std::string>&, int));
    bool readUnitTable(const std::vector<Line>& lines, size_t& next);
    bool readWeaponTable(const std::vector<Line>& lines, size_t& next);
    bool readDescriptionTable(const std::vector<Line>& lines, size_t& next);
    bool parseUnitRow(const std::vector<std::string>& cells, int lineNumber);
    bool parseWeaponRow(const std::vector<std::string>& cells, int lineNumber);
    void applyDescription(const std::string& unitName, const std::string& attribute, const std::string& text,
                          int lineNumber);

    // Looked up by pieces of definition names, every unit of every state read.
    std::map<std::string, UnitRow, std::less<>> units_;
    std::map<std::string, std::shared_ptr<Weapon>, std::less<>> weapons_;
    std::unordered_map<std::string, Definition> definitions_;
    // The prototypes' revision the filled units were made from.
    uint64_t filledRevision_ = 0;
    // Whether the prototype of the weapon class is a plain weapon, which a copy of the
    // definition's weapon stands for.
    bool weaponsFilled_ = false;
};

} // namespace vx
