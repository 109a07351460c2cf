#pragma once

#include <QLabel>
#include <QWidget>

namespace torvix::main_window {

// A price page's status line: panel 0 the count of products, panel 1 the hint
// of the control under the pointer.
class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    void setPanel(int panel, const QString& text);
    QString panel(int panel) const;

private:
    QLabel* panels_[2];
};

}  // namespace torvix::main_window
