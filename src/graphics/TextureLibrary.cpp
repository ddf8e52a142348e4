/*
 * Answers texture requests from a cache keyed by use and normalised name. On a miss, load finds
 * the file, reads it into the library's one read buffer and has TextureFileLoader turn the bytes
 * into a device texture. The cache entry is added only after all of that has succeeded, so a
 * failure leaves nothing behind. The buffer's contents matter only until the texture is made; the
 * next load overwrites them.
 */
#include "graphics/TextureLibrary.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "graphics/Device.h"
#include "graphics/TextureFileLoader.h"
#include "platform/Platform.h"

#include <new>

namespace vx {

using platform::GraphicsResult;

std::string TextureLibrary::normalisedName(const std::string& name)
{
    // "ab.tga" becomes "ab", so requests with and without the extension meet in one cache entry;
    // the five-character "a.tga" stays whole.
    if (name.size() > 5 && name[name.size() - 4] == '.')
        return name.substr(0, name.size() - 4);
    return name;
}

bool TextureLibrary::findTextureFile(const std::string& baseName, std::shared_ptr<InputStream>& stream, uint32_t& size,
                                     int folder)
{
    static const char* const extensions[] = {".dds", ".tga", ".png", ".jpg", ".bmp"};
    for (const char* extension : extensions)
        if (ArchiveManager::instance()->openFile(stream, size, folder, baseName + extension))
            return true;
    stream.reset();
    size = 0;
    return false;
}

bool TextureLibrary::getTexture(const std::string& name, std::shared_ptr<Texture>& out, Use use)
{
    const std::string normalised = normalisedName(name);
    auto found = cache_.find({use, normalised});
    if (found != cache_.end()) {
        out = found->second;
        return true;
    }
    return load(normalised, use, out);
}

size_t TextureLibrary::releaseUnheld()
{
    size_t released = 0;
    // Scene and cursor entries are passed over even when only the cache holds them. erase returns
    // the next iterator, so the loop steps forward itself only when nothing was erased.
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The library's own reference is the last one.
        if (it->first.first == Use::Interface && it->second.use_count() == 1) {
            Trace::print("texture %s let go", it->first.second.c_str());
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

bool TextureLibrary::load(const std::string& name, Use use, std::shared_ptr<Texture>& out)
{
    const bool cursor = use == Use::Cursor;
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!findTextureFile(name, stream, size, cursor ? ArchiveManager::Cursors : ArchiveManager::Textures))
        return false;

    GraphicsResult r = GraphicsResult::Ok;
    try {
        if (size > readBufferSize_) {
            // The old buffer goes before the new one is made, so the two never take memory
            // together. Its size is zeroed with it: if the allocation throws, the next load sees
            // an empty buffer and allocates again.
            readBuffer_.reset();
            readBufferSize_ = 0;
            readBuffer_.reset(new uint8_t[size]);
            readBufferSize_ = size;
        }
    } catch (const std::bad_alloc&) {
        r = GraphicsResult::OutOfVideoMemory;
    }
    if (r == GraphicsResult::Ok && size > 0 && !stream->read(readBuffer_.get(), size)) {
        Trace::print("load texture %s failed", name.c_str());
        return false;
    }

    std::shared_ptr<platform::DeviceTexture> texture;
    platform::GraphicsDevice* device = Device::instance()->device();
    if (r == GraphicsResult::Ok)
        r = device ? TextureFileLoader::create(*device, readBuffer_.get(), size, cursor ? 0xff000000u : 0u,
                                               use == Use::Scene ? 0 : 1, texture)
                   : GraphicsResult::InvalidCall;
    if (r != GraphicsResult::Ok) {
        Trace::print("load texture %s failed: %s", name.c_str(), platform::resultName(r));
        // Running out of memory, in the read buffer's allocation above as well as in the loader,
        // also brings up a message box; other failures are only traced.
        if (r == GraphicsResult::OutOfVideoMemory)
            platform::Platform::instance().messageBox().show(platform::resultName(r), "texture error");
        return false;
    }
    auto made = std::make_shared<Texture>(std::move(texture));
    cache_[{use, name}] = made;
    out = std::move(made);
    return true;
}

} // namespace vx
