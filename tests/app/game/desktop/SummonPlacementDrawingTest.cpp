/*
 * Checks by reading back rendered pixels that playing the first unit of a multi-unit card leaves
 * the right hexes marked for the next one. SetUp fills process-wide singletons (factories, fonts,
 * windows, map, game context, session) and aims a camera straight down; TearDown empties them
 * again. The test clicks through the input handler stack, inspects the handler and its maker, then
 * draws the scene with and without figures and compares colours. World positions become pixels
 * through pixelOf, which serves both the clicks and the samples, so the two agree as long as the
 * camera stays put.
 */
#include "game/BundledTerrain.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "support/Channels.h"

#include "app/game/CardDefinition.h"
#include "app/game/GameFlowState.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/SummonMaker.h"
#include "app/game/UndoStack.h"
#include "brask/Camera.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/UnitDisplayFactoryClient.h"
#include "game/World.h"
#include "graphics/DrawItem.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/Effect.h"
#include "support/BaseInputLabel.h"
#include "support/TestMaps.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "ui/FontManager.h"
#include "ui/WindowManager.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

namespace vx {
namespace summonPlacementDrawingTest {

// The frame size goes to the base fixture, the window rectangle and pixelOf alike; if these
// differed, clicks and samples would miss their hexes.
constexpr int frameWidth = 640;
constexpr int frameHeight = 480;

using test::blue;
using test::green;
using test::red;

// A summon card half played on Mesa: the shipped "dropTeam" card (three infantry, each next to
// the one before) on an 8 x 6 field of grass seen from straight above, its first unit placed and
// shown by the client's unit displays.
class SummonPlacementDrawingTest : public test::SceneDrawingTest {
protected:
    SummonPlacementDrawingTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before its renderer and data are used.
        if (HasFatalFailure())
            return;
        for (const char* folder : {"textures", "definitions", "cursors", "meshes", "fonts"})
            data.copyBundled(folder);
        VisualLibrary::instance()->clear();
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);

        // Without the variable the path becomes ./data/units.txt, which depends on the working
        // directory the test is started from.
        const char* source = std::getenv("VX_SOURCE_DIR");
        auto units = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(units->loadTables(std::make_shared<FileInput>(std::string(source ? source : ".") + "/data/units.txt")));
        // From here on names such as units/lighttank can be restored; the test needs this for its
        // scout.
        PersistableFactory::instance()->addDefinedFactory(units);
        FontManager::instance()->releaseAll();
        for (const auto& file : FontManager::startupFontFiles())
            ASSERT_TRUE(FontManager::loadFontFile(file)) << file;
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());
        renderer.init(platform::Platform::instance().window(), WindowManager::instance());
        WindowManager::instance()->setScreenRect({0, 0, frameWidth, frameHeight});
        auto visuals = std::make_shared<DefinedWindowVisualFactory>();
        ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << trace();
        PersistableFactory::instance()->addDefinedFactory(visuals);

        map = test::fieldMap(8, 6);
        setCurrentMap(map);
        GameContext& context = *GameContext::instance();
        // The context owns the state through a unique_ptr. The edit member is a plain pointer to
        // it and dangles once TearDown resets the context.
        context.editState = std::make_unique<HexState>();
        edit = context.editState.get();
        Player me;
        me.id = 1;
        me.gold = 300;
        Player enemy;
        enemy.id = 3;
        enemy.team = 1;
        ASSERT_TRUE(edit->setup("game", 1, "", 300, 20, {me, enemy}));
        // The braced list handed to setup copies me and enemy, so later changes have to go to the
        // state's own player, found by id.
        edit->findPlayer(1)->gold = 300;
        // The card's name and slot 0 must match the cardName and cardSlot that the test sets on
        // the maker.
        edit->findPlayer(1)->addCard("dropTeam", 0);
        edit->setDisplayFactory(std::make_shared<UnitDisplayFactoryClient>());
        ASSERT_TRUE(edit->attachDisplays());
        // The first summoned unit gets id 100, by which the test later finds its figure. The
        // scout's hand-set id 10 stays below this range.
        edit->nextId = 100;
        context.currentState = edit;
        ClientSession::instance()->viewedPlayerId = 1;
        GameFlowState::instance()->clientState = ClientState::EditTurn;

        terrain = test::bundledTerrainInWorld(*map);
        ASSERT_TRUE(terrain) << trace();

