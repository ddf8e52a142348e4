#pragma once

#include "brask/Singleton.h"
#include "ui/WindowScope.h"

#include <memory>
#include <vector>

namespace vx {

class DynamicObject;
class GameObject;
class Light;
class Renderer;
class Window;
class WindowManager;
struct Vector3;

// Everything drawn in the 3D scene: the map's terrain, one game object per shown unit, short-lived
// effect objects (projectiles, explosions, previews and whatever objects spawn) and the lights.
// Once a frame the application advances it and has it submit its objects to the renderer.
// Objects are shared: one that other code still holds outlives its removal from the lists.
class World : public Singleton<World> {
public:
    // The game's world is instance(); tests may make their own.
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Clears the object's expired flag, appends it and adds it to the world.
    void addGameObject(std::shared_ptr<GameObject> object);
    void addEffectObject(std::shared_ptr<DynamicObject> object);
    // Expires the terrain there was (without removing it from the world) and keeps the new one,
    // which may be empty.
    void setTerrain(std::shared_ptr<DynamicObject> newTerrain);

    // One frame of dt seconds, scaled by timeScale: game objects, then effect objects, then the
    // terrain; a finished object is removed from the world and dropped. Objects spawned meanwhile
    // join the effect objects afterwards and are first updated in the next frame. 0 only drops
    // the objects that have finished.
    void update(float dt);
    // The lights, then effect objects, game objects (unless hidden) and the terrain.
    void draw(Renderer& renderer);
    // Removes every object and the terrain, and closes every window floated over the world; the
    // lights, the hidden flag and the time scale stay.
    void clear();
    // A window that stands over the world (a rising number, a unit's bar, its pop-up menu): added
    // at the front of its layer to the window manager, and the world's, so that it goes with the
    // world's objects when the world is cleared at the game's end, whatever its own time left.
    // The scope is the window's own besides (see WindowScope).
    void floatWindow(WindowManager& windows, const std::shared_ptr<Window>& window, const WindowScope& scope);
    size_t floatedWindowCount() const { return floated_.size(); }

    // Appends the game objects the ray hits, in list order; false when none (always while game
    // objects are hidden).
    bool pickObjects(const Vector3& origin, const Vector3& direction, std::vector<std::shared_ptr<GameObject>>& hits);
    // The first game object of the unit that has not expired; out stays as it was when none.
    bool findObjectById(int unitId, std::shared_ptr<GameObject>& out) const;

    std::shared_ptr<DynamicObject> terrain;
    std::vector<std::shared_ptr<DynamicObject>> effectObjects;
    std::vector<std::shared_ptr<GameObject>> gameObjects;
    std::vector<std::shared_ptr<Light>> lights;
    // While set, game objects are updated but neither drawn nor picked.
    bool gameObjectsHidden = false;
    // Applied to every frame time the objects are given.
    float timeScale = 1.0f;

private:
    // Updates each object of the list in order; erases and removes from the world those that
    // finished.
    template <class T>
    void updateList(std::vector<std::shared_ptr<T>>& objects, float dt, std::vector<std::shared_ptr<DynamicObject>>& spawned);

    std::vector<std::shared_ptr<DynamicObject>> spawned_;
    // Those still open are closed by clear; gone ones are dropped as new ones come.
    std::vector<std::weak_ptr<Window>> floated_;
};

} // namespace vx
