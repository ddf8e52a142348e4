/*
 * Implements what units have in common: text form, copying, display and tick-cost table. A restore
 * starts with preRestore, reads the keys bound in bindFields and finishes in onRestored, which
 * brings the table in line with the speeds and buffs read. Tables are shared and swapped, not
 * altered; plainTickCosts_ points into the one held, so a swap is followed by indexPlainTickCosts.
 * cloneUnit leaves the weapon shared with the original until unshare replaces it, and
 * deepCloneUnit does both. The definition's weapon reaches the document's restore through
 * offerDefinitionWeapon, preRestore and takeOfferedWeapon.
 */
#include "world/Unit.h"

#include "world/NameBinder.h"
#include "world/NullDisplay.h"
#include "world/TickCosts.h"
#include "world/UnitRow.h"
#include "world/WorldValueIo.h"

#include <algorithm>
#include <typeinfo>

namespace vx {

VX_DEFINE_PERSISTABLE(Unit)
VX_REGISTER_PERSISTABLE(Unit)

namespace {

// Speed fraction -> next entry of its tick-cost sequence, in ascending fraction order.
class TerrainCostCountersBinder : public FieldBinder<Unit> {
public:
    TerrainCostCountersBinder() : FieldBinder<Unit>("terrainCostCounters", overrideKey) {}

    // An entry goes out as fraction, equals sign and counter, the order in which restoreOwnKey
    // reads it.
    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        writer.writeKey(key());
        writer.beginDictionary();
        for (const auto& [fraction, counter] : object(o).terrainCostCounters) {
            writer.beginDictionaryItem();
            writer.writeVec2i(fraction, false);
            writer.writeEquals();
            writer.writeInt(counter, true);
        }
        writer.endDictionary();
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        bool end = false;
        if (!reader.readDictionaryStart(end) || end)
            return true;
        Unit::CostCounters& counters = object(o).terrainCostCounters;
        // Without this, counters from an earlier restore of the same unit would stay beside those
        // of the document.
        counters.clear();
        for (;;) {
            // Most units count nothing: the "}" of their empty dictionary is taken in one step.
            if (reader.takeScopeEnd())
                return true;
            Vector2i fraction;
            if (!reader.readVec2i(fraction, end, false)) {
                Trace::print("error reading key");
                readError = true;
                return true;
            }
            // The end is welcome where a key could stand; after a key and its equals sign it is an
            // error, since the counter is then missing.
            if (end)
                return true;
            if (!reader.readEquals()) {
                Trace::print("expecting = in dictionary");
                readError = true;
                return true;
            }
            int32_t counter = 0;
            if (!reader.readInt(counter, end, true) || end) {
                Trace::print("error reading dictonary value");
                readError = true;
                return true;
            }
            // A fraction that occurs twice keeps the later counter.
            counters.insert_or_assign(fraction, counter);
        }
    }
};

// The weapon, as any pointee; but a document naming the definition of the weapon the unit's own
// definition just gave it fills that weapon: the same keys on the same copy of the definition,
// without a second copy made and the first thrown away.
class WeaponBinder : public SmartPtrBinder<Unit, Weapon> {
public:
    WeaponBinder() : SmartPtrBinder<Unit, Weapon>("weapon", &Unit::weapon, overrideKey) {}

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        Unit& unit = object(o);
        // Taken before anything is read, so the offer is used up whichever way the weapon is
        // restored, and a second weapon key finds none.
        Weapon* offered = unit.takeOfferedWeapon();
        std::string name;
        bool defined = false, end = false;
        // The label can be taken from the reader only once; its parts are kept because both ways
        // below need them.
        const bool labelled = reader.readLabel(name, defined, end);
        // A document naming another definition, or giving a weapon without a label, goes the
        // general way and gets a new object.
        if (offered && labelled && defined && !end && offered->getDefinedName() == name) {
            readError = BinderSupport::fillPointee(reader, *offered, BinderSupport::PointeeStyle::Single, true, name) !=
                        BinderSupport::PointeeResult::Read;
            return true;
        }
        std::shared_ptr<Persistable> created;
        const auto result = BinderSupport::readLabelledPointee(reader, labelled, name, defined, end,
                                                               PersistableFactory::isA<Weapon>,
                                                               BinderSupport::PointeeStyle::Single, created);
        if (created)
            unit.weapon = std::dynamic_pointer_cast<Weapon>(created);
        readError = result != BinderSupport::PointeeResult::Read;
        return true;
    }
};

