#pragma once

#include "brask/io/FieldBinder.h"

#include <memory>

namespace vx {

// A shared pointer to a persistent U: nothing while null, else the pointee's text ("object" or
// "defined" label); restoring creates the pointee through the factory.
template <class T, class U>
class SmartPtrBinder : public FieldBinder<T> {
public:
    SmartPtrBinder(const char* key, std::shared_ptr<U> T::*member, bool override = false)
        : FieldBinder<T>(key, override)
        , member_(member)
    {
    }

    bool write(ScopedWriter& writer, Persistable& o, bool) override
    {
        const std::shared_ptr<U>& pointee = this->object(o).*member_;
        if (!pointee)
            return true;
        writer.writeKey(this->key());
        BinderSupport::writeNested(writer, *pointee);
        return true;
    }

    bool restoreOwnKey(std::string_view, ScopedReader& reader, Persistable& o, bool& readError) override
    {
        readError = false;
        std::shared_ptr<Persistable> created;
        const auto result = BinderSupport::readPointee(
            reader, PersistableFactory::isA<U>, BinderSupport::PointeeStyle::Single, created);
        if (created)
            this->object(o).*member_ = std::dynamic_pointer_cast<U>(created);
        readError = result != BinderSupport::PointeeResult::Read;
        return true;
    }

    bool hasValue(const Persistable& o, bool) const override { return (this->object(o).*member_) != nullptr; }

private:
    std::shared_ptr<U> T::*member_;
};

} // namespace vx
