/*
 * Answers from the application's present state whether a session call can go out, and lets a
 * receiver hear when that answer may change. connectionDown builds on connectionUp but is not its
 * opposite: without an application or conductor both are false. Nothing is cached here, so a
 * follower asks again on each signal.
 */
#include "app/ConnectionUp.h"

#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "brask/HasSlots.h"
#include "tessera/TesseraConductor.h"

namespace vx {

bool connectionUp()
{
    const GameApp* app = GameApp::instance();
    if (!app || !app->conductor || app->conductor->state != TesseraConductor::stateConnected)
        return false;
    // Connected again but not logged in again yet: a call would go ahead of the login.
    const ConnectionManager* manager = app->connectionManager.get();
    // Without a manager the conductor's state alone decides; with one, any state but connected and
    // idle counts as not up.
    return !manager || manager->state == ConnectionState::connected || manager->state == ConnectionState::idle;
}

bool connectionDown()
{
    const GameApp* app = GameApp::instance();
    return app && app->conductor && !app->conductor->localGame && !connectionUp();
}

bool followConnection(has_slots& receiver, const std::function<void()>& changed)
{
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor)
        return false;
    // Each lambda holds its own copy of `changed`, so the caller's function object need not
    // outlive this call.
    receiver.track(app->conductor->connected.connect([changed] { changed(); }));
    receiver.track(app->conductor->disconnected.connect([changed](bool) { changed(); }));
    if (app->connectionManager) {
        receiver.track(app->connectionManager->reconnected.connect([changed] { changed(); }));
        receiver.track(app->connectionManager->loginFailed.connect([changed](const std::string&) { changed(); }));
    }
    return true;
}

} // namespace vx
