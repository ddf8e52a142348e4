/*
 * Keeps a waiting page listening for the match result from the time something holds it until the
 * player cancels. Registration is tried on restore and again on each update, since it needs both
 * the conductor and a receiver for this page. A cancel drops the push first and then sends the
 * request; the page asks to be popped only when onCancelBattleMatch is called.
 */
#include "app/screens/BattleMatchSearch.h"

#include "app/GameApp.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/BattleMatchResultPush.h"
#include "tessera/rpcs/CancelBattleMatchRpc.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(BattleMatchSearch)
VX_REGISTER_PERSISTABLE(BattleMatchSearch)

void BattleMatchSearch::bindFields(ObjectBinder<BattleMatchSearch>& b)
{
    b.bind("cancel", &BattleMatchSearch::cancel).bind("text", &BattleMatchSearch::text).base<Window>();
}

bool BattleMatchSearch::onRestored()
{
    // A child that already has this page as its parent is not added a second time.
    if (cancel && cancel->getParent() != this)
        addChild(false, cancel);
    if (text && text->getParent() != this)
        addChild(false, text);
    registerResultPush();
    return Window::onRestored();
}

void BattleMatchSearch::registerResultPush()
{
    // The flag is set only after a registration went through, so an attempt that returns early
    // below is repeated by the next update.
    if (registered)
        return;
    GameApp* app = GameApp::instance();
    auto self = windowReceiver(*this);
    if (app == nullptr || !app->conductor || !self)
        return;
    app->conductor->registerPush(std::make_shared<BattleMatchResultPush>(self));
    registered = true;
}

bool BattleMatchSearch::update(float seconds, const platform::Rect& parentRect)
{
    registerResultPush();
    return MenuBase::update(seconds, parentRect);
}

void BattleMatchSearch::onCommand(int type, const std::string& commandName)
{
    if (type != WindowCommandType::click || commandName != "cancel") {
        Window::onCommand(type, commandName);
        return;
    }
    // A page cancelled before anything held it must not take the push afterwards.
    registered = true;
    dropPushes();
    if (cancel)
        cancel->setEnabled(false);
    GameApp* app = GameApp::instance();
    auto self = windowReceiver(*this);
    if (app == nullptr || !app->conductor || !self
        || !app->conductor->send(std::make_shared<CancelBattleMatchRpc>(self), false))
        Trace::print("unable to send the match cancel");
}

void BattleMatchSearch::onCancelBattleMatch()
{
    // Only a request: the page is not removed from within the callback.
    popRequested = true;
}

} // namespace vx
