// The bundled effect files against what the material kinds, the post-processor and the built-in
// meshes set on them: a parameter missing or of another type would only show at run time, as a
// set that the effect refuses.
#include "platform/graphics/EffectParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vx::platform {
namespace {

// VX_SOURCE_DIR has to be set in the environment to the root of the source tree before these tests
// run. The closing slash lets callers append a bare file name.
std::string effectsFolder() { return std::string(std::getenv("VX_SOURCE_DIR")) + "/data/effects/"; }

// On a file that cannot be opened, text keeps what it held and the result is false. An empty file
// counts as read, with empty text.
bool readFile(const std::string& path, std::string& text)
{
    // Binary mode hands the parser the line ends just as they are on disk, whatever the platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Includes from the bundled effects folder, as the archive serves them.
class FolderInclude : public EffectInclude {
public:
    // The name is joined to the folder unchanged, and a false result reaches the parser as an
    // include it could not open.
    bool open(const std::string& name, std::string& text) override { return readFile(effectsFolder() + name, text); }
};

using Type = EffectParameterType;

// A name and the type it must be declared with, used both for the per-file needs and for the
// standard parameters below.
struct Parameter {
    const char* name;
    Type type;
};

struct EffectFile {
    const char* name;
    std::vector<const char*> techniques;  // looked up by name; empty: any valid one will do
    // Unlike the standard parameters, each of these must be declared, and as a single value, not
    // an array.
    std::vector<Parameter> parameters;
};

// Built on the first call and shared by both tests. Names carry no extension. The row for bloom,
// for instance, asks bloom.fx for techniques BloomX and BloomY and a texture tex0. A new .fx file
// in the folder needs a row here, or the last test fails.
const std::vector<EffectFile>& effectFiles()
{
    static const std::vector<EffectFile> files = {
        {"diffuse", {}, {{"tex0", Type::Texture}, {"dye", Type::Float4}}},
        {"diffusealpha", {}, {{"tex0", Type::Texture}, {"dye", Type::Float4}}},
        {"diffuseselected", {}, {{"tex0", Type::Texture}}},
        {"ink", {}, {{"tex0", Type::Texture}, {"dye", Type::Float4}}},
        {"player", {}, {{"tex0", Type::Texture}, {"PlayerColor", Type::Float4}}},
        {"playerink", {}, {{"tex0", Type::Texture}, {"PlayerColor", Type::Float4}}},
        {"player2ink",
         {},
         {{"tex0", Type::Texture}, {"maskTex", Type::Texture}, {"PlayerColor0", Type::Float4}, {"PlayerColor1", Type::Float4}}},
        {"selected", {}, {{"tex0", Type::Texture}}},
        {"terrainproj", {}, {{"tex0", Type::Texture}}},
        {"color", {}, {{"color", Type::Float4}}},
        {"particle", {}, {{"tex0", Type::Texture}}},
        {"particleadditive", {}, {{"tex0", Type::Texture}}},
        {"uicolor", {}, {{"color", Type::Float4}}},
        // The material sets scrollSpeed as an array of two floats.
        {"uitexture", {}, {{"tex0", Type::Texture}, {"scrollSpeed", Type::Float2}}},
        {"uitexturedisabled", {}, {{"tex0", Type::Texture}}},
        {"bloom", {"BloomX", "BloomY"}, {{"tex0", Type::Texture}}},
        {"combine", {"T0"}, {{"tex0", Type::Texture}, {"targetSize", Type::Float2}}},
        {"water",
         {},
         {{"tex0", Type::Texture},
          {"tex1", Type::Texture},
          {"tex2", Type::Texture},
          {"xoffset", Type::Float},
          {"yoffset", Type::Float},
          {"xoffset1", Type::Float},
          {"yoffset1", Type::Float}}},
        {"black", {}, {}},
        {"vertexcolor", {}, {}},
    };
    return files;
}

// The renderer sets these by name with fixed kinds of value wherever a file declares them.
const std::vector<Parameter> standardParameters = {
    {"WorldMat", Type::Float4x4}, {"ViewProjMat", Type::Float4x4}, {"WorldViewProjMat", Type::Float4x4},
    {"InvTransposeWorld", Type::Float4x4}, {"TexMat", Type::Float4x4}, {"Eye", Type::Float4},
    {"Light", Type::Float4}, {"Alpha", Type::Float}, {"Time", Type::Float}};

// The result points into d.parameters, so it holds only while the description lives unchanged;
// null means the name is not declared.
const EffectParameterDesc* findParameter(const EffectDescription& d, const std::string& name)
{
    for (const auto& p : d.parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Parses every listed file with its real includes, so a parameter declared in an included header
// counts as declared. The ASSERT checks end the whole test at the first file that fails them,
// leaving later rows unchecked.
TEST(EffectFilesTest, EveryFileDeclaresTheParametersAndTechniquesItsUsersSet)
{
    for (const auto& file : effectFiles()) {
        SCOPED_TRACE(file.name);
        std::string text;
        ASSERT_TRUE(readFile(effectsFolder() + file.name + ".fx", text));
        FolderInclude include;
        EffectDescription d;
        std::string errors;
        ASSERT_EQ(EffectParser::parse(file.name, text, &include, d, errors), GraphicsResult::Ok) << errors;
        ASSERT_FALSE(d.techniques.empty());
        for (const char* technique : file.techniques) {
            bool found = false;
            for (const auto& t : d.techniques)
                found = found || t.name == technique;
            EXPECT_TRUE(found) << "technique " << technique;
        }
        for (const auto& wanted : file.parameters) {
            const EffectParameterDesc* p = findParameter(d, wanted.name);
            // Has to stop the test here, since p is read through on the next lines.
            ASSERT_NE(p, nullptr) << "parameter " << wanted.name;
            EXPECT_EQ(p->type, wanted.type) << wanted.name;
            // A float2 and an array of two floats hold as many numbers but are different
            // declarations; scrollSpeed must be the float2.
            EXPECT_FALSE(p->isArray) << wanted.name;
        }
        for (const auto& standard : standardParameters) {
            const EffectParameterDesc* p = findParameter(d, standard.name);
            // A file may leave out a standard parameter, but one it does declare must have the
            // agreed type.
            if (p) {
                EXPECT_EQ(p->type, standard.type) << standard.name;
            }
        }
    }
}

// The reverse of the test above: that one finds rows without a file, this one finds files without
// a row.
TEST(EffectFilesTest, EveryEffectFileOfTheFolderIsInTheTable)
{
    std::set<std::string> listed;
    for (const auto& file : effectFiles())
        listed.insert(std::string(file.name) + ".fx");
    // Only the folder itself is walked, not its subfolders, and the exact match on the extension
    // passes over included .fxh headers.
    for (const auto& entry : std::filesystem::directory_iterator(effectsFolder()))
        if (entry.path().extension() == ".fx") {
            EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path().filename();
        }
}

} // namespace
} // namespace vx::platform
