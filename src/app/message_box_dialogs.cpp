/*
 * Implements the Dialogs port with modal Qt dialogs. Each message and yes/no question goes through
 * show, which builds a QMessageBox with the application's display name as caption. show gives the
 * standard buttons Russian captions and makes the preferred button the default. The comment prompt
 * builds its own dialog with a question, a captioned text box and Yes/No buttons. Both hold a
 * WaitingForUser while the dialog runs, so a work cursor gives way to an arrow and comes back
 * afterwards.
 */
#include "app/message_box_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvix::app {
namespace {

// While a window waits for the user, the pointer is an arrow, also when the
// work that asks shows the hour-glass; the work's pointer comes back after.
class WaitingForUser {
public:
    // lifted_ records whether an override cursor was already in place. Only then is the arrow
    // pushed, and only then is it popped again, which keeps the override stack balanced.
    WaitingForUser() : lifted_(QGuiApplication::overrideCursor() != nullptr) {
        if (lifted_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~WaitingForUser() {
        if (lifted_) QGuiApplication::restoreOverrideCursor();
    }
    WaitingForUser(const WaitingForUser&) = delete;
    WaitingForUser& operator=(const WaitingForUser&) = delete;

private:
    // Const, so the destructor pops exactly what the constructor pushed.
    const bool lifted_;
};

// A box with the given buttons and, when there is one, a detail under the
// text; the buttons speak Russian whatever the system's language is.
QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred,
                                 const QString& detail = {}) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, parent);
    // An empty detail leaves the informative text empty.
    box.setInformativeText(detail);
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Ok, QStringLiteral("OK")},
        {QMessageBox::Cancel, QStringLiteral("Отмена")},
        {QMessageBox::Yes, QStringLiteral("Да")},
        {QMessageBox::No, QStringLiteral("Нет")},
    };
    // box.button gives null for buttons the box does not have, so only the requested buttons are
    // renamed.
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* b = box.button(button)) b->setText(caption);
    }
    // The default button is the one Enter presses.
    box.setDefaultButton(preferred);
    // Made after the box is set up and just before exec, so the arrow shows exactly while the box
    // waits.
    const WaitingForUser waiting;
    // exec's int result is the pressed StandardButton.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void MessageBoxDialogs::message(const QString& text) {
    show(parent_, QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxDialogs::information(const QString& text) {
    show(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxDialogs::warning(const QString& text) {
    show(parent_, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxDialogs::error(const QString& text) {
    show(parent_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

// The detail is the box's second, smaller text, in view at once.
void MessageBoxDialogs::errorWithDetail(const QString& text, const QString& detail) {
    show(parent_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok, detail);
}

bool MessageBoxDialogs::confirmYesNo(const QString& text) {
    // Any result other than Yes gives false.
    return show(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

// Any result other than OK gives false.
bool MessageBoxDialogs::confirmOkCancel(const QString& text) {
    return show(parent_, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel,
                QMessageBox::Ok) == QMessageBox::Ok;
}

// Returns the typed text only when accepted. An accepted empty memo gives an empty string, not
// nullopt, so declining stays distinct from leaving the box empty.
std::optional<QString> MessageBoxDialogs::confirmWithComment(const QString& text, const QString& caption) {
    QDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("commentDialog"));
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    // Each widget is parented to the dialog and deleted with it; the memo's text is read before
    // the dialog goes out of scope.
    auto* layout = new QVBoxLayout(&dialog);
    auto* question = new QLabel(text, &dialog);
    question->setWordWrap(true);
    auto* memo = new QPlainTextEdit(&dialog);
    memo->setObjectName(QStringLiteral("commentMemo"));
    auto* memoCaption = new QLabel(caption, &dialog);
    // The caption is the memo's buddy, so a mnemonic in it moves focus to the memo.
    memoCaption->setBuddy(memo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &dialog);
    buttons->button(QDialogButtonBox::Yes)->setText(QStringLiteral("ДА"));
    buttons->button(QDialogButtonBox::No)->setText(QStringLiteral("НЕТ"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(question);
    layout->addWidget(memoCaption);
    layout->addWidget(memo);
    layout->addWidget(buttons);
    // Focus starts in the memo, so typing can begin at once.
    memo->setFocus();
    const WaitingForUser waiting;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return memo->toPlainText();
}

}  // namespace torvix::app
