// The training page and the boot camp's briefing drawn by the running client on Mesa (SDL's
// offscreen driver), through the screen bench on the loopback server: three mission rows with the
// second picked, and the briefing's first page. Each picture is written to the test-output folder.
#include "../screens/MissionPages.h"
#include "ScreenDrawingTest.h"
#include "app/screens/GameUi3.h"
#include "app/screens/TrainingDlg.h"
#include "graphics/ImageDecoder.h"
#include "support/DrawingTest.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace vx {
namespace missionPagesDrawingTest {

using MissionPagesDrawingTest = test::MissionPagesBench<test::DrawingTest>;

using test::rgbOf;

TEST_F(MissionPagesDrawingTest, TheTrainingPageShowsTheGoldMedalAndHighlightsThePickedRowAlone)
{
    SessionRecords::instance()->stats.trainingLevels = {{1, 2}};
    script({{1, "Basics"}, {2, "Armour"}, {3, "Flank"}});
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 0, 2));
    ASSERT_TRUE(bench.click("trainingList/mission2")) << bench.trace();
    bench.step(10);
    bench.screenshot("training_page");

    const auto& rows = page->trainingList->rows;
    ASSERT_EQ(rows.size(), 3u);
    const auto& first = *rows.at(1);
    const platform::Rect& status = first.status->absoluteRect;
    bench.expectColour((status.left + status.right) / 2, (status.top + status.bottom) / 2, rgbOf(first.status->gold), 6);
    const uint32_t highlight = rgbOf(first.highlight->visual);
    const uint32_t plain = rgbOf(first.visual);
    for (const auto& [number, row] : rows) {
        // Left of the title and between the difficulty and the medal: the row's own ground.
        const platform::Rect& r = row->absoluteRect;
        const uint32_t expected = number == 2 ? highlight : plain;
        for (const int x : {r.left + 5, r.left + 373})
            bench.expectColour(x, (r.top + r.bottom) / 2, expected, 6);
    }
    bench.expectInk(*page->trainingDetail->title);
    bench.expectInk(*page->trainingDetail->playBtn);
}

TEST_F(MissionPagesDrawingTest, TheBootCampBriefingShowsItsFirstPage)
{
    ASSERT_TRUE(LocalServer::instance()->startMission(0, test::drawnBootCamp, false)) << bench.trace();
    GameUi3* root = GameFlowState::instance()->rootScreen.get();
    ASSERT_TRUE(root && root->briefing);
    // Shown once the loading of the game is over.
    ASSERT_TRUE(bench.stepUntil([&] { return bench.isShown("briefing"); }, 600, 0.1f)) << bench.trace();
    bench.screenshot("briefing_page1");

    std::ifstream in(std::filesystem::path(std::getenv("VX_SOURCE_DIR")) / "data/textures/page1.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image page;
    ASSERT_EQ(ImageDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 4096, page),
        platform::GraphicsResult::Ok);
    ASSERT_EQ(page.width, 1024);
    ASSERT_EQ(page.height, 1024);
    const platform::Rect& r = root->briefing->absoluteRect;
    // Inside a hex of the map picture, in the header band and on the backdrop, clear of the buttons.
    for (const auto& [x, y] : {std::pair{150, 150}, std::pair{400, 20}, std::pair{560, 400}, std::pair{40, 28}})
        bench.expectColour(r.left + x, r.top + y, page.at(x, y) & 0xFFFFFFu, 8);
}

} // namespace missionPagesDrawingTest
} // namespace vx
