/*
 * Drives Qt widgets the way a person would during end-to-end test journeys. Helpers find widgets,
 * actions, menu items and buttons by object name or caption, then deliver mouse and key events
 * through QTest, recording a gtest failure when a target is missing. Modals polls every 10 ms for
 * the active modal widget and hands each new one to the next queued answer. Each answer runs from
 * a zero-delay timer, so a window it opens is seen too. Answers must be queued before the step
 * that opens the windows, and expectAllAnswered checks afterwards that none were left over.
 */
#include "desk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace torvix::journeys {

// Root itself is checked first because findChild searches only descendants. On a miss the failure
// is recorded but the test goes on with a null pointer.
QWidget* findNamed(const QWidget* root, const QString& name) {
    if (root->objectName() == name) return const_cast<QWidget*>(root);
    auto* found = root->findChild<QWidget*>(name);
    if (!found) ADD_FAILURE() << "no widget named " << name.toStdString();
    return found;
}

// Unlike findNamed, root itself is not checked; a miss adds a failure and returns null.
QAction* namedAction(const QWidget* root, const QString& name) {
    auto* found = root->findChild<QAction*>(name);
    if (!found) ADD_FAILURE() << "no action named " << name.toStdString();
    return found;
}

void click(QAbstractButton* button) {
    ASSERT_TRUE(button);
    // A hidden or disabled button would ignore the click silently, so this assertion names the
    // button's caption instead. ASSERT leaves only this function, not the calling test.
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Menu titles are compared after trimming, but item captions exactly. Only the first menu bar
// findChild returns is searched, and top-level actions without a submenu are skipped.
QAction* menuItem(const QWidget* window, const QString& menu, const QString& item) {
    if (const auto* bar = window->findChild<QMenuBar*>())
        for (const QAction* menuAction : bar->actions())
            if (menuAction->text().trimmed() == menu && menuAction->menu())
                for (QAction* action : menuAction->menu()->actions())
                    if (action->text() == item) return action;
    ADD_FAILURE() << "no item " << item.toStdString() << " in the menu " << menu.toStdString();
    return nullptr;
}

void clickToolBarButton(QWidget* window, QAction* action) {
    ASSERT_TRUE(action);
    auto* toolBar = window->findChild<QToolBar*>();
    ASSERT_TRUE(toolBar);
    // widgetForAction gives null when the action is not on that tool bar; the cast then yields
    // null and click's assertion fails.
    click(qobject_cast<QToolButton*>(toolBar->widgetForAction(action)));
}

// Buttons that are not visible are passed over, and the first visible match in findChildren order
// is clicked.
void clickButton(const QWidget* root, const QString& text) {
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisible()) return click(button);
    ADD_FAILURE() << "no button " << text.toStdString();
}

void clickCell(QAbstractItemView* view, int row, int column) {
    const QModelIndex index = view->model()->index(row, column);
    // Scrolling first keeps visualRect inside the viewport; for an off-screen row its centre would
    // lie outside and the click would miss.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
}

void doubleClickCell(QAbstractItemView* view, int row, int column) {
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // The plain click comes before the double click, as in a real double click the first press
    // arrives on its own.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

void typeText(QWidget* widget, const QString& text) {
    // QTest's own typing knows only ASCII; a Russian letter goes as its key and text.
    for (const QChar letter : text) {
        // For example, 'a' (0x61) goes through keyClick as a Latin-1 character. 'ж' (0x436) is
        // sent with the key code of 'Ж' (0x416) and itself as text, so a line edit inserts 'ж'.
        if (letter.unicode() < 0x80)
            QTest::keyClick(widget, letter.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(letter.toUpper().unicode()),
                                QString(letter), Qt::NoModifier);
    }
}

void retype(QWidget* widget, const QString& text) {
    // Ctrl+A selects everything and Backspace deletes it, so the new text replaces the old rather
    // than being appended; on an empty field both keys change nothing.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Backspace);
    typeText(widget, text);
}

void clickTab(QTabWidget* tabs, const QString& caption) {
    // Only the first tab with exactly that caption is clicked, at the centre of its rectangle on
    // the tab bar.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) != caption) continue;
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        return;
    }
    ADD_FAILURE() << "no page " << caption.toStdString();
}

void chooseFromDropDown(QToolButton* button, const QString& item) {
    ASSERT_TRUE(button && button->menu());
    QMenu* menu = button->menu();
    // The drop-down opens in a loop of its own; the item is clicked from there.
    QTimer::singleShot(0, menu, [menu, item] {
        for (QAction* action : menu->actions()) {
            if (action->text() != item) continue;
            EXPECT_TRUE(action->isVisible() && action->isEnabled()) << item.toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return;
        }
        ADD_FAILURE() << "no item " << item.toStdString();
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickListEntry(QAbstractItemView* list, int row) {
    const QModelIndex entry = list->model()->index(row, 0);
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    // A list just opened takes a click only after the pointer has moved onto it.
    QMouseEvent onto(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &onto);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void chooseInBox(QComboBox* box, const QString& entry) {
    ASSERT_TRUE(box);
    const int row = box->findText(entry);
    // When the entry is not found, findText gives -1 and the test stops before any list is opened.
    ASSERT_GE(row, 0) << "no entry " << entry.toStdString();
    QTest::mouseClick(box, Qt::LeftButton);
    // F4 opens a combo box's list from the keyboard when the click did not.
    if (!box->view()->isVisible()) press(box, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); })) << "the list opens";
    clickListEntry(box->view(), row);
    // Lets the closing of the list and the box's change signals be processed before the caller
    // goes on.
    settle();
}

void settle(int ms) {
    // A local event loop that quits when the timer fires lets queued events and timers run for ms
    // milliseconds.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString textOf(const QWidget* modal) {
    // A message box gives only its main text. Other dialogs give all their labels' texts joined by
    // newlines, or an empty string when they have no labels.
    if (const auto* box = qobject_cast<const QMessageBox*>(modal)) return box->text();
    QStringList texts;
    for (const QLabel* label : modal->findChildren<QLabel*>()) texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

namespace {

// The modal window still open, else the program's main window.
QWidget* windowUnderneath() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("QMainWindow")) return window;
    return nullptr;
}

}  // namespace

