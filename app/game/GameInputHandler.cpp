/*
 * Turns the game view's key presses into edits, view switches, windows and a camera flight.
 * Key-down and key-up work as pairs through the held flags: what a press of V or T switches on,
 * its release switches off, and Ctrl only records that it is held for Z and Y to read. A true
 * result takes the key, while false leaves it untaken, even for keys that have acted.
 */
#include "app/game/GameInputHandler.h"

#include "app/Application.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/TurnEditing.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/screens/ChatBox.h"
#include "app/screens/GameUi3.h"
#include "app/screens/InGameMenu.h"
#include "brask/Camera.h"
#include "brask/InputEvent.h"
#include "brask/io/PersistableFactory.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "ui/DialogKeys.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/HexState.h"
#include "world/HexTransform.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace vx {

bool GameInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    if (event.type == InputEvent::keyDown)
        return keyDown(event.a);
    if (event.type == InputEvent::keyUp)
        return keyUp(event.a);
    return false;
}

bool GameInputHandler::keyDown(int32_t scanCode)
{
    // Ctrl is followed before the check for an open game, so that one pressed earlier already
    // counts when a game opens.
    if (scanCode == leftCtrl || scanCode == rightCtrl) {
        ctrlHeld = true;
        return true;
    }
    const GameContext& game = *GameContext::instance();
    // A local game counts as open even with game id 0; the chat keys below need an online one.
    if (game.gameId == 0 && !game.localGame)
        return false;
    const bool online = game.gameId != 0 && !game.localGame;
    switch (scanCode) {
    case keyT:
        unitsHidden = true;
        World::instance()->gameObjectsHidden = true;
        return true;
    case keyZ:
        if (!ctrlHeld)
            return false;
        // The key is taken whatever came of it: a refusal is the rule's, traced.
        std::ignore = UndoEdit().run();
        return true;
    case keyY:
        if (!ctrlHeld)
            return false;
        std::ignore = RedoEdit().run();
        return true;
    case slash:
        if (online)
            openChatBox("/");
        return false;
    case enter:
        if (online)
            openChatBox("");
        return false;
    case keyG:
        gridShown = !gridShown;
        if (HexTerrain* terrain = TurnEditing::terrain())
            terrain->setGridVisible(gridShown);
        return false;
    case keyV:
        // A repeated key-down while V is held changes nothing and is not taken.
        if (pathsShown)
            return false;
        if (game.currentState)
            game.currentState->showPaths(true);
        // Set even without a state on screen, so that the release is still matched to this press.
        pathsShown = true;
        return true;
    case space:
        centerCameraOnHeadquarters();
        return true;
    case dialogkeys::escape:
        // Waiting for the start there is no game to pause: Escape leaves it, as "Exit" does.
        if (const auto& ui = GameFlowState::instance()->rootScreen; ui && ui->currentMode() == GameUiMode::AwaitingStart) {
            exitGame();
            return true;
        }
        // Nothing above took it (no order in progress): the in-game menu, once.
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (std::dynamic_pointer_cast<InGameMenu>(window) && window->show && !window->removeOnClose)
                return true;
        // A menu that is hidden or already closing does not count as open, so a new one is made.
        openWindowByPath(InGameMenu::definitionName, WindowScope::game());
        return true;
    default:
        return false;
    }
}

// Does not ask for an open game: a key released after the game was left must still clear its flag.
bool GameInputHandler::keyUp(int32_t scanCode)
{
    switch (scanCode) {
    case keyV:
        if (!pathsShown)
            return false;
        if (HexState* shown = GameContext::instance()->currentState)
            shown->showPaths(false);
        pathsShown = false;
        return true;
    case keyT:
        if (!unitsHidden)
            return false;
        unitsHidden = false;
        World::instance()->gameObjectsHidden = false;
        return true;
    case leftCtrl:
    case rightCtrl:
        ctrlHeld = false;
        return true;
    default:
        return false;
    }
}

void GameInputHandler::openChatBox(const std::string& text)
{
    const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen;
    if (!ui || ui->chatRoomId <= 0)
        return;
    std::shared_ptr<ChatBox> box;
    if (!PersistableFactory::instance()->restore(ChatBox::definitionName, box) || !box)
        return;
    box->setWantsFocus(true);
    box->moveToFront = true;
    box->editBox->setText(text);
    box->client = ui->logChatView();
    // The game's chat room is left with the game.
    WindowManager::instance()->addWindow(true, box, WindowScope::game());
}

