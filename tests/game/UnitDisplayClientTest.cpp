// The client's unit and effect displays on the headless backend: a test figure "testtank" whose
// events each leave a long timer named after them (so that a test sees which events fired), the
// shipped health bar, a 4 x 4 field of the tile-set tool's tiles as the World's terrain and two
// players in the shown game state.
#include "GameFixture.h"
#include "TileSetModel.h"
#include "game/ClientEffectDisplay.h"
#include "game/GameObject.h"
#include "game/HealthBar.h"
#include "game/HexTerrain.h"
#include "game/UnitDisplayClient.h"
#include "game/UnitDisplayFactoryClient.h"
#include "game/World.h"
#include "audio/SoundManager.h"
#include "audio/TestSounds.h"
#include "graphics/TextureLibrary.h"
#include "brask/io/StringInput.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "support/Persistence.h"
#include "support/TestMaps.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/Unit.h"
#include "world/VeteranBuff.h"
#include "world/ArmorBuff.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace vx::test {

// A drawable that notes the player colour it was given last.
class ColourDrawable : public RecordingDrawable {
    VX_PERSISTABLE_HANDWRITTEN(ColourDrawable)

public:
    // Covers the base's handling without calling it: only the last colour is kept, so a test that
    // expects a particular colour must look before the next call that sets one.
    void setPlayerColor(int colour) override { playerColour = colour; }
    // The scope opened here already deals with the label, so the base is told to leave out its
    // own. The noted colour is not written, so two hulls that differ only in colour give the same
    // document.
    bool write(ScopedWriter& writer, bool, bool omitLabel) override
    {
        WriterScope scope(writer, *this, omitLabel);
        return Drawable::write(writer, false, true);
    }
    // Starts at -1 because 0 is itself a colour the displays give (neutral), so a hull that was
    // never coloured can be told from one coloured neutral.
    int playerColour = -1;
};

// The figure's visual is written to a file and read back by type name. Without this registration
// the hull could not come back as a ColourDrawable, which hullOf depends on.
VX_REGISTER_PERSISTABLE(ColourDrawable)

namespace {

// Every event the displays fire; each leaves a timer of its name on the figure.
const std::vector<std::string> shownEvents{"capture", "kill", "promotion", "select", "purchase", "destination",
    "target", "pursuit", "critical", "damaged"};
// Every sound the displays play.
const std::vector<const char*> shownSounds{"unitPromotion", "unitPurchase", "unitDestination", "unitTarget", "unitPursuit"};

// Builds everything a display touches through the singletons (definitions, terrain, players,
// windows, sounds) and takes it down again, because those singletons outlive a single test. The
// tests get their displays either from attached(), which also keeps them alive, or straight from
// the factory when creation itself is being tested.
class UnitDisplayTest : public GameFixture {
protected:
    // Three units on one weapon. "tank" (100 hp) and "wall" (200 hp, indestructible through the
    // attribute table) share the figure testtank, so tests can compare two copies of one
    // definition. "ghost" is a valid unit whose figure has no file, for the failure case. The
    // blank lines separate the tables.
    static constexpr const char* tables =
        "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
        "tank Unit ground 100 150 gun 3 1 3 1 2 4 - - testtank false normal\n"
        "wall Unit building 200 0 gun 2 0 - - - - - - testtank false normal\n"
        "ghost Unit ground 80 100 gun 3 1 3 1 2 4 - - nosuchfigure false normal\n"
        "\n"
        "weapon type range shots indirect ground air infantry building crit critpercent\n"
        "gun machinegun 1-2 2 false 10-20 5-10 8-12 15-25 10 150\n"
        "\n"
        "unit attribute value\n"
        "wall indestructible true\n";

    void SetUp() override
    {
        // A fatal assertion in the base's SetUp returns only from that function, so its failure
        // has to be asked for here before going on.
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        // Tests work on copies in the fixture's own data folder, so one of them can delete the
        // health bar definition without harm to the others.
        data.copyBundled("effects");
        data.copyBundled("fonts");
        data.copyBundled("definitions/ui");
        data.copyBundled("definitions/unitdisplays");
        writeFigure();
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());
        ScreenRect::instance()->setRect({0, 0, 800, 600});

        // Makes the rows of the tables restorable as "units/tank", "units/wall" and "units/ghost".
        // TearDown clears the defined factories again, or the next test would find this table
        // still registered.
        auto table = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(table->loadTables(std::make_shared<StringInput>(tables))) << trace();
        PersistableFactory::instance()->addDefinedFactory(table);

