#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace torvix::app {

// The table engine's question for a protected table's password: a small
// fixed window centred on the screen, the password typed as asterisks, the
// one typed last offered again, selected.
class PasswordDialog : public QDialog {
public:
    explicit PasswordDialog(const QString& previous, QWidget* parent = nullptr);

    QString password() const;
    QLineEdit* passwordEdit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace torvix::app
