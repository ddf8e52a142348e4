#include "game/World.h"

#include "brask/math/Vector3.h"
#include "game/DynamicObject.h"
#include "game/GameObject.h"
#include "graphics/Light.h"
#include "graphics/Renderer.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

#include <algorithm>

namespace vx {

void World::addGameObject(std::shared_ptr<GameObject> object)
{
    if (!object)
        return;
    object->setExpired(false);
    gameObjects.push_back(object);
    object->addToWorld();
}

void World::addEffectObject(std::shared_ptr<DynamicObject> object)
{
    if (!object)
        return;
    effectObjects.push_back(object);
    object->addToWorld();
}

void World::setTerrain(std::shared_ptr<DynamicObject> newTerrain)
{
    if (terrain)
        terrain->setExpired(true);
    terrain = std::move(newTerrain);
}

template <class T>
void World::updateList(std::vector<std::shared_ptr<T>>& objects, float dt,
                       std::vector<std::shared_ptr<DynamicObject>>& spawned)
{
    // By index, holding the object: an update may add to the lists, which moves their elements.
    size_t i = 0;
    while (i < objects.size()) {
        const std::shared_ptr<T> object = objects[i];
        if (object->update(dt, spawned)) {
            ++i;
            continue;
        }
        object->removeFromWorld();
        // The walk goes on at the same place, with the element that moved up.
        if (i < objects.size() && objects[i] == object)
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void World::update(float dt)
{
    const float scaled = dt * timeScale;
    // The list is kept between frames so that a steady world allocates nothing.
    std::vector<std::shared_ptr<DynamicObject>> spawned;
    spawned.swap(spawned_);
    spawned.clear();
    updateList(gameObjects, scaled, spawned);
    updateList(effectObjects, scaled, spawned);
    if (const std::shared_ptr<DynamicObject> held = terrain)
        held->update(scaled, spawned);
    for (const auto& object : spawned) {
        if (!object)
            continue;
        effectObjects.push_back(object);
        object->addToWorld();
    }
    spawned.clear();
    spawned_.swap(spawned);
}

void World::draw(Renderer& renderer)
{
    renderer.lights.insert(renderer.lights.end(), lights.begin(), lights.end());
    for (const auto& object : effectObjects)
        object->draw(renderer);
    if (!gameObjectsHidden) {
        for (const auto& object : gameObjects)
            object->draw(renderer);
    }
    if (terrain)
        terrain->draw(renderer);
}

void World::clear()
{
    // Each list is taken out first: removal events may look at the world.
    std::vector<std::shared_ptr<DynamicObject>> effects;
    effects.swap(effectObjects);
    for (const auto& object : effects) {
        object->removeFromWorld();
        object->setExpired(true);
    }
    std::vector<std::shared_ptr<GameObject>> figures;
    figures.swap(gameObjects);
    for (const auto& object : figures) {
        object->removeFromWorld();
        object->setExpired(true);
    }
    if (terrain) {
        terrain->setExpired(true);
        terrain.reset();
    }
    // What stood over the world goes with it: a number still rising from the last playback must
    // not float over the page the player lands on.
    std::vector<std::weak_ptr<Window>> floated;
    floated.swap(floated_);
    for (const auto& held : floated) {
        const std::shared_ptr<Window> window = held.lock();
        if (!window || window->removed || window->removeOnClose)
            continue;
        // A hidden window runs no frames, so its close would never end: it goes at once.
        if (window->show)
            window->close();
        else
            window->markRemoved();
    }
}

void World::floatWindow(WindowManager& windows, const std::shared_ptr<Window>& window, const WindowScope& scope)
{
    if (!window)
        return;
    std::erase_if(floated_, [](const std::weak_ptr<Window>& held) {
        const std::shared_ptr<Window> open = held.lock();
        return !open || open->isRemovedInTree();
    });
    floated_.push_back(window);
    windows.addWindow(true, window, scope);
}

bool World::pickObjects(const Vector3& origin, const Vector3& direction,
                        std::vector<std::shared_ptr<GameObject>>& hits)
{
    if (gameObjectsHidden)
        return false;
    bool found = false;
    for (const auto& object : gameObjects) {
        Vector3 point;
        if (object->intersectRay(origin, direction, point)) {
            hits.push_back(object);
            found = true;
        }
    }
    return found;
}

bool World::findObjectById(int unitId, std::shared_ptr<GameObject>& out) const
{
    for (const auto& object : gameObjects) {
        if (object->unitId == unitId && !object->isExpired()) {
            out = object;
            return true;
        }
    }
    return false;
}

} // namespace vx
