#pragma once

#include <QAbstractItemView>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QTabWidget;
class QToolButton;

// The hands of the person at the screen: clicks, double clicks and key
// presses delivered through Qt's event system to widgets found by their
// object names, and modal windows answered through their own controls.
namespace torvix::journeys {

// The widget of that class and object name under root; the test fails when
// there is none.
QWidget* findNamed(const QWidget* root, const QString& name);
template <class T>
T* named(const QWidget* root, const QString& name) {
    return qobject_cast<T*>(findNamed(root, name));
}
// The action of that object name under root; the test fails when there is none.
QAction* namedAction(const QWidget* root, const QString& name);

void click(QAbstractButton* button);
// The button of the action on the window's tool bar.
void clickToolBarButton(QWidget* window, QAction* action);
// The button under root whose caption is text.
void clickButton(const QWidget* root, const QString& text);
void clickCell(QAbstractItemView* view, int row, int column);
void doubleClickCell(QAbstractItemView* view, int row, int column);
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeText(QWidget* widget, const QString& text);
// Selects the box's whole text and types text over it.
void retype(QWidget* widget, const QString& text);
void clickTab(QTabWidget* tabs, const QString& caption);
// The item with that caption of the window's main menu of that caption; the
// test fails when there is none.
QAction* menuItem(const QWidget* window, const QString& menu, const QString& item);
// Opens the drop-down of a tool bar button and clicks the item with that caption.
void chooseFromDropDown(QToolButton* button, const QString& item);
// Moves the pointer onto the list's entry of that row and clicks it.
void clickListEntry(QAbstractItemView* list, int row);
// Opens the box's list and clicks the entry with that text.
void chooseInBox(QComboBox* box, const QString& entry);
// Lets queued events run (painting, timers) for a moment.
void settle(int ms = 50);

// The text of a message box (or the label text of another dialog).
QString textOf(const QWidget* modal);

// Modal windows as they open: each is handed to the next answer in the
// order they were given. A modal window nobody expected is a failure; it is
// closed so that the journey can go on and report it.
class Modals : public QObject {
public:
    using Answer = std::function<void(QWidget* modal)>;

    Modals();
    ~Modals() override;

    // The next modal window is answered by answer.
    void then(Answer answer);
    // The next modal window is a message box whose text contains expected;
    // its button with the caption button is clicked.
    void thenBox(const QString& expected, const QString& button);
    // The next modal window is a file dialog: the file is typed in and accepted.
    void thenFile(const QString& path, int filterIndex = 0);
    // Modal windows of that object name close themselves (progress windows):
    // they are left alone.
    void letCloseItself(const QString& objectName) { selfClosing_ << objectName; }
    // Windows of that object name are answered again.
    void stopLettingCloseItself(const QString& objectName) { selfClosing_.removeAll(objectName); }

    // Every answer was used; fails the test otherwise.
    void expectAllAnswered(const char* step);
    // What the message boxes said, in order.
    const QStringList& boxTexts() const { return boxTexts_; }
    void clearBoxTexts() { boxTexts_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();

    QTimer watch_;
    std::deque<Answer> answers_;
    QStringList boxTexts_;
    QStringList selfClosing_;
    // The window answered last, until it hides: a window that is active
    // again once one above it has gone is answered again (by the next answer).
    QPointer<QWidget> answered_;
    // Windows whose answer is still running: one opened from an answer goes
    // on top, and the window below is not answered while its answer goes on.
    QList<QPointer<QWidget>> inAnswer_;
};

}  // namespace torvix::journeys
