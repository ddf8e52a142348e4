#pragma once

// The unit figures' tests: game objects on the test visual "tank" (a turret bone), the visual
// "rocket" with an "exhaust" bone, the smoke system "projectileSmoke", and game objects that log
// every event they fire.

#include "GameFixture.h"
#include "game/GameObject.h"
#include "game/Projectile.h"
#include "graphics/ParticleFileWriter.h"
#include "graphics/ParticleSamples.h"
#include "graphics/SkeletonSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// A game object that notes the name of every event it fires (bound or not), in order.
class LoggingUnit : public GameObject {
public:
    bool fireEvent(const std::string& name) override
    {
        fired.push_back(name);
        return GameObject::fireEvent(name);
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(fired.begin(), fired.end(), name)); }
    // The position of the first firing of the name, or -1.
    int indexOf(const std::string& name) const
    {
        const auto found = std::find(fired.begin(), fired.end(), name);
        return found == fired.end() ? -1 : static_cast<int>(found - fired.begin());
    }

    std::vector<std::string> fired;
};

class UnitFigureFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        const std::string path = (data.path() / "particle.dat").string();
        ASSERT_TRUE(ParticleFileWriter::save(path, ParticleFileWriter::write({sampleSystem("projectileSmoke")})));
        particles->init(path);
        writeRocketVisual();
    }

    // The visual "rocket": bones root (0) and exhaust (1, one unit behind); a drawable "body".
    void writeRocketVisual()
    {
        auto root = makeBone(0, "root");
        auto exhaust = makeBone(1, "exhaust", {}, {0.0f, 0.0f, -1.0f});
        root->children.push_back(exhaust);
        auto controller = std::make_shared<AnimationController>();
        controller->setSkeleton({root});
        controller->computeInverseBinds();
        Visual visual;
        visual.setController(controller);
        visual.attachDrawable(0, drawable("body"));
        data.write("definitions/meshes/rocket.bpf", documentOf(visual));
    }

    // A logging unit on the tank visual at (x, 0, z) facing +z, of the weapon type, turning the
    // whole unit. Binds nothing.
    std::shared_ptr<LoggingUnit> unit(float x, float z,
                                      WeaponDisplay::WeaponType weapon = WeaponDisplay::WeaponType::Machinegun)
    {
        auto made = std::make_shared<LoggingUnit>();
        std::shared_ptr<Visual> tank;
        EXPECT_TRUE(VisualLibrary::instance()->getVisual("tank", tank));
        made->setVisual(tank);
        made->setPosition({x, 0.0f, z});
        made->weaponDisplay.weaponType = weapon;
        return made;
    }
    // A game object read from the body of its definition on the tank visual.
    std::shared_ptr<GameObject> defined(const std::string& body)
    {
        return objectFromText<GameObject>("object GameObject { visual = \"tank\"; " + body + " }");
    }

    void update(GameObject& o, float dt = 0.1f, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            o.update(dt, spawned);
    }
    // Updates the shooter and its target in turn, and every spawned projectile after them, as the
    // World would; at most `frames` frames, until `done` holds.
    template <class Done>
    int run(const std::vector<std::shared_ptr<GameObject>>& units, Done done, int frames = 200, float dt = 0.05f)
    {
        for (int frame = 1; frame <= frames; ++frame) {
            for (const auto& u : units)
                u->update(dt, spawned);
            for (auto it = flying.begin(); it != flying.end();) {
                if ((*it)->update(dt, spawned)) {
                    ++it;
                } else {
                    (*it)->removeFromWorld();
                    it = flying.erase(it);
                }
            }
            for (auto& s : spawned) {
                s->addToWorld();
                flying.push_back(s);
            }
            spawned.clear();
            if (done())
                return frame;
        }
        return -1;
    }

    std::vector<std::shared_ptr<DynamicObject>> flying;
};

} // namespace vx::test
