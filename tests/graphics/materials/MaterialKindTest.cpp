/*
 * Tests the material kinds from one table: a row holds a definition's text, the effect it loads,
 * the parameters it sets and its flags. The parameterised tests take each row through the same
 * path: text is read into a definition, the definition gives a cached material or builds a loose
 * one, and the material sets its values on an effect written for the occasion. An effect file has
 * to be written before the material that loads it, and the values are then read back through
 * platform::EffectState. A second fixture covers what one row can't express, such as exact dyes,
 * player colours and the way from one variant to another and back.
 */
#include "brask/PlayerColor.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/EffectFixture.h"
#include "graphics/materials/ColorDef.h"
#include "graphics/materials/ColorMat.h"
#include "graphics/materials/ParticleAdditiveDef.h"
#include "graphics/materials/ParticleAdditiveMat.h"
#include "graphics/materials/ParticleDef.h"
#include "graphics/materials/ParticleMat.h"
#include "graphics/materials/Player2InkDef.h"
#include "graphics/materials/Player2InkMat.h"
#include "graphics/materials/PlayerDef.h"
#include "graphics/materials/PlayerInkDef.h"
#include "graphics/materials/PlayerInkMat.h"
#include "graphics/materials/PlayerMat.h"
#include "graphics/materials/SelectedDef.h"
#include "graphics/materials/SelectedMat.h"
#include "graphics/materials/TerrainProjDef.h"
#include "graphics/materials/TerrainProjMat.h"
#include "graphics/materials/TextureAlphaDef.h"
#include "graphics/materials/TextureAlphaGlowDef.h"
#include "graphics/materials/TextureAlphaGlowMat.h"
#include "graphics/materials/TextureAlphaMat.h"
#include "graphics/materials/TextureAlphaSiDef.h"
#include "graphics/materials/TextureAlphaSiMat.h"
#include "graphics/materials/TextureDef.h"
#include "graphics/materials/TextureInkDef.h"
#include "graphics/materials/TextureInkMat.h"
#include "graphics/materials/TextureMat.h"
#include "graphics/materials/TextureSelectedDef.h"
#include "graphics/materials/TextureSelectedMat.h"
#include "graphics/materials/UiColorDef.h"
#include "graphics/materials/UiColorMat.h"
#include "graphics/materials/UiTextureDef.h"
#include "graphics/materials/UiTextureDisabledDef.h"
#include "graphics/materials/UiTextureDisabledMat.h"
#include "graphics/materials/UiTextureMat.h"
#include "graphics/materials/VertexColorSiDef.h"
#include "graphics/materials/VertexColorSiMat.h"
#include "platform/graphics/EffectState.h"
#include "support/Documents.h"
#include "support/ImageFiles.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vx {
namespace {

using ::testing::ElementsAre;

// Which variant calls answer true for a kind: playerVariant for PlayerColour, dimVariant and
// tintVariant for DimmedTinted, none of them for None.
enum class Variants { None, PlayerColour, DimmedTinted };

// A parameter a kind sets: its name and whether it is a texture.
struct Param {
    // Not owned, so it has to point at a string literal or something else that outlives the table.
    const char* name;
    // Decides both the type writeKindEffect declares and the way setOnes looks for a value.
    bool texture;
};

// One row of the kinds table.
struct Kind {
    // Also serves as the test's name suffix, so it must be unique in the table and hold only
    // characters googletest accepts in a name.
    std::string definition;
    // Not unique: three kinds load "selected".
    std::string effect;
    // The document body a default definition writes: its keys in order with their defaults.
    std::string defaults;
    // A definition's keys, and definitions of the kind that share its material or do not.
    std::string sample;
    // Bodies that differ from the sample in text only, by key order or by keys that reading
    // ignores.
    std::vector<std::string> sameMaterial;
    std::vector<std::string> otherMaterial;
    // Listed in the order setParameters sets them. The test of the early stop expects the entries
    // before the failing one to be set and the later ones not, so reordering a row breaks it.
    std::vector<Param> parameters;
    bool transparent = false;
    bool glowing = false;
    Variants variants = Variants::None;
    // The windows' texture kinds keep the texture they fetched; the one of UiTextureMat draws
    // without "tex0" and "scrollSpeed" when its effect lacks them.
    bool holdsTexture = false;
    // Covers a parameter the effect lacks, not one of the wrong type: a refused value still ends
    // setParameters.
    bool parametersOptional = false;
    // Both functions are empty until kind() fills them in, so a row has to pass through it.
    std::function<bool(Effect*)> isMaterial = nullptr;
    // Builds a material directly from the definition, outside the cache. The caller owns it and
    // has to load it.
    std::function<std::unique_ptr<Effect>(MaterialDefinition&)> make = nullptr;
};

// Ties a row to its material class M and definition class D. The row itself stays free of types,
// which lets kinds of different classes share one vector and one set of tests.
template <class M, class D>
Kind kind(Kind row)
{
    row.isMaterial = [](Effect* e) { return dynamic_cast<M*>(e) != nullptr; };
    // The cast is to a reference, so a definition of another class throws std::bad_cast instead of
    // giving a null pointer.
    row.make = [](MaterialDefinition& d) { return std::make_unique<M>(dynamic_cast<D&>(d)); };
    return row;
}

// Comes first in each row that has it. The missing file test relies on that when it pairs
// parameter 0 with key.bmp.
const Param tex0{"tex0", true};

// Applied to a row that kind() has already completed; the copy keeps isMaterial and make.
Kind held(Kind row, bool optional)
{
    row.holdsTexture = true;
    row.parametersOptional = optional;
    return row;
}

// The texture-only kinds differ in name, effect and flags alone.
template <class M, class D>
Kind textureKind(const std::string& name, const std::string& effect, bool transparent, bool glowing)
{
    // The unknown key "other" must not change the material, while "Key.bmp" against "key.bmp"
    // shows that the texture name is compared with its case.
    return kind<M, D>({name + "Def", effect, "texture = \"\";", "texture = \"key.bmp\";",
                       {"texture = \"key.bmp\"; other = 1;"}, {"texture = \"Key.bmp\";", "texture = \"key2.bmp\";"},
                       {tex0}, transparent, glowing});
}

template <class M, class D>
Kind shadedKind(const std::string& name, const std::string& effect, bool transparent)
{
    // "dimmed = true" stands among the bodies that share the material because reading drops that
    // key; only the constructor or a variant call gives a dimmed material.
    return kind<M, D>({name + "Def", effect, "texture = \"\";", "texture = \"key.bmp\";", {"texture = \"key.bmp\"; dimmed = true;"},
                       {"texture = \"key2.bmp\";"}, {tex0, {"dye", false}}, transparent, false, Variants::DimmedTinted});
}

template <class M, class D>
Kind playerKind(const std::string& name, const std::string& effect)
{
    // Leaving the colour out means neutral, so the texture alone selects a different material from
    // the red sample.
    return kind<M, D>({name + "Def", effect, "texture = \"\"; color = \"neutral\";", "texture = \"key.bmp\"; color = \"red\";",
                       {"color = \"red\"; texture = \"key.bmp\";"}, {"texture = \"key.bmp\";", "texture = \"key2.bmp\"; color = \"red\";"},
                       {tex0, {"PlayerColor", false}}, false, false, Variants::PlayerColour});
}

// One row for each kind. VertexColorSi is the odd one: it has no parameters, and its bodies with
// another texture or none share the sample's material, so the texture is no part of its key.
std::vector<Kind> kinds()
{
    return {
        kind<ColorMat, ColorDef>({"ColorDef", "color", "color = vec4(0.000000, 0.000000, 0.000000, 0.000000);", "color = vec4(1, 0.5, 0.25, 1);",
                                  {"color = vec4(1, 0.5, 0.25, 1);"}, {"color = vec4(1, 0.5, 0.25, 0.5);"}, {{"color", false}}}),
        textureKind<ParticleAdditiveMat, ParticleAdditiveDef>("ParticleAdditive", "particleadditive", true, true),
        textureKind<ParticleMat, ParticleDef>("Particle", "particle", true, false),
        kind<Player2InkMat, Player2InkDef>(
            {"Player2InkDef", "player2ink", "texture = \"\"; mask = \"\"; color = \"neutral\";",
             "texture = \"key.bmp\"; mask = \"msk.bmp\"; color = \"blue\";",
             {"color = \"blue\"; mask = \"msk.bmp\"; texture = \"key.bmp\";"},
             // The mask is part of the key: a second mask must not draw with the first one's material.
             {"texture = \"key.bmp\"; mask = \"msk2.bmp\"; color = \"blue\";", "texture = \"key.bmp\"; mask = \"msk.bmp\";"},
             {tex0, {"maskTex", true}, {"PlayerColor0", false}, {"PlayerColor1", false}},
             false, false, Variants::PlayerColour}),
        playerKind<PlayerInkMat, PlayerInkDef>("PlayerInk", "playerink"),
        playerKind<PlayerMat, PlayerDef>("Player", "player"),
        textureKind<SelectedMat, SelectedDef>("Selected", "selected", true, false),
        textureKind<TerrainProjMat, TerrainProjDef>("TerrainProj", "terrainproj", false, false),
        textureKind<TextureAlphaGlowMat, TextureAlphaGlowDef>("TextureAlphaGlow", "selected", true, true),
        shadedKind<TextureAlphaMat, TextureAlphaDef>("TextureAlpha", "diffusealpha", true),
        textureKind<TextureAlphaSiMat, TextureAlphaSiDef>("TextureAlphaSi", "selected", true, false),
        shadedKind<TextureInkMat, TextureInkDef>("TextureInk", "ink", false),
        shadedKind<TextureMat, TextureDef>("Texture", "diffuse", false),
        textureKind<TextureSelectedMat, TextureSelectedDef>("TextureSelected", "diffuseselected", false, false),
        kind<VertexColorSiMat, VertexColorSiDef>({"VertexColorSiDef", "vertexcolor", "texture = \"\";", "texture = \"key.bmp\";",
                                                  {"texture = \"key2.bmp\";", ""}, {}, {}}),
        kind<UiColorMat, UiColorDef>({"UiColorDef", "uicolor", "color = vec4(0.000000, 0.000000, 0.000000, 0.000000);", "color = vec4(1, 0.5, 0.25, 1);",
                                      {"color = vec4(1, 0.5, 0.25, 1);"}, {"color = vec4(1, 0.5, 0.25, 0.5);"}, {{"color", false}}}),
        held(kind<UiTextureMat, UiTextureDef>({"UiTextureDef", "uitexture", "texture = \"\"; scrollSpeed = vec2(0.000000, 0.000000);",
                                          "texture = \"key.bmp\"; scrollSpeed = vec2(0.5, 1);",
                                          {"scrollSpeed = vec2(0.5, 1); texture = \"key.bmp\";"},
                                          {"texture = \"key.bmp\"; scrollSpeed = vec2(0.5, 2);", "texture = \"key.bmp\";"},
                                          {tex0, {"scrollSpeed", false}}}),
             true),
        held(kind<UiTextureDisabledMat, UiTextureDisabledDef>({"UiTextureDisabledDef", "uitexturedisabled",
                                                               "texture = \"\";", "texture = \"key.bmp\";", {},
                                                               {"texture = \"key2.bmp\";"}, {tex0}}),
             false),
    };
}

// Runs once for each row of kinds(); GetParam() is the row under test.
class MaterialKindTest : public test::EffectFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        // key2.bmp and msk2.bmp get no image, since the bodies that name them are only compared by
        // material pointer.
        for (const char* name : {"key.bmp", "msk.bmp", "notfound.bmp"})
            data.write(std::string("textures/") + name,
                       test::encodeImage(test::ImageFormat::Bmp, 2, 2, std::vector<uint32_t>(4, 0xff406080)));
    }

    // Reads the body as an object of the row's class through the base type, so the class has to be
    // found by its name in the text. An empty body gives the defaults.
    std::shared_ptr<MaterialDefinition> definition(const std::string& body)
    {
        return test::objectFromText<MaterialDefinition>("object " + GetParam().definition + " { " + body + " }");
    }
    // The kind's effect with its parameters, the one at `changed` left out or of a type that
    // refuses the kind's value.
    void writeKindEffect(int changed = -1, bool refusing = false)
    {
        std::string declarations = "float Alpha;\n";
        const auto& parameters = GetParam().parameters;
        // With Player2Ink and changed = 1, the missing case leaves out maskTex and the refusing
        // case declares "float4 maskTex;". The default of -1 matches no index and declares all of
        // them correctly.
        for (int i = 0; i < static_cast<int>(parameters.size()); ++i) {
            if (i == changed && !refusing)
                continue;
            const bool wrong = i == changed;
            // Flips the type for the refused parameter: a texture is declared as float4, a float
            // value as a texture.
            const bool texture = parameters[i].texture != wrong;
            const std::string type = texture ? "texture" : "float4";
            declarations += type + " " + parameters[i].name + (texture ? " point clamp;\n" : ";\n");
        }
        writeEffect(GetParam().effect, test::effectText(declarations));
    }
    // Which of the kind's parameters hold a value on the material's effect.
    static std::vector<bool> setOnes(Effect& material, const std::vector<Param>& parameters)
    {
        // The test platform's effect is an EffectState, which lets the values be read back; any
        // other effect class would throw here.
        auto& state = dynamic_cast<platform::EffectState&>(*material.d3dEffect());
        std::vector<bool> set;
        for (const Param& p : parameters) {
            // Handles count from 1, so a name that isn't found has the value 0 and gives index -1.
            const int index = material.d3dEffect()->parameterByName(p.name).value - 1;
            // The index is checked first because -1 must not reach the parameter list. A parameter
            // of the flipped type counts as unset without reading its value as the wrong type.
            if (index < 0 || (state.description().parameters[index].type == platform::EffectParameterType::Texture) != p.texture) {
                set.push_back(false);
                continue;
            }
            if (p.texture) {
                set.push_back(state.texture(index) != nullptr);
                continue;
            }
            const auto& values = state.values(index);
            // All zeros count as not set, so a sample must lead to at least one component other
            // than zero in each float parameter, as scrollSpeed = vec2(0.5, 1) does.
            set.push_back(std::any_of(values.begin(), values.end(), [](float v) { return v != 0.0f; }));
        }
        return set;
    }
};

