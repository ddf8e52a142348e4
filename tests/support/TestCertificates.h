/*
 * Builds short-lived X.509 certificates in memory with OpenSSL, so that tests can speak TLS
 * without stored keys. An authority is made first and then passed as issuer for server
 * certificates; both go through one builder, which differs only in signer and extensions. The
 * issuer is only read during the call, so the result doesn't depend on its lifetime. OpenSSL
 * failures that are checked end in a std::runtime_error.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace vx::test {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A key made for the test and its certificate; of the two only the certificate is ever written out.
struct Credential {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertificateFree> certificate;
};

namespace detail {

// Parses value in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. X509_add_ext stores a copy, so the parsed extension is still ours to free.
inline void addExtension(X509* certificate, X509V3_CTX& context, int nid, const std::string& value)
{
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1)
        throw std::runtime_error("cannot add certificate extension " + value);
    X509_EXTENSION_free(extension);
}

// A self-signed authority when issuer is null, else a server certificate for altNames that it signs.
// Validity runs from validFrom to validTo seconds relative to now.
inline Credential makeCredential(const std::string& commonName, const Credential* issuer, const std::string& altNames,
    long validFrom, long validTo)
{
    // Shared by all calls in the process, so that certificates from one issuer differ in serial
    // number: the first gets 1, the next 2.
    static long serial = 1;
    Credential made;
    made.key.reset(EVP_EC_gen("P-256"));
    made.certificate.reset(X509_new());
    X509* certificate = made.certificate.get();
    if (!made.key || certificate == nullptr)
        throw std::runtime_error("cannot make a test key");

    // Extensions exist only in version 3 certificates.
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    X509_gmtime_adj(X509_getm_notBefore(certificate), validFrom);
    X509_gmtime_adj(X509_getm_notAfter(certificate), validTo);
    X509_set_pubkey(certificate, made.key.get());
    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
        reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);

    // A self-signed certificate is its own signer, so its subject must be set before the issuer
    // name is copied from it.
    X509* signer = issuer != nullptr ? issuer->certificate.get() : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, signer, certificate, nullptr, nullptr, 0);
    // "hash" is computed from the public key, which must therefore be set already. The authority's
    // identifier is what "keyid:always" below copies into the certificates it signs.
    addExtension(certificate, context, NID_subject_key_identifier, "hash");
    if (issuer == nullptr) {
        addExtension(certificate, context, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, context, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(certificate, context, NID_authority_key_identifier, "keyid:always");
        addExtension(certificate, context, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, context, NID_key_usage, "critical,digitalSignature");
        addExtension(certificate, context, NID_ext_key_usage, "serverAuth");
        addExtension(certificate, context, NID_subject_alt_name, altNames);
    }
    EVP_PKEY* signingKey = issuer != nullptr ? issuer->key.get() : made.key.get();
    // Signing comes last because the signature covers every field and extension set above. Success
    // returns the signature's size, not 1.
    if (X509_sign(certificate, signingKey, EVP_sha256()) <= 0)
        throw std::runtime_error("cannot sign a test certificate");
    return made;
}

} // namespace detail

inline constexpr long oneDay = 24 * 3600;

// Validity starts an hour back, so a small clock difference doesn't make it not yet valid.
inline Credential makeAuthority(const std::string& commonName)
{
    return detail::makeCredential(commonName, nullptr, {}, -3600, oneDay);
}

// A server certificate for altNames ("DNS:localhost,IP:127.0.0.1") signed by issuer.
inline Credential makeServerCredential(const Credential& issuer, const std::string& altNames,
    long validFrom = -3600, long validTo = oneDay)
{
    // A negative validTo, such as -60 with the default validFrom, gives a certificate that expired
    // a minute ago.
    return detail::makeCredential("test server", &issuer, altNames, validFrom, validTo);
}

// Writes a certificate (never a key) as PEM.
inline void writeCertificate(const X509* certificate, const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!file || PEM_write_X509(file.get(), certificate) != 1)
        throw std::runtime_error("cannot write " + path);
}

} // namespace vx::test
