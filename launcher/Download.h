#pragma once

#include "Runable.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace vx::launcher {

// How a Download talks to its server.
struct DownloadOptions {
    // A PEM file of further certificate authorities to trust beside the system's; empty: none.
    std::string caFile;
    long connectTimeoutSeconds = 15; // connecting and the TLS handshake
    long stallTimeoutSeconds = 30;   // receiving nothing at all for this long fails the transfer
    size_t maxMemoryBytes = 1u << 20; // a longer body in memory fails the transfer
};

// One HTTPS GET on its own thread, into memory or into a file, started by the constructor. Only
// https is spoken (redirects too), the server is verified (system trust store plus the CA file,
// host name, TLS 1.2 or later), and only a 2xx status counts as success. Each transfer has its
// own libcurl handle, so no option of one transfer carries over to the next.
class Download : public Runable {
public:
    // filePath empty: the body is kept in memory. credentials "user:password" (empty: none) go
    // to the URL's own host only. A file that cannot be created leaves the download done at once,
    // without success and without a thread.
    Download(std::string url, std::string filePath, std::string credentials, DownloadOptions options = {});
    // Waits for the transfer to end.
    ~Download() override;

    // The transfer is over; what it wrote before is then visible.
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Read only once done: the transfer completed with a 2xx status.
    bool success() const { return success_; }
    // Read only once done. In memory mode the body, followed by one NUL byte after a successful
    // transfer of at least one byte (the NUL is not counted in size()); empty otherwise.
    const std::vector<char>& data() const { return data_; }
    // Bytes received so far; may be read while the transfer runs.
    size_t size() const { return size_.load(std::memory_order_relaxed); }
    // Read only once done: the HTTP status (0 when none came) and what went wrong, for the trace.
    long status() const { return status_; }
    const std::string& error() const { return error_; }

    // Stores one chunk of the body; returns the bytes taken (fewer aborts the transfer).
    size_t write(const char* chunk, size_t itemSize, size_t itemCount);

protected:
    void run() override;

private:
    std::string url_;
    std::string filePath_;
    std::string credentials_;
    DownloadOptions options_;
    FILE* file_ = nullptr;
    std::atomic<bool> done_{false};
    bool success_ = false;
    std::vector<char> data_;
    std::atomic<size_t> size_{0};
    long status_ = 0;
    std::string error_;
};

} // namespace vx::launcher
