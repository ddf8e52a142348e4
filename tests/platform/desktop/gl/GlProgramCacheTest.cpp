// The program cache needs the driver's program binaries, which Mesa offers only with its own disk
// cache on; the sanitized test run turns that off. Each case therefore draws its scene in a fresh
// copy of this program started with the disk cache on (in a temporary folder), the leak checker
// off for the copy alone (the cache's writer thread), and the user's cache folder in a temporary
// folder too. The copy answers with its cache's counts and its picture.
#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/gl/GlGraphicsDevice.h"
#include "platform/desktop/gl/GlGraphicsSystem.h"
#include "platform/desktop/gl/GlProgramEntry.h"
#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/ShippedFonts.h"
#include "platform/graphics/TextFlags.h"
#include "support/ChildProcess.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"
#include "support/TexturedQuadEffect.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace vx::platform {
namespace {

namespace fs = std::filesystem;

// Set for a started copy: the file it answers in, and whose cache folder it uses ("start-up":
// the desktop backend's, as the game starts; "none": a device without one).
constexpr const char* answerVariable = "VX_PROGRAM_CACHE_ANSWER";
constexpr const char* folderVariable = "VX_PROGRAM_CACHE_FOLDER";
constexpr int side = 64;

// What a copy drew and what its cache did.
struct Answer {
    bool active = false;
    int loaded = 0;
    int stored = 0;
    int refused = 0;
    std::vector<uint32_t> pixels;
};

// The textured quad's effect with a second technique that is never drawn: its program has a
// fragment source of its own.
std::string quadEffectWithUnusedTechnique()
{
    std::string text = test::texturedQuadEffect();
    text.insert(text.find("glsl v\n"),
                "technique Unused { pass P { vertex = v; fragment = g; cull = none; depthTest = false; } }\n");
    return text + "glsl g\nin vec2 texCoord;\nout vec4 c;\nvoid main() { c = vec4(1.0) - texture(tex0, texCoord); }\n"
                  "endglsl\n";
}

// The scene of a copy: a textured quad, a vertex-colour triangle and a line of text, each through
// a program of its own; the quad's effect has one more program, never drawn.
class CopyScene : public ::testing::Test {
public:
    void TestBody() override
    {
        std::unique_ptr<GraphicsSystem> system;
        if (std::string(std::getenv(folderVariable)) == "none") {
            system = GlGraphicsSystem::create();
        } else {
            registerDesktopBackend();
            Platform::select(Backend::Desktop);
            system = Platform::instance().createGraphicsSystem();
        }
        ASSERT_TRUE(system) << SDL_GetError();
        SDL_Window* window = SDL_CreateWindow("copy", 0, 0, side, side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        {
            PresentParameters pp;
            pp.backBufferWidth = side;
            pp.backBufferHeight = side;
            pp.backBufferFormat = PixelFormat::X8R8G8B8;
            pp.deviceWindow = window;
            std::shared_ptr<GraphicsDevice> device;
            ASSERT_EQ(system->createDevice(pp, VertexProcessing::Mixed, device), GraphicsResult::Ok);
            std::vector<uint32_t> pixels = draw(*device);
            ASSERT_EQ(pixels.size(), static_cast<size_t>(side * side));
            const GlProgramCache& cache = dynamic_cast<GlGraphicsDevice&>(*device).programCache();
            std::ofstream out(std::getenv(answerVariable), std::ios::binary);
            out << cache.active() << ' ' << cache.loaded() << ' ' << cache.stored() << ' ' << cache.refused() << '\n';
            out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 4));
        }
        SDL_DestroyWindow(window);
        system.reset();
        Platform::select(Backend::Headless);
    }

private:
    static std::vector<uint32_t> draw(GraphicsDevice& device)
    {
        std::vector<uint32_t> pixels;
        std::shared_ptr<DeviceTexture> target;
        std::shared_ptr<DeviceTexture> texture;
        std::shared_ptr<DeviceVertexBuffer> quad;
        std::shared_ptr<DeviceVertexBuffer> triangle;
        std::shared_ptr<DeviceVertexDeclaration> textured;
        std::shared_ptr<DeviceVertexDeclaration> coloured;
        std::shared_ptr<DeviceEffect> quadEffect;
        std::shared_ptr<DeviceEffect> colourEffect;
        std::shared_ptr<DeviceFont> font;
        std::string errors;
        // Four texels: red, green / blue, white.
        const uint32_t texels[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
        const float quadVertices[6][5] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1},
                                          {-1, 1, 0.5f, 0, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
        // A yellow triangle over the middle.
        const float triangleVertices[3][7] = {
            {-0.5f, 0.5f, 0.5f, 1, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1, 1, 0, 1}, {0.0f, -0.2f, 0.5f, 1, 1, 0, 1}};
        LockedRect locked;
        void* data = nullptr;
        const bool made =
            device.createTexture(side, side, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target) ==
                GraphicsResult::Ok &&
            device.createTexture(2, 2, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, texture) == GraphicsResult::Ok &&
            texture->lockRect(0, locked, 0) == GraphicsResult::Ok;
        if (!made)
            return pixels;
        for (int row = 0; row < 2; ++row)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + row * locked.pitch, texels + row * 2, 8);
        texture->unlockRect(0);
        for (auto& [buffer, bytes, size] :
             {std::tuple{&quad, static_cast<const void*>(quadVertices), sizeof quadVertices},
              std::tuple{&triangle, static_cast<const void*>(triangleVertices), sizeof triangleVertices}}) {
            const uint32_t length = static_cast<uint32_t>(size);
            if (device.createVertexBuffer(length, 0, Pool::Managed, *buffer) != GraphicsResult::Ok ||
                (*buffer)->lock(0, 0, 0, data) != GraphicsResult::Ok)
                return pixels;
            std::memcpy(data, bytes, size);
            (*buffer)->unlock();
        }
        const std::string vertexColour = test::fileBytes(fs::path(std::getenv("VX_SOURCE_DIR")) / "data" / "effects" /
                                                         "vertexcolor.fx");
        test::useShippedFallback(FontLibrary::instance());
        const bool quadMade =
            device.createVertexDeclaration({VertexElement{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                            VertexElement{0, 12, DeclType::Float2, 0, DeclUsage::TexCoord, 0},
                                            VertexElement::end()},
                                           textured) == GraphicsResult::Ok &&
            device.createVertexDeclaration({VertexElement{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                            VertexElement{0, 12, DeclType::Float4, 0, DeclUsage::Color, 0},
                                            VertexElement::end()},
                                           coloured) == GraphicsResult::Ok &&
            device.createEffect("textured", quadEffectWithUnusedTechnique(), nullptr, quadEffect, errors) ==
                GraphicsResult::Ok;
        // The compiler given back between two effects: the next one compiles as well.
        device.trim();
        const bool ready = quadMade &&
            device.createEffect("vertexcolor", vertexColour, nullptr, colourEffect, errors) == GraphicsResult::Ok &&
            device.createFont({FontLibrary::fallbackFamily, 20, true, true}, font) == GraphicsResult::Ok;
        EXPECT_TRUE(ready) << errors;
        if (!ready)
            return pixels;
        device.setRenderTarget(target);
        device.clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xff000000, 1.0f, 0);
        device.beginScene();
        const auto pass = [&](DeviceEffect& effect, const std::shared_ptr<DeviceVertexDeclaration>& declaration,
                              const std::shared_ptr<DeviceVertexBuffer>& buffer, uint32_t stride, uint32_t triangles,
                              const std::function<void()>& values) {
            EffectHandle technique;
            uint32_t passes = 0;
            device.setVertexDeclaration(declaration);
            device.setStreamSource(0, buffer, 0, stride);
            effect.findNextValidTechnique({}, technique);
            effect.setTechnique(technique);
            values();
            effect.begin(passes);
            effect.beginPass(0);
            EXPECT_EQ(device.drawPrimitive(PrimitiveType::TriangleList, 0, triangles), GraphicsResult::Ok);
            effect.endPass();
            effect.end();
        };
        pass(*quadEffect, textured, quad, 20, 2,
             [&] { quadEffect->setTexture(quadEffect->parameterByName("tex0"), texture); });
        pass(*colourEffect, coloured, triangle, 28, 1, [&] {
            colourEffect->setMatrix(colourEffect->parameterByName("WorldViewProjMat"), Float4x4::identity());
        });
        Rect line{2, 44, side, side};
        EXPECT_GT(font->drawText("Wm", line, 0, 0xff00ffff), 0);
        device.endScene();
        if (device.getRenderTargetData(target, pixels) != GraphicsResult::Ok)
            pixels.clear();
        FontLibrary::instance().takeProblems();
        return pixels;
    }
};

// Registered only in a started copy, which runs it alone.
[[maybe_unused]] const bool copySceneRegistered = [] {
    if (std::getenv(answerVariable) && std::getenv(folderVariable))
        ::testing::RegisterTest("GlProgramCacheCopy", "DrawsTheScene", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test* { return new CopyScene; });
    return true;
}();

mode_t modeOf(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Each case's folders: the user's cache folder, Mesa's disk cache and the copy's answer.
class GlProgramCacheTest : public ::testing::Test {
protected:
    fs::path cacheHome() const { return dir.path() / "cache"; }
    fs::path programs() const { return cacheHome() / "Vantorix" / "programs"; }

    // The scene drawn by a fresh copy of this program with these variables beside the case's own;
    // nothing when it gave no answer (its output is reported).
    std::optional<Answer> runCopy(const std::map<std::string, std::string>& overrides = {},
                                  const std::string& folder = "start-up")
    {
        const fs::path answerFile = dir.path() / "answer";
        fs::remove(answerFile);
        std::map<std::string, std::string> env{{"XDG_CACHE_HOME", cacheHome().string()},
                                               {"MESA_SHADER_CACHE_DIR", (dir.path() / "mesa").string()},
                                               {"MESA_SHADER_CACHE_DISABLE", "false"},
                                               {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0"},
                                               {"SDL_VIDEODRIVER", "offscreen"},
                                               {answerVariable, answerFile.string()},
                                               {folderVariable, folder}};
        for (const auto& [name, value] : overrides)
            env[name] = value;
        test::ChildProcess copy(fs::read_symlink("/proc/self/exe").string(),
                                {"--gtest_filter=GlProgramCacheCopy.DrawsTheScene"}, env);
        EXPECT_TRUE(copy.started()) << copy.error();
        std::string output;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto line = copy.readLine(std::chrono::seconds(5)))
                output += *line + "\n";
            else if (!copy.running())
                break;
        }
        std::istringstream in(test::fileBytes(answerFile));
        Answer answer;
        in >> answer.active >> answer.loaded >> answer.stored >> answer.refused;
        in.get();
        answer.pixels.resize(static_cast<size_t>(side * side));
        in.read(reinterpret_cast<char*>(answer.pixels.data()), static_cast<std::streamsize>(answer.pixels.size() * 4));
        if (!in) {
            ADD_FAILURE() << "the copy gave no answer:\n" << output;
            return std::nullopt;
        }
        return answer;
    }

    // The stored files by name, with their bytes.
    std::map<std::string, std::string> storedFiles() const
    {
        std::map<std::string, std::string> files;
        if (fs::is_directory(programs()))
            for (const auto& entry : fs::directory_iterator(programs()))
                files[entry.path().filename().string()] = test::fileBytes(entry.path());
        return files;
    }

    test::TempDir dir;
};

// The three programs the scene draws with: the textured quad's, the vertex colour's and the text's.
// The quad's effect has one more, which is never drawn.
constexpr int scenePrograms = 3;
constexpr int madePrograms = scenePrograms + 1;

// Without stored programs every program is compiled when its effect is made, the unused one too
// (which shows that its sources compile); from stored ones, a program is loaded at its first pass,
// and the one never drawn is never given to the driver.
TEST_F(GlProgramCacheTest, AFreshProcessMakesItsProgramsFromTheStoredFilesAndDrawsTheSame)
{
    const auto cold = runCopy();
    ASSERT_TRUE(cold);
    if (!cold->active)
        GTEST_SKIP() << "the driver offers no program binary format";
    EXPECT_EQ(cold->loaded, 0);
    EXPECT_EQ(cold->stored, madePrograms);
    EXPECT_EQ(cold->refused, 0);
    // The folders on the way are private, the files the user's alone, and no temporary is left.
    EXPECT_EQ(modeOf(programs()), 0700u);
    EXPECT_EQ(modeOf(programs().parent_path()), 0700u);
    const auto files = storedFiles();
    EXPECT_EQ(files.size(), static_cast<size_t>(madePrograms));
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(modeOf(programs() / name), 0600u) << name;
        EXPECT_EQ(name.size(), 16u) << name;
        EXPECT_TRUE(GlProgramEntry::read(bytes)) << name;
    }