        // The map has to be current before the terrain is built from it, and the terrain needs its
        // tiles first. Hexes run from 0 to 3 both ways, which is why {9, 9} and {-1, 2} serve as
        // places off the field.
        setCurrentMap(fieldMap(4, 4));
        auto tiles = tools::TileSetModel::build();
        ASSERT_TRUE(tiles);
        terrain = std::make_shared<HexTerrain>();
        terrain->setVisual(tiles);
        terrain->buildFromMap(*currentMap());
        World::instance()->clear();
        World::instance()->setTerrain(terrain);

        Player red;
        red.id = 1;
        red.color = PlayerColor::Red;
        Player blue;
        blue.id = 2;
        blue.color = PlayerColor::Blue;
        shown.players = {red, blue};
        GameContext::instance()->reset();
        // The context holds a plain pointer to a member of this fixture, so TearDown resets it
        // before the fixture goes away.
        GameContext::instance()->currentState = &shown;
        // The local player is red, id 1. Units created with owner 1 count as the player's own,
        // those with owner 2 as another's.
        ClientSession::instance()->playerId = 1;

        // A short sawtooth: the sample climbs from 0 to 19/40 = 0.475 and starts again every 20
        // frames. 2205 frames at 22050 a second last a tenth of a second.
        const auto bytes = makeWav(1, 22050, 2205, [](int, int64_t frame) { return static_cast<float>(frame % 20) / 40.0f; });
        for (const char* name : shownSounds)
            data.write(std::string("sounds/") + name + ".wav", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(SoundManager::instance()->initDevice());
    }
    // The displays go first, while the World and the window manager are still whole, because a
    // display that ends takes its health bar out of the window tree. Only after that are the
    // World, the windows and the caches emptied.
    void TearDown() override
    {
        stopSounds();
        displays.clear();
        World::instance()->clear();
        for (const auto& open : WindowManager::instance()->root()->getChildren())
            open->close();
        // A closed window leaves the tree during later updates and not at once, so the window
        // manager gets a few frames before the next test begins.
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(0.016f);
        GameContext::instance()->reset();
        ClientSession::instance()->playerId = 0;
        setCurrentMap(nullptr);
        PersistableFactory::instance()->clearDefinedFactories();
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
        GameFixture::TearDown();
    }

    // The figure "unitdisplays/testtank": the visual "testtank" (a hull that notes its colour and
    // a "selected" ring) and a long timer for every shown event.
    void writeFigure()
    {
        // A single bone is enough: both drawables hang on bone 0, and the controller gets its
        // skeleton before the inverse binds are computed from it.
        auto root = makeBone(0, "root");
        auto controller = std::make_shared<AnimationController>();
        controller->setSkeleton({root});
        controller->computeInverseBinds();
        Visual visual;
        visual.setController(controller);
        auto hull = std::make_shared<ColourDrawable>();
        hull->setName("hull");
        visual.attachDrawable(0, hull);
        // The factory is expected to find this ring by its name and hide it until the unit is
        // selected.
        visual.attachDrawable(0, drawable("selected"));
        data.write("definitions/meshes/testtank.bpf", documentOf(visual));
        std::string events;
        // One event entry per name, whose only action starts a timer carrying the same name. The
        // time is far longer than the updates of a test add up to, so a timer stays on the figure
        // until firedEvents reads it.
        for (const std::string& name : shownEvents)
            events += "name = \"" + name + "\"; actions = array { action = object TimerAction { event = \"" + name +
                      "\"; time = 1000; } } ";
        data.write("definitions/unitdisplays/testtank.bpf",
            "A0\nobject GameObject { visual = \"testtank\"; events = array { " + events + "} }\n");
    }

    // A display of the factory, attached, its figure past its first update (idle).
    std::shared_ptr<UnitDisplayClient> attached(const char* unit = "units/tank", uint32_t owner = 1, int32_t id = 7)
    {
        // The checks here are EXPECTs because a fatal assertion cannot be used in a function that
        // returns a value. On failure the result is null, so callers assert it before use.
        std::shared_ptr<UnitDisplay> made;
        EXPECT_TRUE(factory.createDisplay(owner, 1, unit, id, made)) << trace();
        auto display = std::dynamic_pointer_cast<UnitDisplayClient>(made);
        if (!display)
            return nullptr;
        EXPECT_TRUE(display->attach());
        // An update of zero time puts the figure into the World and makes it idle without moving
        // any clock on.
        World::instance()->update(0.0f);
        // The fixture shares ownership, so a test that wants a display to end must clear this list
        // as well as drop its own pointer.
        displays.push_back(display);
        return display;
    }
    // The events the figure fired since the last call, in order.
    static std::vector<std::string> firedEvents(GameObject& figure)
    {
        // Reads the names off the timers the events left behind. Clearing them afterwards is what
        // makes each call report only what is new; a call whose result is ignored simply empties
        // the record.
        std::vector<std::string> names;
        for (const EventTimer& timer : figure.timers)
            names.push_back(timer.event);
        figure.timers.clear();
        return names;
    }
    // The sounds played since the last call ("name/category"), stopped.
    static std::vector<std::string> playedSounds()
    {
        SoundManager& sounds = *SoundManager::instance();
        // The update comes first so that the manager's list of playing sounds is current when it
        // is read. Stopping everything afterwards keeps one report's sound from showing up in the
        // next.
        sounds.update();
        std::vector<std::string> names;
        for (const auto& playing : sounds.playing())
            names.push_back(playing.record.name + "/" + std::to_string(playing.record.category));
        stopSounds();
        return names;
    }
    static ColourDrawable& hullOf(GameObject& figure)
    {
        std::shared_ptr<Drawable> hull;
        EXPECT_TRUE(figure.visual() && figure.visual()->findDrawable("hull", hull));
        // The cast is to a reference, so a hull restored as some other type throws here instead of
        // giving a null to check.
        return dynamic_cast<ColourDrawable&>(*hull);
    }
    // The result lies in the ground plane: its y is the world's z. That is why tests compare
    // position.z with centre(...).y.
    Vector2 centre(const HexCoord& hex) const { return terrain->transform.hexToWorld(hex); }