Modals::Modals() {
    // Timers still fire inside a dialog's own exec loop, so look runs while the test is blocked on
    // that dialog.
    watch_.setInterval(10);
    connect(&watch_, &QTimer::timeout, this, &Modals::look);
    watch_.start();
}

Modals::~Modals() = default;

void Modals::then(Answer answer) {
    // Answers are used front first, in the order they were queued.
    answers_.push_back(std::move(answer));
}

void Modals::thenBox(const QString& expected, const QString& button) {
    then([this, expected, button](QWidget* modal) {
        const QString text = textOf(modal);
        // The text is recorded before the check, so boxTexts keeps it even when the expectation
        // fails.
        boxTexts_ << text;
        EXPECT_TRUE(text.contains(expected))
            << "expected \"" << expected.toStdString() << "\", the box says \"" << text.toStdString() << "\"";
        clickButton(modal, button);
    });
}

void Modals::thenFile(const QString& path, int filterIndex) {
    then([path, filterIndex](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog) << "expected a file dialog, got " << modal->metaObject()->className();
        // Index 0 keeps the dialog's current filter. Otherwise activated is emitted by hand,
        // because setCurrentIndex alone does not emit it.
        if (filterIndex > 0) {
            auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_TRUE(filters);
            filters->setCurrentIndex(filterIndex);
            emit filters->activated(filterIndex);
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setFocus();
        // Retyping replaces any name the dialog suggests, and Return accepts the dialog.
        retype(name, path);
        press(name, Qt::Key_Return);
    });
}

void Modals::expectAllAnswered(const char* step) {
    settle(20);  // the closed windows' parents become active again
    // A leftover answer means a window that was expected never opened. The queue is cleared so the
    // next step starts empty.
    EXPECT_TRUE(answers_.empty()) << step << ": " << answers_.size() << " expected window(s) never opened";
    // An override cursor still set here means a busy pointer was never restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << step << ": the pointer is left busy";
    answers_.clear();
}

bool Modals::eventFilter(QObject* watched, QEvent* event) {
    // Only the hide of the window answered last matters. Clearing answered_ lets that same window
    // be answered again if it comes back.
    if (event->type() == QEvent::Hide && watched == answered_) {
        answered_ = nullptr;
        // What a window manager does when a dialog closes: the window under it is active again.
        QTimer::singleShot(0, this, [] {
            if (QWidget* next = windowUnderneath()) next->activateWindow();
        });
    }
    return QObject::eventFilter(watched, event);
}

void Modals::look() {
    QWidget* modal = QApplication::activeModalWidget();
    // Entries whose windows were destroyed drop out of the list.
    inAnswer_.removeIf([](const QPointer<QWidget>& window) { return window.isNull(); });
    // A window whose answer is still running is skipped; otherwise, when a dialog opened from its
    // answer closes, the lower window would take another answer in the middle of its first.
    if (!modal || !modal->isVisible() || modal == answered_ || inAnswer_.contains(modal)) return;
    if (selfClosing_.contains(modal->objectName())) return;
    answered_ = modal;
    // Removing before installing keeps the filter on the window only once.
    modal->removeEventFilter(this);
    modal->installEventFilter(this);
    modal->activateWindow();
    if (answers_.empty()) {
        ADD_FAILURE() << "a window nobody expected: " << modal->metaObject()->className() << " \""
                      << textOf(modal).toStdString() << "\"";
        // The closing runs from a timer parented to the modal, outside this call, and does not run
        // if the window is already gone.
        QTimer::singleShot(0, modal, [modal] {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        return;
    }
    const QCursor* pointer = QGuiApplication::overrideCursor();
    // A wait cursor over a window that waits for the user is reported, but the answer still runs.
    EXPECT_TRUE(!pointer || pointer->shape() != Qt::WaitCursor)
        << "the hour-glass over a window waiting for the user: \"" << textOf(modal).toStdString() << "\"";
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    // Answered from a timer of its own, so that a window the answer opens is seen too;
    // the window is active first, as the keyboard's shortcuts need it.
    QTimer::singleShot(0, modal, [this, modal, answer = std::move(answer)] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal)) << modal->metaObject()->className();
        const QPointer<QWidget> answering(modal);
        // A QPointer is kept so that removeAll still works when the answer destroys the window.
        inAnswer_ << answering;
        answer(modal);
        inAnswer_.removeAll(answering);
    });
}

}  // namespace torvix::journeys
