/*
 * Drives a world object through named events. Text keys fill the event lists and bindings,
 * onRestored resolves the bindings against the visual's bones and drawables, and update advances
 * whatever is running. An event is fired directly or queued in postedEvents, which update empties
 * after the timers have added theirs; its actions then call back into playAnimation,
 * setParticleSystem, setFlasher and the like. Bindings must be resolved before such events fire,
 * because those calls look names up in the resolved maps. A running emitter is known by pointer
 * and generation together, since its slot may pass to another owner.
 */
#include "game/DynamicObject.h"

#include "audio/SoundManager.h"
#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/ObjectArray.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "game/EventAction.h"
#include "graphics/AnimationController.h"
#include "graphics/Drawable.h"
#include "graphics/EmitterPointManager.h"
#include "graphics/ParticleManager.h"
#include "graphics/Visual.h"

#include <utility>

namespace vx {

VX_REGISTER_PERSISTABLE(DynamicObject)

DynamicObject::DynamicObject(const DynamicObject& other)
    : WorldObject(other)
    , EventObject(other)
    , events(other.events)
    , emitterBindings(other.emitterBindings)
    , flasherBindings(other.flasherBindings)
    , emitters(other.emitters)
    , expired(other.expired)
{
    // The other object's running emitters stay its own.
    for (auto& [name, record] : emitters) {
        // With pointer and generation left in place, the copy would pass the holds check and free
        // an emitter the other object is still running. Bone, system and offset stay, so the copy
        // can start its own without resolving again.
        record.emitter = nullptr;
        record.generation = 0;
    }
    // The templates must blink this object's drawables, not the other's.
    resolveFlashers();
    if (visual())
        visual()->setListener(this);
}

DynamicObject::~DynamicObject()
{
    // The records hold plain pointers to the manager's emitters, so destroying the map alone would
    // not free them.
    freeEmitters();
    // The visual may outlive this object in other hands: it must not report to it any more.
    if (visual() && visual()->listener() == this)
        visual()->setListener(nullptr);
}

// ---- definition ----------------------------------------------------------------------------

void DynamicObject::writeDynamicKeys(ScopedWriter& writer)
{
    writer.writeKey("events");
    writer.beginArray();
    for (const auto& [name, actions] : events) {
        // readEvents takes the name and then insists on "actions" as the next key, so the two must
        // be written in this order.
        writer.writeKey("name");
        writer.writeString(name, true);
        writer.writeKey("actions");
        writer.beginArray();
        for (const auto& action : actions) {
            writer.writeKey("action");
            action->write(writer);
        }
        writer.endArray();
    }
    writer.endArray();
    writer.writeKey("particleEmitters");
    writer.beginArray();
    for (ParticleSystemBinder& binder : emitterBindings) {
        writer.writeKey("emitter");
        binder.write(writer);
    }
    writer.endArray();
    writer.writeKey("flashers");
    writer.beginArray();
    for (FlasherBinder& binder : flasherBindings) {
        writer.writeKey("flasher");
        binder.write(writer);
    }
    writer.endArray();
}

bool DynamicObject::write(ScopedWriter& writer, bool, bool omitLabel)
{
    {
        // The inner block closes the scope before isGood is asked, so whatever the scope does on
        // closing counts in the result.
        WriterScope scope(writer, *this, omitLabel);
        writeKeys(writer);
        writeDynamicKeys(writer);
    }
    return writer.isGood();
}

bool DynamicObject::readEvents(ScopedReader& reader)
{
    // A second "events" key replaces the earlier lists instead of adding to them.
    events.clear();
    return readNamedArray(reader, [&](std::string name) {
        if (!reader.expectKey("actions"))
            return false;
        // An action that cannot be made ends its list: the event keeps the actions before it.
        Actions actions;
        const bool read = readObjectArray(reader, "action", actions);
        // Of a name given twice the later list holds.
        events.insert_or_assign(std::move(name), std::move(actions));
        return read;
    });
}

template <class Binder>
bool DynamicObject::readBinders(ScopedReader& reader, const char* entryKey, std::vector<Binder>& out)
{
    // The array reader yields shared pointers while the bindings are held by value, hence the
    // detour. The old content of out is replaced even when the read fails, by whatever entries the
    // read left in the list.
    std::vector<std::shared_ptr<Binder>> read;
    const bool ok = readObjectArray(reader, entryKey, read);
    out.clear();
    for (const auto& binder : read)
        out.push_back(*binder);
    return ok;
}

bool DynamicObject::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    // A key matched here is known even if its value fails to read: the return value reports the
    // failure, the flag only an unknown key.
    unknownKey = false;
    if (key == "events")
        return readEvents(reader);
    if (key == "particleEmitters")
        return readBinders(reader, "emitter", emitterBindings);
    if (key == "flashers")
        return readBinders(reader, "flasher", flasherBindings);
    return WorldObject::restoreKey(key, reader, unknownKey);
}

