#pragma once

#include "platform/MessageBox.h"

#include <deque>
#include <vector>

namespace vx::platform {

// Records every box and answers at once: OK, or Retry/Cancel from a script (Cancel once it is
// used up).
class HeadlessMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text;
        std::string caption;
        bool retryCancel = false;
    };

    void show(const std::string& text, const std::string& caption) override { shown_.push_back({text, caption}); }
    bool askRetryCancel(const std::string& text, const std::string& caption) override
    {
        shown_.push_back({text, caption, true});
        if (answers_.empty())
            return false;
        const bool retry = answers_.front();
        answers_.pop_front();
        return retry;
    }
    // The answers of the next Retry/Cancel boxes, true for Retry.
    void scriptRetryCancel(std::deque<bool> answers) { answers_ = std::move(answers); }

    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
    std::deque<bool> answers_;
};

} // namespace vx::platform
