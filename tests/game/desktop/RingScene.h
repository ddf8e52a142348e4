#pragma once
// The scene of the turning-ring pictures: a 6 x 6 field of the bundled temperate tiles (rocks,
// grass, road) with the current camera looking down at hex (3, 2) from behind and above, as a
// player does, and a panel with a line of text as a selected unit's panels are.
#include "brask/Camera.h"
#include "game/HexTerrain.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "ui/Font.h"
#include "ui/TextControl.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <cmath>
#include <memory>

namespace vx::test {

// The field's terrain on the current camera; null when the tiles' visual cannot be had.
inline std::shared_ptr<HexTerrain> ringField()
{
    std::shared_ptr<Visual> tiles;
    if (!VisualLibrary::instance()->getVisual("tiles/temperate", tiles))
        return nullptr;
    HexMap map;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            MapHex hex;
            hex.tile = y < 2 ? "rocks" : y < 4 ? "grass" : "road";
            map.hexes[{x, y}] = hex;
        }
    auto terrain = std::make_shared<HexTerrain>();
    terrain->setVisual(tiles);
    terrain->buildFromMap(map);
    terrain->camera = currentCamera.get();
    return terrain;
}

// The ring's hex on the field, and the camera aimed at it. Returns the ring's place on the ground.
inline Vector2 aimAtTheRing(const HexTerrain& terrain, Vector3& ringCentre)
{
    const Vector2 ring = terrain.transform.hexToWorld({3, 2});
    ringCentre = {ring.x, 0.0f, ring.y};
    const float height = 45.0f;
    const float back = 40.0f;
    currentCamera->angles = {0.0f, std::atan2(height, back), 0.0f};
    currentCamera->setPosition(ringCentre + Vector3(0.0f, height, -back));
    currentCamera->rebuildView();
    currentCamera->updateViewProjection();
    return ring;
}

// A panel of `look` at `position` holding "Headquarters 12/12", added to the window tree.
inline std::shared_ptr<Window> addTextPanel(const std::shared_ptr<WindowColor>& look, Vector2i position)
{
    auto panel = std::make_shared<Window>();
    panel->name = "panel";
    panel->position = position;
    panel->size = {200, 40};
    panel->setVisual(look);
    auto text = std::make_shared<TextControl>();
    text->position = {4, 8};
    text->size = {190, 24};
    text->text = "Headquarters 12/12";
    auto font = std::make_shared<Font>();
    font->fontSize = 14;
    text->font = font;
    text->onRestored();
    WindowManager::instance()->setVisualQuad(*text->textureVisual);
    panel->addChild(false, text);
    WindowManager::instance()->addWindow(true, panel, WindowScope::session());
    return panel;
}

} // namespace vx::test
