#pragma once

#include "brask/math/Vector2i.h"
#include "graphics/RenderToSurface.h"
#include "graphics/Texture.h"
#include "graphics/TextureCreator.h"
#include "graphics/Volatile.h"
#include "platform/graphics/DeviceTexture.h"
#include "ui/Control.h"
#include "ui/WindowTexture.h"

#include <memory>

namespace vx {

// A control whose picture the program draws at run time (labels, edit boxes) into a render
// texture of its own, of the window's size (sides rounded up to powers of two on a device that
// needs them), only when the content changes; each frame shows the texture's top-left
// window-sized part through an ordinary textured visual, so the picture fades, scales and
// moves with its window. The texture lives in the default pool: dropped on device loss and made
// and drawn again at the next update.
//
// Makers pass a control made in code through onRestored before showing it; that gives it the
// visual of its texture.
class DynamicControl : public Control, public TextureCreator, public Volatile {
public:
    static constexpr const char* staticClassName = "DynamicControl";
    const char* getClassName() const override { return staticClassName; }
    // Each derived class makes its own copies.
    std::unique_ptr<Persistable> clone() const override = 0;
    BinderBase* getObjectBinder() const override { return &ObjectBinder<DynamicControl>::instance(); }
    bool write(ScopedWriter& writer, bool = false, bool = false) override { return writeFields(writer); }
    bool restore(ScopedReader& reader, bool labelRead = false) override { return restoreBoundObject(reader, labelRead); }

    template <BinderOf<DynamicControl> Binder>
    static void bindFields(Binder& b) { b.template base<Control>(); }

    DynamicControl() = default;
    // A copy has the window part and the enabled flag, neither texture nor texture visual of the
    // source: a copy of a restored control has a texture visual of its own, and draws its own
    // texture from its first update.
    DynamicControl(const DynamicControl& other);
    ~DynamicControl() override;

    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Draws the content into the texture; true when it drew. Nothing (false) while there is no
    // texture yet.
    virtual bool renderContent() = 0;
    bool onRestored() override;
    // The texture visual is made at restore, never read from a definition.
    bool writesVisual() const override { return false; }

    bool getTexture(std::shared_ptr<Texture>& out) override;
    void onDeviceLost() override;
    // As a loss: the texture is made again, on the next device, at the next update.
    void onDeviceReleased() override { onDeviceLost(); }

    bool contentDirty = true;
    std::shared_ptr<WindowTexture> textureVisual;
    // Width and height of the render texture (0 x 0 while there is none).
    Vector2i textureSize;

protected:
    // True when the texture and its render-to-surface exist, making them when they do not.
    bool createRenderTexture();
    // Makes the visual that shows the texture and makes it the window's visual.
    void createTextureVisual();
    // Whether the texture exists (renderContent draws nothing without it).
    bool hasRenderSurface() const { return renderTexture != nullptr && renderToSurface != nullptr; }
    // Begins a scene on the texture and clears it to transparent black, for renderContent to draw
    // into and end. False without a texture or a device, or when the scene cannot begin ("beginscene
    // failed: <error>" is traced) or be cleared (the scene is ended again; clearFailure, when given,
    // is traced).
    bool beginClearedScene(const char* clearFailure);

    std::shared_ptr<platform::DeviceTexture> renderTexture;
    std::unique_ptr<RenderToSurface> renderToSurface;
    std::shared_ptr<Texture> sharedTexture;

private:
    void releaseTexture();
    // Releases a texture the window outgrew, also from the material that shows it.
    void replaceTexture();
};

} // namespace vx
