#pragma once

#include "brask/TraceOutput.h"

#include <fstream>
#include <string>

namespace vx {

// A log file, truncated at creation. Each line is stamped with the local time as ctime gives it.
class TraceFile : public TraceOutput {
public:
    explicit TraceFile(const std::string& fileName);
    ~TraceFile() override;
    void write(std::string_view line) override;

    bool isOpen() const { return file_.is_open(); }

private:
    std::ofstream file_;
};

} // namespace vx
