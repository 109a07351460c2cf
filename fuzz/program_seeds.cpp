#include "program_seeds.h"

#include <string_view>

#include "output/xls_writer.h"
#include "seed_files.h"

namespace torvix::fuzz {
namespace {

// Nineteen tab-separated fields a line, in UTF-8, then the XML tail.
constexpr std::string_view kChangeFiles[] = {
    "3\r\n"
    "100234\tФильтр масляный\tOC 90\t350.50\t+\t0.25\t10\t1\tФильтры\tMAHLE\t3\tVW Golf\t330\t310.25\t0\t"
    "Оригинал\t12\t120\tab\r\n"
    "100777\tСвеча\tBKR6E\t120\t-\t0.05\t4\t0\tЗажигание\tNGK\t0\t\t0\t0\t1\t\t7\t0\t01\r\n"
    "0\tпропуск\r\n"
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><document><drprsr DT=\"05.03.2026\" PRSR=\"0\" BL=\"15\">Иван"
    "</drprsr><datatime>1234567</datatime><manager>Петрова</manager><tpname>Иванов</tpname>"
    "<MNGRSTR KOD=\"5\" TIP=\"2\" EML=\"anna@example.ru\" TLF=\"123\">Анна</MNGRSTR>"
    "<MNGRSTR KOD=\"6\" TIP=\"1\" EML=\"\" TLF=\"\">Олег</MNGRSTR></document>\r\n",
    "1\n"
    "5\tШина\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
    "<document><drprsr DT=\"\" PRSR=\"0\" BL=\"\"/><datatime>0</datatime></document>",
};

// As the stand-in server answers: an order taken with lines unknown, an
// order refused, settlements not ready and ready, a representative's
// sign-in and a refused one, a proxy's page, the "nothing" answer.
constexpr std::string_view kServerReplies[] = {
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><document><ORDID>1042</ORDID><ERRIDD>3,7</ERRIDD></document>",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><document><ORDID>0</ORDID><ERRIDD></ERRIDD></document>\r\n",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><document><STRVR ROWS=\"0\" RASHCHET=\"1\" DTVR=\"1234567\"/>"
    "</document>",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><document><STRVR ROWS=\"2\" RASHCHET=\"0\" DTVR=\"1234567\">"
    "<VRSTR ID=\"1\" DT=\"1234000\"><NACHOST>100.50</NACHOST><PRIHOD>20</PRIHOD><RASHOD>0</RASHOD>"
    "<KONOST>80.50</KONOST><KOMENT>~~~@@@~~~</KOMENT></VRSTR>"
    "<VRSTR ID=\"2\" DT=\"1234500\"><NACHOST>80.50</NACHOST><PRIHOD>0</PRIHOD><RASHOD>19.5</RASHOD>"
    "<KONOST>100</KONOST><KOMENT>Оплата по счету 12</KOMENT></VRSTR></STRVR></document>",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><document><ID_POST>1</ID_POST><ID_POK>12</ID_POK>"
    "<ID_ACCOUNT>5</ID_ACCOUNT><TIP>3</TIP><SOST_POK>0</SOST_POK><KOD>77</KOD><LOGIN>agent</LOGIN>"
    "<POK_ACCOUNT>A-12</POK_ACCOUNT><POK_NAME>ООО Ромашка</POK_NAME><PSWRD>~~~@@@~~~</PSWRD>"
    "<POK_MANAGER>~~~@@@~~~</POK_MANAGER><POK_TP>Иванов</POK_TP><POST_NAME>КВТ</POST_NAME></document>"
    "<SpTP><StrSpTP><ID_POK>13</ID_POK><ID_ACCOUNT>6</ID_ACCOUNT><TIP>2</TIP><LOGIN>petrov</LOGIN>"
    "<POK_NAME>ИП Петров</POK_NAME><POK_MANAGER>Анна</POK_MANAGER></StrSpTP>"
    "<StrSpTP><ID_POK>14</ID_POK><KOD>x</KOD><POK_MANAGER></POK_MANAGER></StrSpTP></SpTP></root>",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><document/></root>",
    "<!DOCTYPE html><html><body>502 Bad Gateway</body></html>",
    " \r\n*\r\n",
};

// Windows-1251: an order text with the export's header line, one with a
// quantity that is refused, a catalogue line and a comments line.
constexpr std::string_view kOrderTexts[] = {
    "N\tPRODUCTID\tAMOUNTORDER\tTIP\tKOMENT\r\n1\t100234\t5\t0\t\xF1\xF0\xEE\xF7\xED\xEE\r\n"
    "2\t100777\t12\t1\t\r\n",
    "1\t5001\t2,5\t0\tx\n2\t5002\t 7 \t0\n",
    "100234\tOC 90\t12\t0000000120ab\t\xD4\xE8\xEB\xFC\xF2\xF0 "
    "\xEC\xE0\xF1\xEB\xFF\xED\xFB\xE9\t350,50\t330\t"
    "310.25\t+\t0,25\t10\t1\t\xD4\xE8\xEB\xFC\xF2\xF0\xFB\tMAHLE\t3\tVW Golf\t0\r\n"
    "100777\tBKR6E\t7\t0000000000 1\t\xD1\xE2\xE5\xF7\xE0\t120\t0\t0\t-\t0,05\t4\t0\t\t\tNGK\t0\t\t1\r\n",
    "100234\t\xCE\xF0\xE8\xE3\xE8\xED\xE0\xEB\r\n100777\t\r\n",
};

// Pasted from a spreadsheet with a header, CSV with quotes, blank-separated
// articles, and a list in Windows-1251.
constexpr std::string_view kOrderLists[] = {
    "Код\tНаименование\tКол-во\r\n100234\tФильтр масляный\t4\r\n100777\tСвеча\t12,00\r\n",
    "Артикул;Количество\n\"OC 90\";2\n\"W 712/75\";\"1\"\n\"A;B\"\"C\";3.0\n",
    "OC 90 3\n04E115561H 1\n\nBKR6E 0\n",
    "\xCA\xEE\xE4;\xCA\xEE\xEB-\xE2\xEE\r\n100234;5\r\n",
};

// The program's settings and the deployment's values.
constexpr std::string_view kIniFiles[] = {
    "[Client]\r\nKlientId=5\r\nNameFirm=\xCE\xCE\xCE \xC0\xE2\xF2\xEE\r\nPort=80\r\n[Other]\r\nA=1\r\n",
    "[Deploy]\r\nOrderServerHost=orders.example\r\nOrderServerPort=8080\r\nNameFirm = old \r\n",
    "; comment\n[client]\n  port = 1 \n\n[CLIENT]\nPort=2\n[Deploy]\nx\n",
};

// The sheet an order saved as a spreadsheet is: a title row, then codes,
// names and quantities.
void writeOrderSheet(const std::filesystem::path& file) {
    output::TXLSWriter sheet(file.string());
    sheet.WriteBOF();
    sheet.WriteCodePage();
    sheet.WriteFont("Arial", 10, 0);
    sheet.WriteLabel(0, 0, 0, "\xC7\xE0\xEA\xE0\xE7 12");
    sheet.WriteLabel(2, 0, 0, "\xCA\xEE\xE4");
    sheet.WriteLabel(2, 1, 0, "\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5");
    sheet.WriteLabel(2, 2, 0, "\xCA\xEE\xEB-\xE2\xEE");
    sheet.WriteNumber(3, 0, 100234);
    sheet.WriteLabel(3, 1, 0, "\xD4\xE8\xEB\xFC\xF2\xF0");
    sheet.WriteNumber(3, 2, 4);
    sheet.WriteLabel(4, 0, 0, "OC 90");
    sheet.WriteNumber(4, 2, 2.5);
    sheet.WriteEOF();
    sheet.close();
    announce(file);
}

}  // namespace

void writeChangeFiles(const std::filesystem::path& dir) {
    writeTexts(dir, "change-", kChangeFiles);
}

void writeServerReplies(const std::filesystem::path& dir) {
    writeTexts(dir, "reply-", kServerReplies);
}

void writeOrderTexts(const std::filesystem::path& dir) {
    writeTexts(dir, "order-text-", kOrderTexts);
}

void writeOrderLists(const std::filesystem::path& dir) {
    writeTexts(dir, "order-list-", kOrderLists);
    writeOrderSheet(dir / "order-list.xls");
}

void writeIniFiles(const std::filesystem::path& dir) {
    writeTexts(dir, "ini-", kIniFiles);
}

}  // namespace torvix::fuzz
