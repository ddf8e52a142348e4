/*
 * Tests the materials that draw the interface: a plain colour, a scrolling texture and a disabled
 * texture, along with the definitions that describe them. The fixture writes a small effect text
 * for each kind, getMaterial turns a definition into a shared material, and load followed by
 * setParameters puts colour, scroll speed and texture into the effect, where the tests read them
 * back. Textured materials keep what they fetched in heldTexture, so much of the code follows when
 * that texture is fetched, kept and let go: after a device loss, after a failing source, and when
 * nothing has drawn it between two calls of letGoUndrawn.
 */
#include "brask/io/PersistableFactory.h"
#include "graphics/EffectFixture.h"
#include "graphics/TextureCreator.h"
#include "graphics/VolatileManager.h"
#include "graphics/materials/EffectDrawer.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/InterfacePictures.h"
#include "graphics/materials/UiColorDef.h"
#include "graphics/materials/UiColorMat.h"
#include "graphics/materials/UiTextureDef.h"
#include "graphics/materials/UiTextureDisabledDef.h"
#include "graphics/materials/UiTextureDisabledMat.h"
#include "graphics/materials/UiTextureMat.h"
#include "platform/graphics/EffectState.h"
#include "support/Documents.h"
#include "support/ImageFiles.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

using ::testing::ElementsAre;
using platform::GraphicsResult;

// Hands out a texture it makes at every request (a render target of the default pool, like a
// window's own picture) or none when told to fail; keeps none itself.
class CountingCreator : public TextureCreator {
public:
    // The request is counted before anything can fail, so refused ones count too. On failure out
    // is left as it was.
    bool getTexture(std::shared_ptr<Texture>& out) override
    {
        ++requests;
        std::shared_ptr<platform::DeviceTexture> made;
        // With fail set the condition is already true, so the device is not asked for a texture at
        // all.
        if (fail || Device::instance()->device()->createTexture(16, 16, 1, platform::Usage::RenderTarget,
                                                                platform::PixelFormat::A8R8G8B8,
                                                                platform::Pool::Default, made) != GraphicsResult::Ok)
            return false;
        // The local pointer ends with this call, which leaves the new texture to the caller alone;
        // the counts of live default pool resources in the tests rely on that.
        out = std::make_shared<Texture>(made);
        return true;
    }

    int requests = 0;
    bool fail = false;
};

// Adds the three interface effects and one picture to the effect fixture, with helpers that read
// back what a material has put into its effect.
class UiMaterialTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        writeEffect("uicolor", test::effectText("float4 color;"));
        // These texts declare just the parameters the materials set. ParametersTheEffectLacks
        // overwrites them to take some away.
        writeEffect("uitexture", test::effectText("texture tex0 point clamp;\nfloat2 scrollSpeed;"));
        writeEffect("uitexturedisabled", test::effectText("texture tex0 point clamp;"));
        // Four equal opaque pixels fill the 2 by 2 picture.
        data.write("textures/panel.bmp",
                   test::encodeImage(test::ImageFormat::Bmp, 2, 2, std::vector<uint32_t>(4, 0xff406080)));
    }
    // The material must be loaded first, because its effect is dereferenced here. The cast to a
    // reference throws if the effect is of another kind.
    static platform::EffectState& effectOf(Effect& m) { return dynamic_cast<platform::EffectState&>(*m.d3dEffect()); }
    // The handle of a parameter is one more than its index in the effect state, hence the
    // subtraction. The name has to be one the effect declares.
    static std::vector<float> value(Effect& m, const char* name)
    {
        return effectOf(m).values(m.d3dEffect()->parameterByName(name).value - 1);
    }
    // Gives the texture the effect itself refers to, found by the same step from handle to index,
    // so that a test can compare it with the one the material holds.
    static std::shared_ptr<platform::DeviceTexture> textureSet(Effect& m)
    {
        return effectOf(m).texture(m.d3dEffect()->parameterByName("tex0").value - 1);
    }
    // Loses the device and resets it as the client does; true when the reset succeeded.
    bool loseAndReset()
    {
        // The scene is closed before the loss and opened again below whether or not the reset
        // succeeded, so the test goes on inside a scene as it began.
        gfx.device().endScene();
        gfx.device().simulateLoss();
        gfx.device().allowReset();
        // Holders of default pool resources must let go before the reset, which Direct3D refuses
        // while such resources are alive.
        VolatileManager::instance()->deviceLost();
        const bool reset = Device::instance()->resetDevice(320, 200, platform::PixelFormat::X8R8G8B8, false);
        // The holders hear of the reset only when there is a working device to return to.
        if (reset)
            VolatileManager::instance()->deviceReset();
        gfx.device().beginScene();
        return reset;
    }
};

