#include "platform/message_box.h"

#include <QApplication>

#include <utility>

namespace korvane {

namespace {

MessageBoxHandler& BoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

std::function<void()>& BeepHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

int ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                   const QString& text, QMessageBox::StandardButtons buttons,
                   QMessageBox::StandardButton defaultButton) {
    const MessageBoxRequest request{parent, icon, caption, text, buttons, defaultButton};
    if (BoxHandler())
        return BoxHandler()(request);
    QMessageBox box(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    BoxHandler() = std::move(handler);
}

void Beep() {
    if (BeepHandler())
        BeepHandler()();
    else
        QApplication::beep();
}

void SetBeepHandler(std::function<void()> handler) {
    BeepHandler() = std::move(handler);
}

} // namespace korvane