// The document a definition writes whose keys are the body's ("a = 1; b = 2;"), in that order.
std::string documentWith(const std::string& className, const std::string& body)
{
    std::string text = "A0\nobject " + className + "\n{\n";
    // Each key, the last one included, must end in ';', as the loop steps from one to the next.
    // For "a = 1; b = 2;" the first ';' is at 5, "a = 1;" is copied, and at moves to 6 and over
    // the blank to 7, where b begins.
    for (size_t at = 0; at < body.size();) {
        const size_t end = body.find(';', at);
        text += "\t" + body.substr(at, end + 1 - at) + "\n";
        at = end + 1;
        while (at < body.size() && body[at] == ' ')
            ++at;
    }
    return text + "}";
}

// Takes text to definition, to text and back again; no effect is needed as no material is asked
// for.
TEST_P(MaterialKindTest, RegistersUnderItsNameAndWritesItsKeysWithTheirDefaults)
{
    const Kind& k = GetParam();
    auto made = definition("");
    ASSERT_TRUE(made) << trace();
    EXPECT_EQ(made->getClassName(), k.definition);
    EXPECT_EQ(test::documentOf(*made), documentWith(k.definition, k.defaults));
    // The sample is written in the key order of the defaults and reads back the same.
    auto sample = definition(k.sample);
    ASSERT_TRUE(sample) << trace();
    // The written form is compared, not k.sample itself, because writing formats numbers in its
    // own way: a zero comes out as 0.000000.
    const std::string written = test::documentOf(*sample);
    auto reader = test::readerOf(written);
    std::shared_ptr<MaterialDefinition> back;
    ASSERT_TRUE(reader && PersistableFactory::instance()->readObject(*reader, back)) << trace();
    EXPECT_EQ(test::documentOf(*back), written);
    // A key that clone() forgot would show up here as a different document.
    auto copy = sample->clone();
    EXPECT_EQ(test::documentOf(*copy), written);
}

