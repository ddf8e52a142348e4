// A transport card played in an edit state shown by the client's unit displays, drawn on Mesa: the
// transport's figure takes the passenger's hex, and undo gives the hex back to the passenger's.
#include "app/game/GameFlowState.h"
#include "app/game/TransportMaker.h"
#include "app/game/UndoCard.h"
#include "brask/io/DefinedFactory.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "game/GameObject.h"
#include "game/UnitDisplayClient.h"
#include "game/UnitDisplayFactoryClient.h"
#include "game/World.h"
#include "graphics/DrawItem.h"
#include "graphics/MeshSamples.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "graphics/materials/ColorDef.h"
#include "graphics/materials/Effect.h"
#include "support/TestMaps.h"
#include "support/UndoTestAccess.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/TransportUnit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

namespace vx {
namespace transportFigureDrawingTest {

// The frame is square and the camera looks at the hex's centre, so that centre falls at about
// pixel (32, 32), where expectMiddle samples.
constexpr int frameSize = 64;

// The figures: a flat square on the ground, red for the infantry and blue for the transport.
class FigureFactory : public DefinedFactory {
public:
    // Claims just the two figure names, which are the display column of the unit table with
    // unitdisplays/ in front, and refuses the rest so that other factories can answer for them.
    bool canCreate(const std::string& name, std::string& className) override
    {
        if (name != "unitdisplays/redsquare" && name != "unitdisplays/bluesquare")
            return false;
        className = GameObject::staticClassName;
        return true;
    }
    // Fills an object that already exists. Any name but the red one gets the blue colour, so this
    // relies on canCreate having let through no others.
    bool restore(const std::string& name, Persistable& object) override
    {
        auto* figure = dynamic_cast<GameObject*>(&object);
        if (!figure)
            return false;
        // These give the channel values the test expects: 0.9 * 255 = 229.5, about 230, and 0.1 *
        // 255 = 25.5, about 26.
        const Vector4 colour = name == "unitdisplays/redsquare" ? Vector4(0.9f, 0.1f, 0.1f, 1.0f)
                                                                : Vector4(0.1f, 0.1f, 0.9f, 1.0f);
        // Both windings, so that the square shows whichever way culling turns.
        auto mesh = test::makeMesh({{-3, 0.1f, -3}, {3, 0.1f, -3}, {3, 0.1f, 3}, {-3, 0.1f, 3}},
                                   {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}, {Submesh{0, 4, 0, 4, 0}},
                                   {std::make_shared<ColorDef>(colour)});
        // The null test must come first, since onRestored is called through the pointer.
        if (!mesh || !mesh->onRestored())
            return false;
        mesh->setName("square");
        auto visual = VisualLibrary::createRootBoneVisual();
        if (!visual->attachDrawable(0, mesh))
            return false;
        // The figure is touched only after the mesh and visual have succeeded, so a failed restore
        // leaves it as it was.
        figure->setVisual(visual);
        figure->setName(name);
        return true;
    }
};

// Compares red, green and blue, each within 12, and ignores the top byte. An expected 230 accepts
// 218 to 242 and an expected 26 accepts 14 to 38, so red and blue figures cannot be confused.
bool near(uint32_t pixel, int r, int g, int b)
{
    // The mask is applied here, after the caller's shift, which drops the higher channels still
    // left in the value.
    const auto channel = [](uint32_t value, int expected) {
        return std::abs(static_cast<int>(value & 0xff) - expected) <= 12;
    };
    return channel(pixel >> 16, r) && channel(pixel >> 8, g) && channel(pixel, b);
}

class TransportFigureDrawingTest : public test::SceneDrawingTest {
protected:
    // Two tables separated by a blank line. The class TransportUnit is what lets the test cast the
    // restored prototype, and the display names redsquare and bluesquare lead to FigureFactory.
    static constexpr const char* tables =
        "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
        "infantry Unit infantry 40 50 rifle 3 2 2 2 2 3 1 - redsquare false normal\n"
        "transport TransportUnit ground 80 100 rifle 3 1 4 2 5 6 - - bluesquare false normal\n"
        "\n"
        "weapon type range shots indirect ground air infantry building crit critpercent\n"
        "rifle projectile 1-2 3 false 10-20 - 8-12 15-25 10 150\n";

    TransportFigureDrawingTest() : SceneDrawingTest(frameSize, frameSize) {}

    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        FontManager::instance()->releaseAll();
        data.copyBundled("fonts");
        data.copyBundled("definitions");
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());
        ScreenRect::instance()->setRect({0, 0, frameSize, frameSize});
        auto table = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(table->loadTables(std::make_shared<StringInput>(tables))) << trace();
        PersistableFactory::instance()->addDefinedFactory(table);
        // Both factories must be registered before a unit is inserted: one builds the unit from
        // its row, the other the figure its display asks for.
        PersistableFactory::instance()->addDefinedFactory(std::make_shared<FigureFactory>());
        setCurrentMap(test::fieldMap(4, 4));
        // Figures left in the world would spoil the checks that search the whole frame for a
        // colour.
        World::instance()->clear();

        Player local;
        local.id = 1;
        local.gold = 500;
        ASSERT_TRUE(state.setup("game", 1, "", 500, 20, {local}));
        // Ids given out by the state start at 100, clear of the infantry's hand-set 10.
        state.nextId = 100;
        ClientSession::instance()->playerId = 1;
        ClientSession::instance()->viewedPlayerId = 1;
        // The context borrows a member of the fixture here, so TearDown has to set the pointer
        // back to null before the fixture is destroyed.
        GameContext::instance()->currentState = &state;
        // The factory has to be in place before the displays are attached, because it is what
        // makes them.
        state.setDisplayFactory(std::make_shared<UnitDisplayFactoryClient>());
        ASSERT_TRUE(state.attachDisplays());

