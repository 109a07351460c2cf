/*
 * Two sunken label panels side by side: panel 0 is fixed at 220 pixels, and panel 1 takes the rest
 * of the width. setPanel and panel index panels_ directly, so the panel number must be 0 or 1.
 */
#include "main_window/status_line.h"

#include <QHBoxLayout>

namespace torvix::main_window {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    for (QLabel*& label : panels_) {
        label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumHeight(18);
    }
    panels_[0]->setFixedWidth(220);
    layout->addWidget(panels_[0]);
    // The stretch of 1 gives panel 1 all the width left over.
    layout->addWidget(panels_[1], 1);
}

void StatusLine::setPanel(int panel, const QString& text) {
    // The idle pass sets the panels again and again: only a change repaints.
    if (panels_[panel]->text() != text) panels_[panel]->setText(text);
}

QString StatusLine::panel(int panel) const {
    return panels_[panel]->text();
}

}  // namespace torvix::main_window
