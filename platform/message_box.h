// Message boxes and the beep, each behind one seam. The program shows real QMessageBoxes
// and sounds the system's alert; tests install handlers that record what would have been
// shown and answer at once, so no test ever blocks on a modal box.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace korvane {

struct MessageBoxRequest {
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Returns the button chosen (a QMessageBox::StandardButton).
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a modal box and returns the button chosen, as a QMessageBox::StandardButton.
int ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                   const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Routes every later box to `handler`; an empty handler brings the real boxes back.
void SetMessageBoxHandler(MessageBoxHandler handler);

// The system's default alert sound.
void Beep();
// Routes every later beep to `handler`; an empty handler brings the real beep back.
void SetBeepHandler(std::function<void()> handler);

} // namespace korvane
