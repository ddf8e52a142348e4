// A selected unit's path entered through path entry and a placement in progress, drawn on Mesa
// by the hex terrain over a 8 x 6 field of grass seen from straight above. The unit's display is
// a small stand-in that shows its path on the terrain while the unit is selected, as the game's
// unit displays do. The frame goes to the test-output folder.
#include "app/game/GameFlowState.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/UndoStack.h"
#include "app/game/UnitSelectedHandler.h"
#include "game/BundledTerrain.h"
#include "brask/Camera.h"
#include "brask/InputHandlerStack.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/DrawItem.h"
#include "graphics/VisualLibrary.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "graphics/materials/Effect.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "support/BaseInputLabel.h"
#include "support/TestMaps.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/MapHex.h"
#include "world/NullDisplay.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "support/Channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vx {
namespace turnEditingDrawingTest {

// Shared by the base fixture, the screen rectangle and the bounds checks in at; they have to agree
// for samples to hit the right pixels.
constexpr int frameWidth = 640;
constexpr int frameHeight = 480;

using test::blue;
using test::green;
using test::red;

// One unit and its weapon, tied by the name cannon. The price of 150 matters at the end of the
// test, where cancelling must bring the gold back to 500.
const char* const tables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "tank Unit ground 100 150 cannon 6 1 3 1 2/3 4 - - tank false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "cannon projectile 1-5 3 false 10-20 - 8-12 15-25 10 150\n";

// Shows the unit's path on the terrain, visible while the unit is selected.
class TerrainPathDisplay : public NullDisplay {
public:
    explicit TerrainPathDisplay(HexTerrain& terrain) : terrain_(terrain) {}
    // Replaces the path shown before. The unit's path leaves out the hex it stands on, so start is
    // put in front: a path of three hexes is drawn through four. A path set while the unit is
    // selected has to be made visible at once, since select will not run again for it.
    void showPath(const HexCoord& start, const std::vector<HexCoord>& path, int32_t) override
    {
        // Without this the old path would stay on the terrain with no id left to remove it by.
        if (pathId_ != 0)
            terrain_.removePath(pathId_);
        std::vector<HexCoord> hexes{start};
        hexes.insert(hexes.end(), path.begin(), path.end());
        pathId_ = terrain_.showPath(hexes, 0);
        if (pathId_ != 0 && selected_)
            terrain_.setPathVisible(pathId_, true);
    }
    void select() override
    {
        // Remembered even when there is no path yet, so that a later showPath knows to make its
        // path visible.
        selected_ = true;
        if (pathId_ != 0)
            terrain_.setPathVisible(pathId_, true);
    }
    // Hides the path but keeps its id, so selecting the unit again shows it without building it
    // anew.
    void deselect() override
    {
        selected_ = false;
        if (pathId_ != 0)
            terrain_.setPathVisible(pathId_, false);
    }

private:
    // A plain reference: the terrain must outlive the displays. The fixture's shared pointer sees
    // to that.
    HexTerrain& terrain_;
    // 0 stands for no path, and each call to the terrain with this id is guarded by that test.
    int pathId_ = 0;
    bool selected_ = false;
};

class TerrainPathDisplays : public UnitDisplayFactory {
public:
    explicit TerrainPathDisplays(HexTerrain& terrain) : terrain_(terrain) {}
    // Every unit gets the same kind of display; the arguments, among them the display name from
    // the table, are ignored, so no figure is needed.
    bool createDisplay(uint32_t, int32_t, const std::string&, int32_t, std::shared_ptr<UnitDisplay>& out) override
    {
        out = std::make_shared<TerrainPathDisplay>(terrain_);
        return true;
    }

private:
    HexTerrain& terrain_;
};

class TurnEditingDrawingTest : public test::SceneDrawingTest {
protected:
    TurnEditingDrawingTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("textures");
        data.copyBundled("definitions");
        data.copyBundled("cursors");
        VisualLibrary::instance()->clear();
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);
        ScreenRect::instance()->setRect({0, 0, frameWidth, frameHeight});

        units = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(units->loadTables(std::make_shared<StringInput>(tables)));
        PersistableFactory::instance()->addDefinedFactory(units);
        // The map is set before the terrain is built, because the terrain is made from
        // currentMap().
        setCurrentMap(test::fieldMap(8, 6));

