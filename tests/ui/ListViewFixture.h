#pragma once

// The list view of the list tests, headless and drawn: columns "Name" (120) and "Rank" (60, centred
// in its definition), rows 20 high, ten visible, and a vertical bar 16 wide whose buttons are 16
// high and whose slider is 12 high in the definition. The looks are given by the test.
#include <string>

namespace vx::test {

struct ListViewLooks {
    std::string selection;
    std::string header;
    std::string slider;
    std::string font = "object Font { name = \"DejaVu Sans\"; fontSize = 14; }";
};

inline std::string listViewDefinition(const ListViewLooks& looks, const std::string& extraKeys = "")
{
    return R"(object ListView
{
	name = "list";
	rowHeight = 20;
	rowCount = 10;
	columns = array
	{
		object ColumnDef { name = "Name"; width = 120; }
		object ColumnDef { name = "Rank"; width = 60; justification = "center"; }
	}
	headerFont = )" + looks.font + R"(
	font = )" + looks.font + R"(
	headerVisual = )" + looks.header + R"(
	selectionVisual = )" + looks.selection + R"(
	scrollbar = object VScrollBar
	{
		name = "bar";
		size = vec2i(16, 100);
		children = array
		{
			object ButtonControl { name = "up"; size = vec2i(16, 16); }
			object VScrollTrack
			{
				name = "track";
				size = vec2i(16, 60);
				children = array { object VScrollSlider { name = "slider"; size = vec2i(16, 12); visual = )" +
        looks.slider + R"( } }
			}
			object ButtonControl { name = "down"; size = vec2i(16, 16); }
		}
	}
)" + extraKeys + "}\n";
}

} // namespace vx::test
