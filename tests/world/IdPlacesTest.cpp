#include "world/IdPlaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using vx::IdPlaces;

namespace {

// Every id of the list and some that are not in it, answered as a walk over the list answers:
// the first place with the id. Lists whose ids a table serves and lists that need the map.
TEST(IdPlacesTest, FindsTheFirstPlaceOfEachIdAsAWalkDoes)
{
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        bool unique;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"dense", {3, 1, 2, 0, 7}, true},
        {"repeated", {5, 2, 5, 9, 2}, false},
        {"negative", {4, -3, 8}, true},
        {"spread far", {1, 100000, 7, 2000000000}, true},
        {"spread far, repeated", {100000, 3, 100000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdPlaces places;
        places.build(c.ids, [](int32_t id) { return id; });
        EXPECT_EQ(places.unique(), c.unique);
        std::vector<int32_t> asked = c.ids;
        asked.insert(asked.end(), {-1, 6, 99999, INT32_MAX, INT32_MIN});
        for (const int32_t id : asked) {
            size_t first = IdPlaces::none;
            for (size_t i = 0; i < c.ids.size() && first == IdPlaces::none; ++i) {
                if (c.ids[i] == id)
                    first = i;
            }
            EXPECT_EQ(places.find(id), first) << "id " << id;
        }
    }
}

// Built again over another list, nothing of the first answers.
TEST(IdPlacesTest, ABuildForgetsTheListBefore)
{
    IdPlaces places;
    places.build(std::vector<int32_t>{1, 1, 40}, [](int32_t id) { return id; });
    places.build(std::vector<int32_t>{2, 3}, [](int32_t id) { return id; });
    EXPECT_TRUE(places.unique());
    EXPECT_EQ(places.find(1), IdPlaces::none);
    EXPECT_EQ(places.find(40), IdPlaces::none);
    EXPECT_EQ(places.find(3), 1u);
    places.build(std::vector<int32_t>{7, 500000}, [](int32_t id) { return id; });
    places.build(std::vector<int32_t>{9}, [](int32_t id) { return id; });
    EXPECT_EQ(places.find(500000), IdPlaces::none);
    EXPECT_EQ(places.find(9), 0u);
}

} // namespace