TEST_P(MaterialKindTest, EqualKeysShareTheMaterialWithTheKindsEffectFlagsAndVariants)
{
    const Kind& k = GetParam();
    // Has to come before getMaterial(), or the material would find no effect to load and
    // isLoaded() would fail.
    writeKindEffect();
    // The definition is a temporary that ends with this statement; the material stays usable after
    // it.
    Effect* material = definition(k.sample)->getMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(k.isMaterial(material));
    EXPECT_EQ(material->effectName(), k.effect);
    EXPECT_TRUE(material->isLoaded()) << trace();
    EXPECT_EQ(material->isTransparent(), k.transparent);
    EXPECT_EQ(material->isGlowing(), k.glowing);
    // Each body is read into a new definition, so an equal pointer means the material was found by
    // its keys and not by the definition object.
    for (const std::string& body : k.sameMaterial)
        EXPECT_EQ(definition(body)->getMaterial(), material) << body;
    for (const std::string& body : k.otherMaterial)
        EXPECT_NE(definition(body)->getMaterial(), material) << body;

    // Starting from the material itself and not from null makes it visible whether a call wrote to
    // out.
    Effect* const untouched = material;
    Effect* out = untouched;
    // Colour 7 differs from the red (1) and blue (2) of the samples, so a kind with player colours
    // has another colour to go to.
    EXPECT_EQ(material->playerVariant(7, out), k.variants == Variants::PlayerColour);
    EXPECT_EQ(out != untouched, k.variants == Variants::PlayerColour);
    out = untouched;
    EXPECT_EQ(material->dimVariant(true, out), k.variants == Variants::DimmedTinted);
    EXPECT_EQ(material->tintVariant(true, out), k.variants == Variants::DimmedTinted);
    EXPECT_EQ(out != untouched, k.variants == Variants::DimmedTinted);
    out = untouched;
    // The sample is neither dimmed nor tinted, so asking for false changes nothing: the answer is
    // false and out is left alone.
    EXPECT_FALSE(material->dimVariant(false, out) || material->tintVariant(false, out)) << "its own value";
    EXPECT_EQ(out, untouched);
    std::string name;
    // Among the kinds in the table, only Player2Ink names its textures.
    EXPECT_EQ(material->textureName(0, name), k.definition == "Player2InkDef");
}

