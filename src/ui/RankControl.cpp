/*
 * Shows a rank as a picture: setRank looks up the texture name, builds a visual for it and hands
 * that to the control.
 */
#include "ui/RankControl.h"

#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"

#include <memory>

namespace vx {

VX_DEFINE_PERSISTABLE(RankControl)
VX_REGISTER_PERSISTABLE(RankControl)

namespace {
constexpr int initialRank = 7;
constexpr int rankTextureSize = 128;
} // namespace

void RankControl::bindFields(ObjectBinder<RankControl>& b)
{
    b.bind("textures", &RankControl::textures).base<Window>();
}

void RankControl::setRank(int rank)
{
    // find is used because operator[] would add an empty name for an unknown rank.
    const auto found = textures.find(rank);
    if (found == textures.end())
        return;
    // A new object for each call, so the visual set earlier is not altered.
    auto picture = std::make_shared<WindowTexture>();
    WindowManager::instance()->setVisualQuad(*picture);
    picture->setTexture(found->second);
    picture->dim = {rankTextureSize, rankTextureSize};
    picture->updateTextureMatrix();
    picture->setSourceRect({0, 0, rankTextureSize - 1, rankTextureSize - 1});
    setVisual(picture);
}

bool RankControl::onRestored()
{
    // Without an entry for this rank in textures, the call changes nothing.
    setRank(initialRank);
    return Window::onRestored();
}

} // namespace vx