void DynamicObject::resolveEmitters()
{
    emitters.clear();
    const std::shared_ptr<AnimationController> controller = visual() ? visual()->controller() : nullptr;
    for (const ParticleSystemBinder& binding : emitterBindings) {
        int boneId = 0;
        Matrix43 offset;
        // The order matters: the controller is checked before it is used, and the bone id is found
        // before its transform is asked for. A binding that fails gets no record, so
        // setParticleSystem later reports its name as not found.
        if (!controller || !controller->boneIdByName(binding.bone, boneId) ||
            !controller->getBoneTransform(boneId, offset)) {
            Trace::print("unknown bone %s for emitter system %s", binding.bone.c_str(), binding.system.c_str());
            ASSERT(false, "unknown bone %s for emitter system %s", binding.bone.c_str(), binding.system.c_str());
            continue;
        }
        EmitterRecord record;
        record.boneId = boneId;
        // A null system is still recorded; setParticleSystem then frees what was running and
        // starts nothing.
        record.system = ParticleManager::instance()->findSystem(binding.system.c_str());
        record.offset = offset;
        // Of two bindings with the same name, the later one holds.
        emitters[binding.name] = record;
    }
}

void DynamicObject::resolveFlashers()
{
    flasherTemplates.clear();
    if (!visual())
        return;
    for (const FlasherBinder& binding : flasherBindings) {
        Flasher flasher;
        for (const std::string& drawableName : binding.drawableNames) {
            std::shared_ptr<Drawable> drawable;
            if (visual()->findDrawable(drawableName, drawable))
                flasher.drawables.push_back(std::move(drawable));
        }
        // A flasher for which no drawable was found gets no template, so setFlasher treats its
        // name as unknown.
        if (flasher.drawables.empty())
            continue;
        // A Flasher starts with on false, so its drawables are hidden to match; otherwise they
        // would stay lit through the first dark phase.
        flasher.show(false);
        flasher.onTime = binding.onTime;
        flasher.offTime = binding.offTime;
        flasherTemplates[binding.name] = std::move(flasher);
    }
}

bool DynamicObject::onRestored()
{
    // Both resolvers read the visual, so it must be set by now. Without one, each emitter binding
    // is reported as unknown and no flasher templates are made.
    resolveEmitters();
    resolveFlashers();
    if (visual())
        visual()->setListener(this);
    return true;
}

// ---- world ---------------------------------------------------------------------------------

void DynamicObject::setVisual(std::shared_ptr<Visual> newVisual)
{
    // Has to happen before the base call, after which visual() is the new one. The listener is
    // compared first because another object may have taken the old visual over.
    if (visual() && visual()->listener() == this)
        visual()->setListener(nullptr);
    WorldObject::setVisual(std::move(newVisual));
    if (visual())
        visual()->setListener(this);
}

void DynamicObject::addToWorld()
{
    // The flag changes after the event, so actions bound to "addToWorld" still see inWorld as
    // false.
    fireEvent("addToWorld");
    inWorld = true;
}