template <class E>
std::unique_ptr<BinderBase> nameBinder(const char* key, E Unit::*member, std::string (*toName)(E),
                                       bool (*parse)(std::string_view, E&))
{
    // overrideKey is passed for every key made here, so "unitType" and "ai" carry it like
    // "unitAi", although initFromDefinition sets the first two from the row.
    return std::make_unique<NameBinder<Unit, E>>(key, member, toName, parse, overrideKey);
}

} // namespace

void Unit::bindFields(ObjectBinder<Unit>& b)
{
    // Fields without a key here, such as destroyed, busyCount, description, notes and the pursuit
    // step, are not carried by the text. Derived units take these keys over with base<Unit>().
    b.bind("name", &Unit::name)
        .bind("fullName", &Unit::fullName)
        .add(nameBinder("unitType", &Unit::unitType, unitTypeName, parseUnitType))
        .bind("terrainSpeeds", &Unit::terrainSpeeds)
        .bind("climb", &Unit::climb)
        .bind("vision", &Unit::vision)
        .bind("hidden", &Unit::hidden)
        .bind("blocksLOS", &Unit::blocksLOS)
        .bind("hitpoints", &Unit::hitpoints)
        .bind("displayDef", &Unit::displayDef)
        .bind("cost", &Unit::cost)
        .bind("alwaysVisible", &Unit::alwaysVisible)
        .bind("visibilityRequiredForTargeting", &Unit::visibilityRequiredForTargeting)
        .bind("blocking", &Unit::blocking)
        .bind("indestructible", &Unit::indestructible)
        .bind("hero", &Unit::hero)
        .add(nameBinder("ai", &Unit::ai, targetClassName, parseTargetClass))
        .bind("stationary", &Unit::stationary)
        .bind("id", &Unit::id, overrideKey)
        .bind("playerId", &Unit::playerId, overrideKey)
        .bind("menu", &Unit::menu, overrideKey)
        .bind("position", &Unit::position, overrideKey)
        .bind("remainingHp", &Unit::remainingHp, overrideKey)
        .bind("pow", &Unit::pow, overrideKey)
        .bind("moveAccumulation", &Unit::moveAccumulation, overrideKey)
        .add(std::make_unique<TerrainCostCountersBinder>())
        .bind("orientation", &Unit::orientation, overrideKey)
        .add(std::make_unique<WeaponBinder>())
        .bind("target", &Unit::target, overrideKey)
        .bind("lastKnownPosition", &Unit::lastKnownPosition, overrideKey)
        .bindEnum("movement", &Unit::movement, movementModeName,
                  [](const std::string& name) { return parseMovementMode(name); }, overrideKey)
        .bind("path", &Unit::path, overrideKey)
        .bind("occupied", &Unit::occupied, overrideKey)
        .bind("transitory", &Unit::transitory, overrideKey)
        .bind("timeToLive", &Unit::timeToLive, overrideKey)
        .bind("buffs", &Unit::buffs, overrideKey)
        .bind("kills", &Unit::kills, overrideKey)
        .add(nameBinder("unitAi", &Unit::unitAi, unitAiName, parseUnitAi));
}

Unit::Unit() : display_(std::make_shared<NullDisplay>()) {}