        auto camera = frameCamera();
        // A quarter turn of pitch points the camera down the y axis, so distances on the flat
        // ground keep the same scale over the whole picture.
        camera->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        // The camera hangs over hex (4, 3), where the first unit goes, so that hex's centre
        // projects to about pixel (320, 240) and its neighbours lie well inside the frame.
        const Vector2 middle = terrain->transform.hexToWorld({4, 3});
        camera->setPosition({middle.x, 70.0f, middle.y});
        camera->rebuildView();
        camera->updateViewProjection();
        // The terrain gets a bare pointer, so currentCamera also serves to keep the camera alive
        // while the terrain draws.
        currentCamera = camera;
        terrain->camera = camera.get();

        test::startInputAtBase();
    }
    void TearDown() override
    {
        // Input is stopped first, while the state, world and map that the handlers work on still
        // exist. The rest is singleton state that would otherwise carry over into the next test of
        // the same process.
        test::stopInputAtBase();
        GameFlowState::instance()->pendingOrders.clear();
        GameFlowState::instance()->clientState = ClientState::Start;
        UndoStack::instance()->clear();
        World::instance()->clear();
        GameContext::instance()->reset();
        ClientSession::instance()->viewedPlayerId = 0;
        setCurrentMap(nullptr);
        PersistableFactory::instance()->clearDefinedFactories();
        VisualLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        SceneDrawingTest::TearDown();
    }

    // The hex's centre on the ground plane, y = 0: the 2D result's y becomes the world's z.
    Vector3 centre(const HexCoord& hex) const
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        return {c.x, 0.0f, c.y};
    }
    // Maps normalized device coordinates from -1..1 to pixels, with y flipped because image rows
    // count downwards: (0.5, 0.5) gives x = 1.5 * 0.5 * 640 = 480 and y = 0.5 * 0.5 * 480 = 120.
    // It uses floor since a plain cast would turn -0.4, just outside the frame, into pixel 0
    // inside it.
    static std::pair<int, int> pixelOf(const Vector3& point)
    {
        const Vector3 ndc = currentCamera->project(point);
        return {static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * frameWidth)),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * frameHeight))};
    }
    // A hex nearer than 3 pixels to the border fails the test, but EXPECT goes on, so the
    // coordinates are clamped to keep the read inside the image.
    uint32_t at(const Image& frame, const HexCoord& hex)
    {
        const auto [x, y] = pixelOf(centre(hex));
        EXPECT_TRUE(x >= 3 && y >= 3 && x < frameWidth - 3 && y < frameHeight - 3) << x << ", " << y;
        return frame.at(std::clamp(x, 0, frameWidth - 1), std::clamp(y, 0, frameHeight - 1));
    }
    // Sends only the button press, at the pixel where the current camera shows the hex's centre.
    void click(const HexCoord& hex)
    {
        const auto [x, y] = pixelOf(centre(hex));
        InputHandlerStack::instance()->dispatch({InputEvent::leftDown, x, y, 0});
    }

    // The scene and the windows as the game draws a frame.
    Image draw()
    {
        WindowManager::instance()->viewProjection =
            Matrix44::multiply(currentCamera->view().toMatrix4x4(), currentCamera->projection());
        // Every update gets zero seconds, so that elapsed time adds no difference between two
        // frames drawn in a row; the figure check compares such a pair.
        WindowManager::instance()->update(0.0f);
        WindowManager::instance()->update(0.0f);
        World::instance()->update(0.0f);
        World::instance()->draw(renderer);
        // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return
        // void.
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    }

    std::shared_ptr<HexMap> map;
    HexState* edit = nullptr;
    std::shared_ptr<HexTerrain> terrain;
};

