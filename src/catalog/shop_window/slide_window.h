#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;

namespace torvix::core {
class Dialogs;
}

// The slide: a product's photo large on a grey window with its description
// beside it. Any key, a click or leaving the window closes it.
namespace torvix::catalog {

class DescriptionIndex;
class PhotoDirectory;

// Opens the slide of a product unless one is open already. Nothing opens for
// a product with neither photo nor description. A photo that cannot be
// decoded, or a comments table that cannot be read, is reported as
// "Воспроизвести слайд <photo file> не удалось.". True when a slide opened.
bool showSlide(std::int64_t code, const QString& productName, const PhotoDirectory& photos,
               DescriptionIndex& descriptions, core::Dialogs& dialogs, QWidget* parent);

// The slide open now, or null.
QWidget* openSlide();

class SlideWindow : public QWidget {
    Q_OBJECT
public:
    // A null photo or no description leaves that part out.
    SlideWindow(const QImage& photo, const std::optional<QString>& description, const QString& caption,
                QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QImage photo_;
    QRect photoRect_;
    QWidget* panel_;
    QLabel* logo_;
    bool hasDescription_;
    bool wasActive_ = false;
};

}  // namespace torvix::catalog
