/*
 * Holds the process-wide password cache and the optional prompts. The cache is a sorted vector
 * with no duplicates and no empty strings, kept in order by lower_bound in addPassword and
 * removePassword. resolvePassword tries a table's own password, then each cached one, then up to
 * three dialog attempts. A password that was typed successfully joins the cache.
 */
#include "storage/store_session.h"

#include <algorithm>

#include "storage/table_protection.h"

namespace torvix::storage {

namespace {
constexpr int kPasswordAttempts = 3;
constexpr const char* kPasswordInvalid = "Password is invalid. Try again";
}  // namespace

TStoreSession& TStoreSession::instance() {
    static TStoreSession session;
    return session;
}

void TStoreSession::addPassword(const std::string& password) {
    if (password.empty()) return;
    const auto it = std::lower_bound(passwords_.begin(), passwords_.end(), password);
    // Inserting at the lower bound, and only when the password is absent, keeps the vector sorted
    // and distinct.
    if (it == passwords_.end() || *it != password) passwords_.insert(it, password);
}

void TStoreSession::removePassword(const std::string& password) {
    const auto it = std::lower_bound(passwords_.begin(), passwords_.end(), password);
    if (it != passwords_.end() && *it == password) passwords_.erase(it);
}

// An empty assignment removes `previous`. A non-empty one is only added; the previous password
// stays cached.
void TStoreSession::passwordAssigned(const std::string& previous, const std::string& assigned) {
    if (assigned.empty()) {
        removePassword(previous);
    } else {
        addPassword(assigned);
    }
}

void TStoreSession::clearPasswords() {
    passwords_.clear();
}

bool TStoreSession::resolvePassword(unsigned char (&keyBlock)[kKeyBlockSize], const std::string& ownPassword,
                                    std::string& opened) {
    if (!ownPassword.empty() && protection::tryPassword(keyBlock, ownPassword)) {
        opened = ownPassword;
        return true;
    }
    for (const std::string& candidate : passwords_) {
        if (protection::tryPassword(keyBlock, candidate)) {
            opened = candidate;
            return true;
        }
    }
    // Without prompts, the search ends once the cache is exhausted.
    if (prompts_ == nullptr) return false;
    std::string previous;
    for (int attempt = 1; attempt <= kPasswordAttempts; ++attempt) {
        // The first dialog shows an empty previous password, and each later one shows the last
        // failed entry.
        const auto typed = prompts_->askPassword(previous);
        if (!typed) return false;
        if (protection::tryPassword(keyBlock, *typed)) {
            addPassword(*typed);
            opened = *typed;
            return true;
        }
        previous = *typed;
        // The invalid-password message appears between attempts only; after the third failure the
        // method just returns false.
        if (attempt < kPasswordAttempts) prompts_->showMessage(kPasswordInvalid);
    }
    return false;
}

void TStoreSession::showMessage(const std::string& text) const {
    if (prompts_ != nullptr) prompts_->showMessage(text);
}

}  // namespace torvix::storage