// Equal definitions lead to the same material pointer, and a difference in alpha alone is enough
// for another one.
TEST_F(UiMaterialTest, OneColourMaterialPerColourAlphaIncluded)
{
    // The definition is a temporary that is gone after this line, while the material stays and is
    // compared with later ones.
    Effect* first = UiColorDef(Vector4(0.1f, 0.2f, 0.3f, 1.0f)).getMaterial();
    EXPECT_EQ(UiColorDef(Vector4(0.1f, 0.2f, 0.3f, 1.0f)).getMaterial(), first);
    Effect* translucent = UiColorDef(Vector4(0.1f, 0.2f, 0.3f, 0.5f)).getMaterial();
    EXPECT_NE(translucent, first);
    auto* mat = dynamic_cast<UiColorMat*>(first);
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->effectName(), "uicolor");
    EXPECT_FALSE(mat->isTransparent());
    EXPECT_FALSE(mat->isGlowing());
    std::string name;
    EXPECT_FALSE(mat->textureName(0, name));
    Effect* other = nullptr;
    // Each variant call has to return false for the chain to reach the next, so one expectation
    // covers all three, and the null check after it shows that none wrote to other.
    EXPECT_FALSE(mat->playerVariant(3, other) || mat->dimVariant(true, other) || mat->tintVariant(true, other));
    EXPECT_EQ(other, nullptr);

    // Built directly instead of through getMaterial, so this test loads it itself before setting
    // parameters.
    UiColorMat direct(UiColorDef(Vector4(1.0f, 0.5f, 0.25f, 0.75f)));
    ASSERT_TRUE(direct.load());
    EXPECT_TRUE(direct.setParameters());
    // The four values are exact in binary, which allows a comparison without tolerance.
    EXPECT_THAT(value(direct, "color"), ElementsAre(1.0f, 0.5f, 0.25f, 0.75f));
}

// The texture name and both scroll components belong to the key: changing just x or just y gives
// another material.
TEST_F(UiMaterialTest, OneTextureMaterialPerTextureAndScrollSpeed)
{
    Effect* still = UiTextureDef("keyed.bmp", {0.0f, 0.0f}).getMaterial();
    EXPECT_EQ(UiTextureDef("keyed.bmp", {0.0f, 0.0f}).getMaterial(), still);
    EXPECT_NE(UiTextureDef("keyed.bmp", {0.0f, 0.5f}).getMaterial(), still);
    EXPECT_NE(UiTextureDef("keyed.bmp", {0.5f, 0.0f}).getMaterial(), still);
    EXPECT_NE(UiTextureDef("Keyed.bmp", {0.0f, 0.0f}).getMaterial(), still) << "names compare case-sensitively";
    // The disabled look has no scroll speed, so the texture name alone decides.
    EXPECT_EQ(UiTextureDisabledDef("keyed.bmp").getMaterial(), UiTextureDisabledDef("keyed.bmp").getMaterial());
    EXPECT_NE(UiTextureDisabledDef("keyed.bmp").getMaterial(), UiTextureDisabledDef("keyed2.bmp").getMaterial());
    EXPECT_EQ(still->effectName(), "uitexture");
    EXPECT_EQ(UiTextureDisabledDef("keyed.bmp").getMaterial()->effectName(), "uitexturedisabled");
}

