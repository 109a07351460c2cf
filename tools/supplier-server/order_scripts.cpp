/*
 * Turns the client's form fields into the order server's script answers. Each script except signIn
 * first finds the account the form speaks for through accountOf, then checks the request and
 * builds the body through the replies functions. sendOrder decodes the hex UTF-8 fields, parses
 * the order document, sets aside lines whose products the catalogue does not know, and stores the
 * order through the order book. settlements keeps a per-customer count under a mutex, so the first
 * answers can say "not ready". Every answer also carries a log note beside its body and content
 * type.
 */
#include "order_scripts.h"

#include "change_archive.h"
#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "server_replies.h"

namespace torvix::supplier {
namespace {

const std::string kXml = "text/xml; charset=utf-8";

// The marker at the very start: the client shows such a text without
// decoding it, so it travels in the client's own code page.
ScriptAnswer errorAnswer(const QString& message, std::string note) {
    // The message is encoded in windows-1251 after the ":ERROR:" marker, which is why the content
    // type names that code page and not UTF-8.
    return {":ERROR:" + core::win1251::fromQString(message), "text/plain; charset=windows-1251",
            std::move(note)};
}

ScriptAnswer xmlAnswer(std::string body, std::string note) {
    return {std::move(body), kXml, std::move(note)};
}

// A missing field, or one that is not a plain number, counts as 0, so 0 means "not given" in the
// ID_TP and TVRKD checks below.
int numberField(const Form& form, const std::string& name) {
    return static_cast<int>(plainNumber(fieldOf(form, name)).value_or(0));
}

QString textField(const Form& form, const std::string& name) {
    return plainText(fieldOf(form, name));
}

std::string codeNote(const Account& account) {
    return "code " + std::to_string(account.kod);
}

}  // namespace

OrderScripts::OrderScripts(const SupplierAccounts& accounts, const SupplierCatalogue& catalogue,
                           OrderBook& orders, std::int32_t catalogueDate, std::function<QDateTime()> now)
    : accounts_(accounts),
      catalogue_(catalogue),
      orders_(orders),
      catalogueDate_(catalogueDate),
      now_(std::move(now)) {}

void OrderScripts::setSettlementsNotReady(int attempts) {
    std::lock_guard lock(settlementsMutex_);
    settlementsNotReady_ = attempts;
    notReadyAnswered_.clear();
}

// All three must agree: the account found by ID_ACCOUNT, the same LOGIN, and ID_POK equal to the
// account's customer number. With customerMayBeAccountName, a representative account (tip 3) may
// give its account name as ID_POK instead; no other tip may.
const Account* OrderScripts::accountOf(const Form& form, bool customerMayBeAccountName) const {
    const Account* account = accounts_.byAccountId(numberField(form, "ID_ACCOUNT"));
    if (!account || textField(form, "LOGIN") != account->login) return nullptr;
    const QString customer = textField(form, "ID_POK");
    if (customer == QString::number(account->idPok)) return account;
    if (customerMayBeAccountName && account->tip == 3 && customer == account->account) return account;
    return nullptr;
}

// Every refusal gets the same answer: no account with the code, an empty password, a supplier
// number other than this supplier's, or a wrong password. The note names only the code.
ScriptAnswer OrderScripts::signIn(const Form& form) const {
    const int kod = numberField(form, "KOD");
    const Account* account = accounts_.byKod(kod);
    const bool accepted = account && !account->password.isEmpty() &&
                          numberField(form, "ID_POST") == accounts_.supplierId &&
                          textField(form, "PSWRD") == account->password;
    if (!accepted)
        return xmlAnswer(replies::signInRefused(), "sign-in refused for code " + std::to_string(kod));
    return xmlAnswer(replies::signIn(accounts_, *account), "signed in " + codeNote(*account));
}

ScriptAnswer OrderScripts::sendOrder(const Form& form) {
    const Account* account = accountOf(form);
    // The status checks come before any decoding, so a disconnected (1) or blocked (2) account is
    // refused even when its order could not be read.
    if (!account) return errorAnswer(QStringLiteral("Клиент не найден."), "order from an unknown account");
    if (account->status == 1)
        return errorAnswer(QStringLiteral("Клиент отключен. Обратитесь к своему менеджеру."),
                           "order refused, " + codeNote(*account) + " disconnected");
    if (account->status == 2)
        return errorAnswer(QStringLiteral("Клиент заблокирован. Обратитесь к своему менеджеру."),
                           "order refused, " + codeNote(*account) + " blocked");

    // All three fields must decode; one bad field refuses the whole order before anything is
    // parsed or stored.
    const std::optional<QString> document = decodeHexUtf8(fieldOf(form, "STRORDER"));
    const std::optional<QString> customerText = decodeHexUtf8(fieldOf(form, "KOMENT"));
    const std::optional<QString> comment = decodeHexUtf8(fieldOf(form, "KMNT"));
    if (!document || !customerText || !comment)
        return errorAnswer(QStringLiteral("Заказ не прочитан: поле не в шестнадцатеричной записи UTF-8."),
                           "order with a badly encoded field");
    std::optional<std::vector<OrderLine>> lines = parseOrderDocument(*document);
    if (!lines)
        return errorAnswer(QStringLiteral("Заказ не прочитан: документ заказа поврежден."),
                           "order document is not well-formed");

    std::vector<int> rejected;
    for (const OrderLine& line : *lines)
        if (!catalogue_.knows(line.productId)) rejected.push_back(line.number);
    // An order with no known product is not stored and is answered with number 0. This also covers
    // a document with no lines, since 0 >= 0.
    if (rejected.size() >= lines->size())
        return xmlAnswer(replies::orderReceived(0, rejected),
                         "order without a known product, " + codeNote(*account));

    ReceivedOrder order;
    order.idPost = textField(form, "ID_POST");
    order.idPok = textField(form, "ID_POK");
    order.idAccount = textField(form, "ID_ACCOUNT");
    order.account = textField(form, "ACCOUNT");
    order.login = textField(form, "LOGIN");
    order.representative = textField(form, "IDTP");
    order.outlet = textField(form, "OUTLET") == QLatin1String("1");
    order.customerText = *customerText;
    order.comment = *comment;
    // The stored order keeps every line, rejected ones included, and the rejected numbers go to
    // the book beside it. Example: five lines with two unknown products give a note of "3 lines, 2
    // rejected".
    order.lines = std::move(*lines);
    const int number = orders_.store(order, rejected, now_());
    return xmlAnswer(replies::orderReceived(number, rejected),
                     "order " + std::to_string(number) + " from " + codeNote(*account) + ", " +
                         std::to_string(order.lines.size() - rejected.size()) + " lines, " +
                         std::to_string(rejected.size()) + " rejected");
}

ScriptAnswer OrderScripts::settlements(const Form& form) {
    const Account* customer = accountOf(form);
    if (!customer)
        return errorAnswer(QStringLiteral("Клиент не найден."), "settlements for an unknown account");
    // A given representative number must be the customer number of the account named as this
    // customer's representative. A missing or 0 ID_TP skips the check.
    if (const int representative = numberField(form, "ID_TP"); representative != 0) {
        const Account* served = accounts_.byKod(customer->representativeKod);
        if (!served || served->idPok != representative)
            return errorAnswer(
                QStringLiteral("Клиент не обслуживается этим торговым представителем."),
                "settlements asked by a representative who does not serve " + codeNote(*customer));
    }
    const QDateTime now = now_();
    {
        std::lock_guard lock(settlementsMutex_);
        // operator[] starts a new customer's count at 0. Example with notReady 2: the first two
        // requests answer "not ready", the third sends the statements and resets the count, and
        // the fourth is "not ready" again.
        int& answered = notReadyAnswered_[customer->idPok];
        if (answered < settlementsNotReady_) {
            ++answered;
            return xmlAnswer(replies::settlementsNotReady(core::timeStampOf(now).value_or(0)),
                             "settlements not ready yet for " + codeNote(*customer));
        }
        answered = 0;
    }
    return xmlAnswer(replies::settlements(*customer, now),
                     std::to_string(customer->settlements.size()) + " statements for " + codeNote(*customer));
}

ScriptAnswer OrderScripts::priceChanges(const Form& form) const {
    const Account* account = accountOf(form, true);
    if (!account)
        return errorAnswer(QStringLiteral("Клиент не найден."), "catalogue changes for an unknown account");
    std::vector<std::string> lines;
    // A nonzero TVRKD asks for one product's line, which is left out when the catalogue has never
    // heard of the product. Otherwise every change line goes.
    if (const int product = numberField(form, "TVRKD"); product != 0) {
        std::string line = catalogue_.lineOf(product);
        if (!line.empty()) lines.push_back(std::move(line));
    } else {
        lines = catalogue_.changes();
    }
    // The tail carries the catalogue date given at construction, and the change file goes out
    // packed as tmpdwnld.xml in a zip archive.
    const std::string file =
        changeFile(lines, replies::priceTail(accounts_, *account, catalogueDate_, now_()));
    return {zipArchive("tmpdwnld.xml", file), "application/zip",
            std::to_string(lines.size()) + " change lines for " + codeNote(*account)};
}

}  // namespace torvix::supplier
