#pragma once

#include "platform/ProcessControl.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vx::platform {

// Records every start and answers from a script: no program is ever run. Programs listed as
// running count as running; locks are held in memory.
class HeadlessProcessControl : public ProcessControl {
public:
    struct Started {
        std::string program;
        std::vector<std::string> args;
        std::string folder;
        bool operator==(const Started&) const = default;
    };

    int start(const std::string& program, const std::vector<std::string>& args, const std::string& folder) override
    {
        started_.push_back({program, args, folder});
        if (startResults_.empty())
            return 0;
        const int result = startResults_.front();
        startResults_.pop_front();
        return result;
    }
    bool isRunning(const std::string& program) override
    {
        ++runningQueries_;
        if (runningAnswers_ > 0) {
            --runningAnswers_;
            return true;
        }
        return running_.count(program) != 0;
    }
    std::unique_ptr<UserLock> lock(const std::string& name) override
    {
        if (!held_->insert(name).second)
            return nullptr;
        return std::make_unique<Lock>(held_, name);
    }

    const std::vector<Started>& started() const { return started_; }
    // The errno answers of the next starts, in order; 0 (success) once they are used up.
    void scriptStartResults(std::deque<int> results) { startResults_ = std::move(results); }
    // Running until told otherwise.
    void setRunning(const std::string& program, bool running)
    {
        if (running)
            running_.insert(program);
        else
            running_.erase(program);
    }
    // The next `count` queries answer "running", whatever the program.
    void answerRunning(int count) { runningAnswers_ = count; }
    int runningQueries() const { return runningQueries_; }

private:
    class Lock : public UserLock {
    public:
        Lock(std::shared_ptr<std::set<std::string>> held, std::string name)
            : held_(std::move(held)), name_(std::move(name))
        {
        }
        ~Lock() override { held_->erase(name_); }

    private:
        std::shared_ptr<std::set<std::string>> held_;
        std::string name_;
    };

    std::vector<Started> started_;
    std::deque<int> startResults_;
    std::set<std::string> running_;
    int runningAnswers_ = 0;
    int runningQueries_ = 0;
    std::shared_ptr<std::set<std::string>> held_ = std::make_shared<std::set<std::string>>();
};

} // namespace vx::platform