// Works in four steps: find the headquarters in the state on screen, turn the camera toward the
// map's middle, raise a copy of the camera until it sees the whole map, then widen the real
// camera's bounds and start the flight.
std::shared_ptr<Unit> GameInputHandler::centerCameraOnHeadquarters()
{
    const HexState* shown = GameContext::instance()->currentState;
    if (!shown || !currentCamera)
        return nullptr;
    const Player* player = shown->findPlayer(GameFlowState::localPlayerId());
    std::shared_ptr<Unit> headquarters;
    if (!player || !shown->findUnit(player->hqId, headquarters) || !headquarters)
        return nullptr;
    const HexTransform fallback(HexTerrain::hexSize);
    const Vector2 ground = (hexTransform ? *hexTransform : fallback).hexToWorld(headquarters->position);
    Camera& camera = *currentCamera;
    // Every hex's middle on the ground, and the middle of them all.
    std::vector<Vector3> hexes;
    // A Vector2 here lies on the ground, its y holding the world's z. Without a hex terrain the
    // middle is the headquarters itself.
    Vector2 middle = ground;
    if (const auto* terrain = dynamic_cast<const HexTerrain*>(World::instance()->terrain.get())) {
        Vector3 low;
        Vector3 high;
        terrain->bounds(low, high);
        middle = {(low.x + high.x) / 2.0f, (low.z + high.z) / 2.0f};
        for (const auto& [hex, piece] : terrain->pieces)
            hexes.push_back(piece->position);
    }
    // A headquarters stands near the map's edge: looking from it toward the middle puts the map
    // ahead of the player rather than the void beyond the edge.
    Vector2 ahead{middle.x - ground.x, middle.y - ground.y};
    const float reach = std::sqrt(ahead.x * ahead.x + ahead.y * ahead.y);
    // Within one unit of the middle there is no usable direction, and at zero the division would
    // fail, so the view then faces along +z.
    ahead = reach > 1.0f ? Vector2{ahead.x / reach, ahead.y / reach} : Vector2{0.0f, 1.0f};
    // Measured from +z toward +x: ahead (0, 1) gives 0 and (1, 0) gives a quarter turn.
    camera.angles.x = std::atan2(ahead.x, ahead.y);
    camera.rebuildView();
    // Never looks past the middle: a reach of 12 gives a lead of 12, a reach of 80 gives 20.
    const float lead = std::min(reach, headquartersViewLead);

    // A camera that hardly looks down is kept as if it looked down a little.
    const float slope = std::tan(std::clamp(camera.angles.y, 0.2f, 1.5f));
    // The camera position at a height from which the view meets the ground at the lead. Looking
    // down at 45 degrees the slope is 1, so height 50 and lead 20 put it 30 behind the
    // headquarters. In a steep view the distance turns negative and the camera stands ahead of it.
    const auto at = [&](float height) {
        const float away = height / slope - lead;
        return Vector3{ground.x - ahead.x * away, height, ground.y - ahead.y * away};
    };
    // Zooming out backs away along the view: the bounds take in the start and reach up (and
    // back) to where every hex is in view.
    Camera probe = camera;
    // Only the copy gets these practically endless bounds, so that the real ones do not limit the
    // heights tried.
    probe.setBounds({-1e6f, -1e6f, -1e6f}, 1e6f, 1e6f, 1e6f);
    probe.setGround({});
    const auto seesEveryHex = [&](float height) {
        probe.setPosition(at(height));
        constexpr float edge = 5.0f;
        // Four points around each middle are tested, so that a hex does not count as seen by its
        // middle alone. Without hexes the test passes at once.
        for (const Vector3& middleOfHex : hexes)
            for (const Vector3& corner :
                 {middleOfHex + Vector3{edge, 0, edge}, middleOfHex + Vector3{-edge, 0, edge},
                  middleOfHex + Vector3{edge, 0, -edge}, middleOfHex + Vector3{-edge, 0, -edge}}) {
                const Vector3 seen = probe.project(corner);
                if (std::abs(seen.x) > 1.0f || std::abs(seen.y) > 1.0f || seen.z < 0.0f || seen.z > 1.0f)
                    return false;
            }
        return true;
    };
    // Starts at the present ceiling, so the zoom range is never lowered, and rises in steps of 10.
    float top = camera.maxPosition().y;
    while (top < highestZoomOut && !seesEveryHex(top))
        top += 10.0f;
    const Vector3 start = at(headquartersViewHeight);
    const Vector3 highest = at(top);
    const Vector3& low = camera.minPosition();
    const Vector3& high = camera.maxPosition();
    // The bounds only grow sideways. Positions from at() lie on a straight line, so taking in its
    // two ends takes in every height between them.
    camera.setBounds({std::min({low.x, start.x, highest.x}), low.y, std::min({low.z, start.z, highest.z})},
                     std::max({high.x, start.x, highest.x}), top, std::max({high.z, start.z, highest.z}));
    camera.target = start;
    camera.movingToTarget = true;
    return headquarters;
}

} // namespace vx
