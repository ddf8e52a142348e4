// Textures as the client loads them: distinct 256 x 256 PNG files decoded into textures with their
// whole chain on the headless device, and requests for a texture already loaded. Textures per
// second and requests per second, one core.
#include "brask/io/ArchiveManager.h"
#include "graphics/Device.h"
#include "graphics/TextureLibrary.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times two paths through the texture library: loading files it has just been made to release, and
// asking again for one it holds. Both benchmarks draw on one TextureData, which brings up the
// device, writes the images to a temporary folder and points the archive manager at it. That has
// to happen before the first request, so each benchmark checks data() before asking for a texture.
constexpr int textureCount = 200;

// Used both to write the files and to request them, so the two sides cannot drift apart; the
// requests leave out the "textures/" folder.
std::string fileName(int index)
{
    std::string name = "t";
    name += std::to_string(index);
    name += ".png";
    return name;
}

// A headless device and a data folder of 200 distinct PNG textures, made once.
class TextureData {
public:
    TextureData()
    {
        window_.open("bench", vx::platform::Window::Style::Decorated, {0, 0, 320, 200});
        // The format is chosen only if the first call succeeded. The result covers the device
        // alone; a texture that cannot be loaded shows up later, in getTexture's result.
        ok_ = vx::Device::instance()->createDirect3D() &&
            vx::Device::instance()->chooseDeviceFormat(window_, vx::platform::PixelFormat::X8R8G8B8, false);
        std::vector<uint32_t> pixels(256 * 256);
        for (int i = 0; i < textureCount; ++i) {
            // The image number enters each channel, so even the corner pixel at 0, 0 differs from
            // file to file. Image 7 at x = 2, y = 1 gives 0xff0e080a. Sums above 255 spill into
            // the next channel, which is harmless in a test pattern, and the top byte stays 0xff.
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    pixels[static_cast<size_t>(y) * 256 + x] = 0xff000000u | static_cast<uint32_t>(x * i) << 16 |
                        static_cast<uint32_t>(y + i) << 8 | static_cast<uint32_t>((x ^ y) + i);
            folder_.write("textures/" + fileName(i),
                          vx::test::encodeImage(vx::test::ImageFormat::Png, 256, 256, pixels));
        }
        vx::ArchiveManager::instance()->setDataRoot(folder_.path().string());
    }
    bool ok() const { return ok_; }

private:
    vx::test::TempDir folder_;
    vx::platform::HeadlessWindow window_;
    bool ok_ = false;
};

// Built on the first call, by whichever benchmark runs first, and kept until the process ends.
TextureData& data()
{
    static TextureData made;
    return made;
}

void BM_LoadDistinctPngTextures(benchmark::State& bench)
{
    if (!data().ok()) {
        bench.SkipWithError("no headless device");
        return;
    }
    auto* library = vx::TextureLibrary::instance();
    std::vector<std::string> names;
    for (int i = 0; i < textureCount; ++i)
        names.push_back(fileName(i));
    for (auto _ : bench) {
        // Releasing is kept off the clock, and without it every pass after the first would ask for
        // textures already loaded.
        bench.PauseTiming();
        library->releaseAll();
        bench.ResumeTiming();
        for (const auto& name : names) {
            // Declared inside the loop so that no reference from here is still held when
            // releaseAll runs.
            std::shared_ptr<vx::Texture> texture;
            if (!library->getTexture(name, texture, vx::TextureLibrary::Use::Scene)) {
                bench.SkipWithError("a texture did not load");
                return;
            }
        }
    }
    bench.counters["textures/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations() * textureCount), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadDistinctPngTextures)->Unit(benchmark::kMillisecond);

void BM_CachedGetTexture(benchmark::State& bench)
{
    auto* library = vx::TextureLibrary::instance();
    std::shared_ptr<vx::Texture> texture;
    // The order matters: data() sets up the device and data root before the library is asked for
    // anything.
    if (!data().ok() || !library->getTexture("t7", texture, vx::TextureLibrary::Use::Scene)) {
        bench.SkipWithError("no texture");
        return;
    }
    // Made once, so that building the string is not counted as part of a request.
    const std::string name = "t7.png";
    for (auto _ : bench) {
        library->getTexture(name, texture, vx::TextureLibrary::Use::Scene);
        benchmark::DoNotOptimize(texture);
    }
    bench.counters["requests/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CachedGetTexture);

} // namespace
