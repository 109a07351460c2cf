#include "output/print_page_view.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>

#include "output/grid_pages.h"

namespace torvix::output {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr int kMargin = 12;  // around the page, in screen pixels
// The page's width on screen is kept within these, so that a page image
// never takes more memory than a screen or two.
constexpr double kNarrowestPage = 150;
constexpr double kWidestPage = 3000;

}  // namespace

PrintPageView::PrintPageView(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel) {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // fitting the width never makes it appear or go
    canvas_->setObjectName(QStringLiteral("printPage"));
    setWidget(canvas_);
}

void PrintPageView::setPages(const GridPages* pages) {
    pages_ = pages;
    if (!pages_ || page_ >= static_cast<int>(pages_->pages().size())) page_ = 0;
    render();
}

void PrintPageView::showPage(int page) {
    if (!pages_ || page < 0 || page >= static_cast<int>(pages_->pages().size())) return;
    page_ = page;
    render();
    verticalScrollBar()->setValue(0);
}

void PrintPageView::fitWidth() {
    fit_ = Fit::Width;
    render();
}

void PrintPageView::fitWholePage() {
    fit_ = Fit::WholePage;
    render();
}

void PrintPageView::zoomBy(double factor) {
    chosenScale_ = scale() * factor;
    fit_ = Fit::Chosen;
    render();
}

void PrintPageView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (fit_ != Fit::Chosen) render();
}

double PrintPageView::scale() const {
    if (!pages_) return 1;
    const QSize room = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    const double acrossWidth = room.width() / pages_->pageWidth();
    double scale = chosenScale_;
    if (fit_ == Fit::Width) scale = acrossWidth;
    if (fit_ == Fit::WholePage) scale = std::min(acrossWidth, room.height() / pages_->pageHeight());
    return std::clamp(scale, kNarrowestPage / pages_->pageWidth(), kWidestPage / pages_->pageWidth());
}

// The page is painted in its device's units on an image of that resolution,
// scaled to the screen, so that its texts measure as they did when laid out.
void PrintPageView::render() {
    if (!pages_ || pages_->pages().empty()) {
        canvas_->clear();
        return;
    }
    const double scale = this->scale();
    const QSize size(qRound(pages_->pageWidth() * scale), qRound(pages_->pageHeight() * scale));
    const qreal ratio = devicePixelRatioF();
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const int dotsPerMetre = qRound(pages_->dotsPerInch() / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        pages_->paint(painter, page_);
    }
    canvas_->setPixmap(QPixmap::fromImage(image));
    canvas_->resize(size);
    emit pageShown(page_);
}

}  // namespace torvix::output
