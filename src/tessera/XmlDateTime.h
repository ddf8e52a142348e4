#pragma once

#include "tessera/XmlValue.h"

namespace vx {

// "dateTime.iso8601": seconds since 1970, written and read as UTC (20100105T09:03:07).
class XmlDateTime : public XmlValue {
public:
    explicit XmlDateTime(int64_t seconds) : value(seconds) {}
    // The wire form: year 0-3, month 4-5, day 6-7, hour 9-10, minute 12-13, second 15-16, each
    // after optional blanks; out-of-range fields carry over as calendar arithmetic does. A text
    // too short to hold all six fields reads as 0.
    explicit XmlDateTime(std::string_view text);

    bool getDateTime(int64_t& out) const override
    {
        out = value;
        return true;
    }
    void write(std::string& out, int indent) const override;

    int64_t value;
};

} // namespace vx