// Each definition is written and read back, then read from hand-written text with keys left out,
// unknown or of the wrong type.
TEST_F(UiMaterialTest, DefinitionsWriteAndReadTheirKeysAndLeftOutValuesAreZero)
{
    UiColorDef colour(Vector4(0.25f, 0.5f, 0.75f, 1.0f));
    auto colourBack = test::roundTrip(colour);
    ASSERT_TRUE(colourBack) << trace();
    EXPECT_EQ(colourBack->color, colour.color);
    UiTextureDef texture("panel.bmp", {0.5f, -2.0f});
    auto textureBack = test::roundTrip(texture);
    ASSERT_TRUE(textureBack) << trace();
    EXPECT_EQ(textureBack->texture, "panel.bmp");
    EXPECT_EQ(textureBack->scrollSpeed.x, 0.5f);
    EXPECT_EQ(textureBack->scrollSpeed.y, -2.0f);
    UiTextureDisabledDef disabled("panel.bmp");
    auto disabledBack = test::roundTrip(disabled);
    ASSERT_TRUE(disabledBack) << trace();
    EXPECT_EQ(disabledBack->texture, "panel.bmp");

    auto bareColour = test::objectFromText<UiColorDef>("object UiColorDef { }");
    ASSERT_TRUE(bareColour);
    EXPECT_EQ(bareColour->color, Vector4(0, 0, 0, 0));
    // An unknown key does not spoil the object: it is skipped with a line in the trace, and the
    // left-out scroll speed reads as zero.
    auto bareTexture = test::objectFromText<UiTextureDef>("object UiTextureDef { texture = \"a.bmp\"; other = 3; }");
    ASSERT_TRUE(bareTexture);
    EXPECT_EQ(bareTexture->scrollSpeed.x, 0.0f);
    EXPECT_EQ(bareTexture->scrollSpeed.y, 0.0f);
    EXPECT_NE(trace().find("skipping unknown key other for class UiTextureDef"), std::string::npos) << trace();
    // A value of the wrong type is treated more strictly than a missing one: no object comes back,
    // rather than one with zeros.
    EXPECT_FALSE(test::objectFromText<UiTextureDef>("object UiTextureDef { scrollSpeed = \"fast\"; }"));
    EXPECT_FALSE(test::objectFromText<UiColorDef>("object UiColorDef { color = 3; }"));
}

TEST_F(UiMaterialTest, ATextureMaterialSetsItsTextureAndScrollSpeedAndKeepsTheTexture)
{
    UiTextureMat mat(UiTextureDef("panel.bmp", {0.25f, -0.5f}));
    ASSERT_TRUE(mat.load());
    ASSERT_TRUE(mat.setParameters()) << trace();
    ASSERT_TRUE(mat.heldTexture);
    // Both sides must be the same device texture, not merely equal pictures.
    EXPECT_EQ(textureSet(mat), mat.heldTexture->texture());
    EXPECT_THAT(value(mat, "scrollSpeed"), ElementsAre(0.25f, -0.5f));
    EXPECT_EQ(mat.heldTexture->texture()->levelCount(), 1) << "drawn one to one: no smaller levels kept";

    // Held: the library is not asked again, even when it could no longer supply the texture.
    const auto held = mat.heldTexture;
    // With the library emptied and the file removed below, a second fetch would have to fail, so
    // success can only come from the texture the material holds.
    TextureLibrary::instance()->releaseAll();
    std::filesystem::remove(data.path() / "textures" / "panel.bmp");
    EXPECT_TRUE(mat.setParameters());
    EXPECT_EQ(mat.heldTexture, held);

    // After a loss it holds nothing and fetches anew, which now fails and holds nothing.
    mat.paramsDirty = false;
    // The flag was cleared just above, so finding it set afterwards shows that the loss or the
    // reset marked the parameters for setting again.
    ASSERT_TRUE(loseAndReset());
    EXPECT_FALSE(mat.heldTexture);
    EXPECT_TRUE(mat.paramsDirty);
    // The material now has to fetch, but the file is gone and the library was emptied, so the call
    // fails instead of using the old texture.
    EXPECT_FALSE(mat.setParameters());
    EXPECT_FALSE(mat.heldTexture);
}

