#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace torvix::core {
class ClientSettings;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::exchange {

class TXMLNode;

// What the main window shows anew after the customer's news were stored;
// each is set only when the news changed it.
struct NewsForWindow {
    std::optional<QStringList> tickerLines;  // the running text's lines (none: it stops)
    std::optional<QString> managerLabel;     // "Менеджер:" and the name on the next line
    std::optional<QString> representativeLabel;
};

// "drprsr": the birthday date, the debt, bonus and greeting lines in
// velmar.ini ("DrDt", "Prsr", "Ball", "DrTxt"), and the running text's lines.
std::optional<QStringList> storeGreetings(const TXMLNode& tail, const core::ClientSettings& settings);

// "manager" and "tpname" into "ManagerName" and "TPName" ("#13" and "#10" for
// the line breaks, "Не определен" for a blank name); the labels when changed.
void storeStaffNames(const TXMLNode& tail, const core::ClientSettings& settings, NewsForWindow& news);

// "datatime": DATAPRICE of the chosen account's row in Settings.d and the
// customer context's catalogue date. A missing element changes nothing.
void storeCatalogueDate(const TXMLNode& tail, core::TdmVelmar& dm);

// "MNGRSTR" and the elements after it: the rows of Mngr.d, inserted or
// rewritten by ID; a row already equal is left alone. Saved when changed.
void storeManagers(const TXMLNode& tail, core::TdmVelmar& dm);

}  // namespace torvix::exchange
