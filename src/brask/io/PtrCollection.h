#pragma once

#include "brask/io/BinderSupport.h"
#include "brask/io/PersistableFactory.h"

#include <memory>

namespace vx {

// Writing and reading a collection of shared pointers (vector or list) as an "array" of object
// texts; shared by PtrVectorBinder, PtrListBinder and MapPtrVectorBinder.
namespace PtrCollection {

template <class Collection>
void write(ScopedWriter& writer, Collection& elements)
{
    writer.beginArray();
    for (auto& element : elements) {
        if (!element)
            continue;
        writer.beginArrayItem();
        BinderSupport::writeNested(writer, *element);
        writer.endArrayItem();
    }
    writer.endArray();
}

// After the array start: elements up to "}". False (a read error) when one failed; the elements
// read before it stay.
template <class U, class Collection>
bool readElements(ScopedReader& reader, Collection& elements, BinderSupport::PointeeStyle style)
{
    elements.clear();
    for (;;) {
        std::shared_ptr<Persistable> created;
        switch (BinderSupport::readPointee(reader, PersistableFactory::isA<U>, style, created)) {
        case BinderSupport::PointeeResult::End:
            return true;
        case BinderSupport::PointeeResult::Failed:
            return false;
        case BinderSupport::PointeeResult::Read:
            // Made through the factory's check that it is a U.
            elements.push_back(std::static_pointer_cast<U>(created));
            break;
        }
    }
}

} // namespace PtrCollection
} // namespace vx
