#include "brask/Base64.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>

namespace vx {

constinit const std::array<int8_t, 256> base64Values = [] {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return table;
}();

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

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Decodes one line of whole groups; the last group may end in "=" or "==" when it is the text's
// last. False at any other byte.
bool decodeLine(std::string_view line, bool last, std::string& out)
{
    for (size_t at = 0; at < line.size(); at += 4) {
        const int a = base64Values[static_cast<unsigned char>(line[at])];
        const int b = base64Values[static_cast<unsigned char>(line[at + 1])];
        int c = base64Values[static_cast<unsigned char>(line[at + 2])];
        int d = base64Values[static_cast<unsigned char>(line[at + 3])];
        int bytes = 3;
        if (last && at + 4 == line.size()) {
            if (line[at + 3] == '=') {
                d = 0;
                bytes = 2;
                if (line[at + 2] == '=') {
                    c = 0;
                    bytes = 1;
                }
            }
        }
        if ((a | b | c | d) < 0)
            return false;
        const uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
            static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d);
        out += static_cast<char>(group >> 16);
        if (bytes > 1)
            out += static_cast<char>(group >> 8);
        if (bytes > 2)
            out += static_cast<char>(group);
    }
    return true;
}

// The common case without the filter: white space around lines of one length (a multiple of four,
// at most 76) of which only the last may be shorter, padding only at the very end. False, with
// nothing decided, for any other text.
bool decodePlain(std::string_view text, std::string& out)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    const size_t lineLength = std::min(text.find('\n'), text.size());
    if (lineLength == 0 || lineLength % 4 != 0 || lineLength > 76)
        return false;
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size();) {
        const bool last = at + lineLength >= text.size();
        const std::string_view line = text.substr(at, last ? text.size() - at : lineLength);
        if (line.size() % 4 != 0 || (!last && text[at + lineLength] != '\n') || !decodeLine(line, last, out))
            return false;
        at += lineLength + 1;
    }
    return true;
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
    // Large blobs (game states, maps) come in every turn's replies.
    std::string plain;
    if (decodePlain(text, plain))
        return plain;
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
