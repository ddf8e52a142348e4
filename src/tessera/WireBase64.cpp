/*
 * Encodes and decodes line-broken base64 with OpenSSL's streaming calls. Both directions feed the
 * input in slices through one context, which carries an incomplete group from slice to slice, and
 * append each slice's output before the buffer is reused. The final call must come last, as it
 * flushes what the context still holds.
 */
#include "tessera/WireBase64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace vx {

namespace {

struct EncodeContextDeleter {
    void operator()(EVP_ENCODE_CTX* ctx) const { EVP_ENCODE_CTX_free(ctx); }
};
using EncodeContext = std::unique_ptr<EVP_ENCODE_CTX, EncodeContextDeleter>;

// OpenSSL takes int lengths; feed it in slices well below that.
constexpr size_t sliceSize = 1 << 20;

} // namespace

// 50 bytes give 70 characters: 48 bytes fill a line of 64 plus its line feed, the other 2 become 4
// characters and a line feed.
std::string wireBase64Encode(std::string_view bytes)
{
    std::string out;
    if (bytes.empty())
        return out;
    EncodeContext ctx(EVP_ENCODE_CTX_new());
    // A failed allocation gives the same empty text as empty input.
    if (!ctx)
        return out;
    EVP_EncodeInit(ctx.get());
    // 4 characters per 3 bytes, a line feed per 64 characters, and the final block.
    std::string buffer(sliceSize / 3 * 4 + sliceSize / 48 + 80, '\0');
    for (size_t at = 0; at < bytes.size(); at += sliceSize) {
        const size_t n = std::min(sliceSize, bytes.size() - at);
        int written = 0;
        if (EVP_EncodeUpdate(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()), &written,
                reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(n)) != 1)
            return {};
        out.append(buffer.data(), static_cast<size_t>(written));
    }
    int written = 0;
    EVP_EncodeFinal(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()), &written);
    out.append(buffer.data(), static_cast<size_t>(written));
    return out;
}

std::string wireBase64Decode(std::string_view text)
{
    std::string out;
    EncodeContext ctx(EVP_ENCODE_CTX_new());
    if (!ctx)
        return out;
    EVP_DecodeInit(ctx.get());
    // 4 characters give 3 bytes; the spare 80 leave room for characters carried over from the
    // slice before.
    std::string buffer(sliceSize / 4 * 3 + 80, '\0');
    for (size_t at = 0; at < text.size(); at += sliceSize) {
        const size_t n = std::min(sliceSize, text.size() - at);
        int written = 0;
        const int rc = EVP_DecodeUpdate(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()), &written,
            reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(n));
        // Appended before rc is looked at, so output written ahead of a bad character is kept.
        out.append(buffer.data(), static_cast<size_t>(std::max(written, 0)));
        if (rc < 0)
            return out;
    }
    int written = 0;
    // A malformed tail makes this call fail; only the tail is dropped.
    if (EVP_DecodeFinal(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()), &written) == 1)
        out.append(buffer.data(), static_cast<size_t>(written));
    return out;
}

} // namespace vx
