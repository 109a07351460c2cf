#pragma once

#include <QString>

// The user's choices in section "Client" of velmar.ini, read and written on
// every access, with the defaults and number readings the program relies on.
namespace torvix::core {

class ClientSettings {
public:
    explicit ClientSettings(QString configFile) : file_(std::move(configFile)) {}

    const QString& file() const { return file_; }
    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value) const;
    // The value as an integer, or the default when missing or not a number.
    int integer(const QString& key, int defaultValue) const;

    int klientId() const { return integer(QStringLiteral("KlientId"), 0); }
    int fontSize() const { return integer(QStringLiteral("FontSize"), 1); }
    int saleType() const { return integer(QStringLiteral("SaleType"), 0); }
    int testMode() const { return integer(QStringLiteral("TESTMODE"), 0); }
    bool logEnabled() const;
    // The catalogue update check at start runs only for a stored "0".
    bool checksCatalogueAtStart() const;
    bool skipsProgramUpdateCheck() const;
    bool showsPriceSearch() const;
    // One "1" or "0" per captioned catalogue column, of which there are
    // `columns`. A stored value with a mark for every column is kept, as is
    // any of 25 characters or more; a shorter one is read as all visible.
    QString visibleFields(int columns) const;
    // "#13" and "#10" in the stored names stand for CR and LF.
    QString managerName() const;
    QString tpName() const;

    // A missing or nearly empty file (under 3 bytes) gets the first values:
    // the client name, font size and photo folder, and the customer id 0.
    void writeFirstValues(const QString& programDirectory) const;

private:
    QString file_;
};

}  // namespace torvix::core
