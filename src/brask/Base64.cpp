#include "brask/Base64.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace vx {

namespace {

struct BioChainDeleter {
    void operator()(BIO* bio) const { BIO_free_all(bio); }
};
using BioChain = std::unique_ptr<BIO, BioChainDeleter>;

// A base64 filter in front of `sink`, owning both.
BioChain base64Over(BIO* sink)
{
    if (!sink)
        return nullptr;
    BIO* filter = BIO_new(BIO_f_base64());
    if (!filter) {
        BIO_free(sink);
        return nullptr;
    }
    return BioChain(BIO_push(filter, sink));
}

} // namespace

std::string base64Encode(std::string_view bytes)
{
    BioChain chain = base64Over(BIO_new(BIO_s_mem()));
    if (!chain)
        return {};
    while (!bytes.empty()) {
        const int piece = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
        const int written = BIO_write(chain.get(), bytes.data(), piece);
        if (written <= 0)
            return {};
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    if (BIO_flush(chain.get()) != 1)
        return {};
    BUF_MEM* memory = nullptr;
    BIO_get_mem_ptr(BIO_next(chain.get()), &memory);
    if (!memory)
        return {};
    return std::string(memory->data, memory->length);
}

std::string base64Decode(std::string_view text)
{
    // The filter reads line by line and needs the last line ended too.
    std::string input(text);
    input += '\n';
    if (input.size() > INT_MAX)
        return {};
    BioChain chain = base64Over(BIO_new_mem_buf(input.data(), static_cast<int>(input.size())));
    if (!chain)
        return {};
    std::string bytes;
    char buffer[4096];
    int got = 0;
    while ((got = BIO_read(chain.get(), buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(got));
    return bytes;
}

} // namespace vx