// Spoils one parameter at a time and checks both the result of setParameters and how far it got.
TEST_P(MaterialKindTest, SetParametersStopsAtTheFirstMissingOrRefusedParameter)
{
    const Kind& k = GetParam();
    auto sample = definition(k.sample);
    ASSERT_TRUE(sample);
    const size_t count = k.parameters.size();
    writeKindEffect();
    // Made outside the cache so that each step below can load the effect file as it stands at that
    // moment; a cached material would be shared with earlier steps.
    auto material = k.make(*sample);
    ASSERT_TRUE(material->load()) << trace();
    EXPECT_TRUE(material->setParameters());
    EXPECT_EQ(setOnes(*material, k.parameters), std::vector<bool>(count, true));

    // Runs twice for each parameter, missing and then refused. A kind without parameters skips it.
    for (size_t i = 0; i < count; ++i)
        for (bool refusing : {false, true}) {
            writeKindEffect(static_cast<int>(i), refusing);
            auto partial = k.make(*sample);
            ASSERT_TRUE(partial->load()) << trace();
            const bool goesOn = k.parametersOptional && !refusing;
            EXPECT_EQ(partial->setParameters(), goesOn) << k.parameters[i].name << (refusing ? " refused" : " missing");
            // Player2Ink spoiled at index 1 expects true, false, false, false. UiTexture without
            // tex0 goes on and expects false, true; with tex0 refused it stops and expects false,
            // false.
            std::vector<bool> expected(count, goesOn);
            for (size_t j = 0; j < i; ++j)
                expected[j] = true;
            expected[i] = false;
            EXPECT_EQ(setOnes(*partial, k.parameters), expected) << k.parameters[i].name << (refusing ? " refused" : " missing");
        }

    // A texture the library cannot supply ends it at its step. The world kinds ask the library at
    // every call; the windows' kinds keep what they have.
    writeKindEffect();
    for (size_t i = 0; i < count; ++i) {
        if (!k.parameters[i].texture)
            continue;
        // Only Player2Ink has a second texture, at index 1, and its sample names msk.bmp for it.
        const std::string file = i == 0 ? "key.bmp" : "msk.bmp";
        const auto path = data.path() / "textures" / file;
        // Kept so that the file can be put back at the end of the step.
        const std::string bytes = test::fileBytes(path);
        std::filesystem::remove(path);
        // Without this the library could answer with the texture it loaded earlier, and the
        // removed file would go unnoticed.
        TextureLibrary::instance()->releaseAll();
        EXPECT_EQ(material->setParameters(), k.holdsTexture) << file;
        // A new material has no texture to fall back on, so it fails even for the kinds that hold
        // theirs, and for the one whose parameters are optional.
        auto fresh = k.make(*sample);
        ASSERT_TRUE(fresh->load());
        EXPECT_FALSE(fresh->setParameters()) << file;
        std::vector<bool> expected(count, false);
        for (size_t j = 0; j < i; ++j)
            expected[j] = true;
        EXPECT_EQ(setOnes(*fresh, k.parameters), expected) << file;
        // When the mask's turn comes, key.bmp must be there again, because tex0 is then expected
        // to be set.
        data.write("textures/" + file, bytes);
    }
}

