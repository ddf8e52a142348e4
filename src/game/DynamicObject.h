#pragma once

#include "game/EmitterRecord.h"
#include "game/EventTimer.h"
#include "game/FlasherBinder.h"
#include "game/Flasher.h"
#include "game/ParticleSystemBinder.h"
#include "game/WorldObject.h"
#include "graphics/EventObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class EventAction;

// A world object driven by named events: its definition binds each event name to a list of
// actions (animations, sounds, particle emitters on bones, flashers, starbursts, posted events,
// timers), and lists the emitters and flashers it hangs on its visual. The World updates it
// once a frame; it has finished once expired.
//
// Text form, besides that of WorldObject: "events" (an array of pairs "name" = string and
// "actions" = an array of "action" = EventAction object), "particleEmitters" (an array of
// "emitter" = ParticleSystemBinder object), "flashers" (an array of "flasher" = FlasherBinder
// object).
class DynamicObject : public WorldObject, public EventObject {
    VX_PERSISTABLE_HANDWRITTEN(DynamicObject)

public:
    using Actions = std::vector<std::shared_ptr<EventAction>>;
    using Spawned = std::vector<std::shared_ptr<DynamicObject>>;

    DynamicObject() = default;
    // A copy of a definition: its keys and resolved bindings on its own copy of the visual,
    // nothing running.
    DynamicObject(const DynamicObject& other);
    ~DynamicObject() override;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // Resolves the emitter and flasher bindings against the visual and becomes the visual's
    // event sink.
    bool onRestored() override;

    // Fires "addToWorld".
    void addToWorld() override;
    // Fires "removeFromWorld" and frees the object's running particle emitters.
    void removeFromWorld() override;
    // Also becomes the event sink of the visual and its animation controller.
    void setVisual(std::shared_ptr<Visual> newVisual) override;

    // One frame: flashers, then (unless expired) timers, posted events, the transform and the
    // visual. False once the object has finished. New objects go into `spawned`.
    virtual bool update(float dt, Spawned& spawned);
    virtual void setExpired(bool flag) { expired = flag; }
    bool isExpired() const { return expired; }

    bool fireEvent(const std::string& name) override;
    std::vector<std::string> eventNames() const override;
    void playAnimation(const std::string& animation, const std::string& onComplete, bool enable) override;
    void playSound(const std::string& sound, bool enable, bool loop, bool dialog) override;
    void setParticleSystem(const std::string& name, bool enable) override;
    void fireStarburst(const std::string& starburst, const std::string& bone) override;
    void addTimer(float seconds, const std::string& event) override;
    void postEvent(const std::string& name) override;
    void setFlasher(const std::string& name, bool enable) override;

    // Definition.
    std::map<std::string, Actions> events;
    std::vector<ParticleSystemBinder> emitterBindings;
    std::vector<FlasherBinder> flasherBindings;
    // Resolved by onRestored.
    std::map<std::string, EmitterRecord> emitters;
    std::map<std::string, Flasher> flasherTemplates;
    // Running.
    std::map<std::string, Flasher> runningFlashers;
    std::vector<EventTimer> timers;
    std::vector<std::string> postedEvents;
    // Non-dialog sounds started here, by name.
    std::map<std::string, uint32_t> playingSounds;
    bool expired = false;

protected:
    // The keys of a dynamic object after those of a world object.
    void writeDynamicKeys(ScopedWriter& writer);

private:
    bool readEvents(ScopedReader& reader);
    template <class Binder>
    bool readBinders(ScopedReader& reader, const char* entryKey, std::vector<Binder>& out);
    void resolveEmitters();
    // Templates of the flasher bindings whose drawables the visual has; found drawables are hidden.
    void resolveFlashers();
    void freeEmitters();
    // The current world matrix of a bone of the visual; false when it has none.
    bool boneWorld(int boneId, const Matrix43& offset, Matrix43& out) const;

    std::vector<std::string> firing_;
};

} // namespace vx
