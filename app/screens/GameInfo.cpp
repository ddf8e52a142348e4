#include "app/screens/GameInfo.h"

#include "brask/ui/TextControl.h"

#include <cstdio>
#include <memory>

namespace vx {

VX_REGISTER_PERSISTABLE(GameInfo)

namespace {

void setChildText(const GameInfo& info, const char* child, const std::string& text)
{
    std::shared_ptr<TextControl> control;
    if (info.findChild(child, control) && control)
        control->setText(text);
}

} // namespace

void GameInfo::updateTexts()
{
    char text[64];
    std::snprintf(text, sizeof text, "To Win: %d", pointsToWin);
    setChildText(*this, "toWin", text);
    std::snprintf(text, sizeof text, "Turn: %d [%d]", turn, gameNumber);
    setChildText(*this, "turn", text);
    std::snprintf(text, sizeof text, "Turn Limit: %d", turnLimit);
    setChildText(*this, "turnLimit", text);
}

void GameInfo::setMapName(const std::string& text)
{
    setChildText(*this, "mapName", text);
}

} // namespace vx
