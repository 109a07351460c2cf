/*
 * Builds the password prompt with hand-placed widgets in a fixed 205 by 116 window. The window
 * holds a wrapping label, a masked edit filled with the previous password and fully selected, and
 * OK and Cancel buttons wired to accept and reject. A proxy style fixes the mask character as an
 * asterisk, and input stops at 255 characters. The window is centred on the primary screen's
 * available area when a screen exists. password() reads the edit's text, which matters after exec.
 */
#include "app/password_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>

namespace torvix::app {
namespace {

constexpr int kMaxPasswordLength = 255;

// A password box shows an asterisk for every character typed, whatever the
// platform's own mask is.
class AsteriskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Only the mask character is overridden; every other hint goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

PasswordDialog::PasswordDialog(const QString& previous, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(QStringLiteral("Login password"));
    setFixedSize(205, 116);

    auto* label = new QLabel(QStringLiteral("Enter password:"), this);
    label->setWordWrap(true);
    label->setGeometry(18, 7, 170, 28);

    edit_ = new QLineEdit(previous, this);
    edit_->setObjectName(QStringLiteral("passwordEdit"));
    // The style is parented to the edit and deleted with it, because setStyle does not take
    // ownership.
    auto* asterisks = new AsteriskStyle;
    asterisks->setParent(edit_);
    edit_->setStyle(asterisks);
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setMaxLength(kMaxPasswordLength);
    edit_->setGeometry(18, 45, 170, edit_->sizeHint().height());
    // With the old password selected, typing replaces it whole.
    edit_->selectAll();

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setGeometry(18, 77, 75, 25);
    // As the default button, OK is pressed by Enter.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setGeometry(113, 77, 75, 25);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well

    // rect() already has the fixed size, so the window's centre lands on the screen's centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString PasswordDialog::password() const {
    return edit_->text();
}

}  // namespace torvix::app
