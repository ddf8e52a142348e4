#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/Player.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// A mission goal beyond the ordinary victory conditions. The turn processing reports every kill
// and every unit id that was replaced; an objective that is decided names the players it concerns.
class Objective : public Persistable {
public:
    static constexpr const char* staticClassName = "Objective";
    template <BinderOf<Objective> Binder>
    static void bindFields(Binder& b) { b.bind("completed", &Objective::completed); }

    const char* getClassName() const override { return staticClassName; }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<Objective>::instance(); }
    bool write(ScopedWriter& writer, bool = false, bool = false) override { return writeFields(writer); }
    bool restore(ScopedReader& reader, bool labelRead = false) override { return restoreBoundObject(reader, labelRead); }

    virtual std::string text() const = 0;
    virtual std::shared_ptr<Objective> cloneShared() const = 0;
    virtual void replaceUnitId(int32_t /*oldId*/, int32_t /*newId*/) {}
    // True when the kill decided the objective; the players it concerns are appended to out.
    virtual bool onUnitKilled(int32_t killedId, uint32_t ownerId, const std::vector<Player>& players,
                              std::vector<uint32_t>& out) = 0;

    bool completed = false;
};

} // namespace vx
