#pragma once

#include <QFont>
#include <QHeaderView>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;

namespace torvix::widgets {
enum class SortMarker;
}

namespace torvix::catalog {

class CellChoices;

// The title row of a price list with a filter cell under each title: typing
// applies the filters as soon as the keys typed so far are handled (a pass
// is never run for a text a newer key has already changed), choosing a
// value from a cell's drop-down (the column's values) applies them at once.
// The cells stay under their columns through scrolling, resizing and
// moving. Each title shows its column's sort marker; a title cut short
// shows in whole as a tooltip.
class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent = nullptr);

    // Builds one cell per column (named "filter" + the column's field);
    // columns listed as without filter get none.
    void setColumns(const QStringList& fields, const std::vector<bool>& filterable);
    QString expression(int column) const;
    void setExpression(int column, const QString& text);
    // Where the drop-down of a cell takes its choices.
    std::function<std::shared_ptr<const CellChoices>(int column)> choicesOf;
    // The font of the cells and their drop-downs: the grid's cell font.
    void setCellFont(const QFont& font);

    void setSortMarker(int column, widgets::SortMarker marker);
    widgets::SortMarker sortMarker(int column) const;

    QSize sizeHint() const override;

signals:
    void filtersChanged();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void placeCells();
    bool isCell(const QObject* object) const;
    QComboBox* newCell(const QString& field);
    void applyCellFont(QComboBox* cell) const;
    void fillChoices(int column);
    int titleHeight() const;
    // The width a title's text has in its section, the marker's room aside.
    int titleTextWidth(int logicalIndex) const;

    std::vector<QComboBox*> cells_;
    std::vector<widgets::SortMarker> markers_;
    QFont cellFont_;
    QTimer typingPause_;
    bool filling_ = false;
};

}  // namespace torvix::catalog
