/*
 * Converts between the wire's date text and seconds since 1970 by pure calendar arithmetic, so
 * neither the time zone nor the C library's time functions play a part. Reading cuts fixed-width
 * fields and turns the date into a day number; writing splits the seconds into day and time of day
 * and reverses the calculation. Both count years from March, which puts the leap day last.
 */
#include "tessera/XmlDateTime.h"

#include <cstdio>

namespace vx {

namespace {

constexpr int64_t secondsPerDay = 86400;

// Rounds toward minus infinity for a positive b: floorDiv(-1, 86400) is -1, where plain division
// gives 0.
int64_t floorDiv(int64_t a, int64_t b) { return (a >= 0 ? a : a - b + 1) / b; }

// Days since 1970-01-01 of a proleptic Gregorian date; month may lie outside 1-12 and day outside
// the month, both carry over.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Month 14 carries one year and leaves 2; month 0 becomes December of the year before.
    const int64_t carry = floorDiv(month - 1, 12);
    year += carry;
    const int64_t m = month - carry * 12;
    const int64_t y = m <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (m + 9) % 12;
    // Days before month mp, counted from March: 0, 31, 61 for mp 0, 1, 2.
    const int64_t doy = (153 * mp + 2) / 5;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make 400 years; 719468 moves day 0 from 0000-03-01 to 1970-01-01. The day is
    // added unreduced, so one outside the month carries over.
    return era * 146097 + doe - 719468 + (day - 1);
}

void civilFromDays(int64_t days, int64_t& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year within the era, 0 to 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// A field of fixed width: optional blanks, then decimal digits; anything else ends it.
int64_t readField(std::string_view text, size_t at, size_t width)
{
    std::string_view field = text.substr(at, width);
    size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    int64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    return value;
}

} // namespace

XmlDateTime::XmlDateTime(std::string_view text) : value(0)
{
    if (text.size() < 17)
        return;
    // The separators at 8, 11 and 14 are not checked. 20100105T09:03:07 is day 14614 plus 32587
    // seconds, 1262682187.
    const int64_t days = daysFromCivil(readField(text, 0, 4), readField(text, 4, 2), readField(text, 6, 2));
    value = days * secondsPerDay + readField(text, 9, 2) * 3600 + readField(text, 12, 2) * 60 + readField(text, 15, 2);
}

void XmlDateTime::write(std::string& out, int indent) const
{
    // Floor division keeps the second of the day at 0 or above: -1 is written as
    // 19691231T23:59:59.
    const int64_t days = floorDiv(value, secondsPerDay);
    const int64_t secondOfDay = value - days * secondsPerDay;
    int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld%02d%02dT%02d:%02d:%02d", static_cast<long long>(year), month, day,
        static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
        static_cast<int>(secondOfDay % 60));
    writeIndent(out, indent);
    out += "<value><dateTime.iso8601>";
    out += text;
    out += "</dateTime.iso8601></value>";
}

} // namespace vx
