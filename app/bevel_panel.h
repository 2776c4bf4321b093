// A panel framed the classic desktop way: an outer and an inner one-pixel bevel, each
// raised, lowered or absent, and an optional caption centred inside.
#pragma once

#include <QWidget>

namespace korvane {

enum class TBevel { None, Raised, Lowered };

class TBevelPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
public:
    explicit TBevelPanel(QWidget* parent = nullptr, TBevel outer = TBevel::Raised,
                         TBevel inner = TBevel::None);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    QColor Colour() const;
    void SetColour(const QColor& colour);
    // Pixels taken by the bevels on each side.
    int BevelWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevel FOuter;
    TBevel FInner;
    QString FCaption;
};

} // namespace korvane
