/*
 * Creates a self-signed P-256 certificate authority and server certificates it signs, using
 * OpenSSL, and hands both out as PEM strings. writeDemoAuthority makes one of each and writes the
 * authority's certificate and the server's certificate and key under tls/. Every OpenSSL handle is
 * held by a unique_ptr whose Freer deleter calls the matching free function. Every step's result
 * goes through check, which throws std::runtime_error naming that step. makeServerCertificate
 * takes the authority as PEM and parses it back, so the two makers share nothing but those
 * strings.
 */
#include "demo_authority.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QHostAddress>
#include <functional>
#include <memory>
#include <stdexcept>

#include "output_files.h"

namespace torvix::demo {
namespace {

// A deleter that calls a free function fixed at compile time, so each unique_ptr alias carries no
// extra function pointer.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Memory = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

constexpr long kHour = 60L * 60;
// 3650 days with leap days ignored: 315,360,000 seconds.
constexpr long kTenYears = 10L * 365 * 24 * kHour;

void check(bool done, const char* what) {
    if (!done) throw std::runtime_error(std::string("demo authority: ") + what + " failed");
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

Certificate newCertificate(const std::string& commonName, EVP_PKEY* key) {
    Certificate cert(X509_new());
    // Version value 2 means X.509 v3, which the extensions added later need.
    check(cert && X509_set_version(cert.get(), 2) == 1, "a new certificate");
    unsigned char serial[16];
    // A random 128-bit serial number.
    check(RAND_bytes(serial, sizeof serial) == 1, "a serial number");
    // DER integers are signed, and clearing the top bit keeps the serial positive.
    serial[0] &= 0x7f;  // a positive number
    std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>> number(BN_bin2bn(serial, sizeof serial, nullptr));
    check(number && BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(cert.get())), "a serial number");
    // Valid from an hour before now, so a verifier whose clock lags slightly still accepts it, up
    // to ten years ahead.
    check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kHour) &&
              X509_gmtime_adj(X509_getm_notAfter(cert.get()), kTenYears),
          "the validity");
    check(X509_set_pubkey(cert.get(), key) == 1, "the public key");
    X509_NAME* subject = X509_get_subject_name(cert.get());
    check(X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>("Torvix demo"), -1, -1, 0) == 1 &&
              X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                         reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                                         0) == 1,
          "the subject");
    return cert;
}

// The context names the issuer and the subject so that "hash" and "keyid" values can be computed
// from their keys. X509_add_ext adds a copy, so the extension is freed here whether or not adding
// succeeded.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "an extension");
    const int added = X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
    check(added == 1, "an extension");
}

// Writes through a memory BIO and copies its bytes out before the Memory holder frees the BIO.
std::string pemOf(const std::function<int(BIO*)>& write) {
    Memory memory(BIO_new(BIO_s_mem()));
    check(memory && write(memory.get()) == 1, "writing PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

PemCredentials pemOf(X509* cert, EVP_PKEY* key) {
    return {pemOf([cert](BIO* out) { return PEM_write_bio_X509(out, cert); }), pemOf([key](BIO* out) {
                return PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
            })};
}

// A read-only BIO over pem's own buffer with no copy, so the string must outlive the returned BIO.
Memory readable(const std::string& pem) {
    Memory memory(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    check(memory != nullptr, "reading PEM");
    return memory;
}

std::string subjectAlternativeNames(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ',';
        const bool address = !QHostAddress(QString::fromStdString(name)).isNull();
        list += (address ? "IP:" : "DNS:") + name;
    }
    return list;
}

}  // namespace

// Self-signed: the issuer name equals the subject, and the key signs its own certificate. All
// extensions are added before X509_sign, because the signature covers them.
PemCredentials makeAuthority(const std::string& commonName) {
    const Key key = newKey();
    const Certificate cert = newCertificate(commonName, key.get());
    check(X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) == 1, "the issuer");
    addExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // This subject key identifier is what the server certificate's authority key identifier
    // copies.
    addExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing");
    return pemOf(cert.get(), key.get());
}

PemCredentials makeServerCertificate(const PemCredentials& authority, const std::vector<std::string>& names) {
    // The first name also becomes the subject's CN.
    check(!names.empty(), "a certificate without names");
    const Memory authorityCertificate = readable(authority.certificate);
    const Certificate issuer(PEM_read_bio_X509(authorityCertificate.get(), nullptr, nullptr, nullptr));
    const Memory authorityKey = readable(authority.privateKey);
    // Either PEM read returns null on bad input; both results are checked together below.
    const Key issuerKey(PEM_read_bio_PrivateKey(authorityKey.get(), nullptr, nullptr, nullptr));
    check(issuer && issuerKey, "reading the authority");

    const Key key = newKey();
    const Certificate cert = newCertificate(names.front(), key.get());
    check(X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer.get())) == 1, "the issuer");
    addExtension(cert.get(), issuer.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), issuer.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(cert.get(), issuer.get(), NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), issuer.get(), NID_subject_alt_name, subjectAlternativeNames(names));
    addExtension(cert.get(), issuer.get(), NID_subject_key_identifier, "hash");
    // "keyid:always" takes the issuer's subject key identifier and fails if the issuer has none;
    // makeAuthority always adds one.
    addExtension(cert.get(), issuer.get(), NID_authority_key_identifier, "keyid:always");
    check(X509_sign(cert.get(), issuerKey.get(), EVP_sha256()) > 0, "signing");
    // Returns the server's new key, not the authority's.
    return pemOf(cert.get(), key.get());
}

// Only the authority's certificate is written. Its private key is dropped when this returns, so
// every run makes a new authority.
void writeDemoAuthority(const QString& supplierDirectory) {
    const QString directory = supplierDirectory + QStringLiteral("/tls/");
    makeDirectory(directory);
    const PemCredentials authority = makeAuthority("Torvix demo authority");
    const PemCredentials server = makeServerCertificate(authority, {"localhost", "127.0.0.1"});
    writeBytes(directory + QStringLiteral("demo-ca.pem"), authority.certificate);
    writeBytes(directory + QStringLiteral("server.pem"), server.certificate);
    writeBytes(directory + QStringLiteral("server-key.pem"), server.privateKey);
}

}  // namespace torvix::demo
