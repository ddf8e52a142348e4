/*
 * Default forms of the reader's compound steps, built on its virtual reads; the expect forms
 * without an end parameter turn a scope's end into a plain false.
 */
#include "brask/io/ScopedReader.h"

namespace vx {

ScopedReader::ScopedReader(std::shared_ptr<InputStream> stream)
    : stream_(std::move(stream))
{
}

bool ScopedReader::readKeyView(std::string_view& key, std::string& storage, bool& end)
{
    if (!readKey(storage, end))
        return false;
    // The view points into storage, so it holds only until the caller changes that string.
    key = storage;
    return true;
}

bool ScopedReader::expectKey(const std::string& name, bool& end)
{
    std::string key;
    return readKey(key, end) && !end && key == name;
}

bool ScopedReader::expectKey(const std::string& name)
{
    bool end = false;
    return expectKey(name, end);
}

bool ScopedReader::expectArrayStart()
{
    bool end = false;
    return readArrayStart(end) && !end;
}

bool ScopedReader::expectString(std::string& value)
{
    bool end = false;
    return readString(value, end, true) && !end;
}

} // namespace vx
