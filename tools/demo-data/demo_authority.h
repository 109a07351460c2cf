#pragma once

#include <QString>
#include <string>
#include <vector>

// A small certificate authority for the demo and the server certificates it
// signs, so that the stand-in server can speak HTTPS that a client trusting
// the authority verifies. Keys are new at every call.
namespace torvix::demo {

struct PemCredentials {
    std::string certificate;  // PEM
    std::string privateKey;   // PEM, unencrypted
};

// A self-signed authority of that name, valid from an hour ago for ten years.
PemCredentials makeAuthority(const std::string& commonName);

// A server certificate for the names ("localhost", "127.0.0.1": an address
// becomes an IP entry), signed by the authority. Throws std::runtime_error
// when OpenSSL fails.
PemCredentials makeServerCertificate(const PemCredentials& authority, const std::vector<std::string>& names);

// The demo's authority and the stand-in's certificate for localhost and
// 127.0.0.1, under the supplier directory: "tls/demo-ca.pem",
// "tls/server.pem" and "tls/server-key.pem".
void writeDemoAuthority(const QString& supplierDirectory);

}  // namespace torvix::demo
