/*
 * Lets the user pick one catalogue from "file=caption" entries. Only entries whose file exists
 * under the data directory are listed, by caption. The label under the list shows the full path of
 * the current item, and chosenPath maps the caption back to its entry's file. The data directory
 * is joined to file names by plain concatenation, so it must end with a separator.
 */
#include "main_window/catalogue_choice_dialog.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvix::main_window {

CatalogueChoiceDialog::CatalogueChoiceDialog(const QStringList& entries, const QString& dataDirectory,
                                             QWidget* parent)
    : QDialog(parent), entries_(entries), dataDirectory_(dataDirectory) {
    setWindowTitle(QStringLiteral("Велмар: выбор каталога"));
    auto* group = new QGroupBox(QStringLiteral("Каталоги запчастей"));
    list_ = new QListWidget;
    path_ = new QLabel;
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(list_);
    groupLayout->addWidget(path_);
    // section(…, 1) runs to the end of the entry, so "a.db=Parts=Old" lists the caption
    // "Parts=Old" for the file "a.db".
    for (const QString& entry : entries_)
        if (QFileInfo::exists(dataDirectory_ + entry.section(QLatin1Char('='), 0, 0)))
            list_->addItem(entry.section(QLatin1Char('='), 1));

    auto* choose = new QPushButton(QStringLiteral("Выбрать"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    choose->setDefault(true);
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemClicked, this, &CatalogueChoiceDialog::showChosen);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // Called once here so that the first row is current and its path is shown before any click.
    showChosen();
}

void CatalogueChoiceDialog::showChosen() {
    if (!list_->currentItem() && list_->count() > 0) list_->setCurrentRow(0);
    path_->setText(chosenPath());
}

QString CatalogueChoiceDialog::chosenPath() const {
    if (!list_->currentItem()) return {};
    const QString caption = list_->currentItem()->text();
    // When captions repeat, the first entry with that caption wins.
    for (const QString& entry : entries_)
        if (entry.section(QLatin1Char('='), 1) == caption)
            return dataDirectory_ + entry.section(QLatin1Char('='), 0, 0);
    return {};
}

}  // namespace torvix::main_window