void DynamicObject::freeEmitters()
{
    for (auto& [name, record] : emitters) {
        // A slot freed and given to another owner meanwhile is not ours to free.
        if (ParticleManager::holds(record.emitter, record.generation))
            ParticleManager::instance()->freeEmitter(record.emitter);
        // Cleared so that a second call, such as the destructor's after removeFromWorld, has no
        // emitter left to free.
        record.emitter = nullptr;
    }
}

void DynamicObject::removeFromWorld()
{
    // Fired before the emitters are freed, so an emitter started by one of these actions is freed
    // as well.
    fireEvent("removeFromWorld");
    freeEmitters();
    inWorld = false;
}

bool DynamicObject::update(float dt, Spawned&)
{
    // Flashers step ahead of the expired check, so they still advance in an update that returns
    // false.
    for (auto it = runningFlashers.begin(); it != runningFlashers.end();) {
        if (it->second.step(dt))
            ++it;
        else
            it = runningFlashers.erase(it);
    }
    if (expired)
        return false;

    // A timer that runs out takes effect in this update, through the posted events below.
    size_t kept = 0;
    // Closes the gaps in place and keeps the order. With 0.5, 0.01 and 2.0 seconds left and a dt
    // of 0.02, the second timer posts its event, the third moves from index 2 to 1, and resize
    // cuts the list to two.
    for (size_t i = 0; i < timers.size(); ++i) {
        EventTimer& timer = timers[i];
        timer.remaining -= dt;
        if (timer.remaining <= 0.0f) {
            Trace::print("fire timer event %s", timer.event.c_str());
            postEvent(timer.event);
            continue;
        }
        // Until the first timer runs out, kept equals i, and the timer would be moved onto itself.
        if (kept != i)
            timers[kept] = std::move(timer);
        ++kept;
    }
    timers.resize(kept);

    // Events posted while these run wait for the next update: an event that posts itself runs
    // once a frame, never in a loop.
    if (!postedEvents.empty()) {
        // The swap leaves postedEvents empty for new posts while firing_ is walked. Walking
        // postedEvents itself would break as soon as an action posted an event and the vector
        // reallocated.
        firing_.clear();
        firing_.swap(postedEvents);
        for (const std::string& name : firing_)
            fireEvent(name);
        firing_.clear();
    }

    // Transform and visual come last, so changes made by the events above are already in place for
    // this frame.
    updateTransform();
    if (visual())
        visual()->update(dt);
    // If an event above expired the object, the next update reports it.
    return true;
}

// ---- events --------------------------------------------------------------------------------

bool DynamicObject::fireEvent(const std::string& name)
{
    // The result tells whether the name is bound, not whether its actions achieved anything; a
    // bound but empty list also gives true. GameObject::enterState relies on this to decide
    // whether it must post the end event itself.
    const auto found = events.find(name);
    if (found == events.end())
        return false;
    // Actions never change the bindings, so the list stays where it is while they run.
    const Actions& actions = found->second;
    for (size_t i = 0; i < actions.size(); ++i)
        actions[i]->execute(*this);
    return true;
}

std::vector<std::string> DynamicObject::eventNames() const
{
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const auto& entry : events)
        names.push_back(entry.first);
    return names;
}

void DynamicObject::postEvent(const std::string& name)
{
    // Only queued, so a caller in the middle of an action or a state change is not re-entered.
    postedEvents.push_back(name);
}

void DynamicObject::addTimer(float seconds, const std::string& event)
{
    Trace::print("add timer %.2f %s", seconds, event.c_str());
    // A timer of zero seconds fires at the next pass over the timers, because dt is subtracted
    // before the test.
    timers.push_back({seconds, event});
}

void DynamicObject::playAnimation(const std::string& animation, const std::string& onComplete, bool enable)
{
    // With enable false nothing is played, and a running animation is not stopped either.
    if (!enable || !visual())
        return;
    visual()->playAnimation(animation);
    // An empty onComplete leaves the controller's end event as it was.
    if (!onComplete.empty() && visual()->controller())
        visual()->controller()->setEndEvent(onComplete);
}

