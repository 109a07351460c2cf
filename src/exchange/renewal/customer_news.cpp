/*
 * Stores the parts of the renewal's XML tail that concern the customer. Greeting, debt and bonus
 * lines and the staff names go into the client settings. The catalogue date goes into the
 * account's Settings.d row and the customer context, and the manager list goes into Mngr.d. Each
 * public function looks up its own element in the tail and returns early when it is absent. Staff
 * names and manager rows are compared with what is stored, and only differences are written.
 */
#include "exchange/renewal/customer_news.h"

#include "core/data_module.h"
#include "core/win1251_codec.h"
#include "exchange/renewal/xml_tree.h"
#include "orders/unfiltered_view.h"
#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

using storage::Value;

// Stored and shown in place of a blank manager or representative name.
const QString kNobody = QStringLiteral("Не определен");

QString attributeText(const TXMLNode& node, const QString& name) {
    const TXMLAttribute* attribute = node.Attribute(name);
    // A missing attribute reads as an empty string, which integerOf then turns into 0.
    return attribute == nullptr ? QString() : attribute->Value;
}

// An amount worth telling about: not blank and not a zero.
bool worthTelling(const QString& amount) {
    const QString value = amount.trimmed();
    // After trimming, only the exact texts "0" and "0.0" count as zero.
    return !value.isEmpty() && value != QLatin1String("0") && value != QLatin1String("0.0");
}

std::int64_t integerOf(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Line breaks are kept in the settings as the literal texts "#13" and "#10"; for example, "A\r\nB"
// is stored as "A#13#10B".
QString withLineMarks(QString text) {
    text.replace(QLatin1Char('\r'), QStringLiteral("#13"));
    text.replace(QLatin1Char('\n'), QStringLiteral("#10"));
    return text;
}

// A name stored under the key unless it is there already; the label's text
// when it changed.
std::optional<QString> storeName(const TXMLNode& tail, const char* element,
                                 const core::ClientSettings& settings, const QString& key,
                                 const QString& caption) {
    const TXMLNode* node = tail.FindNode(QLatin1String(element));
    QString name = node == nullptr ? QString() : node->Text().trimmed();
    if (name.isEmpty()) name = kNobody;
    // The comparison is made on the stored form, so an unchanged name leaves both the setting and
    // the label alone.
    if (withLineMarks(name) == settings.value(key)) return std::nullopt;
    settings.setValue(key, withLineMarks(name));
    // The label keeps real line breaks: the caption, a newline, then the name.
    return caption + QLatin1Char('\n') + name;
}

QString text(const storage::TStoreDataset& table, const char* field) {
    return core::win1251::toQString(table.fieldByName(field).asString());
}

Value textValue(const QString& text) {
    return Value{core::win1251::fromQString(text)};
}

struct ManagerRow {
    std::int64_t id = 0;
    QString name;
    std::int64_t tip = 0;
    QString mail;
    QString phone;
};

ManagerRow managerRowOf(const TXMLNode& node) {
    return {integerOf(attributeText(node, QStringLiteral("KOD"))), node.Text().trimmed(),
            integerOf(attributeText(node, QStringLiteral("TIP"))),
            attributeText(node, QStringLiteral("EML")).trimmed(),
            attributeText(node, QStringLiteral("TLF")).trimmed()};
}

bool sameManager(const storage::TStoreTable& table, const ManagerRow& row) {
    // Only TELEFON is trimmed on the stored side; NAME and MAIL must equal the trimmed XML texts
    // exactly, and any difference makes the row be rewritten.
    return text(table, "NAME") == row.name && text(table, "MAIL") == row.mail &&
           text(table, "TELEFON").trimmed() == row.phone && table.fieldByName("TIP").asInteger() == row.tip;
}

}  // namespace