    UnitDisplayFactoryClient factory;
    std::shared_ptr<HexTerrain> terrain;
    // Supplies the players whose colours setOwner looks up; it holds no units of its own.
    HexState shown;
    std::vector<std::shared_ptr<UnitDisplayClient>> displays;
};

TEST_F(UnitDisplayTest, CreateDisplayDressesTheFigureAndItsHealthBar)
{
    std::shared_ptr<UnitDisplay> made;
    // Owner 1, colour 3, unit id 7. The colour is passed in by the caller and need not match the
    // owner's entry in the shown state, where player 1 is red.
    ASSERT_TRUE(factory.createDisplay(1, 3, "units/tank", 7, made)) << trace();
    auto display = std::dynamic_pointer_cast<UnitDisplayClient>(made);
    ASSERT_TRUE(display && display->object && display->healthBar && display->controller);
    GameObject& figure = *display->object;
    EXPECT_EQ(hullOf(figure).playerColour, 3);
    std::shared_ptr<Drawable> ring;
    ASSERT_TRUE(figure.visual()->findDrawable("selected", ring));
    EXPECT_FALSE(ring->visible());
    EXPECT_EQ(figure.terrain, terrain);
    EXPECT_EQ(figure.unitId, 7);
    EXPECT_TRUE(figure.ownedByLocalPlayer);
    // Creation only dresses the figure; it enters the World when the display is attached.
    EXPECT_FALSE(figure.inWorld);

    HealthBar& bar = *display->healthBar;
    EXPECT_EQ(bar.name, "healthBar");
    EXPECT_EQ(bar.maxHp->text, "100");
    EXPECT_EQ(bar.layer, WindowLayer::game);
    EXPECT_EQ(bar.getParent(), WindowManager::instance()->root().get());
    // Showing and hiding take effect in the window manager's update, so the bar's state is read
    // only after one.
    WindowManager::instance()->update(0.0f);
    EXPECT_FALSE(bar.show); // closed until the unit is attached
    EXPECT_TRUE(bar.progressBar->show);
    EXPECT_EQ(display->controller->worldOffset.y, 5.0f);
    EXPECT_TRUE(display->controller->closeOnFinish);

    // Another player's unit; an indestructible one shows no bar, backdrop or number.
    ASSERT_TRUE(factory.createDisplay(2, 2, "units/wall", 8, made)) << trace();
    auto wall = std::dynamic_pointer_cast<UnitDisplayClient>(made);
    // Owner 2 is not the local player 1 set by the fixture.
    EXPECT_FALSE(wall->object->ownedByLocalPlayer);
    EXPECT_EQ(wall->healthBar->maxHp->text, "200");
    WindowManager::instance()->update(0.0f);
    EXPECT_FALSE(wall->healthBar->progressBar->show);
    EXPECT_FALSE(wall->healthBar->background->show);
    EXPECT_FALSE(wall->healthBar->maxHp->show);
    EXPECT_EQ(gfx.assertions(), 0u);
}

// What the state says of the unit in play counts, not only its definition: a prisoner (and a unit
// made indestructible in play) shows no bar, backdrop or number once the state gives it a display.
TEST_F(UnitDisplayTest, UnitsInPlayThatCannotBeHarmedShowNoHitPoints)
{
    // The prisoner and the tank made indestructible use the same definition as the plain tank, so
    // any difference in their bars must come from the unit in the state.
    const struct {
        const char* unit;
        const char* kind;
        bool prisoner;
        bool indestructible;
        bool hitPointsShown;
    } cases[] = {
        {"a tank", "units/tank", false, false, true},
        {"a prisoner", "units/tank", true, false, false},
        {"a tank made indestructible", "units/tank", false, true, false},
        {"an indestructible wall", "units/wall", false, false, false},
    };
    HexState game;
    game.players = shown.players;
    // Here the state makes the displays through its own factory, from the units it holds, and not
    // from a bare definition name as createDisplay does in the other tests.
    game.setDisplayFactory(std::make_shared<UnitDisplayFactoryClient>());
    int32_t id = 20;
    for (const auto& c : cases) {
        std::shared_ptr<Unit> unit;
        ASSERT_TRUE(PersistableFactory::instance()->restore(c.kind, unit)) << c.kind;
        unit->id = id;
        unit->playerId = 2;
        // Ids run from 20 to 23, which gives the hexes {0, 1} to {3, 1}, all on the 4 x 4 field.
        unit->position = {id - 20, 1};
        unit->pow = c.prisoner;
        // The flag is added to the definition's own, so the wall stays indestructible though its
        // case says false.
        unit->indestructible = unit->indestructible || c.indestructible;
        game.units.push_back(unit);
        ++id;
    }
    ASSERT_TRUE(game.createDisplays()) << trace();
    ASSERT_TRUE(game.attachDisplays()) << trace();
    WindowManager::instance()->update(0.0f);
    // The units are walked in step with the cases, which works because they were added in the same
    // order.
    auto unit = game.units.begin();
    for (size_t i = 0; i < std::size(cases); ++i, ++unit) {
        SCOPED_TRACE(cases[i].unit);
        auto display = std::dynamic_pointer_cast<UnitDisplayClient>((*unit)->getDisplay());
        ASSERT_TRUE(display && display->healthBar);
        const HealthBar& bar = *display->healthBar;
        // The bar itself opens for all four units; only the three parts that tell of hit points
        // are hidden.
        EXPECT_TRUE(bar.show);
        EXPECT_EQ(bar.progressBar->show, cases[i].hitPointsShown);
        EXPECT_EQ(bar.background->show, cases[i].hitPointsShown);
        EXPECT_EQ(bar.maxHp->show, cases[i].hitPointsShown);
    }
    // Takes the figures out of the World while the state that owns their units is still alive.
    game.detachDisplays();
    World::instance()->update(0.0f);
}

TEST_F(UnitDisplayTest, FiguresAndBarsOfOneDefinitionAreCopiesThatBehaveAsRestoredOnes)
{
    // The yardstick: restored straight from the file and never dressed by the factory.
    std::shared_ptr<GameObject> restored;
    ASSERT_TRUE(PersistableFactory::instance()->restore<GameObject>("unitdisplays/testtank", restored));
    // Two units of the same figure: the factory restores it once and copies it for each.
    std::vector<std::shared_ptr<UnitDisplayClient>> made;
    // Both units name the figure testtank, so the second display is made from a definition already
    // loaded. The different colours show whether the two share a hull.
    for (const auto& [unit, colour] : {std::pair{"units/tank", 3}, std::pair{"units/wall", 5}}) {
        std::shared_ptr<UnitDisplay> display;
        ASSERT_TRUE(factory.createDisplay(1, colour, unit, 7, display)) << trace();
        made.push_back(std::dynamic_pointer_cast<UnitDisplayClient>(display));
        ASSERT_TRUE(made.back());
    }
    GameObject& tank = *made[0]->object;
    GameObject& wall = *made[1]->object;
    // Colour, owner and unit id were given to the copies but not to the restored figure, and they
    // must not show in the document.
    EXPECT_EQ(documentOf(tank), documentOf(*restored));
    EXPECT_EQ(documentOf(wall), documentOf(*restored));

    // Each its own visual and drawables, listening to its own figure.
    ASSERT_TRUE(tank.visual() && wall.visual());
    EXPECT_NE(tank.visual(), wall.visual());
    EXPECT_NE(&hullOf(tank), &hullOf(wall));
    EXPECT_EQ(hullOf(tank).playerColour, 3);
    EXPECT_EQ(hullOf(wall).playerColour, 5);
    // A copied visual must point at its own figure. If it kept the original's listener, its
    // reports would reach the wrong one.
    EXPECT_EQ(tank.visual()->listener(), &tank);
    EXPECT_EQ(wall.visual()->listener(), &wall);
    EXPECT_EQ(tank.events.size(), restored->events.size());

    // Every event the displays fire does on a copy what it does on a restored figure, and only
    // on that copy.
    for (const std::string& event : shownEvents) {
        SCOPED_TRACE(event);
        EXPECT_TRUE(tank.fireEvent(event));
        restored->fireEvent(event);
        // Both records are emptied in each round, so a round compares one event only and nothing
        // left from the last.
        EXPECT_EQ(firedEvents(tank), firedEvents(*restored));
        EXPECT_TRUE(firedEvents(wall).empty());
    }
    // In the World each copy runs by itself.
    ASSERT_TRUE(made[0]->attach());
    World::instance()->update(0.0f);
    EXPECT_TRUE(tank.inWorld);
    EXPECT_FALSE(wall.inWorld);

    // The bars: each its own parts in the window manager, with its own number.
    HealthBar& first = *made[0]->healthBar;
    HealthBar& second = *made[1]->healthBar;
    EXPECT_EQ(first.getParent(), WindowManager::instance()->root().get());
    EXPECT_EQ(second.getParent(), WindowManager::instance()->root().get());
    // The first pair is spelled out to give the list its element type; the others are braces
    // converted to it. The comparison is of pointers, so equal contents do not matter.
    for (const auto& [mine, theirs] : {std::pair<std::shared_ptr<Window>, std::shared_ptr<Window>>{first.progressBar, second.progressBar},
             {first.background, second.background}, {first.maxHp, second.maxHp}, {first.timeToLive, second.timeToLive},
             {first.progressBar->bar, second.progressBar->bar}}) {
        ASSERT_TRUE(mine && theirs);
        EXPECT_NE(mine, theirs) << mine->name;
        // Parts without a visual have nothing that could be shared by mistake.
        if (mine->visual) {
            EXPECT_NE(mine->visual, theirs->visual) << mine->name;
        }
    }
    EXPECT_EQ(first.maxHp->text, "100");
    EXPECT_EQ(second.maxHp->text, "200");
    // Copying must not add a second set of parts to the bar.
    EXPECT_EQ(first.getChildren().size(), 4u);
    EXPECT_EQ(gfx.assertions(), 0u);
}

TEST_F(UnitDisplayTest, CreateDisplayFailsForAnUnknownUnitAFigureOrAHealthBarThatDoesNotLoad)
{
    std::shared_ptr<UnitDisplay> made;
    // An unknown unit is only traced, while a unit whose figure is missing, as below, also raises
    // an assertion that names the figure and the unit.
    EXPECT_FALSE(factory.createDisplay(1, 1, "units/nosuchunit", 7, made));
    EXPECT_TRUE(traced("unable to create defined unit units/nosuchunit")) << trace();
    EXPECT_EQ(gfx.assertions(), 0u);

    EXPECT_FALSE(factory.createDisplay(1, 1, "units/ghost", 7, made));
    EXPECT_TRUE(traced("unable to load tank")) << trace();
    EXPECT_TRUE(gfx.asserted("unable to load unit visual unitdisplays/nosuchfigure for unitDef units/ghost"));

    // This has to come before any successful creation in this test, as a factory that already has
    // the bar could copy it without the file.
    std::filesystem::remove(data.path() / "definitions/ui/healthBar.bp2");
    EXPECT_FALSE(factory.createDisplay(1, 1, "units/tank", 7, made));
    // Neither a display nor a figure in the World may be left over from any of the three failures.
    EXPECT_FALSE(made);
    EXPECT_TRUE(World::instance()->gameObjects.empty());
}

TEST_F(UnitDisplayTest, OwnerPlaceFacingAndHitPoints)
{
    auto display = attached();
    ASSERT_TRUE(display);
    GameObject& figure = *display->object;

    // The owner's colour in the shown state; an owner missing from it gives neutral.
    display->setOwner(2);
    // attached() created the figure with colour 1, so blue can only come from looking up player 2
    // in the shown state.
    EXPECT_EQ(hullOf(figure).playerColour, static_cast<int>(PlayerColor::Blue));
    EXPECT_EQ(firedEvents(figure), std::vector<std::string>{"capture"});
    display->setOwner(9);
    EXPECT_EQ(hullOf(figure).playerColour, 0);
    // Drops what the second change of owner fired, so that the last check of this test sees the
    // damage events alone.
    firedEvents(figure);

    struct Facing {
        int direction;
        float degrees;
    };
    // The heading is 30 degrees plus 60 for each direction: direction 3 gives 30 + 180 = 210
    // degrees, or 3.67 radians, the value traced below.
    for (const Facing& f : std::vector<Facing>{{0, 30.0f}, {1, 90.0f}, {3, 210.0f}, {5, 330.0f}}) {
        display->setOrientation(f.direction);
        EXPECT_NEAR(figure.orientation.x, f.degrees * pi / 180.0f, 1e-5f) << f.direction;
    }
    EXPECT_TRUE(traced("set heading 3.67")) << trace();

    display->setPosition({2, 1});
    EXPECT_NEAR(figure.position.x, centre({2, 1}).x, 1e-4f);
    EXPECT_NEAR(figure.position.z, centre({2, 1}).y, 1e-4f);
    const Vector3 before = figure.position;
    display->setPosition({9, 9});
    display->moveTo({-1, 2}, true);
    EXPECT_TRUE(traced("error converting hex position 9, 9")) << trace();
    EXPECT_TRUE(traced("error converting hex position -1, 2")) << trace();
    // Compared exactly: a hex off the field is traced and must leave the position untouched.
    EXPECT_EQ(figure.position, before);

    struct Hp {
        int remaining, maximum;
        bool damaged;
    };
    // The figure is damaged below half: 49 of 100 is, 50 of 100 is not. The order matters for the
    // events: 49 fires, 50 clears the state, 10 fires again and 100 clears it, which makes two
    // events in all.
    for (const Hp& hp : std::vector<Hp>{{49, 100, true}, {50, 100, false}, {10, 100, true}, {100, 100, false}}) {
        display->setHitpoints(hp.remaining, hp.maximum);
        EXPECT_EQ(figure.damaged, hp.damaged) << hp.remaining;
        EXPECT_EQ(display->healthBar->maxHp->text, std::to_string(hp.remaining));
    }
    // The last report was 100 of 100, so the filled part is as wide as the whole bar.
    EXPECT_EQ(display->healthBar->progressBar->bar->size.x, display->healthBar->progressBar->size.x);
    // "damaged" fired once, on the way down: the figure is in the World.
    EXPECT_EQ(firedEvents(figure), (std::vector<std::string>{"damaged", "damaged"}));
}

TEST_F(UnitDisplayTest, BusyWhileTheFigureMovesTurnsOrFires)
{
    auto display = attached();
    auto target = attached("units/tank", 2, 8);
    ASSERT_TRUE(display && target);
    GameObject& figure = *display->object;
    EXPECT_EQ(figure.state, GameObjectState::Idle);
    EXPECT_FALSE(display->isBusy());

    display->setPosition({0, 0});
    display->moveTo({1, 0}, false);
    EXPECT_TRUE(display->isBusy());
    // The limit of 100 steps makes a figure that never arrives fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 100 && display->isBusy(); ++i)
        World::instance()->update(0.1f);
    EXPECT_FALSE(display->isBusy());
    EXPECT_NEAR(figure.position.x, centre({1, 0}).x, 1e-3f);

    // A shot at a unit with a figure: the attack; a fatal one also fires "kill".
    display->fired(8, 12, false, true);
    // The shot names its target by unit id; 8 is the id the second display was created with, and
    // its figure is found from that.
    EXPECT_EQ(figure.target, target->object);
    EXPECT_TRUE(display->isBusy());
    EXPECT_EQ(firedEvents(figure), std::vector<std::string>{"kill"});
    // A shot at a unit without one: no attack, but the kill still shows.
    display->removed();
    // No figure has the id 99, so there is nothing to aim at.
    display->fired(99, 12, false, true);
    EXPECT_EQ(firedEvents(figure), std::vector<std::string>{"kill"});
    World::instance()->update(0.1f);
    // The World drops the figure in its update, but the display still holds it, so it can be
    // looked at afterwards.
    EXPECT_TRUE(figure.isExpired());
    EXPECT_TRUE(std::find(World::instance()->gameObjects.begin(), World::instance()->gameObjects.end(),
                    display->object) == World::instance()->gameObjects.end());
    // A figure out of the World gets no more updates, so a display that still counted it as busy
    // would stay busy for good.
    figure.setState(GameObjectState::Removed);
    EXPECT_FALSE(display->isBusy());
}

TEST_F(UnitDisplayTest, SoundsAndEventsOfTheReports)
{
    auto display = attached();
    ASSERT_TRUE(display);
    GameObject& figure = *display->object;
    // Creating and attaching may already have left sounds or events; both records are emptied so
    // that the first report starts from nothing.
    playedSounds();
    firedEvents(figure);

    // A call and exactly what it may cause. An empty list is a check too: nothing else may sound
    // or fire. The number after the slash is the category the sound was played in.
    struct Report {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> sounds;
        std::vector<std::string> events;
    };
    auto rank = std::make_shared<VeteranBuff>();
    auto armor = std::make_shared<ArmorBuff>();
    // The reports run in this order on one display. Selection and occupation are the last two, and
    // what they leave on the figure is checked after the loop.
    const std::vector<Report> reports{
        {"path orders", [&] { display->showOrderMarker(MovementMode::Path); }, {"unitDestination/4"}, {"destination"}},
        {"target orders", [&] { display->showOrderMarker(MovementMode::PathTarget); }, {"unitTarget/4"}, {"target"}},
        {"pursuit orders", [&] { display->showOrderMarker(MovementMode::Pursuit); }, {"unitPursuit/4"}, {"pursuit"}},
        {"orders of mode 3", [&] { display->showOrderMarker(static_cast<MovementMode>(3)); }, {}, {}},
        {"promotion", [&] { display->buffAdded(rank); }, {"unitPromotion/3"}, {"promotion"}},
        {"another buff", [&] { display->buffAdded(armor); }, {}, {}},
        {"purchase", [&] { display->purchased(); }, {"unitPurchase/4"}, {"purchase"}},
        {"badly damaged", [&] { display->badlyDamaged(); }, {}, {"critical"}},
        {"selection", [&] { display->select(); }, {}, {"select"}},
        {"occupied", [&] { display->setOccupied(true, 4); }, {}, {}},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.name);
        r.call();
        EXPECT_EQ(playedSounds(), r.sounds);
        EXPECT_EQ(firedEvents(figure), r.events);
    }
    EXPECT_TRUE(figure.selected);
    EXPECT_TRUE(figure.occupied);
    display->deselect();
    EXPECT_FALSE(figure.selected);
}