void DynamicObject::playSound(const std::string& sound, bool enable, bool loop, bool dialog)
{
    SoundManager& sounds = *SoundManager::instance();
    if (dialog) {
        // Dialog lines are not remembered: nothing stops them, and one plays at a time.
        sounds.play(sound, SoundCategory::Dialog, 1.0f, false);
        return;
    }
    // Stopping comes first for both values of enable, so starting a sound again replaces the
    // earlier one and at most one per name is remembered.
    if (const auto found = playingSounds.find(sound); found != playingSounds.end()) {
        sounds.stopSound(found->second);
        playingSounds.erase(found);
    }
    if (!enable)
        return;
    // An id of zero means nothing was started and is not remembered.
    if (const uint32_t id = sounds.play(sound, SoundCategory::Effects, 1.0f, loop))
        playingSounds[sound] = id;
}

bool DynamicObject::boneWorld(int boneId, const Matrix43& offset, Matrix43& out) const
{
    // When the bone has no matrix, out is left untouched and the caller keeps its own fallback.
    const Matrix43* bone = visual() && visual()->boneyard() ? visual()->boneyard()->get(boneId) : nullptr;
    if (!bone)
        return false;
    out = offset * *bone;
    return true;
}

void DynamicObject::setParticleSystem(const std::string& name, bool enable)
{
    const auto found = emitters.find(name);
    if (found == emitters.end()) {
        Trace::print("particleSystem %s not found on dynamicobject", name.c_str());
        return;
    }
    EmitterRecord& record = found->second;
    ParticleManager& particles = *ParticleManager::instance();
    // Enabling a system that already runs restarts it: the old emitter goes first, so one name
    // never has two.
    if (ParticleManager::holds(record.emitter, record.generation))
        particles.freeEmitter(record.emitter);
    // Cleared ahead of the early returns below, so no record keeps a pointer to a freed emitter.
    record.emitter = nullptr;
    if (!enable || !record.system)
        return;
    ParticleEmitter* emitter = particles.spawnEmitter(record.system);
    if (!emitter)
        return;
    record.emitter = emitter;
    // The id the slot has now; holds compares it later to tell whether the slot is still ours.
    record.generation = emitter->id;
    emitter->attachTransform = record.offset;
    Matrix43 world;
    if (boneWorld(record.boneId, record.offset, world))
        emitter->transform = world;
    // From now on the visual moves it with the bone and lets it go when it dies.
    if (visual())
        visual()->attachEmitter(record.boneId, particles, emitter);
}

void DynamicObject::fireStarburst(const std::string& starburst, const std::string& bone)
{
    // The object's own position serves when the bone name is empty or unknown, or when the bone
    // has no current matrix.
    Vector3 at = position;
    const std::shared_ptr<AnimationController> controller = visual() ? visual()->controller() : nullptr;
    int boneId = 0;
    Matrix43 transform;
    Matrix43 world;
    if (!bone.empty() && controller && controller->boneIdByName(bone, boneId) &&
        controller->getBoneTransform(boneId, transform) && boneWorld(boneId, transform, world))
        at = world.translation();
    EmitterPointManager::instance()->fire(starburst, at);
}

void DynamicObject::setFlasher(const std::string& name, bool enable)
{
    const auto found = flasherTemplates.find(name);
    if (found == flasherTemplates.end()) {
        Trace::print("flasher %s not found on dynamicobject", name.c_str());
        return;
    }
    const auto running = runningFlashers.find(name);
    if (running == runningFlashers.end()) {
        // The running copy shares the template's drawables but has its own phase and timer, so the
        // template stays at its dark start.
        if (enable)
            runningFlashers.emplace(name, found->second);
        return;
    }
    if (enable) {
        // Starts over dark; the drawables keep their look until the next toggle.
        running->second = found->second;
        return;
    }
    // Hidden before it is erased, since nothing would step it afterwards and lit drawables would
    // stay lit.
    running->second.show(false);
    runningFlashers.erase(running);
}

} // namespace vx
