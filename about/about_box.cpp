#include "about/about_box.h"

#include "about/sprite.h"
#include "about/sprite_box.h"
#include "platform/control_style.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace korvane {

namespace {

bool HandShown = false;

QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect bounds,
              Qt::Alignment alignment = Qt::AlignLeft, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText); // a title or address is never markup
    label->setAlignment(alignment | Qt::AlignTop);
    label->setFont(PixelFont(11, bold));
    SetTextColour(label, Qt::black);
    label->setGeometry(bounds);
    return label;
}

} // namespace

void SetHandCursor(bool hand) {
    if (hand == HandShown)
        return;
    HandShown = hand;
    if (hand)
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool HandCursorShown() {
    return HandShown;
}

TfkAboutBox::TfkAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fkAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(336, 235);
    setFont(PixelFont(12));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    face.setColor(QPalette::WindowText, Qt::black);
    setPalette(face);

    // An etched frame: a lowered outer and a raised inner bevel.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setGeometry(8, 4, 321, 198);

    // Across the top of the panel, inside its two bevels.
    SpriteBox1 = new TSpriteBox(Panel1);
    SpriteBox1->setObjectName(QStringLiteral("SpriteBox1"));
    SpriteBox1->setGeometry(2, 2, 317, 143);
    SpriteBox1->SetColor(face.color(QPalette::Button));

    Sprite1 = new TSprite(SpriteBox1);
    Sprite1->setObjectName(QStringLiteral("Sprite1"));
    Sprite1->SetBounds(11, 4, 294, 134);
    Sprite1->SetAndImage(QImage(QStringLiteral(":/about/logo_and.png")));
    Sprite1->SetOrImage(QImage(QStringLiteral(":/about/logo_or.png")));
    Sprite1->Loaded();

    // Made after the sprite box, so they lie over its bottom rows instead of under them.
    const Qt::Alignment right = Qt::AlignRight;
    Label(Panel1, "Label1", QStringLiteral("Name:"), QRect(6, 142, 57, 15), right, true);
    ProductName = Label(Panel1, "ProductName", QStringLiteral("Product Name"), {70, 142, 247, 15});
    Label(Panel1, "Label3", QStringLiteral("Copyright:"), QRect(6, 155, 57, 15), right, true);
    Copyright = Label(Panel1, "Copyright", QString(), {70, 155, 247, 15});
    Label(Panel1, "Label2", QStringLiteral("Build:"), QRect(6, 168, 57, 15), right, true);
    TimeStamp = Label(Panel1, "TimeStamp", QStringLiteral("Time Stamp"), {70, 168, 247, 15});
    WebPage = Label(Panel1, "WebPage", QString(), {70, 181, 169, 14});
    QFont link = WebPage->font();
    link.setUnderline(true);
    WebPage->setFont(link);
    SetTextColour(WebPage, QColor(0x00, 0x00, 0xFF));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(129, 206, 77, 27);
    OKButton->setIcon(QIcon(QStringLiteral(":/about/ok.svg")));
    OKButton->setFont(PixelFont(11, true));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    OKButton->setFocus();

    // The hand comes over the link and goes when the mouse crosses the form, the panel,
    // the other lines or the button. The sprite box and its sprite track no movement, so
    // the hand stays while the mouse is over the logo.
    QList<QWidget*> tracked{this, Panel1, OKButton};
    for (QLabel* label : Panel1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        tracked << label; // the link among them
    for (QWidget* widget : tracked) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

TfkAboutBox::~TfkAboutBox() {
    SetHandCursor(false);
}

void TfkAboutBox::SetWebPage(const QString& address) {
    WebPage->setText(address);
    WebPage->adjustSize();
}

bool TfkAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WebPage) {
        if (event->type() == QEvent::MouseMove) {
            WebPageMouseMove();
            return true; // the panel underneath would take the hand away again
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                WebPage->rect().contains(mouse->position().toPoint()))
                WebPageClick();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove)
        FormMouseMove();
    return false;
}

void TfkAboutBox::WebPageClick() {
    // Handed to the desktop as an address, never to a shell; a failure is not reported.
    QDesktopServices::openUrl(QUrl::fromUserInput(WebPage->text()));
}

void TfkAboutBox::WebPageMouseMove() {
    SetHandCursor(true);
}

void TfkAboutBox::FormMouseMove() {
    SetHandCursor(false);
}

} // namespace korvane
