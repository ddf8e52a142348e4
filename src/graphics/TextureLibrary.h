#pragma once

#include "brask/Singleton.h"
#include "brask/io/InputStream.h"
#include "graphics/Texture.h"
#include "graphics/Volatile.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vx {

// Every texture of the game by name and use, loaded on first use from the folder "textures" (cursor
// images from "cursors") and kept while in use (the scene's and cursors for the rest of the run), so
// all users of a name for one use share one texture. A name may carry a three-letter extension or
// none: the file found is always the first of .dds, .tga, .png, .jpg, .bmp.
class TextureLibrary : public Singleton<TextureLibrary>, public Volatile {
public:
    // How a texture is drawn, which decides what is kept of it. The scene's are drawn at every
    // distance and keep their whole mip chain. The interface's are drawn one to one and keep their
    // picture alone: its smaller levels would never be sampled. A cursor is an interface picture
    // from "cursors" with its opaque black made transparent.
    enum class Use { Scene, Interface, Cursor };

    // The texture of that name for that use, loaded on first use. False when no file exists
    // (silently) or it could not be read or decoded (traced); nothing is kept then, so the next
    // request tries again.
    bool getTexture(const std::string& name, std::shared_ptr<Texture>& out, Use use);
    // Opens the first of baseName + ".dds", ".tga", ".png", ".jpg", ".bmp" in the folder.
    bool findTextureFile(const std::string& baseName, std::shared_ptr<InputStream>& stream, uint32_t& size, int folder);
    // A name longer than 5 characters whose fourth from the end is "." loses its last four.
    static std::string normalisedName(const std::string& name);

    // Drops every texture: the device that made them is about to go.
    void releaseAll() { cache_.clear(); }
    // Lets go of the interface pictures nobody holds any more: the next request reads it again.
    // Returns how many went.
    size_t releaseUnheld();
    // The textures belong to the device: the next requests load them on the next one.
    void onDeviceReleased() override { releaseAll(); }
    size_t cachedCount() const { return cache_.size(); }
    size_t readBufferSize() const { return readBufferSize_; }

private:
    friend class Singleton<TextureLibrary>;
    TextureLibrary() = default;

    bool load(const std::string& name, Use use, std::shared_ptr<Texture>& out);

    // By use and normalised name: a cursor comes from its own folder with its black keyed out,
    // and an interface picture has no smaller levels, so none may stand in for another.
    std::map<std::pair<Use, std::string>, std::shared_ptr<Texture>> cache_;
    // One buffer for every file read; it only grows, to exactly the largest file so far.
    std::unique_ptr<uint8_t[]> readBuffer_;
    size_t readBufferSize_ = 0;
};

} // namespace vx