// Lists the members by hand: a new field has to be added here, or copies silently start with its
// default. stepMemo_ and weaponOffer_ are left out, so a copy begins without a remembered step or
// an open weapon offer. The weapon pointer is copied, not the weapon.
Unit::Unit(const Unit& other)
    : Persistable(other),
      id(other.id),
      position(other.position),
      playerId(other.playerId),
      remainingHp(other.remainingHp),
      movement(other.movement),
      moveAccumulation(other.moveAccumulation),
      target(other.target),
      unitType(other.unitType),
      unitAi(other.unitAi),
      vision(other.vision),
      climb(other.climb),
      destroyed(other.destroyed),
      pow(other.pow),
      blocking(other.blocking),
      indestructible(other.indestructible),
      pursuitStepComputed(other.pursuitStepComputed),
      pursuitStepValid(other.pursuitStepValid),
      blind(other.blind),
      hidden(other.hidden),
      alwaysVisible(other.alwaysVisible),
      visibilityRequiredForTargeting(other.visibilityRequiredForTargeting),
      stationary(other.stationary),
      weapon(other.weapon),
      path(other.path),
      buffs(other.buffs),
      busyCount(other.busyCount),
      timeToLive(other.timeToLive),
      name(other.name),
      fullName(other.fullName),
      description(other.description),
      notes(other.notes),
      displayDef(other.displayDef),
      hitpoints(other.hitpoints),
      orientation(other.orientation),
      cost(other.cost),
      kills(other.kills),
      terrainSpeeds(other.terrainSpeeds),
      terrainCostCounters(other.terrainCostCounters),
      menu(other.menu),
      lastKnownPosition(other.lastKnownPosition),
      occupied(other.occupied),
      transitory(other.transitory),
      hero(other.hero),
      blocksLOS(other.blocksLOS),
      ai(other.ai),
      pursuitStep(other.pursuitStep),
      // A copy never shares a real display; a null one does nothing, so it may be shared.
      display_(other.display_ && typeid(*other.display_) == typeid(NullDisplay) ? other.display_
                                                                                 : std::make_shared<NullDisplay>()),
      tickCostCache_(other.tickCostCache_),
      // They point into the tick costs both units now share.
      plainTickCosts_(other.plainTickCosts_)
{
}

Unit::~Unit()
{
    // Others may hold the display longer than the unit lives; it has to be told that its unit is
    // gone.
    if (display_)
        display_->detach();
}

void Unit::initFromDefinition(const UnitRow& row, std::shared_ptr<Weapon> unitWeapon, const std::string& unitName,
                              bool withTickCosts, std::shared_ptr<const TickCostCache> definitionTickCosts)
{
    unitType = row.unitType;
    hitpoints = row.hitpoints;
    cost = row.cost;
    weapon = std::move(unitWeapon);
    vision = static_cast<uint32_t>(row.vision);
    climb = static_cast<uint32_t>(row.climb);
    terrainSpeeds = row.terrainSpeeds;
    name = unitName;
    fullName = row.fullName;
    description = row.description;
    notes = row.notes;
    displayDef = row.displayDef;
    hero = row.hero;
    ai = row.targetClass;
    // An empty optional in the row leaves the unit's present value, so a row states only what
    // differs from it.
    if (row.blocking)
        blocking = *row.blocking;
    if (row.stationary)
        stationary = *row.stationary;
    if (row.indestructible)
        indestructible = *row.indestructible;
    if (row.alwaysVisible)
        alwaysVisible = *row.alwaysVisible;
    if (row.visibilityRequiredForTargeting)
        visibilityRequiredForTargeting = *row.visibilityRequiredForTargeting;
    if (row.hidden)
        hidden = *row.hidden;
    if (row.blocksLOS)
        blocksLOS = *row.blocksLOS;
    // terrainSpeeds has to be set by now, because both the index and a rebuild read it. The table
    // handed in is shared, not copied.
    if (definitionTickCosts) {
        tickCostCache_ = std::move(definitionTickCosts);
        // The plain entries must not point into the table just let go.
        indexPlainTickCosts();
    }
    // Where the table just taken over already fits the speeds and buffs, this keeps it and makes
    // no new one.
    if (withTickCosts)
        rebuildTickCosts();
    // Runs last, so that it finds the common fields already filled from the row.
    initKindFromDefinition(row);
}

void Unit::setDisplay(std::shared_ptr<UnitDisplay> display)
{
    if (display_)
        display_->detach();
    // Null is turned into a NullDisplay, which lets select() and deselect() use display_ without a
    // check.
    display_ = display ? std::move(display) : std::make_shared<NullDisplay>();
    // A new display knows nothing of the unit, so the whole visible state is handed over here and
    // not only what changed last.
    display_->setPosition(position);
    display_->setOrientation(orientation);
    display_->setHitpoints(remainingHp, hitpoints);
    // The unit in play, not its definition: a prisoner is one by its state.
    if (isIndestructible())
        display_->hideHitpoints();
    if (transitory)
        display_->setTimeToLive(timeToLive);
    display_->setBuffs(buffs.imageNames(hero));
}

