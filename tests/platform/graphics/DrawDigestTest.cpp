#include "platform/graphics/DeviceDigest.h"
#include "platform/graphics/DrawDigest.h"
#include "platform/graphics/EffectParser.h"
#include "platform/graphics/ElementDeclaration.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/headless/HeadlessBuffer.h"
#include "platform/headless/HeadlessEffect.h"
#include "platform/headless/HeadlessFont.h"
#include "platform/headless/HeadlessTexture.h"

#include "ShippedFonts.h"
#include "support/SameAddress.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::platform {
namespace {

// One pass that blends as asked, a colour and a texture.
EffectDescription texturedEffect(const std::string& blend)
{
    const std::string text = "float4 color = 1, 1, 1, 1;\ntexture tex0 linear clamp;\n"
                             "technique Main { pass P0 { vertex = vs; fragment = fs; blend = " +
        blend + "; } }\nglsl vs\nvoid main() {}\nendglsl\nglsl fs\nvoid main() {}\nendglsl\n";
    EffectDescription description;
    std::string errors;
    EXPECT_EQ(EffectParser::parse("textured", text, nullptr, description, errors), GraphicsResult::Ok) << errors;
    return description;
}

// What was digested: where the object lay, and the digest of the same calls taken twice over it.
struct Digested {
    const void* address = nullptr;
    uint64_t first = 0;
    uint64_t again = 0;
};

// Whatever a frame's digest reads and does not add by its contents is named by an identity that
// is never given twice in the process, not by its address. Each case makes an object, digests the
// same calls over it twice, frees it, and makes a different one of the same size where it was:
// the successor is not taken for the first, though every number the calls hand over is the same.
TEST(DrawDigestTest, AnObjectMadeWhereAnotherWasFreedIsNotTakenForIt)
{
    test::useShippedFallback(FontLibrary::instance());
    const auto state = std::make_shared<HeadlessGraphicsState>();
    test::SameAddress place;
    const auto digestOf = [](const std::function<void(DrawDigest&)>& calls) {
        DrawDigest digest;
        digest.begin();
        calls(digest);
        return digest.end();
    };
    // A draw of three vertices with these bindings, as a device adds it.
    const auto digestDraw = [](DeviceDigest::Bindings bindings) {
        DeviceDigest digest;
        EXPECT_EQ(digest.begin(bindings, 64, 32), GraphicsResult::Ok);
        EXPECT_EQ(digest.addDraw({.type = static_cast<uint32_t>(PrimitiveType::TriangleList), .primitiveCount = 1},
                                 bindings),
                  GraphicsResult::Ok);
        digest.digest()->addClear(ClearFlags::Target, 0xff000000u, 1.0f, 0);
        uint64_t value = 0;
        EXPECT_EQ(digest.end(bindings, value), GraphicsResult::Ok);
        return value;
    };
    DeviceDigest::Bindings drawn;
    drawn.stream = std::make_shared<HeadlessBuffer<DeviceVertexBuffer>>(state, 36, 0, Pool::Managed);
    drawn.stride = 12;
    drawn.declaration = std::make_shared<ElementDeclaration>(std::vector<VertexElement>{VertexElement{}});
    const auto reader = std::make_shared<HeadlessEffect>(state, texturedEffect("alpha"));

    struct Case {
        const char* what;
        // Makes the object (the first or its successor) in place and digests the calls over it.
        std::function<Digested(bool successor)> digest;
    };
    const std::vector<Case> cases{
        {"a texture an effect reads, each written once", [&](bool successor) {
             auto texture = place.make<HeadlessTexture>(4, 4, 1, 0u, PixelFormat::A8R8G8B8, Pool::Managed);
             LockedRect locked;
             EXPECT_EQ(texture->lockRect(0, locked, 0), GraphicsResult::Ok);
             static_cast<uint32_t*>(locked.bits)[0] = successor ? 0xff00ff00u : 0xffff0000u;
             EXPECT_EQ(texture->unlockRect(0), GraphicsResult::Ok);
             const EffectHandle tex0 = reader->parameterByName("tex0");
             EXPECT_EQ(reader->setTexture(tex0, texture), GraphicsResult::Ok);
             const auto calls = [&](DrawDigest& digest) { reader->addTo(digest); };
             const Digested d{texture.get(), digestOf(calls), digestOf(calls)};
             EXPECT_EQ(reader->setTexture(tex0, nullptr), GraphicsResult::Ok);
             return d;
         }},
        {"an effect, of another blend", [&](bool successor) {
             auto effect = place.make<HeadlessEffect>(state, texturedEffect(successor ? "additive" : "alpha"));
             const auto calls = [&](DrawDigest& digest) { effect->addTo(digest); };
             return Digested{effect.get(), digestOf(calls), digestOf(calls)};
         }},
        {"a font, of another size", [&](bool successor) {
             auto font = place.make<HeadlessFont>(state, FontLibrary::instance().font({"Liberation Sans", successor ? 20 : 16}));
             auto shared = std::make_shared<DrawDigest>();
             font->setDigest(shared);
             const auto digestText = [&] {
                 shared->begin();
                 Rect rect{0, 0, 100, 40};
                 font->drawText("Ab", rect, 0, 0xffffffffu);
                 return shared->end();
             };
             const uint64_t first = digestText();
             return Digested{font.get(), first, digestText()};
         }},
        {"a vertex declaration, of another layout", [&](bool successor) {
             VertexElement element;
             element.type = successor ? DeclType::Float2 : DeclType::Float3;
             DeviceDigest::Bindings bindings = drawn;
             auto declaration = place.make<ElementDeclaration>(std::vector<VertexElement>{element});
             bindings.declaration = declaration;
             const Digested d{declaration.get(), digestDraw(bindings), digestDraw(bindings)};
             return d;
         }},
        {"the render target cleared and drawn into", [&](bool) {
             DeviceDigest::Bindings bindings = drawn;
             auto target = place.make<HeadlessTexture>(8, 8, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default);
             bindings.renderTarget = target;
             return Digested{target.get(), digestDraw(bindings), digestDraw(bindings)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Digested first = c.digest(false);
        const Digested successor = c.digest(true);
        ASSERT_EQ(first.address, successor.address) << "the successor lies where the first lay";
        EXPECT_EQ(first.first, first.again) << "the same object, the same digest";
        EXPECT_EQ(successor.first, successor.again);
        EXPECT_NE(first.first, successor.first);
    }
}

} // namespace
} // namespace vx::platform
