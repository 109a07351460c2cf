#pragma once

#include <QScrollArea>

class QLabel;

namespace torvix::output {

class GridPages;

// One page of a grid print on screen as it will print, at a zoom: fitted to
// the view's width, the whole page in view, or a size the user chose. Only
// the page shown is painted.
class PrintPageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PrintPageView(QWidget* parent = nullptr);

    // The pages to show from; nullptr shows none. Keeps the page shown when
    // the new pages have it, else shows the first.
    void setPages(const GridPages* pages);
    // Shows a laid-out page (0-based).
    void showPage(int page);
    int page() const { return page_; }

    void fitWidth();
    void fitWholePage();
    void zoomBy(double factor);

signals:
    void pageShown(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { Width, WholePage, Chosen };
    // Screen pixels per device unit of the pages.
    double scale() const;
    void render();

    const GridPages* pages_ = nullptr;
    int page_ = 0;
    Fit fit_ = Fit::Width;
    double chosenScale_ = 0;
    QLabel* canvas_;
};

}  // namespace torvix::output
