// The table engine's password question in its window: asked when no known
// password opens a protected table, told when a typed one is wrong, and the
// right one kept for the next table.
#include "app/table_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/password_dialog.h"
#include "file_fixtures.h"
#include "qt_printers.h"
#include "storage/store_error.h"
#include "storage/store_session.h"
#include "storage/store_table.h"
#include "test_ports.h"

namespace torvix::app {
namespace {

const std::string kPassword = "kvt2009";

// The password windows as they open, each answered by the next step; what
// each showed in its box first.
class PasswordAnswers {
public:
    using Step = std::function<void(PasswordDialog& dialog)>;

    explicit PasswordAnswers(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&watch_, &QTimer::timeout, [this] { look(); });
        watch_.start(10);
    }

    QStringList offered;  // the box's text as each window opened
    QStringList selected;

    bool allUsed() const { return steps_.empty(); }

private:
    void look() {
        auto* dialog = dynamic_cast<PasswordDialog*>(QApplication::activeModalWidget());
        // Each window is a new one, though it may sit where the last one did: it is marked.
        if (!dialog || dialog->property("answered").toBool() || steps_.empty()) return;
        dialog->setProperty("answered", true);
        offered << dialog->passwordEdit()->text();
        selected << dialog->passwordEdit()->selectedText();
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(*dialog);
    }

    QTimer watch_;
    std::deque<Step> steps_;
};

PasswordAnswers::Step typing(const QString& password) {
    return [password](PasswordDialog& dialog) {
        QTest::keyClick(dialog.passwordEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.passwordEdit(), password);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    };
}

PasswordAnswers::Step cancelling() {
    return [](PasswordDialog& dialog) { QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton); };
}

class TablePromptsTest : public ::testing::Test {
protected:
    TablePromptsTest() {
        storage::TStoreSession::instance().clearPasswords();
        storage::TStoreTable table;
        table.fieldDefs = {{"IDD", storage::DataType::Integer}};
        table.open();
        table.append();
        table.fieldByName("IDD").setInteger(7);
        table.post();
        table.setPassword(kPassword);
        table.SaveToFile(file);
        storage::TStoreSession::instance().clearPasswords();
    }
    ~TablePromptsTest() override { storage::TStoreSession::instance().clearPasswords(); }

    // Opens the table with the deployment's password, which is not its own.
    void open(storage::TStoreTable& table) {
        table.setTableName(file);
        table.setPassword("deployment");
        table.open();
    }

    test::TempDir dir;
    const std::string file = dir.path("Orders.d");
    test::RecordingDialogs dialogs;
};

TEST_F(TablePromptsTest, AWrongPasswordIsToldAndTheRightOneOpensThisTableAndTheNext) {
    const TablePrompts prompts(dialogs);
    PasswordAnswers answers({typing(QStringLiteral("wrong")), typing(QString::fromStdString(kPassword))});
    storage::TStoreTable first;
    open(first);
    EXPECT_TRUE(answers.allUsed());
    EXPECT_EQ(first.recordCount(), 1);
    EXPECT_EQ(dialogs.texts(), QStringList{"Password is invalid. Try again"});
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(answers.offered, (QStringList{"", "wrong"})) << "the password typed last is offered again";
    EXPECT_EQ(answers.selected, (QStringList{"", "wrong"}));

    storage::TStoreTable next;
    open(next);
    EXPECT_EQ(next.recordCount(), 1) << "opened with the password typed before, without asking";
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(TablePromptsTest, CancelEndsTheAskingAndTheTableStaysClosed) {
    const TablePrompts prompts(dialogs);
    PasswordAnswers answers({cancelling()});
    storage::TStoreTable table;
    try {
        open(table);
        ADD_FAILURE() << "opened without its password";
    } catch (const storage::StoreError& e) {
        EXPECT_STREQ(e.what(), "Error opening table: Invalid password. Table cannot be open");
    }
    EXPECT_TRUE(answers.allUsed());
    EXPECT_FALSE(table.active());
    EXPECT_TRUE(dialogs.shown.empty());
}

// A plain table whose file lost its last record: opened in part, what the
// engine found wrong is told in a box.
TEST_F(TablePromptsTest, ATableOpenedInPartTellsWhatItLost) {
    const auto imageOf = [&](int records) {
        storage::TStoreTable table;
        table.fieldDefs = {{"IDD", storage::DataType::Integer}};
        table.open();
        for (int i = 1; i <= records; ++i) {
            table.append();
            table.fieldByName("IDD").setInteger(i);
            table.post();
        }
        table.SaveToFile(dir.path("plain.d"));
        return test::readFile(dir.path("plain.d"));
    };
    const std::string oneRecord = imageOf(1);
    // Two records declared, the bytes of one, the image length made to agree.
    const std::string cut = test::le32(oneRecord.size()) + imageOf(2).substr(4, oneRecord.size() - 4);
    test::writeFile(dir.path("plain.d"), cut);

    const TablePrompts prompts(dialogs);
    storage::TStoreTable table;
    table.setTableName(dir.path("plain.d"));
    table.partialOpen = true;
    table.open();
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Number of records read (1) does not match declared record count (2)"});
    EXPECT_EQ(dialogs.shown[0].kind, "message");
}

TEST_F(TablePromptsTest, TheEnginesPromptsAreThoseOfTheLastOneMadeUntilItGoes) {
    {
        const TablePrompts prompts(dialogs);
        EXPECT_EQ(storage::TStoreSession::instance().prompts(), &prompts);
    }
    EXPECT_EQ(storage::TStoreSession::instance().prompts(), nullptr);
}

TEST(PasswordDialog, IsTheSmallWindowOfTheEngineWithThePasswordMasked) {
    PasswordDialog dialog(QStringLiteral("last"));
    EXPECT_EQ(dialog.windowTitle(), "Login password");
    EXPECT_EQ(dialog.size(), QSize(205, 116));
    QLineEdit* edit = dialog.passwordEdit();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), '*');
    EXPECT_EQ(edit->maxLength(), 255);
    EXPECT_EQ(edit->selectedText(), "last");
    EXPECT_EQ(edit->geometry().topLeft(), QPoint(18, 45));
    EXPECT_TRUE(dialog.okButton()->isDefault());
    EXPECT_EQ(dialog.okButton()->text(), "OK");
    EXPECT_EQ(dialog.cancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "Enter password:");
}

}  // namespace
}  // namespace torvix::app
