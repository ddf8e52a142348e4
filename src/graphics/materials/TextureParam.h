#pragma once

#include "graphics/Texture.h"
#include "graphics/TextureResource.h"
#include "graphics/materials/EffectParam.h"

#include <memory>
#include <string>

namespace vx {

// A texture parameter: the texture of file textureName in the texture folder, loaded on the first
// apply; a texture that cannot be had is replaced by "notfound.bmp". Registered with the texture
// tracker under its file name for as long as it lives. Keys "name", "textureName"; any other key
// fails the restore.
class TextureParam : public EffectParam, public TextureResource {
    VX_PERSISTABLE_HANDWRITTEN(TextureParam)

    TextureParam() = default;
    TextureParam(std::string name, std::string textureName);
    // Copies the names, not the texture, and registers the copy.
    TextureParam(const TextureParam& other);
    ~TextureParam() override;

    // Loads the texture when it has none: when that fails, traces and takes "notfound.bmp"; when
    // that fails too, ends the process (fatalError).
    bool apply(platform::DeviceEffect& effect) override;
    bool needsReapply() const override { return !texture; }
    bool textureName(std::string& name) const override;
    // "name: textureName)"
    void print() const override;
    // Drops the texture: the next apply loads it again.
    void refreshTextures() override { texture.reset(); }
    // The texture belongs to the device; the next apply loads it on the device of that time.
    void onDeviceReleased() override { texture.reset(); }
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // Registers the restored file name with the texture tracker.
    bool onRestored() override;

    // The texture from the texture library; false when it cannot be had.
    bool loadTexture();
    const std::string& fileName() const { return textureName_; }

    std::shared_ptr<Texture> texture;

private:
    std::string textureName_;
};

} // namespace vx
