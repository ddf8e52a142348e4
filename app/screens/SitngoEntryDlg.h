#pragma once

#include "brask/Signal.h"
#include "tessera/TournamentSummary.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// Asks the player to confirm the entry into one sit-and-go ("ui/tournaments/sitngoEntryDlg"): its
// name, game type, the cost as a question and its first three prizes, with "ok" and "cancel". It
// sends nothing itself; the opener hears the answer. While it has the keys none reaches the
// windows behind it, and Enter answers "ok".
class SitngoEntryDlg : public Window {
    VX_PERSISTABLE(SitngoEntryDlg)

public:
    static constexpr const char* definitionName = "ui/tournaments/sitngoEntryDlg";

    static void bindFields(ObjectBinder<SitngoEntryDlg>& b);

    SitngoEntryDlg() = default;
    SitngoEntryDlg(const SitngoEntryDlg& other);

    // Fills the texts and keeps the sit-and-go's id.
    void setSitngo(const TournamentSummary& summary);
    // "Enter this Sit And Go Tournament for 100 points and 2 packs?"; "... for free?".
    static std::string question(int pointCost, int packCost);

    bool onRestored() override;
    bool update(float seconds, const platform::Rect& parentRect) override;
    void onCommand(int type, const std::string& commandName) override;
    bool onKeyDown(const InputEvent& event) override;

    // The tournament id, when the player confirms.
    signal1<int> entered;
    signal0 cancelled;

    std::shared_ptr<TextControlDr> title;
    std::shared_ptr<TextControlDr> type;
    std::shared_ptr<TextControlDr> cost;
    std::shared_ptr<TextControlDr> prizes;
    int tournamentId = 0;

private:
    // OK is off, and the cost line says so, while the connection is down.
    void followTheConnection();
    void confirm();
    void dismiss();

    // The first answer is the one: the dialog stays on screen while it closes, and a second
    // Enter or click then must not enter a second room.
    bool answered_ = false;
    std::string question_;
    bool okOffered_ = true;
};

} // namespace vx
