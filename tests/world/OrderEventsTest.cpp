/*
 * Writes message, add-unit and remove-unit events as text, reads them back through the persistable
 * factory and writes them again. The two texts must be equal, which covers the fields without
 * comparing them one by one.
 */
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackRemoveUnit.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

// The events that orders add: own keys first, then the tick; read back by class name.
TEST(OrderEventsTest, RoundTrip)
{
    vx::test::PlatformGuard guard;
    auto unit = std::make_shared<vx::Unit>();
    unit->id = 8;
    std::shared_ptr<vx::PlaybackEvent> events[] = {
        std::make_shared<vx::PlaybackMessage>(3, 5, "purchase of Tank failed", "", 0),
        std::make_shared<vx::PlaybackAddUnit>(0, unit),
        std::make_shared<vx::PlaybackRemoveUnit>(4, 8),
    };
    // The message and removal texts run up to the closing brace, which pins the tick as the last
    // key. For the added unit just the start of the nested object is checked.
    const char* const firstKeys[] = {"\tplayerId = 5;\n\tmessage = \"purchase of Tank failed\";\n\tresource = \"\";\n"
                                     "\twaitForUnitId = 0;\n\ttick = 3;\n}",
                                     "\tunit = object Unit\n", "\tunitId = 8;\n\ttick = 4;\n}"};
    for (size_t i = 0; i < std::size(events); ++i) {
        const std::string document = vx::test::documentOf(*events[i]);
        EXPECT_NE(document.find(firstKeys[i]), std::string::npos) << document;
        auto reader = vx::test::readerOf(document);
        // The pointer has the base type, so the concrete class has to come from the label in the
        // text.
        std::shared_ptr<vx::PlaybackEvent> back;
        ASSERT_TRUE(reader && vx::PersistableFactory::instance()->readObject(*reader, back)) << document;
        EXPECT_EQ(vx::test::documentOf(*back), document);
    }
}