// Names each test after its definition class, so a failure shows the kind and not just an index.
INSTANTIATE_TEST_SUITE_P(Kinds, MaterialKindTest, ::testing::ValuesIn(kinds()),
                         [](const auto& info) { return info.param.definition; });

class MaterialKindsTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        for (const char* name : {"shade.bmp", "body.bmp", "mask.bmp", "mask2.bmp"})
            data.write(std::string("textures/") + name,
                       test::encodeImage(test::ImageFormat::Bmp, 2, 2, std::vector<uint32_t>(4, 0xff406080)));
        // Only these two effects have values read back by the tests below. The test that needs
        // "selected" writes it itself.
        writeEffect("diffuse", test::effectText("texture tex0 point clamp;\nfloat4 dye;"));
        writeEffect("player2ink", test::effectText("texture tex0 point clamp;\ntexture maskTex point clamp;\n"
                                                   "float4 PlayerColor0;\nfloat4 PlayerColor1;"));
    }
    // The name must be a float parameter of the loaded effect: unlike setOnes, nothing checks for
    // a handle of 0 before the index is used.
    static std::vector<float> value(Effect& m, const char* name)
    {
        auto& state = dynamic_cast<platform::EffectState&>(*m.d3dEffect());
        return state.values(m.d3dEffect()->parameterByName(name).value - 1);
    }
    static std::vector<float> floats(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};

