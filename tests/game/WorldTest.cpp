/*
 * Checks how the world updates, removes, draws, picks and finds its game objects, effect objects
 * and terrain. The test objects write their updates and removals to one shared log, so the order
 * across different objects can be compared as a single list. Drawing is observed separately,
 * through the names that recording drawables leave in the fixture's submissions. Both records
 * accumulate, so they are emptied before or while being read.
 */
#include "GameFixture.h"
#include "game/GameObject.h"
#include "game/World.h"
#include "graphics/DirectionalLight.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <functional>

namespace vx::test {
namespace {

// A game object (usable as an effect object too) that notes its updates and removals in a shared
// log, finishes when told, may spawn objects during its update, and draws a one-bone visual whose
// recording drawable carries its name.
class LoggedObject : public GameObject {
public:
    // The drawable takes the object's own name, which is how the submissions can be read as a list
    // of objects. It hangs on bone 0, the root bone of the visual.
    LoggedObject(std::string objectName, std::shared_ptr<std::vector<std::string>> sharedLog)
        : name(std::move(objectName))
        , log(std::move(sharedLog))
    {
        auto made = VisualLibrary::createRootBoneVisual();
        auto drawable = std::make_shared<RecordingDrawable>();
        drawable->setName(name);
        made->attachDrawable(0, drawable);
        setVisual(made);
    }
    // Returns false, meaning finished, when either the base update says so or the finishes flag is
    // set. The entry is logged first, so even an object that finishes at once shows its update.
    // The call goes to DynamicObject by name and so passes over any update of GameObject's own.
    bool update(float dt, Spawned& spawned) override
    {
        log->push_back("update " + name);
        lastDt = dt;
        if (onUpdate)
            onUpdate(spawned);
        const bool running = DynamicObject::update(dt, spawned);
        return running && !finishes;
    }
    void removeFromWorld() override
    {
        log->push_back("remove " + name);
        DynamicObject::removeFromWorld();
    }