// Places the first unit by a click, checks the handler's allowed hexes as data, and then checks
// the same hexes as pixels. A failure in the first half points to the rules, one in the second to
// the drawing.
TEST_F(SummonPlacementDrawingTest, TheSecondPlacementShowsTheHexesNextToTheFirstUnit)
{
    std::shared_ptr<CardDefinition> definition;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/dropTeam", definition)) << trace();
    const auto handler = definition->input;
    ASSERT_TRUE(handler && handler->maker);
    handler->maker->cardName = "dropTeam";
    handler->maker->cardSlot = 0;
    // Sight over the field from a friendly unit; the card allows no hex in sight of nothing.
    std::shared_ptr<Unit> scout;
    // The scout is given its id and owner before it is inserted, so the state receives a complete
    // unit of the viewing player.
    ASSERT_TRUE(PersistableFactory::instance()->restore("units/lighttank", scout));
    scout->id = 10;
    scout->setOwner(1);
    scout->resetState();
    ASSERT_TRUE(edit->insertUnit({1, 1}, 3, scout));

    InputHandlerStack::instance()->pushHandler(handler);
    // Pushed handlers are taken up by processPending; the click must come after it to reach the
    // summon handler.
    InputHandlerStack::instance()->processPending();
    ASSERT_EQ(InputHandlerStack::instance()->handlers().size(), 1u) << trace();
    click({4, 3});
    // The handler holds its maker by a more general type; the cast gives access to the list of
    // summons and fails the test if the card has another kind of maker.
    const auto maker = std::dynamic_pointer_cast<SummonMaker>(handler->maker);
    ASSERT_TRUE(maker);
    ASSERT_EQ(maker->summons.size(), 1u) << trace();
    ASSERT_EQ(maker->summons.front().hex, (HexCoord{4, 3}));

    // The overlay of the second placement: the free neighbours of the first unit.
    ASSERT_TRUE(handler->hexesShown);
    // Hex (4, 3) is away from the border of the 8 x 6 field, so it has all six neighbours. Six
    // hexes, each at distance 1, also rule out the first unit's own hex at distance 0.
    ASSERT_EQ(handler->allowedHexes.hexes.size(), 6u);
    for (const HexCoord& hex : handler->allowedHexes.hexes)
        EXPECT_EQ(HexCoord::distance(hex, {4, 3}), 1);

    const Image frame = draw();
    savePicture(frame);

    // The first unit's figure stands on its hex: hiding the figures changes the pixels there.
    std::shared_ptr<GameObject> figure;
    ASSERT_TRUE(World::instance()->findObjectById(100, figure));
    // The flag belongs to the World singleton and is set back right after the draw. The bare
    // picture is used again below for the first unit's hex.
    World::instance()->gameObjectsHidden = true;
    const Image bare = draw();
    savePicture(bare, "nofigures");
    World::instance()->gameObjectsHidden = false;
    const auto [figureX, figureY] = pixelOf(figure->position);
    const auto [hexX, hexY] = pixelOf(centre({4, 3}));
    // The offsets in x and y are added: 2 and 1 pixels pass, 2 and 2 fail.
    EXPECT_LT(std::abs(figureX - hexX) + std::abs(figureY - hexY), 4);
    // Its health bar, drawn in both pictures, covers the middle: count over the figure's width
    // (a soldier's figure is small: about fifty pixels change at this distance).
    int changed = 0;
    // The window is 31 x 31 pixels, 961 in all, around a figure near the middle of the frame, so
    // the unclamped reads stay inside the image.
    for (int y = figureY - 15; y <= figureY + 15; ++y)
        for (int x = figureX - 15; x <= figureX + 15; ++x)
            if (frame.at(x, y) != bare.at(x, y))
                ++changed;
    EXPECT_GT(changed, 25);

    // The marker's light blue over the grass on every allowed hex; bare grass two hexes away
    // and on the first unit's own hex.
    const uint32_t grass = at(frame, {7, 3});
    // The reference pixel must itself be grass: if it were tinted, the comparisons with it below
    // would mean nothing.
    EXPECT_GT(green(grass), blue(grass)) << std::hex << grass;
    for (const HexCoord& hex : handler->allowedHexes.hexes) {
        const uint32_t marked = at(frame, hex);
        // With a grass blue of 50, for instance, a marked hex needs at least 91. The bound on red
        // keeps a merely brighter or whiter pixel from passing as the marker.
        EXPECT_GT(blue(marked), blue(grass) + 40) << hex.x << "," << hex.y << " " << std::hex << marked;
        EXPECT_LE(std::abs(red(marked) - red(grass)), 60) << std::hex << marked;
    }
    // Read from the picture without figures, as the soldier would otherwise stand over the sampled
    // centre. Blue alone is compared because it is the channel the marker raises.
    const uint32_t first = at(bare, {4, 3});
    EXPECT_LT(std::abs(blue(first) - blue(grass)), 20) << std::hex << first;
}

} // namespace summonPlacementDrawingTest
} // namespace vx
