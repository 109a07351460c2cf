#pragma once

#include <QFontMetrics>
#include <QObject>

class QAbstractItemView;

namespace torvix::catalog {

// Shows the whole text of an item view's cell as a tooltip when the cell is
// too narrow for it (the cell shows it cut short with an ellipsis); a text
// that fits gets no tooltip.
class ElidedTextTips : public QObject {
public:
    // Watches the view's viewport; the tips live as long as the view.
    static void install(QAbstractItemView* view);

    // Whether a text needs more than the width, the cell's margins aside.
    static bool elided(const QString& text, const QFontMetrics& metrics, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ElidedTextTips(QAbstractItemView* view);

    QAbstractItemView* view_;
};

}  // namespace torvix::catalog
