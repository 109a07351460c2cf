#include "exchange/renewal/customer_news.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/client_settings.h"
#include "exchange/renewal/xml_tree.h"

namespace torvix::exchange::test {
namespace {

class CustomerNewsTest : public ::testing::Test {
protected:
    const TXMLTree& tail(const char* xml) {
        tree.Load(QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><document>") + xml + "</document>");
        return tree;
    }
    QString value(const char* key) const { return settings.value(QLatin1String(key)); }

    QTemporaryDir dir;
    core::ClientSettings settings{dir.filePath(QStringLiteral("velmar.ini"))};
    TXMLTree tree;
};

TEST_F(CustomerNewsTest, GreetingDebtAndBonus) {
    settings.setValue(QStringLiteral("Prsr"), QStringLiteral("old debt"));
    const std::optional<QStringList> lines =
        storeGreetings(tail("<drprsr DT=\"05.03.2026\" PRSR=\"0.0\" BL=\" 15 \"> Иван </drprsr>"), settings);

    const QString greeting = QStringLiteral("Поздравляем с днем рождения Иван !");
    const QString bonus = QStringLiteral("Обратите внимание ! У вас имеется  15  накопленных баллов !");
    EXPECT_EQ(value("DrDt"), QStringLiteral("05.03.2026"));
    EXPECT_EQ(value("Prsr"), QString()) << "a debt of 0.0 clears the message";
    EXPECT_EQ(value("Ball"), bonus);
    EXPECT_EQ(value("DrTxt"), greeting);
    EXPECT_EQ(lines, (QStringList{greeting, bonus}));
}

TEST_F(CustomerNewsTest, WithoutTheElementNothingChanges) {
    settings.setValue(QStringLiteral("Prsr"), QStringLiteral("kept"));
    EXPECT_FALSE(storeGreetings(tail("<datatime>5</datatime>"), settings).has_value());
    EXPECT_EQ(value("Prsr"), QStringLiteral("kept"));

    const std::optional<QStringList> none =
        storeGreetings(tail("<drprsr DT=\"\" PRSR=\"0\" BL=\"\"/>"), settings);
    EXPECT_EQ(none, QStringList()) << "the running text stops";
}

TEST_F(CustomerNewsTest, StaffNamesKeepTheirLineBreaksAsMarks) {
    tail("<manager>x</manager>");
    tree.FindNode(QStringLiteral("manager"))->Value = QStringLiteral("Анна\r\nтел. 1");
    NewsForWindow news;
    storeStaffNames(tree, settings, news);
    EXPECT_EQ(value("ManagerName"), QStringLiteral("Анна#13#10тел. 1"));
    EXPECT_EQ(settings.managerName(), QStringLiteral("Анна\r\nтел. 1"));
    EXPECT_EQ(news.managerLabel, QStringLiteral("Менеджер:\nАнна\r\nтел. 1"));
    EXPECT_EQ(value("TPName"), QStringLiteral("Не определен")) << "a missing name";
    EXPECT_EQ(news.representativeLabel, QStringLiteral("Торговый представитель:\nНе определен"));

    NewsForWindow again;
    storeStaffNames(tree, settings, again);
    EXPECT_FALSE(again.managerLabel.has_value());
    EXPECT_FALSE(again.representativeLabel.has_value());
}

}  // namespace
}  // namespace torvix::exchange::test
