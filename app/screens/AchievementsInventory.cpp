/*
 * Joins the grid and the detail box and fills the grid from the server. Restoring adds both as
 * children, connects the panel's hover signals to the box and asks for the counts. While the page
 * has no receiver to give to the call, a pending flag makes update ask again. The reply arrives in
 * onGetAchievements, which hands each count to the panel.
 */
#include "app/screens/AchievementsInventory.h"

#include "app/GameApp.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetAchievementsRpc.h"
#include "ui/WindowCommandType.h"
#include "world/services/ClientSession.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AchievementsInventory)
VX_REGISTER_PERSISTABLE(AchievementsInventory)

bool AchievementsInventory::requestAchievements()
{
    GameApp* app = GameApp::instance();
    // Without a connection the pending flag is cleared, so update does not try and trace again on
    // every frame.
    if (app == nullptr || !app->conductor) {
        Trace::print("no connection to ask for the achievements");
        requestPending_ = false;
        return false;
    }
    return requestAchievements(*app->conductor);
}

bool AchievementsInventory::requestAchievements(TesseraConductor& conductor)
{
    auto self = windowReceiver(*this);
    if (!self) {
        requestPending_ = true;
        return false;
    }
    // Cleared before the send: a call that is refused is reported once and not repeated by update.
    requestPending_ = false;
    const int playerId = static_cast<int>(ClientSession::instance()->playerId);
    if (!conductor.send(std::make_shared<GetAchievementsRpc>(std::move(self), playerId), false)) {
        Trace::print("unable to ask for the achievements");
        return false;
    }
    return true;
}

void AchievementsInventory::onGetAchievements(const AchievementCounts& counts)
{
    if (!panel)
        return;
    // The result of addCount is not looked at, so a code that has no slot in the grid is dropped
    // without a trace.
    for (const auto& [code, added] : counts)
        panel->addCount(code, added);
}

void AchievementsInventory::onMouseOnAchievement(const std::string& code)
{
    if (detail)
        detail->showAchievement(code);
}

void AchievementsInventory::onMouseOffAchievement()
{
    if (detail)
        detail->showAchievement("");
}

void AchievementsInventory::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "exit") {
        popRequested = true;
        return;
    }
    Window::onCommand(type, commandName);
}

bool AchievementsInventory::update(float seconds, const platform::Rect& parentRect)
{
    if (requestPending_)
        requestAchievements();
    return MenuBase::update(seconds, parentRect);
}

bool AchievementsInventory::onRestored()
{
    if (detail)
        addChild(false, detail);
    if (panel) {
        addChild(false, panel);
        panel->mouseOnAchievement.connect(this, &AchievementsInventory::onMouseOnAchievement);
        panel->mouseOffAchievement.connect(this, &AchievementsInventory::onMouseOffAchievement);
    }
    // A missing part is only traced; the handlers check both pointers, so the page still opens
    // with what it has.
    if (!detail || !panel)
        Trace::print("achievements page %s lacks its detail or panel", name.c_str());
    requestAchievements();
    return Window::onRestored();
}

} // namespace vx
