#pragma once

#include <string>

namespace vx {

// A call that remembers whether the reply it got could be read. The connection counts a reply it
// delivered as the call's answer even when the call could not read it (no document, or a required
// value missing); a sender without a listener would otherwise take the call's default values for
// the server's answer.
template <class Call>
class CheckedCall final : public Call {
public:
    using Call::Call;

    bool parseResponse(const std::string& body) override
    {
        unreadable = !Call::parseResponse(body);
        return !unreadable;
    }

    // The last reply delivered could not be read; an answer made locally is never unreadable.
    bool unreadable = false;
};

} // namespace vx
