/*
 * Fetches one URL over HTTPS with libcurl, into a file when a path is given and otherwise into
 * memory up to a limit. The constructor opens the file and calls start(); during the transfer in
 * run(), libcurl hands each piece through downloadWriteCallback to write(). The outcome in
 * success_, status_ and error_ may be read only after done_ is seen set, while size_ is atomic and
 * can be followed during the transfer.
 */
#include "Download.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <memory>
#include <mutex>

namespace vx::launcher {

namespace {

// libcurl takes a plain function, so the object arrives as the pointer set with CURLOPT_WRITEDATA.
size_t downloadWriteCallback(char* chunk, size_t itemSize, size_t itemCount, void* object)
{
    return static_cast<Download*>(object)->write(chunk, itemSize, itemCount);
}

// Adds the CA file to the trust store libcurl has already loaded (the system's).
CURLcode addCaFile(CURL*, void* sslContext, void* caFile)
{
    const auto* path = static_cast<const std::string*>(caFile);
    // An error returned here fails the transfer, so an unreadable CA file is not silently ignored.
    if (SSL_CTX_load_verify_locations(static_cast<SSL_CTX*>(sslContext), path->c_str(), nullptr) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

struct CurlFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

} // namespace

Download::Download(std::string url, std::string filePath, std::string credentials, DownloadOptions options)
    : url_(std::move(url)), filePath_(std::move(filePath)), credentials_(std::move(credentials)),
      options_(std::move(options))
{
    // libcurl's global set-up is not thread-safe: once, before any transfer.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!filePath_.empty()) {
        // The "e" opens the file close-on-exec, so a program started meanwhile does not inherit
        // it.
        file_ = std::fopen(filePath_.c_str(), "wbe");
        if (file_ == nullptr) {
            error_ = "cannot create " + filePath_;
            // No transfer will run to set this, so it is set here; otherwise an owner polling for
            // the end would wait for ever.
            done_.store(true, std::memory_order_release);
            return;
        }
    }
    start();
}

Download::~Download()
{
    // Must come first: the transfer uses this object's members until it ends.
    waitForEnd();
    if (file_ != nullptr)
        std::fclose(file_);
}

// Returning anything other than the byte count offered makes libcurl abort the transfer with a
// write error.
size_t Download::write(const char* chunk, size_t itemSize, size_t itemCount)
{
    const size_t n = itemSize * itemCount;
    if (file_ != nullptr) {
        const size_t written = std::fwrite(chunk, 1, n, file_);
        // Flushed before the count grows, so that size_ does not run ahead into bytes still in the
        // stdio buffer.
        std::fflush(file_);
        size_.fetch_add(written, std::memory_order_relaxed);
        return written;
    }
    const size_t held = size_.load(std::memory_order_relaxed);
    // The limit itself is allowed: with a limit of 100 and 90 held, 10 more bytes fit, but 11
    // return 0 and end the transfer.
    if (held + n > options_.maxMemoryBytes)
        return 0;
    data_.insert(data_.end(), chunk, chunk + n);
    size_.store(held + n, std::memory_order_relaxed);
    return n;
}

void Download::run()
{
    std::unique_ptr<CURL, CurlFree> handle(curl_easy_init());
    if (handle) {
        CURL* curl = handle.get();
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!options_.caFile.empty()) {
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addCaFile);
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &options_.caFile);
        }
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
        // Gives up when the speed stays below 1 byte per second for the stall time; no limit is
        // set on the total time, so a slow but moving download may finish.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options_.stallTimeoutSeconds);
        // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        if (!credentials_.empty()) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
            curl_easy_setopt(curl, CURLOPT_USERPWD, credentials_.c_str());
            // Never hand the credentials on to the host of a redirect.
            curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
        }
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, downloadWriteCallback);

        const CURLcode result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
        // libcurl reports success for an HTTP error page too, so the status is checked separately;
        // by then the page's body has already gone through write().
        if (result != CURLE_OK) {
            error_ = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        } else if (status_ < 200 || status_ > 299) {
            error_ = "HTTP status " + std::to_string(status_);
        } else {
            // Ends a body held in memory with a zero, so data_ is one byte longer than size_ says;
            // an empty body gets none.
            if (!data_.empty())
                data_.push_back('\0');
            success_ = true;
        }
    } else {
        error_ = "cannot start a transfer";
    }
    if (file_ != nullptr) {
        // Closing writes out what is still buffered, so a failure here cancels the success set
        // above.
        if (std::fclose(file_) != 0)
            success_ = false;
        file_ = nullptr;
    }
    // Last: the owner reads everything above once it sees done.
    done_.store(true, std::memory_order_release);
}

} // namespace vx::launcher