TEST_F(UiMaterialTest, AMaterialMadeForAWindowTakesItsTextureFromTheCreatorAgainAfterALoss)
{
    CountingCreator creator;
    // The material is given a plain pointer to the creator, which is declared first and therefore
    // outlives it.
    UiTextureMat mat(&creator, {1.0f, 0.0f});
    EXPECT_TRUE(mat.texture.empty());
    EXPECT_FALSE(mat.isLoaded()) << "loaded when first drawn";
    ASSERT_TRUE(mat.load());
    ASSERT_TRUE(mat.setParameters());
    // The second call finds the texture held and does not ask the creator, so the count stays at
    // one.
    ASSERT_TRUE(mat.setParameters());
    EXPECT_EQ(creator.requests, 1);
    ASSERT_TRUE(mat.heldTexture);
    // The one live resource is the render target made by the creator.
    EXPECT_EQ(gfx.device().liveDefaultPoolResources(), 1);

    // The render target was held by the material and by its effect: both let go, so the reset
    // finds nothing of the default pool alive.
    ASSERT_TRUE(loseAndReset()) << trace();
    EXPECT_EQ(gfx.device().liveDefaultPoolResources(), 0);
    EXPECT_FALSE(mat.heldTexture);
    // Nothing is held after the loss, so this call makes the second request and the effect
    // receives the new texture.
    ASSERT_TRUE(mat.setParameters());
    EXPECT_EQ(creator.requests, 2);
    EXPECT_EQ(textureSet(mat), mat.heldTexture->texture());
}

// A failure is not remembered: the refused request and the successful one after it add up to two.
TEST_F(UiMaterialTest, ASourceThatCannotMakeItsTextureFailsAndNothingIsHeld)
{
    CountingCreator creator;
    creator.fail = true;
    UiTextureMat mat(&creator, {});
    ASSERT_TRUE(mat.load());
    EXPECT_FALSE(mat.setParameters());
    EXPECT_FALSE(mat.heldTexture);
    creator.fail = false;
    EXPECT_TRUE(mat.setParameters()) << "the next call tries again";
    EXPECT_EQ(creator.requests, 2);

    // The fixture writes no picture of this name, so the library has nothing to give.
    UiTextureDisabledMat disabled(UiTextureDisabledDef("absent.bmp"));
    ASSERT_TRUE(disabled.load());
    EXPECT_FALSE(disabled.setParameters());
    EXPECT_FALSE(disabled.heldTexture);
}

