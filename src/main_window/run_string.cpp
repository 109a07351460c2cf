/*
 * A ticker widget: a timer moves x_ one pixel left every kStepMs. When the current line has fully
 * left on the left side, passFinished is emitted, and passes_.passEnded decides whether another
 * pass starts from the right edge or the timer stops. Text is painted only while the timer runs. A
 * click or double click restarts a pass.
 */
#include "main_window/run_string.h"

#include <QPainter>

namespace torvix::main_window {

RXRunString::RXRunString(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(14);
    setFont(font);
    setFixedHeight(21);
    setToolTip(QStringLiteral(" Бегущая строка"));
    setStatusTip(QStringLiteral(" Бегущая строка"));
    step_.setInterval(kStepMs);
    connect(&step_, &QTimer::timeout, this, &RXRunString::advance);
}

void RXRunString::setLines(const QStringList& lines) {
    // The timer stops before the passes restart, so no step runs against the old lines.
    step_.stop();
    passes_.start(lines);
    if (!lines.isEmpty()) startPass();
    update();
}

void RXRunString::setTextPixelSize(int pixels) {
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
    // Example: a 16-pixel text makes the widget 26 pixels high.
    setFixedHeight(pixels + 10);
}

void RXRunString::stop() {
    step_.stop();
    update();
}

void RXRunString::startPass() {
    // Each pass starts just beyond the right edge, at the widget's current width.
    x_ = width();
    step_.start();
}

void RXRunString::advance() {
    --x_;
    if (x_ + fontMetrics().horizontalAdvance(currentLine()) < 0) {
        emit passFinished();
        // True starts the next pass from the right edge; false stops the timer, and the widget
        // keeps only its background.
        if (passes_.passEnded()) {
            startPass();
        } else {
            step_.stop();
        }
    }
    update();
}

void RXRunString::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    // A stopped ticker is an empty dark strip.
    if (!step_.isActive()) return;
    painter.setPen(Qt::white);
    const QString line = currentLine();
    painter.drawText(QRect(x_, 0, fontMetrics().horizontalAdvance(line) + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
}

void RXRunString::mousePressEvent(QMouseEvent*) {
    // Without lines a click does nothing, since there would be no text to run.
    if (!passes_.lines().isEmpty()) startPass();
}

void RXRunString::mouseDoubleClickEvent(QMouseEvent*) {
    if (!passes_.lines().isEmpty()) startPass();
}

}  // namespace torvix::main_window
