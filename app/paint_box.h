// A plain drawing surface whose painting is done by its owner.
#pragma once

#include <QWidget>

#include <functional>

namespace korvane {

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvane
