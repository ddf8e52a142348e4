#pragma once

// Screens that show cards, drawn on Mesa with the cards' pictures and the unit table loaded as the
// client loads them at start-up (the summon and transport cards name units).
#include "ScreenDrawingTest.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/TextureLibrary.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "world/DefinedUnitFactory.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace vx::test {

class CardPicturesDrawingTest : public ScreenDrawingTest {
protected:
    using ScreenDrawingTest::ScreenDrawingTest;
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("textures");
        data.copyBundled("cursors");
        TextureLibrary::instance()->releaseAll();
        const char* source = std::getenv("VX_SOURCE_DIR");
        auto units = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(units->loadTables(std::make_shared<FileInput>(std::string(source ? source : ".") + "/data/units.txt")));
        PersistableFactory::instance()->addDefinedFactory(units);
        visuals = std::make_shared<DefinedWindowVisualFactory>();
        ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << trace();
        PersistableFactory::instance()->addDefinedFactory(visuals);
    }
    // Subclasses let go of their windows first.
    void TearDown() override
    {
        PersistableFactory::instance()->clearDefinedFactories();
        visuals.reset();
        TextureLibrary::instance()->releaseAll();
        ScreenDrawingTest::TearDown();
    }

    std::shared_ptr<DefinedWindowVisualFactory> visuals;
};

} // namespace vx::test
