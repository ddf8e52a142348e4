/*
 * Compiles small effects on a headless device to check that their include lines are resolved by
 * IncludeLoader inside the effects folder of the archive's data root, and that other names make
 * the compilation fail.
 */
#include "GraphicsTestDevice.h"

#include "brask/io/ArchiveManager.h"
#include "graphics/materials/IncludeLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(IncludeLoaderTest, EffectsIncludeFilesOfTheEffectsFolder)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    test::TempDir data;
    data.write("effects/standard.fxh", "float4x4 WorldViewProjMat;\nfloat Time;\n");
    // This file exists one level above the effects folder, so refusing "../secret.fxh" cannot be
    // put down to a missing file.
    data.write("secret.fxh", "float Stolen;\n");
    auto* archive = ArchiveManager::instance();
    // The manager outlives the test, so its old root is kept and set again at the end.
    const std::string previousRoot = archive->dataRoot();
    archive->setDataRoot(data.path().string());

    IncludeLoader loader;
    const std::string body = "technique T { pass P { vertex = v; fragment = v; } }\nglsl v\nendglsl\n";
    std::shared_ptr<platform::DeviceEffect> effect;
    std::string errors;
    ASSERT_EQ(Device::instance()->device()->createEffect("uses", "include \"standard.fxh\"\n" + body, &loader, effect,
                                                         errors),
              platform::GraphicsResult::Ok)
        << errors;
    // Time is declared in the included file alone, so finding it proves the text was pulled in.
    EXPECT_TRUE(effect->parameterByName("Time"));

    for (const char* missing : {"absent.fxh", "../secret.fxh"}) {
        EXPECT_EQ(Device::instance()->device()->createEffect(
                      "broken", std::string("include \"") + missing + "\"\n" + body, &loader, effect, errors),
                  platform::GraphicsResult::InvalidData)
            << missing;
        // On the first pass effect still holds the effect made above, so a failed creation has to
        // clear it.
        EXPECT_FALSE(effect);
    }
    std::string text;
    EXPECT_FALSE(loader.open("absent.fxh", text));
    archive->setDataRoot(previousRoot);
}

} // namespace
} // namespace vx
