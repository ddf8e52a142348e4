/*
 * Checks that a control's enabled flag survives writing, reading back and cloning, and that a
 * restore into an existing control does not keep the old value.
 */
#include "brask/io/AsciiReader.h"
#include "brask/io/StringInput.h"
#include "support/Persistence.h"
#include "ui/Control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

TEST(ControlTest, EnabledIsReadWrittenAndResetBeforeEachRestore)
{
    auto disabled = objectFromText<Control>("object Control\n{\n\tcontrolenabled = false;\n}\n");
    ASSERT_TRUE(disabled);
    EXPECT_FALSE(disabled->enabled);
    EXPECT_NE(documentOf(*disabled).find("controlenabled = false;"), std::string::npos);
    auto copy = roundTrip(*disabled);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->enabled);
    EXPECT_FALSE(std::static_pointer_cast<Control>(std::shared_ptr<Persistable>(disabled->clone()))->enabled);

    // A definition that leaves the key out enables the control, whatever it was before.
    AsciiReader reader(std::make_shared<StringInput>("object Control\n{\n\tname = \"ok\";\n}\n"));
    // Restores into the same object, which is still disabled here, so a true flag can only come
    // from the restore.
    ASSERT_TRUE(disabled->restore(reader));
    EXPECT_TRUE(disabled->enabled);
    EXPECT_EQ(disabled->name, "ok");

    Control control;
    EXPECT_TRUE(control.enabled);
    // A call through the base type has to reach the control's flag too.
    Window& asWindow = control;
    asWindow.setEnabled(false);
    EXPECT_FALSE(control.enabled);
}
