#include "supplier_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace torvix::test {
namespace {

std::string changeLine(int id, const std::string& name, const std::string& price, bool withdrawn = false) {
    const std::string fields[] = {std::to_string(id),
                                  name,
                                  "ART-" + std::to_string(id),
                                  price,
                                  "Есть",
                                  "0.25",
                                  "10",
                                  "1",
                                  "Фильтры",
                                  "Ферон",
                                  "0",
                                  "Седан 1.6",
                                  "90.00",
                                  "85.00",
                                  withdrawn ? "1" : "0",
                                  "Описание " + name,
                                  "7",
                                  "3072",
                                  "01000"};
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    return line;
}

const char kSupplierJson[] = R"({
  "supplier": {"id": 1, "name": "ООО «Тест-Авто»"},
  "accounts": [
    {"kod": 1001, "password": "пароль1", "tip": 2, "status": 0, "idPok": 5001, "idAccount": 7001,
     "login": "avtomir", "account": "АВТОМИР-01", "name": "ООО «Автомир»",
     "manager": "Соколова Анна <anna@example.test>", "tp": "", "representative": 0,
     "birthday": "03-05", "overdue": "12500.50", "bonus": "0",
     "settlements": [
       {"id": 1, "daysAgo": 8, "hour": 10, "opening": "0.00", "payments": "100.00", "shipments": "250.50",
        "closing": "-150.50", "comment": ""},
       {"id": 2, "daysAgo": 0, "hour": 9, "opening": "-150.50", "payments": "150.50", "shipments": "0.00",
        "closing": "0.00", "comment": "Сверка"}]},
    {"kod": 2001, "password": "rep", "tip": 3, "status": 0, "idPok": 6001, "idAccount": 8001,
     "login": "petrov", "account": "ТП-ПЕТРОВ", "name": "Петров Игорь", "manager": "", "tp": ""},
    {"kod": 2101, "tip": 2, "status": 0, "idPok": 6101, "idAccount": 8101, "login": "smirnov",
     "account": "К-1", "name": "ИП Смирнов", "manager": "Иванов Олег <oleg@example.test>",
     "tp": "Петров Игорь", "representative": 2001,
     "settlements": [{"id": 5, "daysAgo": 1, "hour": 12, "opening": "10.00", "payments": "0.00",
                      "shipments": "5.00", "closing": "15.00", "comment": ""}]},
    {"kod": 2102, "tip": 2, "status": 0, "idPok": 6102, "idAccount": 8102, "login": "romashka",
     "account": "К-2", "name": "ООО «Ромашка»", "manager": "", "tp": "Петров Игорь", "representative": 2001},
    {"kod": 1002, "password": "off", "tip": 2, "status": 1, "idPok": 5002, "idAccount": 7002,
     "login": "off", "account": "ОТКЛ", "name": "ООО «Отключен»"},
    {"kod": 1003, "password": "shut", "tip": 2, "status": 2, "idPok": 5003, "idAccount": 7003,
     "login": "shut", "account": "БЛОК", "name": "ООО «Заблокирован»"}
  ],
  "managers": [
    {"kod": 1, "tip": 1, "name": "Соколова Анна", "email": "anna@example.test", "phone": "+7 495 555-01-01"},
    {"kod": 2, "tip": 3, "name": "Петров Игорь <ТП & \"юг\">", "email": "petrov@example.test", "phone": "+7 495 555-01-02"}
  ]
})";

}  // namespace

void writeSupplierDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    for (const char* sub : {"img", "FOTO", "catalog"}) fs::create_directories(fs::path(dir) / sub);
    writeFile(dir + "/supplier.json", kSupplierJson);
    writeFile(dir + "/catalogue.txt", changeLine(101, "Фильтр масляный", "100.50") + "\n" +
                                          changeLine(102, "Колодки тормозные", "1500.00") + "\n" +
                                          changeLine(103, "Ремень ГРМ", "720.00") + "\n");
    writeFile(dir + "/changes.txt", changeLine(102, "Колодки тормозные", "1500.00") + "\n" +
                                        changeLine(104, "Лампа H7", "55.00", true) + "\n");
    writeFile(dir + "/img/product.zip", std::string(5000, 'p'));
    writeFile(dir + "/img/Torvix.exe", std::string(12345, 'x'));
    writeFile(dir + "/FOTO/f101.jpg", "\xFF\xD8 photo of 101");
    writeFile(dir + "/catalog/index.html", "<html><body>Интернет-магазин</body></html>");
}

RunningServer::RunningServer(supplier::ServerOptions options, int port)
    : server_(std::make_unique<supplier::SupplierServer>(std::move(options))) {
    port_ = server_->bind("127.0.0.1", port);
    if (port_ <= 0) throw std::runtime_error("the stand-in server cannot listen");
    thread_ = std::thread([this] {
        server_->run();
        finished_ = true;
    });
    while (!server_->isRunning() && !finished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RunningServer::~RunningServer() {
    server_->stop();
    thread_.join();
}

std::string RunningServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace torvix::test
