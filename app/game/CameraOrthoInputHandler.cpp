#include "app/game/CameraOrthoInputHandler.h"

#include "app/game/TurnEditing.h"
#include "brask/Camera.h"
#include "brask/InputEvent.h"
#include "game/HexTerrain.h"
#include "ui/WindowManager.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace vx {

bool CameraOrthoInputHandler::activate()
{
    HexTerrain* terrain = TurnEditing::terrain();
    if (!terrain)
        return false;
    if (!built_) {
        Vector3 low;
        Vector3 high;
        terrain->bounds(low, high);
        const float width = high.x - low.x;
        const float depth = high.z - low.z;
        auto overhead = std::make_shared<Camera>();
        if (currentCamera) {
            // The renderer keeps the game camera's screen shape current; the new one needs it for
            // its first frame.
            overhead->aspectRatio = currentCamera->aspectRatio;
            overhead->screenWidth = currentCamera->screenWidth;
            overhead->screenHeight = currentCamera->screenHeight;
        }
        overhead->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        overhead->setPosition({low.x + width / 2.0f, height, low.z + depth / 2.0f});
        overhead->orthographic = true;
        // The extent spans the screen's shorter side: the map's side along the longer one counts
        // in proportion, so that the whole map is in view on a screen of any shape.
        const auto across = static_cast<float>(std::max(overhead->screenWidth, 1));
        const auto down = static_cast<float>(std::max(overhead->screenHeight, 1));
        overhead->orthoScale =
            down < across ? std::max(depth, width * down / across) : std::max(width, depth * across / down);
        overhead->updateProjection();
        overhead->updateViewProjection();
        previousCamera = std::move(overhead);
        built_ = true;
    }
    std::swap(previousCamera, currentCamera);
    // The terrain culls its pieces by the camera it is seen through: the game camera's view
    // would leave the map's far rows undrawn from above.
    terrain->camera = currentCamera.get();
    WindowManager::instance()->uiVisible = false;
    return true;
}

bool CameraOrthoInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    if (event.type == InputEvent::keyUp && event.a == mapKey)
        done = true;
    return true;
}

void CameraOrthoInputHandler::deactivate()
{
    std::swap(previousCamera, currentCamera);
    if (HexTerrain* terrain = TurnEditing::terrain())
        terrain->camera = currentCamera.get();
    WindowManager::instance()->uiVisible = true;
}

} // namespace vx