void Unit::collectLosBlockers(std::vector<HexCoord>& blockers) const
{
    if (blocksLOS)
        blockers.push_back(position);
}

bool Unit::onOwnerEliminated(uint32_t, uint32_t, bool)
{
    return true;
}

bool Unit::destroy()
{
    destroyed = true;
    return false;
}

bool Unit::getPassenger(std::shared_ptr<Unit>&) const
{
    // A plain unit carries nobody; out is left as it was.
    return false;
}

void Unit::resetState()
{
    remainingHp = hitpoints;
    moveAccumulation = 0;
    // This writes through the shared pointer: a copy that has not been through unshare() would
    // have its weapon reset as well.
    if (weapon)
        weapon->accumulation = 0;
    clearPursuitCache();
}

void Unit::select()
{
    // Set before the selection, so the display already knows whether unloading is possible when it
    // is selected.
    display_->setUnloadEnabled(hasPassenger());
    display_->select();
}

void Unit::deselect()
{
    display_->deselect();
}

bool Unit::preRestore()
{
    clearPursuitCache();
    // An offer lives for one restore. Made during the definition's restore, it becomes Open when
    // the document's begins; if no weapon key takes it, the restore after that turns Open into
    // None.
    weaponOffer_ = weaponOffer_ == WeaponOffer::Made ? WeaponOffer::Open : WeaponOffer::None;
    return true;
}

void Unit::offerDefinitionWeapon()
{
    // Made, not yet Open: the weapon cannot be taken before another restore has begun.
    weaponOffer_ = weapon ? WeaponOffer::Made : WeaponOffer::None;
}

Weapon* Unit::takeOfferedWeapon()
{
    // Between the definition restore and the document's weapon only the weapon key sets the
    // weapon, and it takes the offer: the weapon is still the definition's copy. Filling one that
    // another unit holds too would change that unit.
    const bool open = weaponOffer_ == WeaponOffer::Open && weapon && weapon.use_count() == 1;
    // Closed whatever the answer. The pointer returned is only lent; the unit's weapon member goes
    // on owning the object.
    weaponOffer_ = WeaponOffer::None;
    return open ? weapon.get() : nullptr;
}

bool Unit::onRestored()
{
    // Has to wait until all keys are read, since speeds and buffs together decide the fractions.
    rebuildTickCosts();
    return true;
}

namespace {

// The tick-cost sequence of every speed fraction the speeds give with the buffs.
std::shared_ptr<Unit::TickCostCache> buildTickCosts(const Unit::TerrainSpeeds& speeds, const BuffContainer& buffs)
{
    auto cache = std::make_shared<Unit::TickCostCache>();
    for (const auto& [terrain, speed] : speeds) {
        Vector2i fraction = speed;
        buffs.combineSpeed(fraction);
        // Terrains with the same fraction share one entry, and its sequence is worked out once.
        // With 100 ticks a turn, two terrains at (3, 1) give the single entry 34, 33, 33.
        if (const auto [entry, added] = cache->try_emplace(fraction); added)
            entry->second = TickCosts::sequence(fraction.x, fraction.y);
    }
    return cache;
}

// Whether the table is the one buildTickCosts would make: a sequence depends on its fraction
// alone, so the same fractions make the same table.
bool holdsTickCosts(const Unit::TickCostCache& cache, const Unit::TerrainSpeeds& speeds, const BuffContainer& buffs)
{
    std::array<Vector2i, 16> distinct;
    size_t count = 0;
    for (const auto& [terrain, speed] : speeds) {
        Vector2i fraction = speed;
        buffs.combineSpeed(fraction);
        if (!cache.contains(fraction))
            return false;
        // Counts a fraction once however many terrains give it, as the table holds it once;
        // otherwise the comparison of counts at the end would fail.
        if (std::find(distinct.begin(), distinct.begin() + static_cast<std::ptrdiff_t>(count), fraction) !=
            distinct.begin() + static_cast<std::ptrdiff_t>(count))
            continue;
        // A seventeenth distinct fraction has no place. Answering false is harmless, as it only
        // makes the caller build the table anew.
        if (count == distinct.size())
            return false;
        distinct[count++] = fraction;
    }
    // Every fraction needed is in the table by now; equal counts rule out extra ones. A table of
    // three fractions, when a lost buff leaves only two in use, gives 2 against 3 and is rebuilt.
    return count == cache.size();
}

} // namespace

