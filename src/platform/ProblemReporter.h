#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vx::platform {

// The platform sits below the trace: a service keeps what went wrong until its caller, who can
// trace, takes it. Problems never hold a stored value, only where and why.
class ProblemReporter {
public:
    virtual ~ProblemReporter() = default;

    std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }

protected:
    void report(std::string problem)
    {
        // Nobody may be taking them; a long run must not grow without bound.
        if (problems_.size() < maxKept)
            problems_.push_back(std::move(problem));
    }

private:
    static constexpr size_t maxKept = 64;
    std::vector<std::string> problems_;
};

} // namespace vx::platform
