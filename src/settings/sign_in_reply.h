#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The order server's answer to a sign-in: the account in "document" and, for
// a sales representative, his customers in "SpTP".
namespace torvix::settings {

struct AccountRecord {
    std::int64_t idPost = 0;
    std::int64_t idPok = 0;
    std::int64_t idAccount = 0;
    std::int64_t tip = 0;
    std::int64_t sostPok = 0;
    std::int64_t kod = 0;
    QString login;
    QString pokAccount;
    QString pokManager;
    QString pokTp;
    QString pokName;
    QString postName;
    QString pswrd;
};

struct SignInReply {
    AccountRecord account;
    // One per "StrSpTP", each read on from the one before (the first from
    // the account), so that a value an element leaves out is carried over.
    std::vector<AccountRecord> customers;
    int firstElementChildren = 0;  // child elements of the root's first child element
};

struct ReplyReading {
    std::optional<SignInReply> reply;
    QString error;  // the parser's description when the answer is not well-formed XML
};

// Reads an answer (UTF-8 XML). Values are trimmed; "~~~@@@~~~" leaves a
// value as it was; numbers that are not numbers read as 0.
ReplyReading readSignInReply(const QString& answer);

// Whether the server accepted the code and password: a customer or a
// representative with every identifier, a login and an account.
bool accepted(const SignInReply& reply);

}  // namespace torvix::settings
