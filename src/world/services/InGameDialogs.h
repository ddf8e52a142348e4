#pragma once

#include "brask/Singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace vx {

// A paged in-game dialog on screen ("next", "previous", "close").
class InGameDialog {
public:
    virtual ~InGameDialog() = default;
    // Called once when the player closes the dialog; the dialog drops the function when it goes.
    virtual void connectClosed(std::function<void()> slot) = 0;
};

// Opens in-game dialogs by definition name on the dialog layer. The client installs the opener
// that restores and shows the windows; without one no dialog opens.
class InGameDialogs : public Singleton<InGameDialogs> {
public:
    class Opener {
    public:
        virtual ~Opener() = default;
        // The dialog shown, or none when the definition cannot be restored.
        virtual std::shared_ptr<InGameDialog> open(const std::string& definitionName) = 0;
    };

    void setOpener(std::shared_ptr<Opener> opener) { opener_ = std::move(opener); }
    bool hasOpener() const { return opener_ != nullptr; }
    std::shared_ptr<InGameDialog> open(const std::string& definitionName)
    {
        return opener_ ? opener_->open(definitionName) : nullptr;
    }

private:
    std::shared_ptr<Opener> opener_;
};

} // namespace vx
