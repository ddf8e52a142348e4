/*
 * Registers users of texture files with the tracker and checks its list of entries. An entry is
 * made the first time a name with a loose file is tracked; it keeps that file's modification time
 * and its users in order of registration. Untracking takes users out again but leaves the entry.
 * The files get fixed times, so the results do not depend on the clock.
 */
#include "graphics/TextureTracker.h"
#include "support/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <utime.h>

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests only use the addresses of these users, so refreshing has nothing to do.
struct User : TextureResource {
    void refreshTextures() override {}
};

class TextureTrackerTest : public ::testing::Test {
protected:
    // A loose texture file with its modification time.
    void loose(const std::string& name, time_t time)
    {
        const std::string path = data.write("textures/" + name, "pixels");
        // Sets the access and the modification time alike; seconds since 1970.
        const utimbuf times{time, time};
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    }

    test::DataFolder data;
    TextureTracker tracker;
    User a, b;
};

TEST_F(TextureTrackerTest, RecordsOnlyLooseFilesWithTheTimeFirstSeen)
{
    loose("rock.png", 1000000000);
    tracker.track("rock.png", &a);
    tracker.track("archived.png", &a);  // no loose file: only in the archive
    tracker.track("", &a);
    tracker.track("../escape.png", &a);
    ASSERT_EQ(tracker.files().size(), 1u);
    const auto& entry = tracker.files().at("rock.png");
    EXPECT_EQ(entry.fileTime, 1000000000);
    EXPECT_THAT(entry.users, ElementsAre(&a));

    // Writes the same file again with a later time. The entry must keep the old one, so that a
    // change since the first sight can still be noticed.
    loose("rock.png", 1100000000);
    tracker.track("rock.png", &b);
    EXPECT_EQ(tracker.files().at("rock.png").fileTime, 1000000000) << "the time is not refreshed";
    EXPECT_THAT(tracker.files().at("rock.png").users, ElementsAre(&a, &b));

    // looseTextureTime asks the disk, so it gives the new time while the entry holds the old one.
    int64_t time = 0;
    EXPECT_TRUE(looseTextureTime("rock.png", time));
    EXPECT_EQ(time, 1100000000);
    EXPECT_FALSE(looseTextureTime("archived.png", time));
}

TEST_F(TextureTrackerTest, UntrackRemovesOneRegistrationAndKeepsTheEntry)
{
    loose("rock.png", 1000000000);
    tracker.track("rock.png", &a);
    tracker.track("rock.png", &b);
    // The same user may be registered twice, and each registration needs its own untrack. The list
    // is now a, b, a, and removing the first a leaves b, a.
    tracker.track("rock.png", &a);
    tracker.untrack("rock.png", &a);
    EXPECT_THAT(tracker.files().at("rock.png").users, ElementsAre(&b, &a)) << "the first one goes";
    tracker.untrack("rock.png", &a);
    tracker.untrack("rock.png", &a);  // no longer there: nothing happens
    tracker.untrack("rock.png", &b);
    tracker.untrack("archived.png", &a);
    tracker.untrack("", &a);
    ASSERT_EQ(tracker.files().count("rock.png"), 1u) << "entries stay when empty";
    EXPECT_THAT(tracker.files().at("rock.png").users, IsEmpty());
    EXPECT_EQ(tracker.files().size(), 1u);
}

} // namespace
} // namespace vx
