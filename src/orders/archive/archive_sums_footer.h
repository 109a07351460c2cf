#pragma once

#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <vector>

namespace torvix::orders {

class ArchiveLinesModel;

// The footer row under the lines' grid: the sum of each summed column,
// kept under its column as the columns are resized and scrolled.
class ArchiveSumsFooter : public QWidget {
public:
    ArchiveSumsFooter(QTableView* view, ArchiveLinesModel* model, QWidget* parent = nullptr);

    // After the lines changed: the sums worked out again.
    void refresh();
    QString sumText(const QString& field) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QTableView* view_;
    ArchiveLinesModel* model_;
    std::vector<std::pair<QString, QLabel*>> sums_;
};

}  // namespace torvix::orders
