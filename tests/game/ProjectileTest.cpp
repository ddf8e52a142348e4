#include "UnitFigureFixture.h"
#include "brask/math/Geometry.h"
#include "game/World.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace vx::test {
namespace {

class ProjectileTest : public UnitFigureFixture {
protected:
    // A rocket launched from a logging unit at the origin toward one `distance` along +z.
    std::shared_ptr<Projectile> launch(float distance, int trajectory = 1, bool kills = false)
    {
        shooter = unit(0, 0, WeaponDisplay::WeaponType::Projectile);
        target = unit(0, distance);
        auto shot = std::make_shared<Projectile>();
        std::shared_ptr<Visual> rocket;
        EXPECT_TRUE(VisualLibrary::instance()->getVisual("rocket", rocket));
        shot->setVisual(rocket);
        EXPECT_TRUE(shot->launch(target, kills, shooter, trajectory, 12, true));
        shot->addToWorld();
        return shot;
    }
    // Updates until the projectile finishes; the number of updates, or -1.
    int fly(Projectile& shot, float dt = 0.05f, int limit = 400)
    {
        for (int i = 1; i <= limit; ++i) {
            if (!shot.update(dt, spawned))
                return i;
        }
        return -1;
    }

    std::shared_ptr<LoggingUnit> shooter;
    std::shared_ptr<LoggingUnit> target;
};

TEST_F(ProjectileTest, TheSpeedGrowsBeyondThirtyTwoAndHighArcsFlySlower)
{
    struct Case {
        float distance;
        int trajectory;
        float speed;
    };
    const Case cases[] = {{30, 1, 40}, {40, 1, 50}, {30, 2, 24}, {40, 2, 30}};
    for (const Case& c : cases) {
        auto shot = launch(c.distance, c.trajectory);
        EXPECT_NEAR(std::hypot(shot->horizontalSpeed, shot->verticalSpeed), c.speed, 1e-3f) << c.distance;
        // Out of reach, 45 degrees.
        float low = std::numbers::pi_v<float> / 4;
        float high = low;
        ballisticLaunchAngles(c.speed, c.distance, 0.0f, low, high);
        EXPECT_NEAR(shot->launchAngle, c.trajectory == 2 ? high : low, 1e-5f);
        EXPECT_TRUE(near(shot->position, {0, 1, 0}));
        EXPECT_NEAR(shot->orientation.x, 0.0f, 1e-6f) << "heading toward +z";
    }
    EXPECT_TRUE(traced("<Projectile>")) << trace();
    EXPECT_TRUE(traced("hdist 30.000000")) << trace();
    EXPECT_TRUE(traced("hdist 40.000000")) << trace();
}

TEST_F(ProjectileTest, ATargetOutOfReachIsShotAtFortyFiveDegreesAndStillHit)
{
    auto shot = launch(300.0f);
    EXPECT_NEAR(shot->launchAngle, std::numbers::pi_v<float> / 4, 1e-6f);
    EXPECT_GT(fly(*shot), 0);
    EXPECT_EQ(target->count("damageExplosion"), 1);
}

TEST_F(ProjectileTest, TheFlightEndsWhenItsTimeIsOverWithOneImpactAndOneFireEnd)
{
    auto shot = launch(30.0f, 1, false);
    const float flightTime = shot->flightTime;
    ASSERT_GT(flightTime, 0.0f);
    const int updates = fly(*shot);
    // The impact comes in the first update whose time passes the flight time.
    EXPECT_EQ(updates, static_cast<int>(std::floor(flightTime / 0.05f)) + 1);
    EXPECT_TRUE(shot->hit);
    EXPECT_TRUE(shot->ended);
    EXPECT_EQ(target->count("damageExplosion"), 1);
    EXPECT_EQ(target->getState(), GameObjectState::Damage);
    EXPECT_EQ(shooter->count("fireEnd"), 1);
    // Nothing more after the impact.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(shot->update(0.05f, spawned));
    EXPECT_EQ(target->count("damageExplosion"), 1);
    EXPECT_EQ(shooter->count("fireEnd"), 1);

    // A fatal shot shows the death instead.
    auto fatal = launch(20.0f, 2, true);
    EXPECT_GT(fly(*fatal), 0);
    EXPECT_EQ(target->count("deathExplosion"), 1);
    EXPECT_EQ(target->count("damageExplosion"), 0);
}

TEST_F(ProjectileTest, ATargetThatMovesAwayIsHitOnceTheDistanceGrows)
{
    auto shot = launch(30.0f);
    int updates = 0;
    while (!shot->hit && updates < 100) {
        target->setPosition(target->position + Vector3{0, 0, 6.0f}); // 120 units a second
        shot->update(0.05f, spawned);
        ++updates;
    }
    EXPECT_EQ(updates, 2);
    EXPECT_LT(shot->elapsed, shot->flightTime);
    EXPECT_EQ(target->count("damageExplosion"), 1);
}

TEST_F(ProjectileTest, TheSmokeRidesOnTheExhaustAndIsFreedWithTheProjectile)
{
    auto shot = launch(30.0f);
    ASSERT_EQ(shot->emitters.count("projectileSmoke"), 1u);
    const EmitterRecord& smoke = shot->emitters.at("projectileSmoke");
    ASSERT_TRUE(smoke.emitter);
    EXPECT_EQ(smoke.boneId, 1);
    Matrix43 exhaust;
    ASSERT_TRUE(shot->visual()->controller()->getBoneTransform(1, exhaust));
    EXPECT_TRUE(near(smoke.emitter->attachTransform.translation(), exhaust.translation()));
    EXPECT_EQ(activeEmitters(), 1);
    shot->update(0.05f, spawned);
    // The smoke follows the exhaust, one unit behind the rocket's nose.
    EXPECT_GT(smoke.emitter->transform.translation().length(), 0.5f);
    shot->removeFromWorld();
    EXPECT_EQ(activeEmitters(), 0);

    // A visual without the bone still makes the smoke, where it stands.
    auto plain = std::make_shared<Projectile>();
    plain->setVisual(VisualLibrary::createRootBoneVisual());
    plain->launch(target, false, shooter, 1, 1, false);
    EXPECT_EQ(activeEmitters(), 1);
    EXPECT_EQ(plain->emitters.at("projectileSmoke").emitter->attachTransform, Matrix43::identity());
}

TEST_F(ProjectileTest, AVanishedTargetEndsTheFlightWithoutAnImpact)
{
    // Released while the shot flies: nothing is read of it any more.
    auto shot = launch(30.0f);
    shot->update(0.05f, spawned);
    std::weak_ptr<LoggingUnit> gone = target;
    target.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_FALSE(shot->update(0.05f, spawned));
    EXPECT_TRUE(shot->isExpired());
    // The shooter's shot is over all the same.
    EXPECT_EQ(shooter->count("fireEnd"), 1);

    // Expired (the world was cleared) but still held: no impact either.
    auto second = launch(30.0f);
    target->setExpired(true);
    EXPECT_FALSE(second->update(0.05f, spawned));
    EXPECT_EQ(target->count("damageExplosion"), 0);
}

TEST_F(ProjectileTest, FiguresTheWorldDropsDuringTheFlightAreNeverReadAgain)
{
    // A new game state detaches every display: shooter and target expire together, and the World
    // drops and releases them before it updates the projectile in the same frame.
    World world;
    std::weak_ptr<LoggingUnit> shooterGone;
    std::weak_ptr<LoggingUnit> targetGone;
    std::shared_ptr<Projectile> shot;
    {
        auto tank = unit(0, 0, WeaponDisplay::WeaponType::Projectile);
        auto doomed = unit(0, 30);
        shooterGone = tank;
        targetGone = doomed;
        world.addGameObject(tank);
        world.addGameObject(doomed);
        tank->attack(1, false, false, doomed);
        for (int i = 0; i < 20 && !shot; ++i) {
            world.update(0.05f);
            if (!world.effectObjects.empty())
                shot = std::dynamic_pointer_cast<Projectile>(world.effectObjects.front());
        }
        ASSERT_TRUE(shot);
        tank->setExpired(true);
        doomed->setExpired(true);
    }
    world.update(0.05f);
    EXPECT_TRUE(shooterGone.expired());
    EXPECT_TRUE(targetGone.expired());
    EXPECT_TRUE(world.effectObjects.empty());
    EXPECT_TRUE(shot->isExpired());
    EXPECT_FALSE(shot->update(0.05f, spawned));
}

TEST_F(ProjectileTest, AVanishedShooterGetsNoFireEndButTheTargetIsHit)
{
    auto shot = launch(30.0f);
    std::weak_ptr<LoggingUnit> gone = shooter;
    shooter.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_GT(fly(*shot), 0);
    EXPECT_EQ(target->count("damageExplosion"), 1);
}

TEST_F(ProjectileTest, ARocketThatCannotBeLoadedShowsTheHitAtOnceAndEndsTheFiring)
{
    VisualLibrary::instance()->clear();
    std::filesystem::remove(data.path() / "definitions/meshes/rocket.bpf");
    auto tank = unit(0, 0, WeaponDisplay::WeaponType::Projectile);
    auto victim = unit(0, 20);
    tank->attack(1, false, false, victim);
    tank->setState(GameObjectState::Fire);
    EXPECT_TRUE(tank->pendingProjectiles.empty());
    EXPECT_EQ(victim->count("damageExplosion"), 1);
    update(*tank, 0.1f, 10);
    // Left in fire, a playback would wait on this shot for ever.
    EXPECT_EQ(tank->count("fireEnd"), 1);
    EXPECT_NE(tank->getState(), GameObjectState::Fire);
}

} // namespace
} // namespace vx::test
