/*
 * Takes game objects through their definitions, states, aiming, projectiles, damage display and
 * markers. Attacks, moves and hits set a state and fire named events; update then turns, drives
 * and works off timers, and a completion event such as "fireEnd" leads to the next state. The
 * tests step one unit or several by hand and compare the states with the log of fired events. A
 * heading of 0 looks along +z and a quarter turn along +x, which decides how far each unit has to
 * turn.
 */
#include "UnitFigureFixture.h"
#include "game/GameObjectStateDelegate.h"
#include "game/StaticObject.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vx::test {
namespace {

using State = GameObjectState;
using Weapon = WeaponDisplay::WeaponType;
using vx::test::pi;

class GameObjectTest : public UnitFigureFixture {};

class StateLog : public GameObjectStateDelegate {
public:
    // Each notification is kept, also one that repeats the state before it, so the log shows more
    // than the changes.
    void onStateChanged(GameObjectState state) override { states.push_back(state); }
    std::vector<GameObjectState> states;
};

// ---- definitions ----------------------------------------------------------------------------

TEST_F(GameObjectTest, ADefinitionReadsEveryKeyAndLeavesTheDefaultsOfThoseItOmits)
{
    // An empty body sets no key, so the values checked next are the defaults of the object and of
    // its nested parts.
    auto plain = defined("");
    ASSERT_TRUE(plain) << trace();
    EXPECT_EQ(plain->rotationSpeed, 2.0f);
    EXPECT_EQ(plain->pickPriority, 1);
    EXPECT_EQ(plain->terrainFollower.radius, 2.0f);
    EXPECT_TRUE(plain->terrainFollower.orientToTerrain);
    EXPECT_FALSE(plain->terrainFollower.isAir);
    EXPECT_EQ(plain->speed, 5.0f);
    EXPECT_EQ(plain->shadowSize, 10.0f);
    EXPECT_EQ(plain->unitType, UnitType::Ground);
    EXPECT_EQ(plain->weaponDisplay.weaponType, Weapon::Projectile);
    EXPECT_EQ(plain->weaponDisplay.rotationSpeed, 2.0f);
    EXPECT_EQ(plain->getState(), State::Created);

    auto full = defined(R"(rotationSpeed = 3.5; pickPriority = 4; unitType = "air"; offset = vec3(1, 2, 3);
        speed = 7; shadowSize = 0;
        terrainFollower = object TerrainFollower { radius = 3; orientToTerrain = false; isAir = true; }
        weaponDisplay = object WeaponDisplay { weaponType = "machinegun"; trajectory = "high";
            rotationType = "node"; rotationNode = "turret"; rotationSpeed = 1.5; })");
    ASSERT_TRUE(full) << trace();
    EXPECT_EQ(full->rotationSpeed, 3.5f);
    EXPECT_EQ(full->pickPriority, 4);
    EXPECT_EQ(full->unitType, UnitType::Air);
    EXPECT_TRUE(near(full->offset, {1, 2, 3}));
    EXPECT_EQ(full->speed, 7.0f);
    EXPECT_EQ(full->shadowSize, 0.0f);
    EXPECT_EQ(full->terrainFollower.radius, 3.0f);
    EXPECT_FALSE(full->terrainFollower.orientToTerrain);
    EXPECT_TRUE(full->terrainFollower.isAir);
    // The sample points follow the radius read.
    EXPECT_TRUE(near(full->terrainFollower.sampleOffsets[0], Vector2{0, 3}));
    EXPECT_EQ(full->weaponDisplay.weaponType, Weapon::Machinegun);
    EXPECT_EQ(full->weaponDisplay.trajectory, WeaponDisplay::Trajectory::High);
    EXPECT_EQ(full->weaponDisplay.rotationType, WeaponDisplay::RotationType::Node);
    EXPECT_EQ(full->weaponDisplay.rotationNode, "turret");
    EXPECT_EQ(full->weaponDisplay.rotationSpeed, 1.5f);

    // Written with the keys it reads, it reads back the same.
    auto again = roundTrip(*full);
    ASSERT_TRUE(again) << trace();
    EXPECT_EQ(again->unitType, UnitType::Air);
    EXPECT_EQ(again->weaponDisplay.trajectory, WeaponDisplay::Trajectory::High);
    EXPECT_EQ(again->weaponDisplay.rotationNode, "turret");
    EXPECT_EQ(again->terrainFollower.radius, 3.0f);
    EXPECT_EQ(again->pickPriority, 4);
}

TEST_F(GameObjectTest, UnknownKindStringsFailTheirKeyWithTheirTrace)
{
    struct Case {
        const char* body;
        const char* line;
    };
    // "Low" with a capital is refused although a low trajectory exists: the strings are matched to
    // the letter.
    const Case cases[] = {
        {R"(unitType = "boat";)", "unknown unit type string boat"},
        {R"(weaponDisplay = object WeaponDisplay { weaponType = "laser"; })", "unknown weapon type string laser"},
        {R"(weaponDisplay = object WeaponDisplay { trajectory = "Low"; })", "unknown trajectory type string Low"},
        {R"(weaponDisplay = object WeaponDisplay { rotationType = "bone"; })", "unknown weapon rotation type string bone"},
    };
    for (const Case& c : cases) {
        // The object is restored directly because the test needs the answer: one bad string, even
        // in a nested object, makes the whole restore fail.
        GameObject o;
        EXPECT_FALSE(o.restore(*readerOf(std::string("A0\nobject GameObject { ") + c.body + " }\n"))) << c.body;
        EXPECT_TRUE(traced(c.line)) << c.body << "\n" << trace();
    }
}

// ---- states ---------------------------------------------------------------------------------

TEST_F(GameObjectTest, AMachineGunShotGoesThroughPrepFireIntoFireInOneUpdateAndBothAreIdleAfterTheNext)
{
    auto shooter = unit(0, 0);
    auto target = unit(0, 10);
    // A new unit is in Created; its first update brings it to Idle.
    update(*shooter);
    update(*target);
    ASSERT_EQ(shooter->getState(), State::Idle);
    // The attack only begins the turn toward the target. Since the target lies straight ahead, the
    // next update can pass through aiming and preparation at once.
    shooter->attack(7, false, false, target);
    EXPECT_EQ(shooter->getState(), State::RotToTarget);

    update(*shooter);
    EXPECT_EQ(shooter->getState(), State::Fire);
    // PrepFire has come and gone within the update, so only the event log can show that it was
    // passed.
    EXPECT_GE(shooter->indexOf("prepFireEnd"), 0);
    // The target has not been updated since the attack: the shooter's own update delivered the
    // hit.
    EXPECT_EQ(target->getState(), State::Damage);
    EXPECT_EQ(target->count("damageMachinegun"), 1);

    update(*shooter);
    update(*target);
    EXPECT_EQ(shooter->getState(), State::Idle);
    EXPECT_EQ(target->getState(), State::Idle);
    EXPECT_EQ(shooter->count("fireEnd"), 1);
    EXPECT_EQ(target->count("damageEnd"), 1);
}

TEST_F(GameObjectTest, AFatalMachineGunShotKillsTheTargetInTheSameCall)
{
    auto shooter = unit(0, 0);
    auto target = unit(0, 10);
    shooter->attack(40, true, true, target);
    // Setting the state directly skips turning and preparation, and entering Fire delivers the
    // shot before the call returns.
    shooter->setState(State::Fire);
    EXPECT_EQ(target->getState(), State::Death);
    EXPECT_EQ(target->count("deathMachinegun"), 1);
    // A machine gun hit is of kind 0; the explosion of a projectile is noted as kind 1 in the
    // projectile test.
    EXPECT_EQ(target->hitKind, 0);
    EXPECT_TRUE(target->hitCritical);
    update(*target);
    EXPECT_EQ(target->getState(), State::Removed);
    EXPECT_TRUE(target->isExpired());
    // The removed unit answers false, which tells whoever updates it that it is finished.
    EXPECT_FALSE(target->update(0.1f, spawned));
}

TEST_F(GameObjectTest, ADetonationHitsWithAnExplosionAndNeverTurns)
{
    auto mine = unit(0, 0, Weapon::Detonation);
    // The target is a quarter turn to the side, where a unit that has to aim would need several
    // updates to turn.
    auto target = unit(10, 0);
    mine->attack(50, false, false, target);
    EXPECT_FALSE(mine->turning);
    EXPECT_FALSE(mine->nodeTurning);
    update(*mine);
    EXPECT_EQ(mine->getState(), State::Fire);
    EXPECT_EQ(target->count("damageExplosion"), 1);
    EXPECT_EQ(mine->turnAngle, 0.0f);

    // Nor toward its destination: it drives off at once, facing it.
    update(*mine);
    mine->moveTo(-10, 0);
    EXPECT_FALSE(mine->turning);
    update(*mine);
    EXPECT_EQ(mine->getState(), State::Move);
    update(*mine);
    // The destination lies along -x, which is a heading of -pi/2. The unit takes it in one go,
    // without passing through RotToDest.
    EXPECT_NEAR(mine->yaw(), -pi / 2, 1e-5f);
    EXPECT_LT(mine->position.x, 0.0f);
}

TEST_F(GameObjectTest, ALongFrameMovesAndTurnsAsATenthOfASecond)
{
    auto tank = unit(0, 0);
    update(*tank);
    tank->moveTo(100, 0); // a quarter turn away
    update(*tank, 0.5f);
    // The step is cut to 0.1 s: 2 radians per second give 0.2, where the full half second would
    // have given 1.0.
    EXPECT_NEAR(tank->turnAngle, 0.2f, 1e-5f);
    EXPECT_EQ(tank->getState(), State::RotToDest);

    auto driver = unit(0, 0);
    update(*driver);
    driver->moveTo(0, 100);
    update(*driver);
    ASSERT_EQ(driver->getState(), State::Move);
    update(*driver, 0.5f);
    // The same limit holds for driving: speed 5 over 0.1 s gives 0.5 and not 2.5.
    EXPECT_NEAR(driver->position.z, 0.5f, 1e-5f);
}

TEST_F(GameObjectTest, AnAttackDuringAMoveEndsTheMoveBeforeAiming)
{
    auto tank = unit(0, 0);
    auto target = unit(0, -10);
    update(*tank);
    tank->moveTo(0, 100);
    update(*tank);
    ASSERT_EQ(tank->getState(), State::Move);
    // The log is emptied so that the order checked next comes from the attack alone.
    tank->fired.clear();
    tank->attack(5, false, false, target);
    // The event must be present before the order is compared, because a missing one has a negative
    // index and would pass as earlier.
    ASSERT_GE(tank->indexOf("moveEnd"), 0);
    EXPECT_LT(tank->indexOf("moveEnd"), tank->indexOf("rotToTarget"));
    // The destination is abandoned: turning and firing take it over.
    update(*tank, 0.1f, 30);
    EXPECT_EQ(tank->getState(), State::Idle);
    // Had the drive gone on for those 30 updates, the unit would be about 15 units away.
    EXPECT_NEAR(tank->position.z, 0.0f, 1.0f);
}

TEST_F(GameObjectTest, DrivingStopsExactlyOnTheDestination)
{
    auto tank = unit(0, 0);
    update(*tank);
    tank->moveTo(0, 1.0f); // two steps of 0.5 at speed 5
    // This update ends the turn and enters Move, but does not drive yet; the first 0.5 comes with
    // the next one.
    update(*tank);
    ASSERT_EQ(tank->getState(), State::Move);
    update(*tank);
    EXPECT_EQ(tank->position.z, 0.5f);
    // A step exactly as long as what remains still drives, and arrives on the next update.
    update(*tank);
    EXPECT_EQ(tank->position.z, 1.0f);
    EXPECT_EQ(tank->getState(), State::Move);
    update(*tank);
    EXPECT_EQ(tank->getState(), State::Idle);
    EXPECT_EQ(tank->position.z, 1.0f);

    // One that would pass the destination stops on it.
    tank->moveTo(0, 1.3f);
    // From 1.0 only 0.3 remains, less than a step of 0.5. The position is set to the destination
    // itself, so it can be compared exactly with 1.3.
    update(*tank, 0.1f, 3);
    EXPECT_EQ(tank->getState(), State::Idle);
    EXPECT_EQ(tank->position.z, 1.3f);
    EXPECT_EQ(tank->position.x, 0.0f);
}

TEST_F(GameObjectTest, EveryStateFiresItsExitEventAndEndsOnItsCompletionEvent)
{
    struct Case {
        State state;
        const char* exitEvent; // empty: none
        const char* completion;
        State next;
    };
    // An empty completion marks a state that none of the listed events ends, so its next state is
    // itself.
    const Case cases[] = {
        {State::Idle, "idleEnd", "", State::Idle},
        {State::RotToTarget, "rotToTargetEnd", "", State::RotToTarget},
        {State::PrepFire, "", "prepFireEnd", State::Fire},
        {State::Fire, "", "fireEnd", State::Idle},
        {State::RotToDest, "rotToDestEnd", "", State::RotToDest},
        {State::Move, "moveEnd", "simulateDestination", State::Idle},
        {State::Damage, "", "damageEnd", State::Idle},
        {State::Death, "", "deathEnd", State::Removed},
    };
    const char* completions[] = {"prepFireEnd", "fireEnd", "simulateDestination", "damageEnd", "deathEnd"};
    for (const Case& c : cases) {
        auto left = unit(0, 0, Weapon::Projectile);
        left->setState(c.state);
        // Clearing the log after the state was entered makes its front the first event of leaving
        // it.
        left->fired.clear();
        left->setState(State::Damage);
        ASSERT_FALSE(left->fired.empty());
        // The exit event must come before the new state's own. Where a state has none, the first
        // entry is already the damage event of the state entered.
        EXPECT_EQ(left->fired.front(), *c.exitEvent ? c.exitEvent : "damageMachinegun") << static_cast<int>(c.state);

        auto tank = unit(0, 0, Weapon::Projectile);
        tank->setState(c.state);
        ASSERT_EQ(tank->getState(), c.state);
        // Other states' completion events only run their actions.
        for (const char* other : completions) {
            // A late completion event of another phase, for example from an old timer, must not
            // cut the current state short.
            if (std::string(other) != c.completion) {
                tank->fireEvent(other);
                EXPECT_EQ(tank->getState(), c.state) << other;
            }
        }
        if (*c.completion) {
            tank->fireEvent(c.completion);
            EXPECT_EQ(tank->getState(), c.next) << c.completion;
        }
    }

    // Every change reaches the delegate, also one to the same state.
    StateLog log;
    auto tank = unit(0, 0);
    tank->setStateDelegate(&log);
    update(*tank);
    tank->setState(State::Idle);
    // The first entry comes from Created to Idle and the second from setting Idle again. That
    // second call also leaves and re-enters the state, hence one "idleEnd" but two "idle".
    EXPECT_EQ(log.states, (std::vector<State>{State::Idle, State::Idle}));
    EXPECT_EQ(tank->count("idleEnd"), 1);
    EXPECT_EQ(tank->count("idle"), 2);
}

TEST_F(GameObjectTest, BoundEventsEndTheirPhasesThemselves)
{
    // The timers and the posted event stand in for effects of some length: a state now lasts until
    // its own action list brings the completion event.
    auto tank = defined(R"(
        weaponDisplay = object WeaponDisplay { weaponType = "machinegun"; }
        events = array {
            name = "prepFire"; actions = array { action = object TimerAction { event = "prepFireEnd"; time = 0.25; } }
            name = "fire"; actions = array { action = object TimerAction { event = "fireEnd"; time = 0.45; } }
            name = "move"; actions = array { action = object TimerAction { event = "simulateDestination"; time = 0.15; } }
            name = "damageExplosion"; actions = array { action = object PostEventAction { event = "damageEnd"; } }
            name = "deathExplosion"; actions = array { action = object TimerAction { event = "deathEnd"; time = 0.25; } }
        })");
    ASSERT_TRUE(tank) << trace();
    auto target = unit(0, 10);
    update(*tank);
    tank->attack(3, false, false, target);
    // A timer set while an update turns counts that update's time already.
    update(*tank);
    EXPECT_EQ(tank->getState(), State::PrepFire);
    update(*tank);
    EXPECT_EQ(tank->getState(), State::PrepFire);
    update(*tank);
    EXPECT_EQ(tank->getState(), State::Fire);
    EXPECT_EQ(target->getState(), State::Damage);
    // The "fire" timer was set while timers were being worked off, so it did not count that
    // update. Four updates leave 0.05 of its 0.45 s and the fifth ends the state.
    update(*tank, 0.1f, 4);
    EXPECT_EQ(tank->getState(), State::Fire);
    update(*tank);
    EXPECT_EQ(tank->getState(), State::Idle);

    tank->moveTo(100, 100);
    // The turn of pi/4 takes four updates at 0.2 each; the bound of 20 only keeps a failing test
    // from hanging.
    for (int i = 0; i < 20 && tank->getState() != State::Move; ++i)
        update(*tank);
    ASSERT_EQ(tank->getState(), State::Move);
    // The "move" timer has 0.05 s left from the update that entered Move, so it runs out here,
    // long before the far destination is reached.
    update(*tank);
    EXPECT_EQ(tank->getState(), State::Idle) << "simulateDestination ends the drive";

    // The hit of kind 1 fires "damageExplosion", whose action posts "damageEnd". A posted event
    // waits for the next update, so the state is still Damage right after the call.
    tank->showHit(1, 5, false);
    EXPECT_EQ(tank->getState(), State::Damage);
    update(*tank);
    EXPECT_EQ(tank->getState(), State::Idle);

    tank->showDeath(1, 5, false);
    // The death begins outside an update, so two steps leave 0.05 of the 0.25 s and the third
    // removes the unit.
    update(*tank, 0.1f, 2);
    EXPECT_EQ(tank->getState(), State::Death);
    update(*tank);
    EXPECT_EQ(tank->getState(), State::Removed);
    EXPECT_TRUE(tank->isExpired());
}

// ---- aiming ---------------------------------------------------------------------------------

TEST_F(GameObjectTest, ANodeUnitTurnsItsTurretAQuarterTurnInAboutEightTenthsWhileTheBodyKeepsItsHeading)
{
    auto tank = unit(0, 0);
    tank->weaponDisplay.rotationType = WeaponDisplay::RotationType::Node;
    tank->weaponDisplay.rotationNode = "turret";
    auto target = unit(10, 0);
    update(*tank);
    tank->attack(1, false, false, target);
    EXPECT_TRUE(tank->nodeTurning);
    EXPECT_FALSE(tank->turning);
    EXPECT_NEAR(tank->nodeTargetAngle, pi / 2, 1e-5f);
    const auto& controller = *tank->visual()->controller();
    EXPECT_TRUE(controller.overrideEnabled());
    // Bone 1 is the turret of the test visual, so the override turns that bone and leaves the root
    // alone.
    EXPECT_EQ(controller.overrideBoneId(), 1);

    int updates = 0;
    while (tank->getState() == State::RotToTarget && updates < 100) {
        update(*tank);
        ++updates;
    }
    // A quarter turn is 1.571, and at 0.2 per update that is 7.85 steps. The eighth is shortened
    // to end exactly on the target angle.
    EXPECT_EQ(updates, 8);
    EXPECT_NEAR(tank->nodeAngle, pi / 2, 1e-6f);
    EXPECT_EQ(tank->yaw(), 0.0f);
    EXPECT_EQ(tank->turnAngle, 0.0f);
    Matrix43 quarter;
    quarter.setRotationY(pi / 2);
    // Rows 0 to 2 hold the rotation; the translation row is not compared.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(near(controller.overrideMatrix().row(row), quarter.row(row), 1e-5f)) << row;

    // Driving off: the turret turns back to 0 while the body turns, then the override goes off.
    update(*tank, 0.1f, 2);
    ASSERT_EQ(tank->getState(), State::Idle);
    tank->moveTo(0, -100);
    EXPECT_TRUE(tank->nodeTurning);
    EXPECT_TRUE(tank->turning);
    update(*tank);
    // The turret goes back by 0.2 in the same update in which the body starts its own turn, so
    // neither waits for the other.
    EXPECT_NEAR(tank->nodeAngle, pi / 2 - 0.2f, 1e-5f);
    EXPECT_NE(tank->turnAngle, 0.0f);
    // The turret needs seven more updates and the body about fifteen, so 20 cover both. Once the
    // turret is back at 0 the override has nothing left to hold and is switched off.
    update(*tank, 0.1f, 20);
    EXPECT_EQ(tank->nodeAngle, 0.0f);
    EXPECT_FALSE(controller.overrideEnabled());
}

TEST_F(GameObjectTest, TurnsTakeTheShorterWayRound)
{
    // Body: from a heading of 3.0 to one of -3.0 is 0.28 to the left, not 6 to the right.
    auto tank = unit(0, 0);
    tank->setHeading(3.0f);
    EXPECT_TRUE(traced("set heading 3.00")) << trace();
    // Sine for x and cosine for z place the target 10 units away at a heading of exactly -3.0.
    auto target = unit(10 * std::sin(-3.0f), 10 * std::cos(-3.0f));
    tank->attack(1, false, false, target);
    // The plain difference is -3 - 3 = -6; adding a full turn gives 0.283, the short way. The
    // target angle is relative to the present heading.
    EXPECT_NEAR(tank->turnTarget, 2 * pi - 6.0f, 1e-4f);

    // Node: half a turn is never more than π.
    auto node = unit(0, 0);
    node->weaponDisplay.rotationType = WeaponDisplay::RotationType::Node;
    node->weaponDisplay.rotationNode = "turret";
    // The target is a hair off the line straight behind, so the angle is just short of pi,
    // whichever sign it gets.
    node->attack(1, false, false, unit(0.001f, -10));
    EXPECT_LE(std::fabs(node->nodeTargetAngle), pi + 1e-5f);
    EXPECT_GT(std::fabs(node->nodeTargetAngle), pi - 1e-3f);
}

TEST_F(GameObjectTest, ProjectileArcsAreTwoForHighAndOneForLinearAndLow)
{
    for (auto trajectory : {WeaponDisplay::Trajectory::Linear, WeaponDisplay::Trajectory::Low, WeaponDisplay::Trajectory::High}) {
        auto tank = unit(0, 0, Weapon::Projectile);
        tank->weaponDisplay.trajectory = trajectory;
        tank->attack(1, false, false, unit(0, 20));
        // Entering Fire launches the projectile at once, without turning or preparing first.
        tank->setState(State::Fire);
        ASSERT_EQ(tank->pendingProjectiles.size(), 1u);
        EXPECT_EQ(tank->pendingProjectiles[0]->trajectory, trajectory == WeaponDisplay::Trajectory::High ? 2 : 1);
    }
}

// ---- projectiles in flight ---------------------------------------------------------------------

TEST_F(GameObjectTest, AProjectileUnitStaysInFireUntilItsProjectileLands)
{
    auto tank = unit(0, 0, Weapon::Projectile);
    auto target = unit(0, 30);
    tank->attack(12, true, false, target);
    update(*tank);
    ASSERT_EQ(tank->getState(), State::Fire);
    // The shot is out but the phase stays open: unlike the machine gun, this unit ends it when the
    // projectile lands.
    EXPECT_EQ(tank->count("fireEnd"), 0);
    ASSERT_EQ(tank->pendingProjectiles.size(), 1u);
    EXPECT_EQ(tank->projectiles().size(), 1u);

    // The run steps the units until the condition holds and returns the number of frames; more
    // than five show that the projectile really had to fly.
    const int frames = run({tank, target}, [&] { return tank->getState() != State::Fire; });
    ASSERT_GT(frames, 5);
    EXPECT_EQ(tank->getState(), State::Idle);
    EXPECT_EQ(target->count("damageExplosion"), 1);
    EXPECT_EQ(target->hitKind, 1);
    EXPECT_TRUE(target->hitCritical);
    // This condition never holds, so 40 more frames pass. They would bring out a second "fireEnd"
    // or a second hit from the same projectile.
    run({tank, target}, [] { return false; }, 40);
    EXPECT_EQ(tank->count("fireEnd"), 1);
    EXPECT_EQ(target->count("damageExplosion"), 1);
    EXPECT_TRUE(tank->projectiles().empty());
    EXPECT_TRUE(flying.empty());
}

TEST_F(GameObjectTest, LeavingTheWorldExpiresTheProjectilesStillFlying)
{
    auto tank = unit(0, 0, Weapon::Projectile);
    tank->attack(1, false, false, unit(0, 30));
    tank->setState(State::Fire);
    ASSERT_EQ(tank->projectiles().size(), 1u);
    // The test keeps its own share in the projectile, so it can still be asked after the unit has
    // let go of it.
    const std::shared_ptr<Projectile> shot = tank->projectiles()[0];
    tank->addToWorld();
    tank->removeFromWorld();
    EXPECT_TRUE(shot->isExpired());
    EXPECT_TRUE(tank->projectiles().empty());
    EXPECT_FALSE(tank->target);
}

// ---- world, markers and overlays -------------------------------------------------------------

TEST_F(GameObjectTest, DamageShowsOnlyInTheWorldAndIsShownWhenAdded)
{
    auto tank = unit(0, 0);
    // Outside the world only the flag is set; the event is held back until the unit is added.
    tank->setDamaged(true);
    EXPECT_EQ(tank->count("damaged"), 0);
    EXPECT_TRUE(tank->damaged);
    tank->addToWorld();
    EXPECT_EQ(tank->count("damaged"), 1);
    EXPECT_LT(tank->indexOf("damaged"), tank->indexOf("addToWorld"));
    // The damage already shows, so setting it again fires nothing.
    tank->setDamaged(true);
    EXPECT_EQ(tank->count("damaged"), 1);
    // Leaving takes the display back but keeps the flag, so the unit would show its damage again
    // when next added.
    tank->removeFromWorld();
    EXPECT_EQ(tank->count("undamaged"), 1);
    EXPECT_TRUE(tank->damaged);
    // Clearing the flag fires "undamaged" even outside the world, which makes it the second one.
    tank->setDamaged(false);
    EXPECT_EQ(tank->count("undamaged"), 2);
    EXPECT_FALSE(tank->damaged);
}

TEST_F(GameObjectTest, AMarkerOfKindTwoReplacesKindOneAndShowsOnlyWithSelectionOrPath)
{
    GameObject tank; // no visual of its own: whatever is drawn is the marker
    tank.setPosition({0, 0, 0});
    // Marker kinds count from 1 and their slots from 0, so kind 1 sits in markers[0] and kind 2 in
    // markers[1].
    tank.setMarker(1, {0, 0, 30});
    ASSERT_TRUE(tank.markers[0]);
    EXPECT_FALSE(tank.markers[1]);
    tank.setMarker(2, {0, 0, 30});
    EXPECT_FALSE(tank.markers[0]);
    ASSERT_TRUE(tank.markers[1]);
    ASSERT_TRUE(tank.markers[1]->visual()) << trace();
    EXPECT_EQ(tank.markerKind, 2);

    auto drawnItems = [&] {
        // A new renderer for each count keeps items of an earlier draw out of the result.
        Renderer renderer;
        tank.draw(renderer);
        return renderer.frameItems().size();
    };
    EXPECT_EQ(drawnItems(), 0u);
    tank.pathVisible = true;
    EXPECT_GT(drawnItems(), 0u);
    tank.pathVisible = false;
    tank.selected = true;
    EXPECT_GT(drawnItems(), 0u);
    // Kind 0 clears both slots. The unit is still selected, so nothing is drawn because the
    // markers are gone, not because they are hidden.
    tank.setMarker(0, {});
    EXPECT_FALSE(tank.markers[0]);
    EXPECT_FALSE(tank.markers[1]);
    EXPECT_EQ(drawnItems(), 0u);
}

} // namespace
} // namespace vx::test