// Made for units of one definition to share through initFromDefinition; a unit whose buffs change
// its fractions moves to a table of its own in rebuildTickCosts.
std::shared_ptr<const Unit::TickCostCache> Unit::tickCostsWithoutBuffs(const TerrainSpeeds& speeds)
{
    return buildTickCosts(speeds, BuffContainer());
}

void Unit::rebuildTickCosts()
{
    // Dropped even when the table turns out to fit and is kept.
    stepMemo_.valid = false;
    // A table is never changed: the one held (shared with copies of this unit, or with the
    // definition's units) stays where it is the table these speeds and buffs make.
    if (!tickCostCache_ || !holdsTickCosts(*tickCostCache_, terrainSpeeds, buffs))
        tickCostCache_ = buildTickCosts(terrainSpeeds, buffs);
    indexPlainTickCosts();
}

const Unit::TickCostCache& Unit::tickCostCache() const
{
    // Gives callers an empty table to refer to while the unit has none yet.
    static const TickCostCache none;
    return tickCostCache_ ? *tickCostCache_ : none;
}

// Needs tickCostCache_ to be set, as it is used unchecked. The entries are bare pointers into that
// table and hold only as long as the unit keeps it.
void Unit::indexPlainTickCosts()
{
    // Kinds without a speed or without a usable sequence stay empty, and nothing is left pointing
    // into an earlier table.
    plainTickCosts_.fill({});
    for (const auto& [terrain, speed] : terrainSpeeds) {
        // As an unsigned number a negative kind becomes very large (-1 is 4294967295), so the one
        // comparison below refuses values on both sides of the range.
        const auto kind = static_cast<uint32_t>(terrain);
        if (kind >= plainTickCosts_.size())
            continue;
        // What combining with no buffs leaves of the speed.
        Vector2i fraction = speed;
        BuffContainer::reduceFraction(fraction.x, fraction.y);
        // With buffs the table holds the combined fractions, and the plain one may be missing; a
        // count of 0 gives an empty sequence. In both cases the kind gets no entry.
        const auto sequence = tickCostCache_->find(fraction);
        if (sequence != tickCostCache_->end() && !sequence->second.empty())
            plainTickCosts_[kind] = {speed, fraction, &sequence->second};
    }
}

// Used where the unit's state is about to change as a whole, in preRestore and resetState, so that
// no step worked out for the old state is followed.
void Unit::clearPursuitCache()
{
    pursuitStepComputed = false;
    pursuitStepValid = false;
    pursuitStep = HexCoord();
    stepMemo_.valid = false;
}

std::shared_ptr<Unit> cloneUnit(const Unit& unit)
{
    // A plain unit shares one block with its count: a state's copy makes and frees hundreds.
    if (typeid(unit) == typeid(Unit))
        return std::make_shared<Unit>(unit);
    // clone() keeps the real type, so a transport stays a transport, where make_shared<Unit> would
    // cut it down to its base part. The released pointer is owned by the new shared_ptr at once.
    return std::shared_ptr<Unit>(static_cast<Unit*>(unit.clone().release()));
}

// Replaces the shared parts by copies of the same real type; afterwards changes to this unit's
// weapon or buffs do not reach the unit it was copied from.
void Unit::unshare()
{
    if (weapon) {
        weapon = typeid(*weapon) == typeid(Weapon)
                     ? std::make_shared<Weapon>(*weapon)
                     : std::shared_ptr<Weapon>(static_cast<Weapon*>(weapon->clone().release()));
    }
    for (auto& buff : buffs.buffs) {
        // Empty places in the buff list are kept as they are.
        if (buff)
            buff = buff->cloneBuff();
    }
}

// For a copy that will be changed apart from its original; cloneUnit alone is cheaper but leaves
// the weapon common to both. unshare() also reaches what a derived unit adds, such as a passenger.
std::shared_ptr<Unit> deepCloneUnit(const Unit& unit)
{
    std::shared_ptr<Unit> copy = cloneUnit(unit);
    copy->unshare();
    return copy;
}

} // namespace vx