        // Straight down onto the passenger's hex from 20 units up.
        auto camera = frameCamera();
        // Taken from the display client's own hexCentre, so the camera aims at the spot the client
        // uses for the hex.
        const Vector2 centre = UnitDisplayClient::hexCentre(hex);
        camera->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        camera->setPosition({centre.x, 20.0f, centre.y});
        camera->rebuildView();
        camera->updateViewProjection();
        renderer.lightDirection = {0.0f, -1.0f, 0.0f};
        currentCamera = camera;
    }
    void TearDown() override
    {
        // Displays are detached while the units, the world and the map still exist; the units and
        // then the world's objects are dropped after that.
        state.detachDisplays();
        state.units.clear();
        World::instance()->clear();
        GameContext::instance()->currentState = nullptr;
        GameFlowState::instance()->pendingOrders.clear();
        ClientSession::instance()->playerId = 0;
        ClientSession::instance()->viewedPlayerId = 0;
        setCurrentMap(nullptr);
        PersistableFactory::instance()->clearDefinedFactories();
        // Windows still open are closed and given a few updates before the fonts are released, so
        // that none is left over to use them.
        for (const auto& open : WindowManager::instance()->root()->getChildren())
            open->close();
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(0.016f);
        FontManager::instance()->releaseAll();
        SceneDrawingTest::TearDown();
    }

    // One frame of the World: expired figures leave, the others are drawn.
    Image frame(const std::string& name)
    {
        // The update must precede the draw: a figure replaced since the last frame would otherwise
        // still be in the picture and fail the checks for its colour.
        World::instance()->update(0.016f);
        World::instance()->draw(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        Image picture = backBuffer();
        savePicture(picture, name);
        return picture;
    }
    // The middle of the frame, clear of the square's edges, is all of one colour.
    static void expectMiddle(const Image& picture, int r, int g, int b)
    {
        // Nine samples at pixels 29, 32 and 35 in each direction, so that a single stray pixel of
        // the right colour is not enough.
        for (int dy : {-3, 0, 3})
            for (int dx : {-3, 0, 3}) {
                const uint32_t pixel = picture.at(frameSize / 2 + dx, frameSize / 2 + dy);
                EXPECT_TRUE(near(pixel, r, g, b)) << std::hex << pixel << std::dec << " at " << dx << ", " << dy;
            }
    }

    // Whether any pixel of the frame is of the colour: a figure that left is drawn nowhere.
    static bool anywhere(const Image& picture, int r, int g, int b)
    {
        // Scans every pixel and stops at the first match, which also catches a figure that was
        // moved aside instead of removed.
        for (uint32_t pixel : picture.pixels) {
            if (near(pixel, r, g, b))
                return true;
        }
        return false;
    }

    const HexCoord hex{1, 1};
    // Lives as long as the fixture, unlike a state owned by the context, so its displays and units
    // are cleared by hand in TearDown.
    HexState state{true};
};

// Follows one hex through four frames: red with the infantry, blue once the transport is loaded,
// red after undo, blue after redo. Each frame is drawn from the same state, so every step builds
// on the one before.
TEST_F(TransportFigureDrawingTest, TheTransportsFigureTakesThePassengersHexAndUndoGivesItBack)
{
    std::shared_ptr<Unit> infantry;
    ASSERT_TRUE(PersistableFactory::instance()->restore("units/infantry", infantry));
    infantry->id = 10;
    infantry->setOwner(1);
    infantry->resetState();
    // Inserting the unit gives it its display, as the displays were attached in SetUp; the next
    // frame already shows the red square.
    ASSERT_TRUE(state.insertUnit(hex, 0, infantry)) << trace();
    expectMiddle(frame("passenger"), 230, 26, 26);

    auto maker = std::make_shared<TransportMaker>();
    // The card's description is built by hand, so the test depends on no card file.
    maker->desc = std::make_shared<TransportDesc>();
    maker->desc->cardName = "Truck Lift";
    maker->desc->cost = 60;
    std::shared_ptr<Unit> prototype;
    ASSERT_TRUE(PersistableFactory::instance()->restore("units/transport", prototype));
    maker->desc->transport = std::dynamic_pointer_cast<TransportUnit>(prototype);
    maker->cardName = "truckLift";
    maker->cardSlot = 2;
    // The player must hold the card the maker plays, under the same name and in the same slot 2.
    state.players[0].addCard("truckLift", 2);
    // The maker is driven in the order of a played card: start on the state and map, validate the
    // passenger by id, add it, then make the order.
    ASSERT_TRUE(maker->start(&state, currentMap()));
    std::string error;
    ASSERT_TRUE(maker->validateUnit(10, error)) << error;
    ASSERT_TRUE(maker->addUnit(10)) << trace();
    std::shared_ptr<Order> order;
    ASSERT_TRUE(maker->makeOrder(order));
    GameFlowState::instance()->pendingOrders.push_back(order);
    const Image loaded = frame("transport");
    expectMiddle(loaded, 26, 26, 230);
    // The middle alone would not show a red square left elsewhere in the frame, hence the search
    // through the whole picture.
    EXPECT_FALSE(anywhere(loaded, 230, 26, 26));

    // The record keeps the same maker, so undo and redo act on the transport made above instead of
    // a new one.
    UndoCard record(maker);
    UndoTestAccess::undo(record);
    const Image undone = frame("undone");
    expectMiddle(undone, 230, 26, 26);
    EXPECT_FALSE(anywhere(undone, 26, 26, 230));
    // Redo follows an undo on the same record and must bring the blue figure back to the middle.
    UndoTestAccess::redo(record);
    expectMiddle(frame("redone"), 26, 26, 230);
}

} // namespace transportFigureDrawingTest
} // namespace vx