    const auto warm = runCopy();
    ASSERT_TRUE(warm);
    EXPECT_EQ(warm->loaded, scenePrograms);
    EXPECT_EQ(warm->stored, 0);
    EXPECT_EQ(warm->refused, 0);
    EXPECT_EQ(storedFiles(), files);
    test::saveTestPicture("GlProgramCacheTest_FromStoredPrograms", side, side, warm->pixels);
    EXPECT_TRUE(warm->pixels == cold->pixels) << "the same picture from stored programs as from compiled ones";
    // Every program drew: the texture's corners, the triangle and the text.
    const auto at = [&](int x, int row) { return warm->pixels[static_cast<size_t>(row * side + x)]; };
    EXPECT_EQ(at(4, 4), 0xffff0000u);
    EXPECT_EQ(at(60, 4), 0xff00ff00u);
    EXPECT_EQ(at(60, 60), 0xffffffffu);
    EXPECT_EQ(at(32, 20), 0xffffff00u);
    int text = 0;
    for (uint32_t pixel : warm->pixels)
        text += pixel == 0xff00ffffu ? 1 : 0;
    EXPECT_GT(text, 10);
}

// Every file damaged in one way: each is refused, compiled again, written anew, and the picture
// is the one compiled programs draw. A file that looks whole is only given to the driver at its
// program's first pass: one the driver refuses is compiled then, and the file of the program never
// drawn stays as it was.
TEST_F(GlProgramCacheTest, AnUnusableFileIsCompiledAgainAndReplaced)
{
    const auto cold = runCopy();
    ASSERT_TRUE(cold);
    if (!cold->active)
        GTEST_SKIP() << "the driver offers no program binary format";
    const auto originals = storedFiles();
    ASSERT_EQ(originals.size(), static_cast<size_t>(madePrograms));
    // Damage writes the file anew from its name and its original bytes.
    using Damage = std::function<void(const fs::path& file, const std::string& name, const std::string& bytes)>;
    const auto write = [](const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    const struct {
        const char* name;
        Damage damage;
        bool seenWhole;  // the file reads whole with its key: only the driver can refuse it
    } cases[] = {
        {"empty", [&](const fs::path& file, const std::string&, const std::string&) { write(file, ""); }, false},
        {"cut short",
         [&](const fs::path& file, const std::string&, const std::string& bytes) {
             write(file, bytes.substr(0, bytes.size() / 2));
         },
         false},
        {"a byte changed",
         [&](const fs::path& file, const std::string&, const std::string& bytes) {
             std::string changed = bytes;
             changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x20);
             write(file, changed);
         },
         false},
        {"over the size limit",
         [&](const fs::path& file, const std::string&, const std::string& bytes) {
             write(file, bytes);
             fs::resize_file(file, GlProgramEntry::maxBytes + 1);
         },
         false},
        {"another program's entry",
         [&](const fs::path& file, const std::string& name, const std::string&) {
             auto next = originals.upper_bound(name);
             write(file, (next == originals.end() ? originals.begin() : next)->second);
         },
         false},
        {"a binary the driver refuses",
         [&](const fs::path& file, const std::string&, const std::string& bytes) {
             auto entry = GlProgramEntry::read(bytes);
             ASSERT_TRUE(entry);
             for (size_t i = entry->binary.size() / 4; i < entry->binary.size(); i += 7)
                 entry->binary[i] = static_cast<char>(entry->binary[i] ^ 0x5a);
             write(file, entry->bytes());
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, bytes] : originals)
            c.damage(programs() / name, name, bytes);
        const auto damaged = storedFiles();
        const auto answer = runCopy();
        ASSERT_TRUE(answer);
        const int remade = c.seenWhole ? scenePrograms : madePrograms;
        EXPECT_EQ(answer->loaded, 0);
        EXPECT_EQ(answer->refused, remade);
        EXPECT_EQ(answer->stored, remade);
        EXPECT_TRUE(answer->pixels == cold->pixels);
        const auto replaced = storedFiles();
        ASSERT_EQ(replaced.size(), originals.size());
        int rewritten = 0;
        for (const auto& [name, bytes] : replaced) {
            rewritten += bytes != damaged.at(name) ? 1 : 0;
            EXPECT_TRUE(GlProgramEntry::read(bytes)) << name;
        }
        EXPECT_EQ(rewritten, remade);
    }
}

// No place for files, or no binary format: the programs are compiled as without a cache and the
// picture is the same.
TEST_F(GlProgramCacheTest, WithoutAFolderOrABinaryFormatProgramsAreCompiledAndDrawTheSame)
{
    const auto reference = runCopy();
    ASSERT_TRUE(reference);
    fs::remove_all(cacheHome());
    const std::string plainFile = dir.write("plain", "not a folder");
    const struct {
        const char* name;
        std::map<std::string, std::string> overrides;
        const char* folder;
        bool active;
    } cases[] = {
        {"a device without a folder", {}, "none", false},
        {"a cache folder that cannot be made", {{"XDG_CACHE_HOME", plainFile}}, "start-up", reference->active},
        {"no binary format", {{"MESA_SHADER_CACHE_DISABLE", "true"}}, "start-up", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = runCopy(c.overrides, c.folder);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->active, c.active);
        EXPECT_EQ(answer->loaded, 0);
        EXPECT_EQ(answer->stored, 0);
        EXPECT_TRUE(answer->pixels == reference->pixels);
        EXPECT_FALSE(fs::exists(cacheHome()));
    }
}

} // namespace
} // namespace vx::platform
