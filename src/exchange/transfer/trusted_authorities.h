#pragma once

#include <QString>
#include <string>

// The certificate authorities HTTPS transfers trust besides the system's,
// as the deployment names them: one setting for the whole program, made
// once before the first transfer.
namespace torvix::exchange {

// A PEM file of authorities; empty: the system's alone.
void trustAuthorities(const QString& caFile);

// The file every transfer adds to its trust store; empty when none.
std::string trustedAuthoritiesFile();

}  // namespace torvix::exchange
