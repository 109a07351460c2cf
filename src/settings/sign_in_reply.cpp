/*
 * Turns the server's UTF-8 XML sign-in answer into a SignInReply and judges whether it grants
 * access. readSignInReply parses the text with pugixml and fills the account from the child
 * elements of "document". It then reads each "StrSpTP" under "SpTP" into one running copy of that
 * account, so every customer starts from the values before it. readValue maps each element name
 * onto an AccountRecord member through tables of member pointers, and accepted then checks the
 * filled reply.
 */
#include "settings/sign_in_reply.h"

#include <pugixml.hpp>

namespace torvix::settings {
namespace {

// Marker for a value the server left out; a value equal to it keeps the member's current value,
// which is what lets customers carry values over.
const QString kAbsent = QStringLiteral("~~~@@@~~~");

// Element names in neither table are ignored, and the first table entry that matches wins.
void readValue(AccountRecord& record, const QString& name, const QString& value) {
    if (value == kAbsent) return;
    const std::pair<const char*, std::int64_t AccountRecord::*> numbers[] = {
        {"ID_POST", &AccountRecord::idPost},       {"ID_POK", &AccountRecord::idPok},
        {"ID_ACCOUNT", &AccountRecord::idAccount}, {"TIP", &AccountRecord::tip},
        {"SOST_POK", &AccountRecord::sostPok},     {"KOD", &AccountRecord::kod},
    };
    for (const auto& [field, member] : numbers)
        if (name == QLatin1String(field)) {
            bool ok = false;
            const std::int64_t number = value.toLongLong(&ok);
            // A number that does not parse is stored as 0 rather than kept, so "12a" sets the
            // member to 0.
            record.*member = ok ? number : 0;
            return;
        }
    const std::pair<const char*, QString AccountRecord::*> texts[] = {
        {"LOGIN", &AccountRecord::login},
        {"POK_ACCOUNT", &AccountRecord::pokAccount},
        {"POK_MANAGER", &AccountRecord::pokManager},
        {"POK_TP", &AccountRecord::pokTp},
        {"POK_NAME", &AccountRecord::pokName},
        {"POST_NAME", &AccountRecord::postName},
        {"PSWRD", &AccountRecord::pswrd},
    };
    for (const auto& [field, member] : texts)
        if (name == QLatin1String(field)) {
            record.*member = value;
            return;
        }
}

void readElement(AccountRecord& record, const pugi::xml_node& element) {
    for (const pugi::xml_node& child : element.children()) {
        // Text and comment nodes between the elements are skipped, and only the element's own text
        // is read, trimmed.
        if (child.type() != pugi::node_element) continue;
        readValue(record, QString::fromUtf8(child.name()), QString::fromUtf8(child.child_value()).trimmed());
    }
}

// Counts element children only, so whitespace and comments do not raise the count that accepted
// compares with 3.
int childElements(const pugi::xml_node& node) {
    int count = 0;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element) ++count;
    return count;
}

}  // namespace

ReplyReading readSignInReply(const QString& answer) {
    const QByteArray bytes = answer.toUtf8();
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(bytes.constData(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    // On malformed XML the reply stays empty and the error carries pugixml's description.
    if (!parsed) return {std::nullopt, QString::fromUtf8(parsed.description())};

    SignInReply reply;
    const pugi::xml_node root = xml.document_element();
    // A missing "document" gives a null node with no children, which leaves the account at its
    // defaults.
    readElement(reply.account, root.child("document"));
    reply.firstElementChildren = childElements(
        root.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; }));
    // Each customer starts as a copy of the previous one, so a field an element leaves out keeps
    // the last value read.
    AccountRecord carried = reply.account;
    for (const pugi::xml_node& element : root.child("SpTP").children("StrSpTP")) {
        readElement(carried, element);
        reply.customers.push_back(carried);
    }
    return {reply, {}};
}

// Accepts only TIP 2 or 3, positive ID_POST, ID_POK and ID_ACCOUNT, a non-empty LOGIN and
// POK_ACCOUNT, and a first root element with at least three child elements.
bool accepted(const SignInReply& reply) {
    const AccountRecord& a = reply.account;
    return (a.tip == 2 || a.tip == 3) && a.idPost > 0 && a.idPok > 0 && a.idAccount > 0 &&
           !a.login.isEmpty() && !a.pokAccount.isEmpty() && reply.firstElementChildren >= 3;
}

}  // namespace torvix::settings
