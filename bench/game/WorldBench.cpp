// The World's frame with 300 dynamic objects, each of two drawables on a one-bone visual, a flasher
// blinking one of them, a timer that re-arms itself every 0.1 s and posts an event, and an event
// of no actions: the update alone, and the whole frame (update, draw submission and the
// renderer's frame on the headless device counting its calls). Release build, one core; the
// target is a whole frame under 1 ms.
#include "../graphics/CountingDevice.h"
#include "game/DynamicObject.h"
#include "game/FlasherAction.h"
#include "game/PostEventAction.h"
#include "game/TimerAction.h"
#include "game/World.h"
#include "graphics/Drawable.h"
#include "graphics/Renderer.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/Effect.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int objectCount = 300;
constexpr float frameTime = 1.0f / 60.0f;

class BenchMaterial : public vx::Effect {
public:
    std::string effectName() const override { return "standard"; }
    bool setParameters() override { return true; }
};

// One triangle, submitted while visible, as a mesh does.
class BenchPart : public vx::Drawable {
    VX_PERSISTABLE_HANDWRITTEN(BenchPart)

public:
    BenchPart() = default;
    BenchPart(vx::bench::CountingDevice* counting, vx::Effect* material) : counting_(counting), material_(material)
    {
        bounds_ = vx::BoundingBox({-1, 0, -1}, {1, 1, 1});
    }
    bool render(int) override
    {
        counting_->bindTriangle();
        counting_->device().drawPrimitive(vx::platform::PrimitiveType::TriangleList, 0, 1);
        return true;
    }
    void submit(vx::Renderer& renderer, float depth) override
    {
        if (!visible_)
            return;
        renderer.setSubmitter(*this, vx::RenderNormal);
        renderer.enqueue(0, material_, depth);
    }

private:
    vx::bench::CountingDevice* counting_ = nullptr;
    vx::Effect* material_ = nullptr;
};

std::shared_ptr<vx::DynamicObject> makeObject(vx::bench::CountingDevice& counting, vx::Effect* material, int index)
{
    auto visual = vx::VisualLibrary::createRootBoneVisual();
    auto hull = std::make_shared<BenchPart>(&counting, material);
    hull->setName("hull");
    auto lamp = std::make_shared<BenchPart>(&counting, material);
    lamp->setName("lamp");
    visual->attachDrawable(0, hull);
    visual->attachDrawable(0, lamp);

    auto object = std::make_shared<vx::DynamicObject>();
    object->setVisual(visual);
    vx::FlasherBinder blink;
    blink.name = "blink";
    blink.drawableNames = {"lamp"};
    blink.onTime = 0.5f;
    blink.offTime = 0.5f;
    object->flasherBindings.push_back(blink);
    auto flash = std::make_shared<vx::FlasherAction>();
    flash->flasher = "blink";
    auto rearm = std::make_shared<vx::TimerAction>();
    rearm->event = "tick";
    rearm->time = 0.1f;
    auto ping = std::make_shared<vx::PostEventAction>();
    ping->event = "ping";
    object->events["addToWorld"] = {flash, rearm};
    object->events["tick"] = {rearm, ping};
    object->events["ping"] = {};
    object->onRestored();
    object->setPosition({static_cast<float>(index % 20) * 10.0f, 0.0f, static_cast<float>(index / 20) * 10.0f});
    return object;
}

// The device, the objects in a World of their own and a renderer without post-processing.
class WorldData {
    vx::bench::CountingDevice counting_;

public:
    WorldData() : counting_(1024, 768)
    {
        counting_.writeEffect("standard", vx::bench::standardEffect);
        if (!counting_.ok())
            return;
        renderer.postProcessing = false;
        renderer.init(counting_.window, nullptr);
        for (int i = 0; i < objectCount; ++i)
            world.addEffectObject(makeObject(counting_, &material_, i));
        ok_ = true;
    }
    bool ok() const { return ok_; }

    vx::World world;
    vx::Renderer renderer;

private:
    BenchMaterial material_;
    bool ok_ = false;
};

WorldData& data()
{
    static WorldData made;
    return made;
}

void BM_WorldUpdate(benchmark::State& state)
{
    WorldData& d = data();
    if (!d.ok()) {
        state.SkipWithError("no headless device");
        return;
    }
    for (auto _ : state)
        d.world.update(frameTime);
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_WorldUpdate)->Unit(benchmark::kMicrosecond);

void BM_WorldFrame(benchmark::State& state)
{
    WorldData& d = data();
    if (!d.ok()) {
        state.SkipWithError("no headless device");
        return;
    }
    for (auto _ : state) {
        d.world.update(frameTime);
        d.world.draw(d.renderer);
        if (!d.renderer.render()) {
            state.SkipWithError("the frame failed");
            return;
        }
    }
    if (d.world.effectObjects.size() != objectCount)
        state.SkipWithError("objects went missing");
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

} // namespace
