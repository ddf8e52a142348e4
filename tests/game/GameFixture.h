#pragma once

// The world presentation's tests, on the headless backend: a headless device (the particle
// manager's sprite batch needs one), a data folder of the test's own, a headless sound device, the
// game's particle manager on two sample systems and a test visual with a skeleton and named
// drawables that note their submissions.

#include "audio/SoundManager.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/WriterScope.h"
#include "game/DynamicObject.h"
#include "graphics/Animation.h"
#include "graphics/AnimationController.h"
#include "graphics/Bone.h"
#include "graphics/Drawable.h"
#include "graphics/EmitterPointManager.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/ParticleFileWriter.h"
#include "graphics/ParticleManager.h"
#include "graphics/ParticleSamples.h"
#include "graphics/Renderer.h"
#include "graphics/SkeletonSamples.h"
#include "graphics/SpriteBatch.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "support/DataFolder.h"
#include "support/Persistence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// What the recording drawables of every visual submitted, in order ("hull", "lamp", ...).
std::vector<std::string>& submissions();

// A drawable that notes its submissions (when visible) and is hit by rays crossing its local
// plane y = 0 inside the square -1..1.
class RecordingDrawable : public Drawable {
    VX_PERSISTABLE_HANDWRITTEN(RecordingDrawable)

public:
    RecordingDrawable() { bounds_ = BoundingBox({-1, 0, -1}, {1, 0, 1}); }
    bool render(int) override { return true; }
    void submit(Renderer&, float) override
    {
        if (visible_)
            submissions().push_back(name_);
    }
    bool intersectRay(const Vector3& origin, const Vector3& direction, Vector3& hit, Vector3& normal) override
    {
        if (direction.y == 0.0f)
            return false;
        const float t = -origin.y / direction.y;
        hit = origin + direction * t;
        normal = {0, 1, 0};
        return t >= 0.0f && hit.x >= -1 && hit.x <= 1 && hit.z >= -1 && hit.z <= 1;
    }
    bool write(ScopedWriter& writer, bool, bool omitLabel) override
    {
        WriterScope scope(writer, *this, omitLabel);
        return Drawable::write(writer, false, true);
    }
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.start());
        submissions().clear();
        VisualLibrary::instance()->clear();
        const std::string path = (data.path() / "particle.dat").string();
        ASSERT_TRUE(ParticleFileWriter::save(path, ParticleFileWriter::write({sampleSystem("spark"), sampleSystem("smoke")})));
        particles = ParticleManager::instance();
        particles->init(path);
        EmitterPointManager::instance()->starbursts.clear();
        EmitterPointManager::instance()->active.clear();
        writeTankVisual();
    }
    void TearDown() override
    {
        VisualLibrary::instance()->clear();
        particles->init("");
        SpriteBatch::instance()->shutdown();
    }

    // The visual "tank": bones root (0) and turret (1, two units up); drawables "hull" on the
    // root, "lamp" and "beacon" on the turret; the animation "open" of three frames (0.1 s).
    void writeTankVisual()
    {
        auto root = makeBone(0, "root");
        auto turret = makeBone(1, "turret", {}, {0.0f, 2.0f, 0.0f});
        root->children.push_back(turret);
        auto controller = std::make_shared<AnimationController>();
        controller->setSkeleton({root});
        controller->computeInverseBinds();
        Visual visual;
        visual.setController(controller);
        visual.attachDrawable(0, drawable("hull"));
        visual.attachDrawable(1, drawable("lamp"));
        visual.attachDrawable(1, drawable("beacon"));
        auto open = std::make_shared<Animation>();
        open->framecount = 3;
        visual.addAnimation("open", open);
        data.write("definitions/meshes/tank.bpf", documentOf(visual));
    }
    static std::shared_ptr<RecordingDrawable> drawable(const std::string& name)
    {
        auto made = std::make_shared<RecordingDrawable>();
        made->setName(name);
        return made;
    }

    // A dynamic object read from the body of its definition (the keys inside the braces).
    std::shared_ptr<DynamicObject> object(const std::string& body)
    {
        auto made = objectFromText<DynamicObject>("object DynamicObject { " + body + " }");
        EXPECT_TRUE(made) << trace();
        return made;
    }
    std::shared_ptr<Drawable> drawableOf(DynamicObject& o, const std::string& name)
    {
        std::shared_ptr<Drawable> found;
        EXPECT_TRUE(o.visual() && o.visual()->findDrawable(name, found)) << name;
        return found;
    }
    int activeEmitters() const
    {
        int n = 0;
        for (const auto& e : particles->emitters())
            n += e.active ? 1 : 0;
        return n;
    }
    // The game's sound manager outlives the test: nothing of it may keep playing.
    static void stopSounds()
    {
        SoundManager& sounds = *SoundManager::instance();
        std::vector<uint32_t> ids;
        for (const auto& playing : sounds.playing())
            ids.push_back(playing.id);
        for (uint32_t id : ids)
            sounds.stopSound(id);
        sounds.update();
    }
    std::string trace() { return gfx.trace(); }
    bool traced(const std::string& line) { return trace().find(line) != std::string::npos; }

    GraphicsTestDevice gfx;
    DataFolder data;
    ParticleManager* particles = nullptr;
    DynamicObject::Spawned spawned;
};

} // namespace vx::test
