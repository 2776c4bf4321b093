#include "platform/auto_hint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace korvane {

QString InheritedHint(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (!widget->statusTip().isEmpty())
            return widget->statusTip();
        if (widget->isWindow())
            break;
    }
    return {};
}

TAutoHint::TAutoHint(QWidget* window, std::function<void(const QString&)> show)
    : QObject(window), FWindow(window), FShow(std::move(show)) {
    // Enter and leave of every control in the window: the controls without a hint of
    // their own send no status tip at all.
    qApp->installEventFilter(this);
}

TAutoHint::~TAutoHint() {
    qApp->removeEventFilter(this);
}

void TAutoHint::Tip(const QString& tip) {
    FShow(tip.isEmpty() ? InheritedHint(FUnderMouse) : tip);
}

bool TAutoHint::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::Leave) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == FWindow) {
            // Leaving a control puts the mouse over the one holding it, unless the next
            // enter says otherwise.
            FUnderMouse =
                type == QEvent::Enter || widget->isWindow() ? widget : widget->parentWidget();
            FShow(InheritedHint(FUnderMouse));
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korvane