// A window's picture is held by its shared material while windows draw it; one no window drew
// between two calls (a dialog closed) goes from the material and the library, and comes back at
// its next draw. A picture held elsewhere stays in the library, and a source's stays with it.
TEST_F(UiMaterialTest, APictureNotDrawnBetweenTwoCallsIsLetGoAndReadAgainAtItsNextDraw)
{
    const auto picture = test::encodeImage(test::ImageFormat::Bmp, 2, 2, std::vector<uint32_t>(4, 0xff204060));
    for (const char* name : {"dialog.bmp", "sheet.bmp", "held.bmp"})
        data.write(std::string("textures/") + name, picture);
    // The dialog picture is used by two materials, its normal and its disabled look, and both must
    // let go before the library can drop it.
    auto* dialog = dynamic_cast<UiTextureMat*>(UiTextureDef("dialog.bmp", {}).getMaterial());
    auto* dialogDisabled = dynamic_cast<UiTextureDisabledMat*>(UiTextureDisabledDef("dialog.bmp").getMaterial());
    auto* sheet = dynamic_cast<UiTextureMat*>(UiTextureDef("sheet.bmp", {}).getMaterial());
    auto* held = dynamic_cast<UiTextureMat*>(UiTextureDef("held.bmp", {}).getMaterial());
    ASSERT_TRUE(dialog && dialogDisabled && sheet && held);
    CountingCreator creator;
    // This one takes its texture from a creator, so it stands outside the library and its count.
    UiTextureMat own(&creator, {});
    // An empty body is enough, since going through EffectDrawer is what makes the material count
    // as drawn.
    const auto draw = [](Effect& material) { return EffectDrawer::draw(material, EffectPasses::FirstOnly, [] {}); };
    for (Effect* material : std::initializer_list<Effect*>{dialog, dialogDisabled, sheet, held, &own})
        ASSERT_TRUE(draw(*material)) << trace();
    std::shared_ptr<Texture> keptElsewhere;
    // A second owner for this picture, so that it stays in the library after its material lets go.
    ASSERT_TRUE(TextureLibrary::instance()->getTexture("held.bmp", keptElsewhere, TextureLibrary::Use::Interface));
    const size_t loaded = TextureLibrary::instance()->cachedCount();
    // Four library materials but three pictures, because the two dialog looks share one.
    ASSERT_EQ(loaded, 3u);

    // Everything was drawn since the start: nothing goes.
    EXPECT_EQ(InterfacePictures::letGoUndrawn(), 0u);
    EXPECT_TRUE(dialog->heldTexture && dialogDisabled->heldTexture && sheet->heldTexture && own.heldTexture);

    // Then only the sheet is drawn: the dialog's picture goes, in both looks, from the library.
    ASSERT_TRUE(draw(*sheet));
    // Counts pictures dropped from the library, not materials. Three materials let go, but the two
    // dialog looks are one picture and the held one stays for its other owner, which leaves 1.
    EXPECT_EQ(InterfacePictures::letGoUndrawn(), 1u);
    EXPECT_FALSE(dialog->heldTexture);
    EXPECT_FALSE(dialogDisabled->heldTexture);
    EXPECT_FALSE(held->heldTexture);
    EXPECT_TRUE(sheet->heldTexture);
    EXPECT_TRUE(own.heldTexture) << "a source's texture is its own";
    EXPECT_EQ(creator.requests, 1);
    // From three pictures down to two: the sheet and the one held elsewhere.
    EXPECT_EQ(TextureLibrary::instance()->cachedCount(), loaded - 1);
    EXPECT_NE(trace().find("texture dialog let go"), std::string::npos) << trace();
    EXPECT_EQ(trace().find("texture held let go"), std::string::npos) << "held elsewhere, it stays";

    // Shown again: read again and drawn with the new texture.
    ASSERT_TRUE(draw(*dialog));
    ASSERT_TRUE(dialog->heldTexture);
    EXPECT_EQ(textureSet(*dialog), dialog->heldTexture->texture());
    // The dialog picture is back in the library, which makes three again.
    EXPECT_EQ(TextureLibrary::instance()->cachedCount(), loaded);
}

// The materials differ in what they can do without: the texture material accepts an effect lacking
// either parameter, while the disabled and the colour material fail without theirs.
TEST_F(UiMaterialTest, ParametersTheEffectLacks)
{
    // The texts are replaced before this test loads any material, so the loads below read these.
    writeEffect("uitexture", test::effectText("float Alpha;"));
    writeEffect("uitexturedisabled", test::effectText("float Alpha;"));
    writeEffect("uicolor", test::effectText("float Alpha;"));
    CountingCreator creator;
    UiTextureMat bare(&creator, {1.0f, 1.0f});
    ASSERT_TRUE(bare.load());
    EXPECT_TRUE(bare.setParameters()) << "neither tex0 nor scrollSpeed: draws unscrolled";
    EXPECT_EQ(creator.requests, 0);

    writeEffect("uitexture", test::effectText("float2 scrollSpeed;"));
    // The picture does not exist, yet setting succeeds: without tex0 in the effect it is not
    // looked for.
    UiTextureMat scrollOnly(UiTextureDef("absent.bmp", {2.0f, 3.0f}));
    ASSERT_TRUE(scrollOnly.load());
    EXPECT_TRUE(scrollOnly.setParameters());
    EXPECT_THAT(value(scrollOnly, "scrollSpeed"), ElementsAre(2.0f, 3.0f));

    // This picture does exist, so the failure comes from the missing tex0 and not from the file.
    UiTextureDisabledMat disabled(UiTextureDisabledDef("panel.bmp"));
    ASSERT_TRUE(disabled.load());
    EXPECT_FALSE(disabled.setParameters());
    EXPECT_FALSE(disabled.heldTexture) << "nothing fetched for an effect that cannot take it";

    UiColorMat colour(UiColorDef(Vector4(1, 1, 1, 1)));
    ASSERT_TRUE(colour.load());
    EXPECT_FALSE(colour.setParameters());
}

} // namespace
} // namespace vx
