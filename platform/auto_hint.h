// The hint in the status bar follows the mouse as the desktop's auto-hint does: over a
// control without a hint of its own, the hint of the nearest control holding it that has
// one (the panel of the input fields, say). Menu items and tool buttons send theirs as
// status tips, which pass through the same place.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace korvane {

// The status tip of `widget`, or of its nearest parent in the same window that has one.
QString InheritedHint(const QWidget* widget);

class TAutoHint : public QObject {
public:
    // Watches the mouse over `window` and hands every hint to `show`.
    TAutoHint(QWidget* window, std::function<void(const QString&)> show);
    ~TAutoHint() override;

    // A status tip sent to the window. An empty one (a control or menu item was left)
    // shows what the mouse is over now.
    void Tip(const QString& tip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FWindow;
    std::function<void(const QString&)> FShow;
    QPointer<QWidget> FUnderMouse;
};

} // namespace korvane