TEST_F(MaterialKindsTest, PlayerColoursAreReadAndWrittenByTheirNine)
{
    // The position in this list is the colour's number, from 0 for neutral to 8 for pink.
    const char* const names[] = {"neutral", "red", "blue", "cyan", "purple", "yellow", "orange", "green", "pink"};
    for (int32_t index = 0; index < 9; ++index) {
        auto read = test::objectFromText<Player2InkDef>(std::string("object Player2InkDef { color = \"") + names[index] + "\"; }");
        ASSERT_TRUE(read) << names[index];
        EXPECT_EQ(read->color, index);
        EXPECT_THAT(test::documentOf(*read), ::testing::HasSubstr(std::string("color = \"") + names[index] + "\";"));
    }
    // Names are matched with their case, and a number in quotes isn't taken for a colour, even one
    // within 0 to 8.
    for (const char* bad : {"Pink", "grey", "", "8"}) {
        EXPECT_FALSE(test::objectFromText<Player2InkDef>(std::string("object Player2InkDef { color = \"") + bad + "\"; }")) << bad;
        EXPECT_FALSE(test::objectFromText<PlayerDef>(std::string("object PlayerDef { color = \"") + bad + "\"; }")) << bad;
    }
    EXPECT_FALSE(test::objectFromText<PlayerInkDef>("object PlayerInkDef { color = 3; }"));
    EXPECT_NE(trace().find("error reading data on key color"), std::string::npos) << trace();
}

