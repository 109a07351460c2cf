#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/store_cursor.h"

namespace torvix::storage {

// What the engine asks of the person at the screen: the table password
// dialog and message boxes. The program supplies the windows; tests answer
// from a script.
class SessionPrompts {
public:
    virtual ~SessionPrompts() = default;
    // The password dialog; nullopt when cancelled. `previous` is the password
    // typed last, shown selected.
    virtual std::optional<std::string> askPassword(const std::string& previous) = 0;
    virtual void showMessage(const std::string& text) = 0;
};

// One per process: the password cache and the prompts.
class TStoreSession {
public:
    static TStoreSession& instance();

    // Not owned; without prompts no dialog is shown and no message box appears.
    void setPrompts(SessionPrompts* prompts) { prompts_ = prompts; }
    SessionPrompts* prompts() const { return prompts_; }

    // Distinct non-empty passwords, sorted.
    const std::vector<std::string>& passwords() const { return passwords_; }
    void addPassword(const std::string& password);
    void removePassword(const std::string& password);
    // A dataset's Password changed: a non-empty one joins the cache, an empty
    // one takes the dataset's previous password out.
    void passwordAssigned(const std::string& previous, const std::string& assigned);
    void clearPasswords();

    // Tries the table's own password, the cache, then the dialog (three
    // attempts); on success leaves the key block deciphered and returns the
    // password that opened it.
    bool resolvePassword(unsigned char (&keyBlock)[kKeyBlockSize], const std::string& ownPassword,
                         std::string& opened);

    void showMessage(const std::string& text) const;

private:
    TStoreSession() = default;

    std::vector<std::string> passwords_;
    SessionPrompts* prompts_ = nullptr;
};

}  // namespace torvix::storage