TEST_F(UnitDisplayTest, PathsMarkersAndTheUnloadItem)
{
    std::vector<bool> unloadItem;
    // The callback reaches a display through the factory that makes it, so the factory is replaced
    // before attached() is called.
    factory = UnitDisplayFactoryClient([&](bool enabled) { unloadItem.push_back(enabled); });
    auto display = attached();
    ASSERT_TRUE(display);
    GameObject& figure = *display->object;

    const HexCoord start{0, 1};
    // Two steps in the same direction, each hex next to the one before it, as the terrain requires
    // of a path.
    display->showPath(start, {start.neighbour(1), start.neighbour(1).neighbour(1)}, 1);
    const int first = figure.pathId;
    // An id of 0 means that there is no path, and the checks below would say nothing without a
    // real one.
    ASSERT_NE(first, 0) << trace();
    // A new path starts hidden. Showing and hiding move its id between the terrain's two
    // collections, and clearing takes it out of both.
    EXPECT_TRUE(terrain->hiddenPaths.contains(first));
    display->setPathVisible(true);
    EXPECT_TRUE(figure.pathVisible);
    EXPECT_TRUE(terrain->shownPaths.contains(first));
    display->setPathVisible(false);
    EXPECT_TRUE(terrain->hiddenPaths.contains(first));

    // A path the terrain cannot show (its hexes do not join) keeps the one there was.
    display->showPath(start, {{3, 3}}, 1);
    EXPECT_TRUE(traced("unable to create path display")) << trace();
    // A failed path must not cost the unit the one it already shows.
    EXPECT_EQ(figure.pathId, first);
    display->clearPath();
    EXPECT_EQ(figure.pathId, 0);
    EXPECT_FALSE(terrain->hiddenPaths.contains(first));
    EXPECT_FALSE(terrain->shownPaths.contains(first));

    display->setOrders(MovementMode::PathTarget, {3, 3});
    // The marker on the figure follows the mode: 1 for a target, 2 for a pursuit and 0, no marker,
    // for a plain path.
    EXPECT_EQ(figure.markerKind, 1);
    display->setOrders(MovementMode::Pursuit, {3, 3});
    EXPECT_EQ(figure.markerKind, 2);
    display->setOrders(MovementMode::Path, {});
    EXPECT_EQ(figure.markerKind, 0);

    display->setUnloadEnabled(true);
    display->setUnloadEnabled(false);
    EXPECT_EQ(unloadItem, (std::vector<bool>{true, false}));
}

