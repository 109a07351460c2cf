#pragma once

#include <QFrame>
#include <QImage>

class QLabel;

// The photo box under the catalogue: the current product's photo centred and
// made smaller in proportion when it does not fit, or the caption
// "Нет фотографии". The label "F3 - Обновить" over it asks for the photo to be
// downloaded again; a double click asks for the slide.
namespace torvix::catalog {

class ProductPhotoBox : public QFrame {
    Q_OBJECT
public:
    explicit ProductPhotoBox(QWidget* parent = nullptr);

    // A null picture shows the caption.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

signals:
    void refreshPhotoRequested();
    void slideRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
    QLabel* caption_;
    QLabel* refreshLabel_;
};

}  // namespace torvix::catalog
