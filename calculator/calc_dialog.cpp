#include "calculator/calc_dialog.h"

#include "controls/numeric_edits.h"
#include "platform/application.h"
#include "platform/control_style.h"
#include "platform/number_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

namespace korvane {

namespace {

constexpr int ClientWidth = 136;
constexpr int ClientHeight = 163;

// Row by row, left to right.
const std::array<QChar, 20> Captions = {
    QLatin1Char('C'), QLatin1Char('B'), QLatin1Char('%'), TCalcEngine::PlusMinus, QLatin1Char('7'),
    QLatin1Char('8'), QLatin1Char('9'), QLatin1Char('/'), QLatin1Char('4'),       QLatin1Char('5'),
    QLatin1Char('6'), QLatin1Char('*'), QLatin1Char('1'), QLatin1Char('2'),       QLatin1Char('3'),
    QLatin1Char('-'), QLatin1Char('0'), QLatin1Char('.'), QLatin1Char('='),       QLatin1Char('+'),
};
constexpr std::array<int, 4> ColumnLeft = {5, 37, 69, 101};
constexpr std::array<int, 5> RowTop = {39, 63, 87, 111, 135};

} // namespace

TCalcDlg::TCalcDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CalcDlg"));
    setWindowTitle(QStringLiteral("Calculator"));
    setFont(PixelFont(11));
    setFixedSize(ClientWidth, ClientHeight);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    move(DesignedPosition);

    FloatEdit1 = new TFloatEdit(this);
    FloatEdit1->setObjectName(QStringLiteral("FloatEdit1"));
    FloatEdit1->SetBounds(5, 7, 126, 22);
    // No tab stop: the keys go to the window, which turns them into button clicks. A click
    // into the display lets the user edit its text directly.
    FloatEdit1->setFocusPolicy(Qt::ClickFocus);
    QPalette display = FloatEdit1->palette();
    display.setColor(QPalette::Base, face.color(QPalette::Button));
    FloatEdit1->setPalette(display);

    for (std::size_t i = 0; i < SpeedButtons.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setText(Captions[i]);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(PixelFont(13, true));
        button->setGeometry(ColumnLeft[i % 4], RowTop[i / 4], 30, 22);
        connect(button, &QToolButton::clicked, this, [this, button] { SpeedButton1Click(button); });
        SpeedButtons[i] = button;
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copy1 = PopupMenu1->addAction(QStringLiteral("&Copy"), this, [this] { Copy1Click(); });
    Copy1->setObjectName(QStringLiteral("Copy1"));
    Paste1 = PopupMenu1->addAction(QStringLiteral("&Paste"), this, [this] { Paste1Click(); });
    Paste1->setObjectName(QStringLiteral("Paste1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Average1 = PopupMenu1->addAction(QStringLiteral("&Average"), this, [this] { Average1Click(); });
    Average1->setObjectName(QStringLiteral("Average1"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
}

TCalcDlg::~TCalcDlg() = default;

void TCalcDlg::SetEntry(const QString& text) {
    QString entry = text;
    entry.replace(LocaleDecimalSeparator(), QLatin1Char('.'));
    FCalc.HandIn(entry);
}

void TCalcDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TCalcDlg::FormShow() {
    FCalc.Open();
    try {
        ShowEntry();
    } catch (...) {
        // A text handed in that is no number: told now; the display keeps its "0.0".
        TApplication::HandleException();
    }
}

void TCalcDlg::ShowEntry() {
    if (FCalc.Mode() == TEntryMode::Error) {
        FloatEdit1->setText(FCalc.Entry());
        return;
    }
    QString text = FCalc.Text();
    text.replace(QLatin1Char('.'), LocaleDecimalSeparator());
    FloatEdit1->SetAsString(text);
}

void TCalcDlg::SpeedButton1Click(QToolButton* button) {
    try {
        const bool finished = FCalc.Press(button->text().at(0).toUpper());
        ShowEntry();
        if (finished)
            done(QDialog::Accepted);
    } catch (...) {
        // The state stays as the key left it; an "=" does not close.
        TApplication::HandleException();
    }
}

bool TCalcDlg::ClickKey(QChar key) {
    for (QToolButton* button : SpeedButtons) {
        if (button->text().at(0) == key) {
            button->click();
            return true;
        }
    }
    return false;
}

void TCalcDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        ClickKey(QLatin1Char('B'));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ClickKey(QLatin1Char('='));
        return;
    case Qt::Key_Space:
        ClickKey(TCalcEngine::PlusMinus);
        return;
    case Qt::Key_Escape:
        return; // only the close box cancels
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.size() == 1) {
        QChar key = typed.at(0);
        // The locale's decimal separator is the point key wherever it is typed.
        if (key == LocaleDecimalSeparator())
            key = QLatin1Char('.');
        // "C", "B" and the sign are reached only by their buttons and the keys above.
        if ((key.isDigit() || QStringLiteral("%*+-./=").contains(key)) && ClickKey(key))
            return;
    }
    QDialog::keyPressEvent(event);
}

void TCalcDlg::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->exec(event->globalPos());
}

void TCalcDlg::PopupMenu1Popup() {
    Average1->setEnabled(!FCalc.History().empty());
}

void TCalcDlg::Copy1Click() {
    FloatEdit1->selectAll();
    FloatEdit1->copy();
    FloatEdit1->deselect();
}

void TCalcDlg::Paste1Click() {
    FloatEdit1->selectAll();
    FloatEdit1->paste();
    TakeDisplayText(TEntryMode::Entering);
}

void TCalcDlg::Average1Click() {
    try {
        FloatEdit1->SetValue(FCalc.Mean());
        // With one number the deviation fails here: the mean shows, nothing else changes.
        const long double deviation = FCalc.StdDev();
        QApplication::clipboard()->setText(
            FloatToText(deviation, ffGeneral, 15, 0, LocaleDecimalSeparator()));
        TakeDisplayText(TEntryMode::Ready);
    } catch (...) {
        TApplication::HandleException();
    }
}

void TCalcDlg::TakeDisplayText(TEntryMode mode) {
    QString text = FloatEdit1->AsString();
    text.replace(LocaleDecimalSeparator(), QLatin1Char('.'));
    FCalc.TakeText(text, mode);
}

} // namespace korvane