    std::string name;
    // Shared with the fixture, so entries stay readable after the world has let go of the object.
    std::shared_ptr<std::vector<std::string>> log;
    bool finishes = false;
    // Negative until the first update, so an object the world skipped cannot pass for one updated
    // with zero time.
    float lastDt = -1.0f;
    std::function<void(Spawned&)> onUpdate;
};

class WorldTest : public GameFixture {
protected:
    std::shared_ptr<LoggedObject> make(const std::string& name, int unitId = 0)
    {
        auto made = std::make_shared<LoggedObject>(name, log);
        made->unitId = unitId;
        return made;
    }
    // Swaps the contents out and keeps the vector itself, because the objects hold a pointer to
    // it. Each call therefore starts a new stretch of the log.
    std::vector<std::string> taken()
    {
        std::vector<std::string> out;
        out.swap(*log);
        return out;
    }
    // Lists what a single draw submits. The renderer is never asked to render: the names are
    // recorded as the world hands over its drawables.
    std::vector<std::string> drawn(World& world)
    {
        submissions().clear();
        Renderer renderer;
        world.draw(renderer);
        return submissions();
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    World world;
};

using Log = std::vector<std::string>;

TEST_F(WorldTest, AnObjectFinishedInItsFirstFrameIsRemovedAfterOneUpdateWithOneRemoval)
{
    auto a = make("a");
    a->finishes = true;
    world.addEffectObject(a);
    EXPECT_TRUE(a->inWorld);
    world.update(0.1f);
    EXPECT_EQ(taken(), (Log{"update a", "remove a"}));
    EXPECT_TRUE(world.effectObjects.empty());
    EXPECT_FALSE(a->inWorld);
    // A second update must neither update nor remove the object again.
    world.update(0.1f);
    EXPECT_TRUE(taken().empty());
}

TEST_F(WorldTest, TwoFinishedNeighboursGoInOnePassAndTheWalkGoesOn)
{
    auto a = make("a", 1);
    auto b = make("b", 2);
    auto c = make("c", 3);
    auto d = make("d", 4);
    for (const auto& o : {a, b, c, d})
        world.addGameObject(o);
    // The finished two are adjacent on purpose. If removing b made the walk step over its
    // successor, c would miss its update, and the log would show it. Each removal follows its own
    // object's update directly instead of waiting for the end of the pass.
    b->finishes = true;
    c->finishes = true;
    world.update(0.1f);
    EXPECT_EQ(taken(), (Log{"update a", "update b", "remove b", "update c", "remove c", "update d"}));
    ASSERT_EQ(world.gameObjects.size(), 2u);
    EXPECT_EQ(world.gameObjects[0], a);
    EXPECT_EQ(world.gameObjects[1], d);
}

TEST_F(WorldTest, AnObjectSpawnedDuringAnUpdateIsDrawnInThatFrameAndFirstUpdatedInTheNext)
{
    auto gun = make("gun", 1);
    auto shell = make("shell");
    // The check on inWorld makes the gun fire once: by the second frame the shell is in the world
    // and is not spawned again.
    gun->onUpdate = [&](DynamicObject::Spawned& spawned) {
        if (!shell->inWorld)
            spawned.push_back(shell);
    };
    world.addGameObject(gun);
    world.update(0.1f);
    // The shell is in the world after this update but has no entry, so spawned objects join only
    // after the frame's updates are done.
    EXPECT_EQ(taken(), (Log{"update gun"}));
    EXPECT_TRUE(shell->inWorld);
    ASSERT_EQ(world.effectObjects.size(), 1u);
    EXPECT_EQ(drawn(world), (Log{"shell", "gun"}));
    world.update(0.1f);
    EXPECT_EQ(taken(), (Log{"update gun", "update shell"}));
}

TEST_F(WorldTest, HiddenGameObjectsAreUpdatedButNeitherDrawnNorPicked)
{
    auto tank = make("tank", 7);
    world.addGameObject(tank);
    world.update(0.0f);
    // Discards the entry of the update above, so the last check sees only the update made while
    // hidden.
    taken();
    // Straight down onto the drawable's square at the origin.
    std::vector<std::shared_ptr<GameObject>> hits;
    EXPECT_TRUE(world.pickObjects({0, 5, 0}, {0, -1, 0}, hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], tank);
    hits.clear();
    // The same downward ray moved five units along x misses, so a hit depends on the geometry and
    // not merely on the object being there.
    EXPECT_FALSE(world.pickObjects({5, 5, 0}, {0, -1, 0}, hits));
    EXPECT_TRUE(hits.empty());

    world.gameObjectsHidden = true;
    EXPECT_FALSE(world.pickObjects({0, 5, 0}, {0, -1, 0}, hits));
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(drawn(world).empty());
    world.update(0.1f);
    EXPECT_EQ(taken(), (Log{"update tank"}));
}

TEST_F(WorldTest, FindObjectByIdNeverAnswersAnExpiredObject)
{
    // Two objects share the id 5. The one added first is found until it expires, and then the
    // search goes on to the other. No update runs in between, so expired objects are passed over
    // even before they are flushed.
    auto first = make("first", 5);
    auto second = make("second", 5);
    world.addGameObject(first);
    world.addGameObject(second);
    std::shared_ptr<GameObject> found;
    EXPECT_TRUE(world.findObjectById(5, found));
    EXPECT_EQ(found, first);
    first->setExpired(true);
    EXPECT_TRUE(world.findObjectById(5, found));
    EXPECT_EQ(found, second);
    second->setExpired(true);
    // Reset so that the check after the failed search cannot be met or broken by the earlier
    // result.
    found = nullptr;
    EXPECT_FALSE(world.findObjectById(5, found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(world.findObjectById(6, found));

    // Added again, an object is no longer expired.
    world.addGameObject(second);
    EXPECT_TRUE(world.findObjectById(5, found));
    EXPECT_EQ(found, second);
}

TEST_F(WorldTest, AnUpdateOfNoTimeFlushesFinishedObjects)
{
    auto a = make("a", 1);
    auto b = make("b");
    world.addGameObject(a);
    world.addEffectObject(b);
    // The finishes flag stays false here, so it is the expiry alone that makes the base update
    // report the end. The log also shows game objects handled before effect objects.
    a->setExpired(true);
    b->setExpired(true);
    world.update(0.0f);
    EXPECT_EQ(taken(), (Log{"update a", "remove a", "update b", "remove b"}));
    EXPECT_TRUE(world.gameObjects.empty());
    EXPECT_TRUE(world.effectObjects.empty());
}

TEST_F(WorldTest, ANewTerrainExpiresTheOldOneWithoutRemovingItFromTheWorld)
{
    auto oldTerrain = make("old");
    auto newTerrain = make("new");
    world.setTerrain(oldTerrain);
    world.setTerrain(newTerrain);
    EXPECT_TRUE(oldTerrain->isExpired());
    EXPECT_FALSE(newTerrain->isExpired());
    EXPECT_EQ(world.terrain, newTerrain);
    world.update(0.1f);
    // The terrain is updated; what it answers changes nothing.
    newTerrain->finishes = true;
    world.update(0.1f);
    // The log is read for the first time here, so it covers both setTerrain calls as well: the old
    // terrain has neither an update nor a removal in it.
    EXPECT_EQ(taken(), (Log{"update new", "update new"}));
    EXPECT_EQ(world.terrain, newTerrain);
    // Null is accepted: it expires the current terrain and leaves the world without one.
    world.setTerrain(nullptr);
    EXPECT_TRUE(newTerrain->isExpired());
    EXPECT_FALSE(world.terrain);
}

TEST_F(WorldTest, ClearRemovesEveryObjectAndTheTerrainButKeepsTheLights)
{
    auto light = std::make_shared<DirectionalLight>(Vector3(0.3f, 0.0f, 1.2f));
    world.lights.push_back(light);
    world.timeScale = 2.0f;
    world.gameObjectsHidden = true;
    auto effect = make("effect");
    auto unit = make("unit", 3);
    auto ground = make("ground");
    world.addEffectObject(effect);
    world.addGameObject(unit);
    world.setTerrain(ground);
    world.clear();
    // Effects are removed before game objects, the reverse of the update order. The ground has no
    // removal entry although it is expired, just as when a terrain is replaced.
    EXPECT_EQ(taken(), (Log{"remove effect", "remove unit"}));
    EXPECT_TRUE(effect->isExpired() && unit->isExpired() && ground->isExpired());
    EXPECT_TRUE(world.effectObjects.empty());
    EXPECT_TRUE(world.gameObjects.empty());
    EXPECT_FALSE(world.terrain);
    ASSERT_EQ(world.lights.size(), 1u);
    EXPECT_EQ(world.lights[0], light);
    EXPECT_FLOAT_EQ(world.timeScale, 2.0f);
    EXPECT_TRUE(world.gameObjectsHidden);
}

TEST_F(WorldTest, FrameTimesAreScaledByTheTimeScale)
{
    auto unit = make("unit", 1);
    auto effect = make("effect");
    auto ground = make("ground");
    world.addGameObject(unit);
    world.addEffectObject(effect);
    world.setTerrain(ground);
    world.timeScale = 2.0f;
    // A frame of 0.25 s at scale 2 reaches each kind of object as 0.5 s.
    world.update(0.25f);
    EXPECT_FLOAT_EQ(unit->lastDt, 0.5f);
    EXPECT_FLOAT_EQ(effect->lastDt, 0.5f);
    EXPECT_FLOAT_EQ(ground->lastDt, 0.5f);
}

TEST_F(WorldTest, DrawingGivesTheLightsThenEffectsThenGameObjectsThenTheTerrain)
{
    auto light = std::make_shared<DirectionalLight>(Vector3(0.3f, 0.0f, 1.2f));
    world.lights.push_back(light);
    // Units and effects are added alternately, so the expected list shows that drawing goes by
    // kind first and by order of adding within a kind.
    world.addGameObject(make("unit1", 1));
    world.addEffectObject(make("effect1"));
    world.addGameObject(make("unit2", 2));
    world.addEffectObject(make("effect2"));
    world.setTerrain(make("ground"));

    // Repeats the steps of drawn() because the renderer itself is needed afterwards, for its
    // lights and for the render.
    submissions().clear();
    Renderer renderer;
    world.draw(renderer);
    EXPECT_EQ(submissions(), (Log{"effect1", "effect2", "unit1", "unit2", "ground"}));
    ASSERT_EQ(renderer.lights.size(), 1u);
    EXPECT_EQ(renderer.lights[0], light);
    // The frame applies the light to the device and lets go of it.
    gfx.device().state().calls.clear();
    EXPECT_TRUE(renderer.render()) << trace();
    const auto& calls = gfx.device().state().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setLight 0"), calls.end());
    // The light was made with a direction about 1.237 long, while the device must receive it at
    // unit length, roughly (0.243, 0, 0.970).
    const auto& direction = gfx.device().lights().at(0).direction;
    EXPECT_TRUE(near(Vector3(direction[0], direction[1], direction[2]), Vector3(0.3f, 0.0f, 1.2f).normalized()));
    EXPECT_TRUE(renderer.lights.empty());
}

} // namespace
} // namespace vx::test
