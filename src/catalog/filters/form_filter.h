#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "catalog/filters/attribute_filter.h"

class QCheckBox;
class QListWidget;
class QTabWidget;

// The filter window "Фильтр": the catalogue narrowed to products with chosen
// marks (first page) or to chosen product groups (second page). It writes
// only the attribute filter and asks the catalogue grid to apply its filters
// again; what the choices mean for a record is AttributeFilter's.
namespace torvix::catalog {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    // The close results of the window's buttons.
    enum Result { ResultApply = QDialog::Accepted, ResultAbort = 3, ResultIgnore = 5 };

    // generalCatalogueFile: the general catalogue's table file, whose groups
    //   the second page lists; read here, so a file the engine cannot read
    //   throws storage::StoreError.
    // notes: the current catalogue table's notes, shown on the first page.
    TForm2(AttributeFilter& filter, const QString& generalCatalogueFile, const QString& notes,
           QWidget* parent = nullptr);

    // Closing with "Отменить" keeps the window open (see closingFor).
    void done(int result) override;

signals:
    // The attribute filter changed: the active catalogue grid switches
    // filtering on and applies its filter row as the filter window does
    // (FilterCaller::FilterWindow), showing its own errors.
    void filterChanged();
    // The caption of the toolbar button "Фильтр" for the filter as it stands.
    void captionChanged(const QString& caption);

private:
    QWidget* createMarksPage(const QString& notes);
    QWidget* createGroupsPage(const QString& generalCatalogueFile);
    void fillGroups(const QString& generalCatalogueFile);
    BoxStates boxStates() const;
    void applyBoxes();
    void clearBoxes();
    QStringList tickedGroups() const;
    void clearGroups();
    void apply();

    AttributeFilter& filter_;
    QTabWidget* pages_ = nullptr;
    QWidget* marksPage_ = nullptr;
    std::array<QCheckBox*, kAttributeBoxCount> boxes_{};
    QListWidget* groupList_ = nullptr;
};

}  // namespace torvix::catalog