TEST_F(UnitDisplayTest, TheHealthBarOpensOnAttachAndClosesWithTheDisplay)
{
    auto display = attached();
    ASSERT_TRUE(display);
    // Held apart from the display, so that the bar can still be examined once the display is gone.
    auto bar = display->healthBar;
    WindowManager::instance()->update(0.0f);
    EXPECT_TRUE(bar->show);
    ASSERT_EQ(bar->getControllers().size(), 1u);
    EXPECT_EQ(bar->getControllers()[0], display->controller);

    display->setTimeToLive(3);
    EXPECT_TRUE(bar->showTimeToLive);
    EXPECT_TRUE(bar->timeToLive->show);
    EXPECT_EQ(bar->timeToLive->textControl->text, "3");
    display->setBuffs({"hero", "armorUp"});
    EXPECT_EQ(bar->icons.size(), 2u);
    // The number moves to the right to make room for the two icons.
    EXPECT_EQ(bar->timeToLive->position.x, 48);

    // Detached, the figure leaves the World and the bar closes; attached again, both come back.
    display->detach();
    // The World's update takes the figure out, and the window updates let the bar finish closing.
    World::instance()->update(0.0f);
    WindowManager::instance()->update(0.0f);
    WindowManager::instance()->update(0.0f);
    EXPECT_FALSE(bar->show);
    // A detach hides the bar but leaves it in the tree, so that attaching can open the same one
    // again; only the end of the display removes it.
    EXPECT_EQ(bar->getParent(), WindowManager::instance()->root().get());
    ASSERT_TRUE(display->attach());
    WindowManager::instance()->update(0.0f);
    EXPECT_TRUE(bar->show);
    // Detaching marked the figure for removal, and attaching must take that back or the World
    // would drop it again.
    EXPECT_FALSE(display->object->isExpired());

    // Gone with the display.
    displays.clear();
    // The list cleared above and this pointer were the two owners, so the display ends here.
    display.reset();
    for (int i = 0; i < 3; ++i)
        WindowManager::instance()->update(0.0f);
    EXPECT_TRUE(bar->removed);
    const auto& open = WindowManager::instance()->root()->getChildren();
    EXPECT_TRUE(std::find(open.begin(), open.end(), bar) == open.end());

    // A bar never shown (a unit of a state not on the screen), or hidden by a detach, runs no
    // frames: it leaves the tree with its display all the same.
    for (const bool attachedFirst : {false, true}) {
        SCOPED_TRACE(attachedFirst);
        std::shared_ptr<UnitDisplay> made;
        ASSERT_TRUE(factory.createDisplay(1, 1, "units/tank", 9, made));
        auto hidden = std::dynamic_pointer_cast<UnitDisplayClient>(made);
        if (attachedFirst) {
            ASSERT_TRUE(hidden->attach());
            WindowManager::instance()->update(0.0f);
            hidden->detach();
            World::instance()->update(0.0f);
        }
        const std::shared_ptr<HealthBar> hiddenBar = hidden->healthBar;
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(0.0f);
        // The case depends on the bar being hidden by now; an open one would leave through its
        // normal closing frames and prove nothing.
        ASSERT_FALSE(hiddenBar->show);
        // Both pointers own the same display, so both have to go before it ends.
        made.reset();
        hidden.reset();
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(0.0f);
        EXPECT_TRUE(hiddenBar->removed);
        const auto& left = WindowManager::instance()->root()->getChildren();
        EXPECT_TRUE(std::find(left.begin(), left.end(), hiddenBar) == left.end());
    }
}

