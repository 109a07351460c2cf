// A mail link names its recipient, subject, body and attachment, and nothing
// typed into them can add a part of its own.
#include "core/mail_link.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include "qt_printers.h"

namespace torvix::core {
namespace {

TEST(MailLink, EveryPartIsEncoded) {
    EXPECT_EQ(mailLink("info@kvt-avto.ru", {}, {}, {}),
              "mailto:info@kvt-avto.ru?subject=&body=&attach=%22%22");
    const QString link = mailLink("order@kvt-avto.ru", "ООО «Ромашка»;+7 495;&cc=x;", "Вложите \"order.kvt\"",
                                  "/home/u/Мой заказ.kvt");
    const QUrlQuery query(QUrl(link).query());
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "ООО «Ромашка»;+7 495;&cc=x;");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "Вложите \"order.kvt\"");
    EXPECT_EQ(query.queryItemValue("attach", QUrl::FullyDecoded), "\"/home/u/Мой заказ.kvt\"");
    EXPECT_FALSE(query.hasQueryItem("cc"));
}

}  // namespace
}  // namespace torvix::core
