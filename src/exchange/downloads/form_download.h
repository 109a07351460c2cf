#pragma once

#include <QDialog>
#include <QTimer>
#include <optional>

#include "exchange/downloads/download_session.h"
#include "widgets/busy_cursor.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace torvix::exchange {

// "Загрузка последних обновлений с сайта": the four download buttons,
// "Прервать" and "Закрыть" over a DownloadSession. The opener sets the mode
// (Tag) and the product before showing it.
class TFormDownload : public QDialog {
public:
    // hooks: the main window's part; the window adds its own.
    TFormDownload(DownloadServices services, DownloadHooks hooks, QWidget* parent = nullptr);

    DownloadSession& session() { return session_; }
    // Both wait while a download runs: its work is on the stack.
    void reject() override;
    void done(int result) override;

    QLabel* Label1 = nullptr;  // the stage
    QLabel* Label2 = nullptr;  // files, sizes and speed
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Button2 = nullptr;  // Tag 1: "Загрузить обновление прайса (оптовые цены)"
    QPushButton* Button3 = nullptr;  // Tag 2: "Загрузить обновление программы вместе с прайсом"
    QPushButton* Button4 = nullptr;  // Tag 0: "Загрузить все фотографии начиная с текущего товара"
    QPushButton* Button5 = nullptr;  // Tag 3: "Загрузить фотографию текущего товара"
    QPushButton* Button1 = nullptr;  // "Прервать"
    QPushButton* OKBtn = nullptr;    // "Закрыть"
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static DownloadHooks withWindowHooks(DownloadHooks hooks, TFormDownload* window);
    QPushButton* downloadButton(const QString& caption, int tag);
    void ActionDownloadExecute(int buttonTag);
    void showDisplay();
    void keepLabelsWhole();
    void Timer1Timer();

    DownloadSession session_;
    int pendingButton_ = -1;
    bool closeRequested_ = false;
    std::optional<widgets::BusyCursor> busy_;  // while a download works
};

}  // namespace torvix::exchange