        terrain = test::grassTerrainInWorld(*currentMap());
        ASSERT_TRUE(terrain) << trace();

        Vector3 low;
        Vector3 high;
        // The camera is placed from the terrain's real extent: over its middle, at 1.3 times the
        // longer side. A field 100 units wide would be seen from 130 up.
        terrain->bounds(low, high);
        auto camera = frameCamera();
        camera->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        const float span = std::max(high.x - low.x, high.z - low.z);
        camera->setPosition({(low.x + high.x) / 2.0f, span * 1.3f, (low.z + high.z) / 2.0f});
        camera->updateViewProjection();
        currentCamera = camera;
        // The terrain keeps a bare pointer; currentCamera holds the share that keeps the camera
        // alive.
        terrain->camera = camera.get();

        auto& context = *GameContext::instance();
        // Reset comes first, so that nothing of an earlier game is left beside the new state.
        context.reset();
        context.editState = std::make_unique<HexState>(true);
        // A borrowed pointer: the context owns the state and destroys it on reset in TearDown.
        state = context.editState.get();
        context.currentState = state;
        ClientSession::instance()->viewedPlayerId = 1;
        Player ada;
        ada.id = 1;
        ada.gold = 500;
        ASSERT_TRUE(state->setup("game", 1, "", 500, 20, {ada}));
        std::shared_ptr<Unit> tank;
        ASSERT_TRUE(PersistableFactory::instance()->restore("units/tank", tank) && tank);
        tank->id = 10;
        tank->playerId = 1;
        tank->position = {1, 1};
        // The tank goes straight into the list with its id, player and position already set, so
        // the test starts from a known unit without going through a purchase.
        state->units.push_back(tank);
        // One past the tank's id 10, so that the unit bought later cannot share it.
        state->nextId = 11;
        // Needs the terrain built above, since the factory and each display it makes keep a
        // reference to it.
        state->setDisplayFactory(std::make_shared<TerrainPathDisplays>(*terrain));

        test::startInputAtBase();
    }
    void TearDown() override
    {
        // Input stops before the state is reset, as handlers may still hold units of it. The
        // terrain outlasts both the reset and the clearing of the world through the fixture's own
        // pointer.
        test::stopInputAtBase();
        UndoStack::instance()->clear();
        GameFlowState::instance()->pendingOrders.clear();
        GameContext::instance()->reset();
        ClientSession::instance()->viewedPlayerId = 0;
        World::instance()->clear();
        VisualLibrary::instance()->clear();
        PersistableFactory::instance()->clearDefinedFactories();
        setCurrentMap(nullptr);
        SceneDrawingTest::TearDown();
    }

    Vector3 centre(const HexCoord& hex) const
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        return {c.x, 0.0f, c.y};
    }
    // Takes a world point instead of a hex, because the arrow samples lie beside the hex centres.
    // Points too near the border fail the test but are clamped, so the read itself stays in range.
    uint32_t at(const Image& frame, const Vector3& point)
    {
        const auto [x, y] = pixelOf(point);
        EXPECT_TRUE(x >= 3 && y >= 3 && x < frameWidth - 3 && y < frameHeight - 3) << x << ", " << y;
        return frame.at(std::clamp(x, 0, frameWidth - 1), std::clamp(y, 0, frameHeight - 1));
    }
    // Handling an event may push or remove handlers; processing them here means the next line
    // already sees the new stack.
    static void send(const InputEvent& event)
    {
        InputHandlerStack::instance()->dispatch(event);
        InputHandlerStack::instance()->processPending();
    }

    std::shared_ptr<DefinedUnitFactory> units;
    std::shared_ptr<HexTerrain> terrain;
    HexState* state = nullptr;
};

