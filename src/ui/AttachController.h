#pragma once

#include "brask/io/ObjectBinder.h"
#include "ui/Edge.h"
#include "ui/WindowController.h"

namespace vx {

// Pins a window to edges of its parent. Two text forms: through its binder (inline in a window
// and in ".bp2" definitions) the edges are "Edge" objects; through its own write and key-by-key
// restore (".bpf" definitions, written as a top-level object) they are flat keys, `top` and
// `topOffset` and so on.
class AttachController : public WindowController {
public:
    static constexpr const char* staticClassName = "AttachController";
    const char* getClassName() const override { return staticClassName; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<AttachController>(*this); }
    BinderBase* getObjectBinder() const override { return &ObjectBinder<AttachController>::instance(); }

    static void bindFields(ObjectBinder<AttachController>& b);

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    bool update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size, bool& close,
        bool& keep) override;

    Edge top;
    Edge left;
    Edge bottom;
    Edge right;
};

} // namespace vx
