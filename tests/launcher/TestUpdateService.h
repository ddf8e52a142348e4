#pragma once

#include "support/HttpsTestServer.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cctype>

#include <memory>
#include <string>

namespace vx::test {

// An HTTPS server for 127.0.0.1 signed by an authority made for the test, whose certificate is in
// caFile; the server's answers are scripted by path.
struct TestUpdateService {
    explicit TestUpdateService(const std::string& serverNames = "DNS:localhost,IP:127.0.0.1")
        : authority(makeAuthority("Vantorix test authority")),
          credential(makeServerCredential(authority, serverNames)),
          server(std::make_unique<HttpsTestServer>(credential)),
          caFile(folder.file("ca.pem"))
    {
        writeCertificate(authority.certificate.get(), caFile);
    }

    static std::string sha256(const std::string& bytes)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
        // "AB:CD:..." from OpenSSL, written as the update service writes digests.
        std::unique_ptr<char, void (*)(char*)> pairs(OPENSSL_buf2hexstr(digest, length), [](char* p) { OPENSSL_free(p); });
        std::string text;
        for (const char* c = pairs.get(); *c; ++c) {
            if (*c != ':')
                text += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        return text;
    }

    TempDir folder;
    Credential authority;
    Credential credential;
    std::unique_ptr<HttpsTestServer> server;
    std::string caFile;
};

} // namespace vx::test
