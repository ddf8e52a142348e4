#pragma once

#include "ui/ButtonControl.h"
#include "ui/MenuBase.h"
#include "ui/TextControlDr.h"

#include <memory>
#include <string>

namespace vx {

// A full-screen page that waits while the server searches a match: its `text` and its `cancel`
// button, which asks the server to cancel the search; the confirmation pops the page. It starts no
// search and is made only by definitions that name it. It holds the match result push (taking it
// from whoever held it, such as the online play page) until "cancel", and acts on no result.
class BattleMatchSearch : public MenuBase {
    VX_PERSISTABLE(BattleMatchSearch)

public:
    static void bindFields(ObjectBinder<BattleMatchSearch>& b);

    BattleMatchSearch() = default;

    // Adds `cancel` and `text` and registers the match result push (as soon as something holds the
    // page: a page fresh from its definition cannot be a listener yet).
    bool onRestored() override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    // "cancel": the push dropped, one "CancelBattleMatch" sent, the button disabled.
    void onCommand(int type, const std::string& commandName) override;
    void onCancelBattleMatch() override;

    bool holdsResultPush() const { return registered && !pushIds().empty(); }

    std::shared_ptr<ButtonControl> cancel;
    std::shared_ptr<TextControlDr> text;

private:
    void registerResultPush();

    // Registered once; a cancel gives the push up for good.
    bool registered = false;
};

} // namespace vx
