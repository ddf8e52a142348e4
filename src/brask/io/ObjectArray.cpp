/*
 * Passes over one pending value, then key and value pairs until the array ends; the first failed
 * read answers false.
 */
#include "brask/io/ObjectArray.h"

#include "brask/io/ScopedReader.h"

#include <string>

namespace vx {

bool skipRestOfArray(ScopedReader& reader)
{
    if (!reader.skipValue())
        return false;
    for (;;) {
        std::string key;
        bool end = false;
        if (!reader.readKey(key, end))
            return false;
        if (end)
            return true;
        if (!reader.skipValue())
            return false;
    }
}

} // namespace vx