// Enters a path and opens a placement through the real handlers, draws one frame holding both, and
// then cancels the placement. The path and the markers are kept apart on the field so that neither
// colours the other's samples.
TEST_F(TurnEditingDrawingTest, ASelectedUnitsPathAndThePlacementHexes)
{
    std::shared_ptr<Unit> tank;
    ASSERT_TRUE(state->findUnit(10, tank));
    InputHandlerStack::instance()->pushHandler(std::make_shared<UnitSelectedHandler>(true, tank));
    InputHandlerStack::instance()->processPending();

    // Three hexes straight on from the tank, entered by a right click on the third.
    constexpr int direction = 1;
    // Element 0 is the tank's own hex and 1 to 3 are the hexes ahead. The loop extends from the
    // last element each time, so all steps go the same way.
    std::vector<HexCoord> line{tank->position};
    for (int i = 0; i < 3; ++i)
        line.push_back(line.back().neighbour(direction));
    // The click needs a real hex as its target; if the field or the tank's start changed, three
    // steps could run off the map.
    ASSERT_TRUE(currentMap()->hexes.count(line.back()));
    const auto [cx, cy] = pixelOf(centre(line.back()));
    send({InputEvent::rightDown, cx, cy, 0});
    // The stored path starts with the first hex to enter, so the tank's own hex is left out of the
    // comparison.
    ASSERT_EQ(tank->path, std::vector<HexCoord>(line.begin() + 1, line.end())) << trace();

    // A tank bought meanwhile, to go on one of two hexes away from the path.
    std::shared_ptr<Unit> bought;
    ASSERT_TRUE(state->purchaseUnit(1, "units/tank", bought));
    HexRegion allowed;
    // The region is given by hand and not worked out from the rules, so the test knows exactly
    // which two hexes must be marked.
    allowed.hexes = {{5, 1}, {6, 1}};
    const auto place = std::make_shared<PlaceUnitHandler>(bought, 10, allowed);
    InputHandlerStack::instance()->pushHandler(place);
    InputHandlerStack::instance()->processPending();
    // A copy, not a reference: after Escape these ids are still needed to ask the terrain whether
    // the markers are gone.
    const std::vector<int> markers = place->placementOverlay;
    ASSERT_EQ(markers.size(), 2u);
    for (const int id : markers)
        ASSERT_TRUE(terrain->overlays.count(id)) << id;

    // The terrain is updated and drawn directly, not through the World, so the picture holds
    // nothing but the ground, the path and the markers. The update asks for a list to put new
    // objects in, which is not used further.
    DynamicObject::Spawned spawned;
    terrain->update(0.0f, spawned);
    terrain->draw(renderer);
    ASSERT_TRUE(renderer.render()) << trace();
    const Image frame = backBuffer();
    savePicture(frame);

    // The arrows run straight through the path's middle hexes: arrow colour on both sides of
    // each centre along the path, grass across it.
    for (const std::size_t i : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE(i);
        const Vector3 middle = centre(line[i]);
        // The direction to the next hex, cut to length 1 and then stretched to 2.5 world units, so
        // the samples sit off the centre on either side.
        const Vector3 along = (centre(line[i + 1]) - middle).normalized() * 2.5f;
        for (const Vector3& point : {middle + along, middle - along}) {
            const uint32_t arrow = at(frame, point);
            EXPECT_TRUE(red(arrow) > 200 && green(arrow) > 170 && blue(arrow) < 80) << std::hex << arrow;
        }
        // Swapping x and z and negating one gives a vector at right angles on the ground with the
        // same length of 2.5; times 1.2 makes the 3 units.
        const Vector3 across{along.z, 0.0f, -along.x};
        const uint32_t side = at(frame, middle + across * 1.2f);  // 3 units to the side
        EXPECT_TRUE(green(side) > red(side) && red(side) < 150) << std::hex << side;
    }

    // The placement hexes are tinted cyan; a bare hex of the same grass is not.
    const uint32_t bare = at(frame, centre({6, 4}));
    for (const HexCoord& hex : allowed.hexes) {
        const uint32_t marked = at(frame, centre(hex));
        // The difference to the bare hex is tested, not an absolute blue, so the check does not
        // hang on the exact shade of the grass texture.
        EXPECT_GT(blue(marked), blue(bare) + 40) << hex.x << "," << hex.y << std::hex << " " << marked << " " << bare;
    }
    // Guards the reference itself: if hex (6, 4) were tinted too, the comparison above would lose
    // its meaning.
    EXPECT_LT(blue(bare), green(bare)) << std::hex << bare;

    // Escape cancels the placement: the markers go with it.
    send({InputEvent::keyDown, 1, 0, 0});
    for (const int id : markers)
        EXPECT_FALSE(terrain->overlays.count(id)) << id;
    // The bought tank costs 150, so a purchase that stayed paid after the cancel would leave 350
    // here.
    EXPECT_EQ(state->findPlayer(1)->gold, 500);
}

} // namespace turnEditingDrawingTest
} // namespace vx