TEST_F(UnitDisplayTest, AnEffectStandsOnItsHexAndFinishesWhenItFires)
{
    auto made = factory.createEffectDisplay({2, 1}, "unitdisplays/artilleryHit");
    auto effect = std::dynamic_pointer_cast<ClientEffectDisplay>(made);
    ASSERT_TRUE(effect && effect->object) << trace();
    GameObject& figure = *effect->object;
    EXPECT_NEAR(figure.position.x, centre({2, 1}).x, 1e-4f);
    EXPECT_NEAR(figure.position.z, centre({2, 1}).y, 1e-4f);
    // The figure stands on the ground of its hex and not at height zero.
    EXPECT_NEAR(figure.position.y, terrain->groundHeight(centre({2, 1}), true), 1e-4f);
    // The effect begins to fire as soon as it is created, with no attach call as a unit needs.
    EXPECT_EQ(figure.state, GameObjectState::PrepFire);
    const auto& effects = World::instance()->effectObjects;
    ASSERT_EQ(std::count(effects.begin(), effects.end(), effect->object), 1);
    EXPECT_FALSE(effect->isFinished());

    int updates = 0;
    // At most 50 steps of 0.1, so an effect that never ends fails the next check instead of
    // looping for ever.
    while (!effect->isFinished() && updates < 50) {
        World::instance()->update(0.1f);
        ++updates;
    }
    ASSERT_TRUE(effect->isFinished());
    EXPECT_GE(updates, 5); // the blast has its moment
    EXPECT_TRUE(figure.isExpired());
    // The effect is finished one update before its figure leaves the World's list, and it must
    // stay finished afterwards.
    World::instance()->update(0.1f);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), effect->object), 0);
    EXPECT_TRUE(effect->isFinished());

    // Once gone, the display no longer hears from the figure.
    auto kept = effect->object;
    made.reset();
    effect.reset();
    // A figure that outlives its display must not keep a pointer to it, or its next change of
    // state would call an object that is gone.
    EXPECT_EQ(kept->stateDelegate, nullptr);
    EXPECT_EQ(gfx.assertions(), 0u);
}

TEST_F(UnitDisplayTest, AnEffectWhoseFigureDoesNotLoadIsFinishedAtOnce)
{
    auto made = factory.createEffectDisplay({1, 1}, "unitdisplays/nosucheffect");
    // A failed load still gives a display and not null. It counts as finished from the start, so
    // whoever waits for the effect is not held up.
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isFinished());
    EXPECT_TRUE(traced("unable to load effect")) << trace();
    EXPECT_TRUE(gfx.asserted("unable to load effect visual unitdisplays/nosucheffect"));
    // Nothing half made is left among the World's effects.
    EXPECT_TRUE(World::instance()->effectObjects.empty());
}

} // namespace
} // namespace vx::test
