#pragma once

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/ScopedReader.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Passes over what is left of an array after an element that could not be made: its body, then
// every further element, so that the keys after the array are read where they stand.
bool skipRestOfArray(ScopedReader& reader);

// An array of labelled objects, each introduced by `itemKey`, replacing the list. An element
// whose class cannot be made ends the reading ("unable to create object for restore") and the
// rest of the array is passed over; one made but not filled fails the array, as does a missing
// array start ("error reading array start").
template <class P>
bool readObjectArray(ScopedReader& reader, const char* itemKey, std::vector<std::shared_ptr<P>>& list)
{
    list.clear();
    if (!reader.expectArrayStart()) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        bool end = false;
        if (!reader.expectKey(itemKey, end))
            return end;
        std::shared_ptr<P> item;
        if (!PersistableFactory::instance()->readObject(reader, item)) {
            if (item)
                return false;
            Trace::print("unable to create object for restore");
            return skipRestOfArray(reader);
        }
        list.push_back(std::move(item));
    }
}

// An array of named entries, each "name" followed by what `readEntry(name)` reads, as the events,
// animations and drawable lists of the definitions are written. Fails on a missing array start
// ("error reading array start"), a name that is not a string, or an entry that fails.
template <class ReadEntry>
bool readNamedArray(ScopedReader& reader, ReadEntry readEntry)
{
    if (!reader.expectArrayStart()) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        bool end = false;
        if (!reader.expectKey("name", end))
            return end;
        std::string name;
        if (!reader.expectString(name) || !readEntry(std::move(name)))
            return false;
    }
}

} // namespace vx
