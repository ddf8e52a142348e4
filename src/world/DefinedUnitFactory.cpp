/*
 * Parses a text file into the maps units_ and weapons_ and hands out filled units and weapons by
 * definition name. loadTables reads the rows, indexDefinitions points definitions_ into the maps,
 * and fillDefinitions prepares a finished unit for the definitions whose class has a prototype,
 * which createFilled then clones. The restore methods try the index first and fall back to
 * splitting the name and searching the maps. The index holds raw pointers, so it has to be rebuilt
 * whenever the tables are read again.
 */
#include "world/DefinedUnitFactory.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "world/Unit.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <typeinfo>

namespace vx {

namespace {

// Exact widths of the three tables. readRows refuses unit and weapon rows of another width, which
// is why the row parsers index cells up to 16 and 10 unchecked. The widths also tell the unit
// header from the description header, since both begin with "unit".
constexpr size_t unitColumns = 17;
constexpr size_t weaponColumns = 11;
constexpr size_t descriptionColumns = 3;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Cells are separated by runs of spaces and tabs; there are no quotes and no empty cells.
std::vector<std::string> tokens(std::string_view line)
{
    std::vector<std::string> cells;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        // Trailing blanks leave start at the end of the line, so no empty cell is added. A blank
        // line yields no cells, which readRows takes as the end of a table.
        if (i > start)
            cells.emplace_back(line.substr(start, i - start));
    }
    return cells;
}

// A whole decimal integer, optionally signed; nothing else in the cell.
bool parseInt(std::string_view text, int32_t& value)
{
    // std::from_chars accepts a minus sign but no plus, so "+5" is read as "5".
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr test refuses "12x" and ec refuses numbers beyond int32_t. For "12x" the 12 has
    // already been written to value, so callers may use it only after true.
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "3" (turns default 1) or "1/2": a number of events, a slash and a number of turns.
bool parseRate(std::string_view text, Vector2i& rate)
{
    // A slash with nothing on one side fails, because parseInt refuses empty text. A count of zero
    // passes here; parseWeaponRow applies its own test to shots.
    const size_t slash = text.find('/');
    int32_t count = 0;
    int32_t turns = 1;
    if (slash == std::string_view::npos) {
        if (!parseInt(text, count))
            return false;
    } else if (!parseInt(text.substr(0, slash), count) || !parseInt(text.substr(slash + 1), turns)) {
        return false;
    }
    rate = {count, turns};
    return true;
}

// "low-high", split at the first dash, which is neither the first nor the last character.
bool parseRange(std::string_view text, ValueRange& range)
{
    // The low end cannot be negative, as its sign would be taken for the separating dash: "-5-10"
    // is refused, while "5-10" gives low 5 and high 10.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size())
        return false;
    int32_t low = 0;
    int32_t high = 0;
    if (!parseInt(text.substr(0, dash), low) || !parseInt(text.substr(dash + 1), high))
        return false;
    range = ValueRange(high, low);
    return true;
}

// Only the exact words count. An empty optional lets applyDescription report a bad value such as
// "True", or "true" with a blank behind it, instead of storing false.
std::optional<bool> parseFlag(std::string_view text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// Splits a definition name at its first slash: "units/tank" -> "units", "tank".
bool splitDefinition(std::string_view definitionName, std::string_view& kind, std::string_view& key)
{
    const size_t slash = definitionName.find('/');
    if (slash == std::string_view::npos)
        return false;
    // Both views point into the caller's definitionName, which has to outlive them.
    kind = definitionName.substr(0, slash);
    key = definitionName.substr(slash + 1);
    const size_t more = key.find('/');
    // Whatever follows a second slash is dropped, so "units/tank/x" still leads to the row "tank".
    if (more != std::string_view::npos)
        key = key.substr(0, more);
    return true;
}

} // namespace

bool DefinedUnitFactory::loadTables(const std::shared_ptr<InputStream>& stream)
{
    const bool ok = readTables(stream);
    // Runs even after a failed read: rows stored before the bad line stay in the maps, and
    // replaced weapons would leave the old index pointing at released objects.
    indexDefinitions();
    return ok;
}

void DefinedUnitFactory::indexDefinitions()
{
    // Rebuilt from nothing, because a reread table puts new Weapon objects into weapons_. Adding
    // other entries to a std::map does not move existing ones, so the addresses of rows and names
    // taken here hold.
    definitions_.clear();
    for (const auto& [name, row] : units_) {
        if (row.className.empty())
            continue;
        const auto weapon = weapons_.find(row.weaponName);
        // A unit whose weapon is unknown stays out of the index. restoreUnit then takes its slower
        // path for it and reports the missing weapon there.
        if (weapon != weapons_.end() && weapon->second)
            definitions_["units/" + name] = {&row, &name, weapon->second.get(),
                                             Unit::tickCostsWithoutBuffs(row.terrainSpeeds), nullptr};
    }
    for (const auto& [name, weapon] : weapons_) {
        if (weapon)
            definitions_["weapons/" + name] = {nullptr, nullptr, weapon.get(), nullptr, nullptr};
    }
    fillDefinitions();
}

void DefinedUnitFactory::fillDefinitions()
{
    const PersistableFactory& registry = *PersistableFactory::instance();
    // Noted so that createFilled can tell when the registered prototypes have changed and the
    // filled units are out of date.
    filledRevision_ = registry.prototypeRevision();
    const auto& prototypes = registry.prototypes();
    const auto weapon = prototypes.find(Weapon::staticClassName);
    // typeid compares the exact class. A prototype of a class derived from Weapon makes this
    // false, and createFilled then returns null for weapons rather than a plain Weapon of the
    // wrong class.
    weaponsFilled_ = weapon != prototypes.end() && typeid(*weapon->second) == typeid(Weapon);
    for (auto& [name, definition] : definitions_) {
        // Cleared before the attempt, so a definition whose prototype is gone or no longer a Unit
        // does not keep a unit from an earlier revision.
        definition.filled = nullptr;
        if (!definition.unit)
            continue;
        const auto prototype = prototypes.find(definition.unit->className);
        if (prototype == prototypes.end())
            continue;
        // A clone is filled, not the registered prototype, which other users of the registry
        // share. The cast gives null when the class is not a Unit, and the definition then stays
        // without a filled unit.
        auto unit = std::dynamic_pointer_cast<Unit>(prototype->second->sharedClone());
        if (unit && restoreUnit(name, *unit, true))
            definition.filled = std::move(unit);
    }
}

std::shared_ptr<Persistable> DefinedUnitFactory::createFilled(const std::string& definitionName, bool forOverrides)
{
    const auto found = definitions_.find(definitionName);
    if (found == definitions_.end())
        return nullptr;
    // A prototype registered since makes its units anew.
    if (filledRevision_ != PersistableFactory::instance()->prototypeRevision())
        fillDefinitions();
    // The iterator is still valid after a refill, since fillDefinitions changes entries in place
    // and neither adds nor removes one.
    const Definition& definition = found->second;
    if (!definition.unit)
        return weaponsFilled_ ? std::make_shared<Weapon>(*definition.weapon) : nullptr;
    if (!definition.filled)
        return nullptr;
    // The cast below needs no check, because filled can only hold a Unit.
    std::shared_ptr<Persistable> copy = definition.filled->sharedClone();
    auto& unit = static_cast<Unit&>(*copy);
    // The unit gets a Weapon object of its own, so a change to it reaches neither the table's
    // weapon nor other units of the same definition.
    unit.weapon = std::make_shared<Weapon>(*definition.weapon);
    if (forOverrides)
        unit.offerDefinitionWeapon();
    return copy;
}

const DefinedUnitFactory::Definition* DefinedUnitFactory::findDefinition(const std::string& definitionName) const
{
    const auto found = definitions_.find(definitionName);
    // The pointer holds until indexDefinitions next clears the map, so it is for use within a call
    // and not for keeping.
    return found == definitions_.end() ? nullptr : &found->second;
}

bool DefinedUnitFactory::readTables(const std::shared_ptr<InputStream>& stream)
{
    if (!stream || !stream->isOpen()) {
        Trace::print("unable to open unit table");
        return false;
    }
    std::string data;
    char buffer[4096];
    size_t count = 0;
    while (stream->readSome(buffer, sizeof buffer, count)) {
        data.append(buffer, count);
        // Checked after each piece rather than at the end, so an oversized stream is given up
        // within one buffer of the limit. A file of exactly 16777216 bytes still passes.
        if (data.size() > maxFileSize) {
            Trace::print("unit table is larger than %zu bytes", maxFileSize);
            return false;
        }
    }

    // Lines end in LF or CR LF, and the last may have no end at all: only those characters are
    // taken off, never the text before them.
    std::vector<Line> lines;
    size_t start = 0;
    int number = 1;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        // For "ab\r\ncd" the first newline is at 3, so next is 4 and the text is cut back to "ab";
        // the second round finds no newline and takes "cd" up to the size, 6.
        const size_t next = end == std::string::npos ? data.size() : end + 1;
        if (end == std::string::npos)
            end = data.size();
        while (end > start && (data[end - 1] == '\r' || data[end - 1] == '\n'))
            --end;
        // Blank lines are stored too: they mark where a table ends, and they keep the numbers in
        // the messages equal to those of the file.
        lines.push_back({data.substr(start, end - start), number++});
        start = next;
    }

    // One cursor runs through all three readers and only moves forward, so the tables must come in
    // the order units, weapons, descriptions. If the unit header is absent, the search for it uses
    // up the lines, the weapon header is not found either, and the load fails.
    size_t next = 0;
    if (!readUnitTable(lines, next) || !readWeaponTable(lines, next))
        return false;
    readDescriptionTable(lines, next);
    return true;
}

bool DefinedUnitFactory::loadTables(const std::string& fileName)
{
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    // A file that cannot be opened leaves the tables and the index as they were, because the
    // stream overload is not reached.
    if (!ArchiveManager::instance()->openFile(stream, size, ArchiveManager::Root, fileName)) {
        Trace::print("unable to open unit table %s", fileName.c_str());
        return false;
    }
    return loadTables(stream);
}

bool DefinedUnitFactory::findHeader(const std::vector<Line>& lines, size_t& next, size_t columns, const char* first)
{
    while (next < lines.size()) {
        const auto cells = tokens(lines[next].text);
        // Moved on before the test, so that after a match next already stands on the first data
        // row. Lines that are not the header are passed over without a message.
        ++next;
        if (cells.size() == columns && cells[0] == first)
            return true;
    }
    return false;
}

bool DefinedUnitFactory::readRows(const std::vector<Line>& lines, size_t& next, size_t columns, const char* table,
                                  bool (DefinedUnitFactory::*parseRow)(const std::vector<std::string>&, int))
{
    for (; next < lines.size(); ++next) {
        const auto cells = tokens(lines[next].text);
        if (cells.empty()) {
            // Steps over the blank line, so the search for the following header starts behind it.
            // Running out of lines ends the table just as well.
            ++next;
            return true;
        }
        if (cells.size() != columns) {
            Trace::print("%s table line %d has %zu cells, expecting %zu", table, lines[next].number, cells.size(),
                         columns);
            return false;
        }
        // The member pointer lets unit and weapon rows share this loop. A refused row ends the
        // reading, and the row parser has already printed the reason.
        if (!(this->*parseRow)(cells, lines[next].number))
            return false;
    }
    return true;
}

bool DefinedUnitFactory::readUnitTable(const std::vector<Line>& lines, size_t& next)
{
    // Without a unit table there are no units, which is not a failure of its own.
    if (!findHeader(lines, next, unitColumns, "unit"))
        return true;
    return readRows(lines, next, unitColumns, "unit", &DefinedUnitFactory::parseUnitRow);
}

bool DefinedUnitFactory::parseUnitRow(const std::vector<std::string>& cells, int lineNumber)
{
    // Built aside and stored only at the end, so a bad cell leaves no half-filled row in units_.
    UnitRow row;
    row.className = cells[1];
    if (!parseUnitType(cells[2], row.unitType)) {
        Trace::print("bad unitType in unit table");
        return false;
    }
    // Pairs cells with their fields, so one loop parses them and reports the bad one. Cell 5 is
    // left out because it holds the weapon's name.
    const std::pair<const std::string*, int32_t*> numbers[] = {
        {&cells[3], &row.hitpoints}, {&cells[4], &row.cost}, {&cells[6], &row.vision}, {&cells[7], &row.climb}};
    for (const auto& [cell, field] : numbers) {
        if (!parseInt(*cell, *field)) {
            Trace::print("bad number %s in unit table line %d", cell->c_str(), lineNumber);
            return false;
        }
    }
    row.weaponName = cells[5];
    // Speed columns: open, crater, road, highway, barrier, water. Nothing enters impassable.
    constexpr TerrainType speedColumns[] = {TerrainType::Open,    TerrainType::Crater,  TerrainType::Road,
                                            TerrainType::Highway, TerrainType::Barrier, TerrainType::Water};
    for (size_t i = 0; i < std::size(speedColumns); ++i) {
        // The speeds sit in cells 8 to 13: i = 0 reads cell 8 for open ground and i = 5 reads cell
        // 13 for water. A dash adds no entry for that terrain.
        const std::string& cell = cells[8 + i];
        if (cell == "-")
            continue;
        Vector2i speed;
        if (!parseRate(cell, speed)) {
            Trace::print("bad speed %s in unit table line %d", cell.c_str(), lineNumber);
            return false;
        }
        row.terrainSpeeds[speedColumns[i]] = speed;
    }
    row.displayDef = "unitdisplays/" + cells[14];
    // Any word but "true" counts as false here and is not reported, unlike the flags of the
    // description table.
    row.hero = cells[15] == "true";
    if (!parseTargetClass(cells[16], row.targetClass)) {
        Trace::print("bad target class %s in unit table line %d", cells[16].c_str(), lineNumber);
        return false;
    }
    // The last row of a name wins. It replaces the earlier one whole, including values that
    // description lines had set, so descriptions have to be read after the units.
    units_[cells[0]] = std::move(row);
    return true;
}

bool DefinedUnitFactory::readWeaponTable(const std::vector<Line>& lines, size_t& next)
{
    // This table is required, unlike the unit table: restoreUnit refuses a unit whose weapon it
    // cannot find.
    if (!findHeader(lines, next, weaponColumns, "weapon")) {
        Trace::print("weapon table not found in unit table file");
        return false;
    }
    return readRows(lines, next, weaponColumns, "weapon", &DefinedUnitFactory::parseWeaponRow);
}

bool DefinedUnitFactory::parseWeaponRow(const std::vector<std::string>& cells, int lineNumber)
{
    WeaponType type = WeaponType::Projectile;
    ValueRange range;
    // A dash in the shots cell keeps {0, 1}, no shots. That is accepted only while the damage
    // table stays empty: damage "5-10" with shots "-" is refused below, and with "1/2", which
    // gives {1, 2}, it passes.
    Vector2i shots{0, 1};
    Weapon::DamageTable damage;
    int32_t chanceToCrit = 0;
    int32_t critPercent = 0;
    // Later parsers are skipped once ok is false, so a single message covers the row whichever
    // cell was bad.
    bool ok = parseWeaponType(cells[1], type) && parseRange(cells[2], range) &&
              (cells[3] == "-" || parseRate(cells[3], shots));
    constexpr UnitType damageColumns[] = {UnitType::Ground, UnitType::Air, UnitType::Infantry, UnitType::Building};
    for (size_t i = 0; ok && i < std::size(damageColumns); ++i) {
        // Damage is in cells 5 to 8, for ground, air, infantry and building in that order. Cell 4
        // is a flag, handed to configure further down.
        const std::string& cell = cells[5 + i];
        if (cell == "-")
            continue;
        ValueRange entry;
        ok = parseRange(cell, entry);
        // A bad range may leave a default entry here, which does no harm because the whole row is
        // refused when ok is false.
        damage[damageColumns[i]] = entry;
    }
    // A weapon without a valid crit chance or crit percentage is refused outright, so that units
    // naming it fail to be made instead of getting an empty weapon.
    ok = ok && parseInt(cells[9], chanceToCrit) && parseInt(cells[10], critPercent);
    if (!ok) {
        Trace::print("bad weapon %s in unit table line %d", cells[0].c_str(), lineNumber);
        return false;
    }
    // Without shots the weapon has no shot costs and would be ready in every tick.
    if (!damage.empty() && (shots.x <= 0 || shots.y == 0)) {
        Trace::print("weapon %s deals damage but has no shots, line %d", cells[0].c_str(), lineNumber);
        return false;
    }
    auto weapon = std::make_shared<Weapon>();
    weapon->configure(cells[0], type, range, shots, damage, chanceToCrit, critPercent, cells[4] == "true");
    weapon->setName("weapons/" + cells[0]);
    // Puts a new object in place of an earlier weapon of that name instead of changing it, so
    // Definition entries pointing at the old one must be renewed by indexDefinitions.
    weapons_[cells[0]] = std::move(weapon);
    return true;
}

bool DefinedUnitFactory::readDescriptionTable(const std::vector<Line>& lines, size_t& next)
{
    if (!findHeader(lines, next, descriptionColumns, "unit"))
        return false;
    for (; next < lines.size(); ++next) {
        const std::string& line = lines[next].text;
        // The unit name and the attribute, then the text: everything after the attribute with
        // leading spaces removed (a tab stays part of the text).
        size_t i = 0;
        // Cut by hand because tokens would lose the spacing inside the text: "tank desc  Heavy
        // armour" gives "tank", "desc" and "Heavy  armour" with its inner spaces kept.
        std::string words[2];
        for (std::string& word : words) {
            while (i < line.size() && isBlank(line[i]))
                ++i;
            const size_t start = i;
            while (i < line.size() && !isBlank(line[i]))
                ++i;
            word = line.substr(start, i - start);
        }
        while (i < line.size() && line[i] == ' ')
            ++i;
        // A blank line, or one with no text after the attribute, ends the table, and the lines
        // behind it are not read.
        if (words[1].empty() || i >= line.size())
            return true;
        applyDescription(words[0], words[1], line.substr(i), lines[next].number);
    }
    return true;
}

void DefinedUnitFactory::applyDescription(const std::string& unitName, const std::string& attribute,
                                          const std::string& text, int lineNumber)
{
    // Creates the row when the name is new, even if the attribute turns out to be unknown. Such a
    // row has an empty className, by which indexDefinitions, canCreate and restoreUnit pass it
    // over.
    UnitRow& row = units_[unitName];
    if (attribute == "name") {
        row.fullName = text;
        return;
    }
    if (attribute == "desc") {
        row.description = text;
        return;
    }
    if (attribute == "notes") {
        row.notes = text;
        return;
    }
    // Each attribute is paired with the optional field it sets, so a new flag needs one entry
    // here. Being optional, a field can tell "not given" from an explicit false.
    const std::pair<const char*, std::optional<bool> UnitRow::*> flags[] = {
        {"blocking", &UnitRow::blocking},
        {"stationary", &UnitRow::stationary},
        {"indestructible", &UnitRow::indestructible},
        {"alwaysVisible", &UnitRow::alwaysVisible},
        {"visibilityRequiredForTargeting", &UnitRow::visibilityRequiredForTargeting},
        {"hidden", &UnitRow::hidden},
        {"blocksLOS", &UnitRow::blocksLOS},
    };
    for (const auto& [name, field] : flags) {
        if (attribute != name)
            continue;
        // A bad value is reported and leaves the field as it was; the remaining description lines
        // are still read.
        const std::optional<bool> value = parseFlag(text);
        if (value)
            row.*field = value;
        else
            Trace::print("bad value %s of %s for unit %s, line %d", text.c_str(), name, unitName.c_str(), lineNumber);
        return;
    }
    const std::pair<const char*, std::optional<int32_t> UnitRow::*> numbers[] = {
        {"requiredForCapture", &UnitRow::requiredForCapture},
        {"goldPerTurn", &UnitRow::goldPerTurn},
    };
    for (const auto& [name, field] : numbers) {
        if (attribute != name)
            continue;
        int32_t value = 0;
        // Zero is accepted but negative numbers are not, which Capturable relies on when it casts
        // requiredForCapture to an unsigned type.
        if (parseInt(text, value) && value >= 0)
            row.*field = value;
        else
            Trace::print("bad value %s of %s for unit %s, line %d", text.c_str(), name, unitName.c_str(), lineNumber);
        return;
    }
    // Any other attribute is ignored.
}

bool DefinedUnitFactory::canCreate(const std::string& definitionName, std::string& className)
{
    if (const Definition* definition = findDefinition(definitionName)) {
        className = definition->unit ? definition->unit->className : std::string("Weapon");
        return true;
    }
    // Reached by names the index lacks, such as "units/tank/x" or a unit whose weapon is missing.
    // The latter is still answered with true, and it is restoreUnit that fails for it with a
    // message.
    std::string_view kind;
    std::string_view key;
    if (!splitDefinition(definitionName, kind, key))
        return false;
    if (kind == "units") {
        const auto it = units_.find(key);
        // A row made only by description lines has no class to create.
        if (it == units_.end() || it->second.className.empty())
            return false;
        className = it->second.className;
        return true;
    }
    if (kind == "weapons" && weapons_.contains(key)) {
        className = "Weapon";
        return true;
    }
    return false;
}

bool DefinedUnitFactory::restoreUnit(const std::string& definitionName, Unit& unit, bool withTickCosts) const
{
    // An indexed unit is given the tick costs worked out once by indexDefinitions; the path
    // further down has none to pass on.
    if (const Definition* definition = findDefinition(definitionName); definition && definition->unit) {
        unit.initFromDefinition(*definition->unit, std::make_shared<Weapon>(*definition->weapon), *definition->unitName,
                                withTickCosts, definition->tickCosts);
        // The object carries the full name it was asked for, while initFromDefinition receives the
        // bare row name, "tank" for "units/tank".
        unit.setName(definitionName);
        return true;
    }
    std::string_view kind;
    std::string_view key;
    if (!splitDefinition(definitionName, kind, key) || kind != "units")
        return false;
    const auto row = units_.find(key);
    if (row == units_.end() || row->second.className.empty())
        return false;
    const auto weapon = weapons_.find(row->second.weaponName);
    if (weapon == weapons_.end() || !weapon->second) {
        Trace::print("failed to create weapon %s for unit %s", row->second.weaponName.c_str(), definitionName.c_str());
        return false;
    }
    unit.initFromDefinition(row->second, std::make_shared<Weapon>(*weapon->second), row->first, withTickCosts);
    unit.setName(definitionName);
    return true;
}

bool DefinedUnitFactory::restore(const std::string& definitionName, Persistable& object)
{
    // The object's class picks the path, not the name. A Unit with a "weapons/" name ends in
    // restoreUnit, which refuses it because the kind is not "units".
    if (auto* unit = dynamic_cast<Unit*>(&object))
        return restoreUnit(definitionName, *unit);
    if (auto* weapon = dynamic_cast<Weapon*>(&object))
        return restoreWeapon(definitionName, *weapon);
    return false;
}

bool DefinedUnitFactory::restoreForOverrides(const std::string& definitionName, Persistable& object)
{
    if (auto* unit = dynamic_cast<Unit*>(&object)) {
        // Capturable answers false to rebuildsTickCostsOnRestore, so it gets its tick costs here;
        // a unit that answers true is filled without them.
        if (!restoreUnit(definitionName, *unit, !unit->rebuildsTickCostsOnRestore()))
            return false;
        unit->offerDefinitionWeapon();
        return true;
    }
    if (auto* weapon = dynamic_cast<Weapon*>(&object))
        return restoreWeapon(definitionName, *weapon);
    return false;
}

bool DefinedUnitFactory::restoreWeapon(const std::string& definitionName, Weapon& weapon) const
{
    if (const Definition* definition = findDefinition(definitionName); definition && !definition->unit) {
        // Assigns into the caller's object instead of sharing the table's, so later changes to
        // that weapon do not alter the definition.
        weapon = *definition->weapon;
        return true;
    }
    std::string_view kind;
    std::string_view key;
    if (!splitDefinition(definitionName, kind, key) || kind != "weapons")
        return false;
    // The transparent std::less<> of the map lets the string_view be looked up without building a
    // std::string.
    const auto it = weapons_.find(key);
    if (it == weapons_.end() || !it->second)
        return false;
    weapon = *it->second;
    return true;
}

} // namespace vx
