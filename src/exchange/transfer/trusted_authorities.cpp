/*
 * Holds the one trusted-authorities path for the whole program under a mutex, so transfer threads
 * can read it while it is being set.
 */
#include "exchange/transfer/trusted_authorities.h"

#include <QFile>
#include <mutex>

namespace torvix::exchange {
namespace {

std::mutex mutex;
std::string authoritiesFile;

}  // namespace

void trustAuthorities(const QString& caFile) {
    const std::lock_guard lock(mutex);
    authoritiesFile = QFile::encodeName(caFile).toStdString();
}

std::string trustedAuthoritiesFile() {
    const std::lock_guard lock(mutex);
    return authoritiesFile;
}

}  // namespace torvix::exchange