TEST_F(MaterialKindsTest, DimmedAndTintedAreNeverWrittenAndReadBackFalse)
{
    // The constructor sets both flags, so their absence from the text comes from the writing and
    // not from their being false.
    TextureAlphaDef both("shade.bmp", true, true);
    const std::string written = test::documentOf(both);
    EXPECT_EQ(written.find("dimmed"), std::string::npos);
    EXPECT_EQ(written.find("tinted"), std::string::npos);
    auto back = test::objectFromText<TextureAlphaDef>("object TextureAlphaDef { texture = \"shade.bmp\"; dimmed = true; tinted = true; }");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->texture, "shade.bmp");
    EXPECT_FALSE(back->dimmed);
    EXPECT_FALSE(back->tinted);
}

TEST_F(MaterialKindsTest, EachShadedKindHasItsOwnDyes)
{
    struct Row {
        bool dimmed;
        bool tinted;
        Vector4 texture, alpha, ink;
    };
    // The last row isn't the product of the two before it: for ink, 0.5 times 1.5 would be 0.75,
    // but both flags together give 0.85. The combination is a case of its own in all three kinds.
    const Row rows[] = {
        {false, false, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {true, false, {0.5f, 0.5f, 0.5f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 1}},
        {false, true, {1, 0.6f, 0.6f, 1}, {1.5f, 1.5f, 1.5f, 1}, {1.5f, 1.5f, 1.5f, 1}},
        {true, true, {0.85f, 0.85f, 0.85f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.85f, 0.85f, 0.85f, 1}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TextureMat(TextureDef("shade.bmp", r.dimmed, r.tinted)).dye, r.texture) << r.dimmed << r.tinted;
        EXPECT_EQ(TextureAlphaMat(TextureAlphaDef("shade.bmp", r.dimmed, r.tinted)).dye, r.alpha) << r.dimmed << r.tinted;
        EXPECT_EQ(TextureInkMat(TextureInkDef("shade.bmp", r.dimmed, r.tinted)).dye, r.ink) << r.dimmed << r.tinted;
    }
    // The rows above check only the member; this follows one dye through setParameters to the
    // effect.
    TextureMat tinted(TextureDef("shade.bmp", false, true));
    ASSERT_TRUE(tinted.load());
    ASSERT_TRUE(tinted.setParameters());
    EXPECT_THAT(value(tinted, "dye"), ElementsAre(1.0f, 0.6f, 0.6f, 1.0f));
}

// Walks the variants in a circle, plain to dimmed to both and back, and expects the cache to
// return the same objects that the definitions give.
TEST_F(MaterialKindsTest, DimmingThenTintingAPlainTextureAndBack)
{
    auto* plain = dynamic_cast<TextureMat*>(TextureDef("shade.bmp").getMaterial());
    ASSERT_NE(plain, nullptr);
    Effect* dimmed = nullptr;
    ASSERT_TRUE(plain->dimVariant(true, dimmed));
    Effect* both = nullptr;
    ASSERT_TRUE(dimmed->tintVariant(true, both));
    auto* bothMat = dynamic_cast<TextureMat*>(both);
    ASSERT_NE(bothMat, nullptr);
    EXPECT_EQ(bothMat->dye, Vector4(0.85f, 0.85f, 0.85f, 1.0f));
    EXPECT_TRUE(bothMat->dimmed && bothMat->tinted);
    EXPECT_EQ(bothMat->texture, "shade.bmp");
    // The order of the calls leaves no trace: the variant reached step by step is the one a
    // definition with both flags selects.
    EXPECT_EQ(both, TextureDef("shade.bmp", true, true).getMaterial());
    Effect* back = nullptr;
    ASSERT_TRUE(both->dimVariant(false, back));
    // The call is made on the old value of back, the tinted material, and then replaces it with
    // the plain one.
    ASSERT_TRUE(back->tintVariant(false, back));
    EXPECT_EQ(back, plain);
    Effect* out = dimmed;
    EXPECT_FALSE(plain->dimVariant(false, out));
    EXPECT_FALSE(plain->tintVariant(false, out));
    EXPECT_EQ(out, dimmed) << "left alone";
}

// The definition must have colour 2, as the checks name that number directly. An ASSERT that fails
// here leaves only this function, and the calling test goes on with its next kind.
template <class Def>
void checkPlayerVariant(Def definition)
{
    Effect* blue = definition.getMaterial();
    Effect* out = nullptr;
    EXPECT_FALSE(blue->playerVariant(2, out)) << "its own colour";
    // Valid colours run from 0 to 8, so 9 and -1 are the first values outside at either end.
    EXPECT_FALSE(blue->playerVariant(9, out)) << "no such colour";
    EXPECT_FALSE(blue->playerVariant(-1, out)) << "no such colour";
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(blue->playerVariant(8, out));
    Def pink = definition;
    pink.color = 8;
    EXPECT_EQ(out, pink.getMaterial());
    Effect* again = nullptr;
    // Going back to colour 2 has to find the first material again and not make a second one.
    ASSERT_TRUE(out->playerVariant(2, again));
    EXPECT_EQ(again, blue);
}

TEST_F(MaterialKindsTest, PlayerVariantsGoToAnotherColourAndBack)
{
    checkPlayerVariant(Player2InkDef("variant.bmp", "mask.bmp", 2));
    checkPlayerVariant(PlayerInkDef("variant.bmp", 2));
    checkPlayerVariant(PlayerDef("variant.bmp", 2));

    // A material outside the cache counts as made from the default definition.
    PlayerMat loose(PlayerDef("body.bmp", 2));
    Effect* out = nullptr;
    // Colour 0 is refused as its own although the object was made with 2, because the default
    // definition it counts as is neutral.
    EXPECT_FALSE(loose.playerVariant(0, out));
    ASSERT_TRUE(loose.playerVariant(1, out));
    // The variant keeps nothing of "body.bmp" either; only the requested colour is added to the
    // defaults.
    EXPECT_EQ(out, PlayerDef("", 1).getMaterial());
}

// The numbering runs against the order of playerColorRgba: its first result, the primary, goes to
// colour 1 and the secondary to colour 0.
TEST_F(MaterialKindsTest, TwoColourInkTakesThePrimaryAsColourOneAndNamesTextureAndMask)
{
    Vector4 primary;
    Vector4 secondary;
    playerColorRgba(PlayerColor::Blue, primary, secondary);
    auto* ink = dynamic_cast<Player2InkMat*>(Player2InkDef("body.bmp", "mask.bmp", 2).getMaterial());
    ASSERT_NE(ink, nullptr);
    EXPECT_EQ(ink->playerColor1, primary);
    EXPECT_EQ(ink->playerColor0, secondary);
    ASSERT_TRUE(ink->setParameters());
    EXPECT_EQ(value(*ink, "PlayerColor1"), floats(primary));
    EXPECT_EQ(value(*ink, "PlayerColor0"), floats(secondary));
    std::string name;
    ASSERT_TRUE(ink->textureName(0, name));
    EXPECT_EQ(name, "body.bmp");
    ASSERT_TRUE(ink->textureName(1, name));
    EXPECT_EQ(name, "mask.bmp");
    // There are two textures, 0 and 1, so index 2 has no name.
    EXPECT_FALSE(ink->textureName(2, name));

    // The mask selects the material: the second mask draws with its own.
    auto* other = dynamic_cast<Player2InkMat*>(Player2InkDef("body.bmp", "mask2.bmp", 2).getMaterial());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, ink);
    EXPECT_EQ(other->mask, "mask2.bmp");
}

TEST_F(MaterialKindsTest, TheGlowingAndThePlainAlphaKindsLoadTheSelectedEffect)
{
    // Written before the materials are asked for, since SetUp provides no "selected" effect.
    writeEffect("selected", test::effectText("texture tex0 point clamp;"));
    Effect* glow = TextureAlphaGlowDef("glowing.bmp").getMaterial();
    Effect* plain = TextureAlphaSiDef("glowing.bmp").getMaterial();
    EXPECT_TRUE(glow->isLoaded() && plain->isLoaded());
    // The texture and the effect are the same for both, so the kind itself must be part of what
    // selects a material.
    EXPECT_NE(glow, plain);
    EXPECT_TRUE(glow->isGlowing());
    EXPECT_FALSE(plain->isGlowing());
    // Two calls show that each material creates its own effect, even though both load the same
    // one.
    EXPECT_EQ(std::count(state().calls.begin(), state().calls.end(), "createEffect selected"), 2);
}

} // namespace
} // namespace vx
