/*
 * Builds each XML answer of the order server with pugixml. newDocument starts a tree with a UTF-8
 * declaration and the named root, the add helpers append child elements holding text, and text()
 * saves the tree raw, so every answer is one line. Customer values are written the same way for
 * the signed-in account and for each customer a representative serves. The change-file tail passes
 * its texts through forPlainReader first.
 */
#include "server_replies.h"

#include <QRegularExpression>
#include <pugixml.hpp>
#include <sstream>

#include "core/time_stamp.h"

namespace torvix::supplier::replies {
namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

pugi::xml_node newDocument(pugi::xml_document& xml, const char* rootName) {
    pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    return xml.append_child(rootName);
}

std::string text(const pugi::xml_document& xml) {
    std::ostringstream out;
    // format_raw writes no indentation and no line breaks.
    xml.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

void addValue(pugi::xml_node parent, const char* name, const std::string& value) {
    parent.append_child(name).text().set(value.c_str());
}

void addValue(pugi::xml_node parent, const char* name, long long value) {
    addValue(parent, name, std::to_string(value));
}

// Empty texts go as the absent-value marker.
void addOptional(pugi::xml_node parent, const char* name, const QString& value) {
    // A text that is empty or only whitespace goes as kAbsent; any other text goes as it is,
    // untrimmed.
    addValue(parent, name, value.trimmed().isEmpty() ? std::string(kAbsent) : utf8(value));
}

void addCustomerValues(pugi::xml_node element, const Account& account) {
    addValue(element, "ID_POK", account.idPok);
    addValue(element, "ID_ACCOUNT", account.idAccount);
    addValue(element, "TIP", account.tip);
    addValue(element, "SOST_POK", account.status);
    addValue(element, "KOD", account.kod);
    addValue(element, "LOGIN", utf8(account.login));
    addValue(element, "POK_ACCOUNT", utf8(account.account));
    addValue(element, "POK_NAME", utf8(account.name));
    // The password element is always present but always carries the absent marker, whatever the
    // account holds.
    addValue(element, "PSWRD", kAbsent);
}

// The change file's tail is read by a reader that decodes no entities: what
// would need one is left out.
std::string forPlainReader(const QString& text) {
    QString plain = text;
    // Example: A & B "C" becomes A  B C; the characters are dropped, not escaped.
    plain.remove(QRegularExpression(QStringLiteral("[<>&\"]")));
    return utf8(plain);
}

std::int32_t stampOf(const QDateTime& localTime) {
    return core::timeStampOf(localTime).value_or(0);
}

}  // namespace

QString personName(const QString& nameAndMail) {
    // Takes everything before the first '<' and trims it: "Name <mail>" gives "Name". A text
    // without '<' comes back whole, trimmed.
    return nameAndMail.section('<', 0, 0).trimmed();
}

std::string signIn(const SupplierAccounts& supplier, const Account& account) {
    pugi::xml_document xml;
    pugi::xml_node root = newDocument(xml, "root");
    pugi::xml_node document = root.append_child("document");
    addValue(document, "ID_POST", supplier.supplierId);
    addCustomerValues(document, account);
    addOptional(document, "POK_MANAGER", account.manager);
    addOptional(document, "POK_TP", account.representative);
    addValue(document, "POST_NAME", utf8(supplier.supplierName));
    // Only a representative (tip 3) gets the customer list. customersOf yields the tip 2 accounts
    // whose representative code is this account's code.
    if (account.tip == 3) {
        pugi::xml_node customers = root.append_child("SpTP");
        for (const Account* customer : supplier.customersOf(account)) {
            pugi::xml_node element = customers.append_child("StrSpTP");
            addCustomerValues(element, *customer);
            // An empty element, not the marker: the marker would keep the
            // previous customer's manager.
            addValue(element, "POK_MANAGER", utf8(customer->manager));
            // Each customer's POK_TP is the representative's own name.
            addValue(element, "POK_TP", utf8(account.name));
        }
    }
    return text(xml);
}

std::string signInRefused() {
    pugi::xml_document xml;
    newDocument(xml, "root").append_child("document");
    return text(xml);
}

std::string orderReceived(int orderId, const std::vector<int>& unknownLines) {
    pugi::xml_document xml;
    pugi::xml_node document = newDocument(xml, "document");
    addValue(document, "ORDID", orderId);
    std::string list;
    for (int line : unknownLines) list += (list.empty() ? "" : ",") + std::to_string(line);
    addValue(document, "ERRIDD", list);
    return text(xml);
}

std::string settlementsNotReady(std::int32_t preparedAt) {
    pugi::xml_document xml;
    pugi::xml_node statements = newDocument(xml, "document").append_child("STRVR");
    statements.append_attribute("ROWS") = 0;
    // RASHCHET 1 with no rows marks statements still being prepared; the full answer sends 0.
    statements.append_attribute("RASHCHET") = 1;
    statements.append_attribute("DTVR") = preparedAt;
    return text(xml);
}

std::string settlements(const Account& customer, const QDateTime& now) {
    pugi::xml_document xml;
    pugi::xml_node statements = newDocument(xml, "document").append_child("STRVR");
    statements.append_attribute("ROWS") = static_cast<unsigned>(customer.settlements.size());
    statements.append_attribute("RASHCHET") = 0;
    statements.append_attribute("DTVR") = stampOf(now);
    for (const Statement& s : customer.settlements) {
        pugi::xml_node row = statements.append_child("VRSTR");
        row.append_attribute("ID") = s.id;
        // Each statement is dated the local day of now minus daysAgo, at the statement's hour.
        // Example: now on the 10th with daysAgo 2 and hour 9 gives the 8th at 09:00.
        row.append_attribute("DT") = stampOf(QDateTime(now.date().addDays(-s.daysAgo), QTime(s.hour, 0)));
        addValue(row, "NACHOST", utf8(s.opening));
        addValue(row, "PRIHOD", utf8(s.payments));
        addValue(row, "RASHOD", utf8(s.shipments));
        addValue(row, "KONOST", utf8(s.closing));
        addOptional(row, "KOMENT", s.comment);
    }
    return text(xml);
}

std::string priceTail(const SupplierAccounts& supplier, const Account& customer, std::int32_t catalogueDate,
                      const QDateTime& now) {
    pugi::xml_document xml;
    pugi::xml_node document = newDocument(xml, "document");

    pugi::xml_node news = document.append_child("drprsr");
    // The "MM-dd" birthday is put in the current year. An empty or unparsable value, or 02-29 in a
    // year without that day, gives an invalid date and an empty DT, and that date never equals
    // today.
    const QDate birthday = QDate::fromString(QString::number(now.date().year()) + '-' + customer.birthday,
                                             QStringLiteral("yyyy-MM-dd"));
    news.append_attribute("DT") = birthday.isValid() ? utf8(birthday.toString("dd.MM.yyyy")).c_str() : "";
    // An empty overdue or bonus goes as "0".
    news.append_attribute("PRSR") = customer.overdue.isEmpty() ? "0" : utf8(customer.overdue).c_str();
    news.append_attribute("BL") = customer.bonus.isEmpty() ? "0" : utf8(customer.bonus).c_str();
    // The greeting only on the day itself.
    if (birthday == now.date()) news.text().set(forPlainReader(customer.name).c_str());

    addValue(document, "datatime", catalogueDate);
    addValue(document, "manager", forPlainReader(personName(customer.manager)));
    addValue(document, "tpname", forPlainReader(customer.representative));
    // One row per supplier manager, in file order, with the name, mail and phone stripped for the
    // plain reader.
    for (const Manager& m : supplier.managers) {
        pugi::xml_node row = document.append_child("MNGRSTR");
        row.append_attribute("KOD") = m.kod;
        row.append_attribute("TIP") = m.tip;
        row.append_attribute("EML") = forPlainReader(m.email).c_str();
        row.append_attribute("TLF") = forPlainReader(m.phone).c_str();
        row.text().set(forPlainReader(m.name).c_str());
    }
    return text(xml);
}

}  // namespace torvix::supplier::replies
