/*
 * Writes one mission record into the named children of a panel, or empties them. onRestored looks
 * the children up once, and the later writes skip a child that was not found, so a definition may
 * lack some of them.
 */
#include "app/screens/TrainingDetail.h"

#include "tessera/PrizeText.h"

#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(TrainingDetail)
VX_REGISTER_PERSISTABLE(TrainingDetail)

namespace {

void setText(const std::shared_ptr<TextControl>& control, const std::string& text)
{
    if (control)
        control->setText(text);
}

} // namespace

void TrainingDetail::showMission(const MissionRecord& mission, bool unlocked)
{
    setText(title, mission.title);
    setText(description, mission.description);
    setText(difficulty, mission.difficulty);
    setText(prizes, prizeText(mission.prize, true));
    setText(bronzeTurns, "ANY");
    setText(silverTurns, std::to_string(mission.silverTurns));
    setText(goldTurns, std::to_string(mission.goldTurns));
    // The texts are already written here, so a panel without the button still shows the mission.
    if (!playBtn)
        return;
    playBtn->setEnabled(unlocked);
    playBtn->text = unlocked ? "PLAY MISSION" : "COMPLETE PREVIOUS TO UNLOCK";
    // The caption is copied to the button's text child, when there is one, so that both hold the
    // same string.
    if (playBtn->textChild)
        playBtn->textChild->text = playBtn->text;
}

void TrainingDetail::clear()
{
    for (const auto* text : {&title, &description, &difficulty, &prizes, &bronzeTurns, &silverTurns, &goldTurns})
        setText(*text, "");
    if (playBtn)
        playBtn->setEnabled(false);
}

bool TrainingDetail::onRestored()
{
    // The lookups have to come before clear(), which passes over children that are still null.
    findChild("title", title);
    findChild("description", description);
    findChild("difficulty", difficulty);
    findChild("prizes", prizes);
    findChild("bronzeTurns", bronzeTurns);
    findChild("silverTurns", silverTurns);
    findChild("goldTurns", goldTurns);
    findChild("playBtn", playBtn);
    // No mission is picked yet: nothing to play.
    clear();
    return Window::onRestored();
}

} // namespace vx
