#pragma once

#include "brask/TraceOutput.h"

#include <string>

namespace vx {

// A log file. Each line is stamped with the local time as ctime gives it.
class TraceFile : public TraceOutput {
public:
    // The file the user named, truncated at creation.
    explicit TraceFile(const std::string& fileName);
    // A file opened for writing already (one made private, say); closed with the trace.
    explicit TraceFile(int descriptor);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    void write(std::string_view line) override;

    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace vx
