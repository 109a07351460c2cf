/*
 * Runs a modal window over a DownloadSession. Its buttons call into the session, and the session
 * reports back through hooks: they redraw the widgets from session_.display(), pump the event
 * loop, or ask for a close. A download runs on the stack inside a button's handler, so a close
 * asked for meanwhile is only recorded and carried out after that handler returns. While the
 * session is running, closeEvent, reject and done all refuse to close. On show the session may
 * name a button to run, which a single-shot timer starts after the given delay.
 */
#include "exchange/downloads/form_download.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvix::exchange {

// The hooks capture the window by pointer and are handed to session_, which is constructed in the
// initializer list before any widget below exists.
DownloadHooks TFormDownload::withWindowHooks(DownloadHooks hooks, TFormDownload* window) {
    hooks.displayChanged = [window] { window->showDisplay(); };
    hooks.processEvents = [] { QApplication::processEvents(); };
    // The work is still on the stack: the window closes once it has returned.
    hooks.closeWindow = [window] { window->closeRequested_ = true; };
    return hooks;
}

// showDisplay at the end of the body fills the freshly built widgets from the session's display
// for the first time.
TFormDownload::TFormDownload(DownloadServices services, DownloadHooks hooks, QWidget* parent)
    : QDialog(parent), session_(services, withWindowHooks(std::move(hooks), this)) {
    setObjectName(QStringLiteral("TFormDownload"));
    setWindowTitle(QStringLiteral("Загрузка последних обновлений с сайта"));
    setModal(true);

    Label1 = new QLabel;
    Label2 = new QLabel;
    QFont stage = Label1->font();
    stage.setBold(true);
    Label1->setFont(stage);
    for (QLabel* label : {Label1, Label2}) label->setWordWrap(true);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setTextVisible(false);
    Button2 = downloadButton(QStringLiteral("Загрузить обновление прайса (оптовые цены)"),
                             DownloadSession::kCatalogue);
    Button3 = downloadButton(QStringLiteral("Загрузить обновление программы вместе с прайсом"),
                             DownloadSession::kProgram);
    Button4 = downloadButton(QStringLiteral("Загрузить все фотографии начиная с текущего товара"),
                             DownloadSession::kAllPhotos);
    Button5 = downloadButton(QStringLiteral("Загрузить фотографию текущего товара"),
                             DownloadSession::kCurrentPhoto);
    Button1 = new QPushButton(QStringLiteral("Прервать"));
    OKBtn = new QPushButton(QStringLiteral("Закрыть"));
    for (auto [widget, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{Label1, "Label1"},
                                                                 {Label2, "Label2"},
                                                                 {ProgressBar1, "ProgressBar1"},
                                                                 {Button1, "Button1"},
                                                                 {Button2, "Button2"},
                                                                 {Button3, "Button3"},
                                                                 {Button4, "Button4"},
                                                                 {Button5, "Button5"},
                                                                 {OKBtn, "OKBtn"}})
        widget->setObjectName(QLatin1String(name));
    // Abort reaches the session while a download runs because the processEvents hook keeps
    // handling clicks during the work.
    connect(Button1, &QPushButton::clicked, this, [this] { session_.Button1Click(); });
    // accept ends in done below, so the session gets FormClose before the dialog closes.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    for (QPushButton* button : {Button2, Button3, Button4, Button5}) layout->addWidget(button);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    bottom->addWidget(OKBtn);
    layout->addLayout(bottom);
    setMinimumWidth(460);

    // Single-shot: one opening run per show; showEvent starts it again on the next show.
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TFormDownload::Timer1Timer);
    showDisplay();
}

QPushButton* TFormDownload::downloadButton(const QString& caption, int tag) {
    auto* button = new QPushButton(caption);
    button->setProperty("Tag", tag);
    connect(button, &QPushButton::clicked, this, [this, tag] { ActionDownloadExecute(tag); });
    return button;
}

// The session's work runs here to its end. A closeWindow hook fired during it only set
// closeRequested_, and done runs once the session has returned.
void TFormDownload::ActionDownloadExecute(int buttonTag) {
    session_.ActionDownloadExecute(buttonTag);
    if (closeRequested_) done(QDialog::Accepted);
}

void TFormDownload::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Cleared on each show so a close request left from an earlier showing does not end this one.
    closeRequested_ = false;
    int delayMs = 0;
    // FormShow fills delayMs and returns the tag to run on opening, or a negative value for none.
    pendingButton_ = session_.FormShow(&delayMs);
    if (pendingButton_ >= 0) Timer1.start(delayMs);
}

// The opening modes run their button while the buttons are disabled.
void TFormDownload::Timer1Timer() {
    ActionDownloadExecute(pendingButton_);
}

void TFormDownload::showDisplay() {
    const DownloadDisplay& d = session_.display();
    Label1->setText(d.label1);
    Label2->setText(d.label2);
    // A range of 0 to 0 is Qt's busy animation: without a size to go by the
    // bar stands empty instead.
    const auto maximum = static_cast<int>(std::min<std::int64_t>(d.progressMaximum, INT_MAX));
    ProgressBar1->setRange(0, std::max(maximum, 1));
    ProgressBar1->setValue(maximum > 0 ? static_cast<int>(std::min<std::int64_t>(d.progressPosition, maximum))
                                       : 0);
    for (QPushButton* button : {Button2, Button3, Button4, Button5})
        button->setEnabled(d.downloadButtonsEnabled);
    Button1->setEnabled(d.abortEnabled);
    OKBtn->setEnabled(d.closeEnabled);
    keepLabelsWhole();
    // busy_ holds a BusyCursor only while the display asks for one. It is emplaced only when
    // empty, so a repeated redraw keeps the same cursor, and reset destroys it.
    if (!d.busyCursor)
        busy_.reset();
    else if (!busy_)
        busy_.emplace();
}

// Word-wrapped labels take more lines as their texts grow (a long file name,
// a failure): the window keeps the height they need instead of squeezing
// them behind the progress bar.
void TFormDownload::keepLabelsWhole() {
    // -1: the layout has no height that depends on its width yet.
    if (const int needed = layout()->totalHeightForWidth(width()); needed > 0) setMinimumHeight(needed);
}

// A new width changes how many lines the wrapped labels need, so the minimum height is worked out
// again.
void TFormDownload::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    keepLabelsWhole();
}

// The window stays while a download runs: its work is on the stack.
void TFormDownload::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window, and the session it owns, alive under the running work.
    if (session_.running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here and does nothing while a download runs.
void TFormDownload::reject() {
    if (!session_.running()) QDialog::reject();
}

// Stopping the timer keeps a pending opening download from firing after the window has closed.
void TFormDownload::done(int result) {
    if (session_.running()) return;
    Timer1.stop();
    session_.FormClose();
    QDialog::done(result);
}

}  // namespace torvix::exchange
