#pragma once

#include <QString>

// The program's setup file runs only when its detached Ed25519 signature,
// published beside it on the web server ("TorvixSetup.exe.sig", 64 bytes),
// verifies against the public key of the deployment.
namespace torvix::exchange {

enum class SetupSignature {
    Valid,
    NoKey,             // the deployment names no key, or not 32 bytes of hexadecimal digits
    MissingSignature,  // no signature file, or not 64 bytes
    Invalid,           // the signature does not fit the file and the key
};

// Checks the setup file against its signature file; publicKeyHex is
// DeploySettings::setupSigningKey.
SetupSignature checkSetupSignature(const QString& setupFile, const QString& signatureFile,
                                   const QString& publicKeyHex);

// What the user is told when the setup file was downloaded but is not run.
QString setupNotRunMessage(SetupSignature check, const QString& setupFile);

}  // namespace torvix::exchange
