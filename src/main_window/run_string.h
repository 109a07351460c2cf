#pragma once

#include <QTimer>
#include <QWidget>

#include "catalog/ticker_lines.h"

namespace torvix::main_window {

// The running line: its first line scrolls from the right edge to the left
// one step every 15 ms; after each pass the lines turn, three passes a line.
class RXRunString : public QWidget {
    Q_OBJECT
public:
    explicit RXRunString(QWidget* parent = nullptr);

    // Sets the lines and runs them; without lines the ticker is off.
    void setLines(const QStringList& lines);
    void stop();
    // The text's size; the line is ten pixels taller than the text.
    void setTextPixelSize(int pixels);
    bool isActive() const { return step_.isActive(); }
    const catalog::TickerPasses& passes() const { return passes_; }
    QString currentLine() const { return passes_.lines().value(0); }

    static constexpr int kStepMs = 15;

signals:
    void passFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void startPass();
    void advance();

    catalog::TickerPasses passes_;
    QTimer step_;
    int x_ = 0;
};

}  // namespace torvix::main_window