std::optional<QStringList> storeGreetings(const TXMLNode& tail, const core::ClientSettings& settings) {
    const TXMLNode* news = tail.FindNode(QStringLiteral("drprsr"));
    // Without this element no settings are written, and the caller gets no ticker lines.
    if (news == nullptr) return std::nullopt;
    const QString debt = attributeText(*news, QStringLiteral("PRSR"));
    const QString bonus = attributeText(*news, QStringLiteral("BL"));
    const QString name = news->Text().trimmed();
    const QString debtLine =
        worthTelling(debt) ? QStringLiteral("Обратите внимание ! У вас имеется просроченная задолженность ") +
                                 debt + QStringLiteral(" рублей !")
                           : QString();
    const QString bonusLine = worthTelling(bonus) ? QStringLiteral("Обратите внимание ! У вас имеется ") +
                                                        bonus + QStringLiteral(" накопленных баллов !")
                                                  : QString();
    const QString greeting =
        name.isEmpty() ? QString()
                       : QStringLiteral("Поздравляем с днем рождения ") + name + QStringLiteral(" !");
    // All four keys are rewritten whenever the element is present, so an empty debt or bonus
    // clears a line stored earlier.
    settings.setValue(QStringLiteral("DrDt"), attributeText(*news, QStringLiteral("DT")));
    settings.setValue(QStringLiteral("Prsr"), debtLine);
    settings.setValue(QStringLiteral("Ball"), bonusLine);
    settings.setValue(QStringLiteral("DrTxt"), greeting);

    QStringList lines;
    // greeting is either empty or a full sentence, so this adds it only when a name was given; the
    // returned list may still be empty.
    if (greeting.size() > 2) lines << greeting;
    if (!debtLine.isEmpty()) lines << debtLine;
    if (!bonusLine.isEmpty()) lines << bonusLine;
    return lines;
}

void storeStaffNames(const TXMLNode& tail, const core::ClientSettings& settings, NewsForWindow& news) {
    news.managerLabel =
        storeName(tail, "manager", settings, QStringLiteral("ManagerName"), QStringLiteral("Менеджер:"));
    news.representativeLabel = storeName(tail, "tpname", settings, QStringLiteral("TPName"),
                                         QStringLiteral("Торговый представитель:"));
}

void storeCatalogueDate(const TXMLNode& tail, core::TdmVelmar& dm) {
    const TXMLNode* date = tail.FindNode(QStringLiteral("datatime"));
    if (date == nullptr) return;
    const std::int64_t stamp = integerOf(date->Text());
    core::CustomerContext& customer = dm.customer();
    {
        const orders::WholeTableScope settings(dm.vtSettings);
        const std::vector<Value> account{Value{customer.idPok}, Value{std::int64_t{customer.type}},
                                         Value{std::int64_t{dm.settings().klientId()}},
                                         Value{customer.idPost}};
        // The row is found by all four account keys. When none matches, Settings.d is not saved,
        // but the context's date below is still set.
        if (settings->Locate("ID;TIP;ID_ACCOUNT;ID_POSTAVSHIK", account)) {
            settings->edit();
            settings->fieldByName("DATAPRICE").setInteger(stamp);
            settings->post();
            settings->Save();
        }
    }
    customer.dataPrice = stamp;
}

void storeManagers(const TXMLNode& tail, core::TdmVelmar& dm) {
    const TXMLNode* node = tail.FindNode(QStringLiteral("MNGRSTR"));
    if (node == nullptr) return;
    const orders::WholeTableScope managers(dm.vtManagers);
    // Walks the MNGRSTR element and every sibling after it, reading each one as a manager row.
    for (; node != nullptr; node = node->NextSibling()) {
        const ManagerRow row = managerRowOf(*node);
        // Rows with a blank name are skipped, neither inserted nor changed.
        if (row.name.isEmpty()) continue;
        if (managers->Locate("ID", {Value{row.id}})) {
            if (sameManager(*managers, row)) continue;
            managers->edit();
        } else {
            managers->append();
            // The ID is set only on a new row; an existing row keeps its ID and has its four other
            // fields rewritten.
            managers->fieldByName("ID").setInteger(row.id);
        }
        managers->SetFields("NAME;TIP;MAIL;TELEFON",
                            {textValue(row.name), Value{row.tip}, textValue(row.mail), textValue(row.phone)});
        managers->post();
    }
    // Save runs once, after all rows have been handled.
    managers->Save();
}

}  // namespace torvix::exchange
