#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace korvane::test {

void WindowTest::SetUp() {
    ASSERT_TRUE(Dir.isValid());
    FSettingsPath = Dir.filePath(QStringLiteral("Korvane.ini"));
}

void WindowTest::TearDown() {
    Window.reset();
}

TKorvaneMain& WindowTest::Open(const QString& settingsText) {
    if (!settingsText.isNull()) {
        QFile file(FSettingsPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settingsText.toUtf8());
    }
    Window = std::make_unique<TKorvaneMain>(FSettingsPath);
    Window->show();
    QApplication::setActiveWindow(Window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    return *Window;
}

void WindowTest::Close() {
    Window->close();
    Window.reset();
}

QString WindowTest::SettingsText() const {
    QFile file(FSettingsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString WindowTest::SettingsPath() const {
    return FSettingsPath;
}

TFloatEdit* WindowTest::Field(int number) const {
    return Window->findChild<TFloatEdit*>(QStringLiteral("FloatEdit%1").arg(number));
}

QCheckBox* WindowTest::Tick(int number) const {
    return Window->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(number));
}

QAction* WindowTest::Action(const char* name) const {
    return Window->findChild<QAction*>(QString::fromUtf8(name));
}

QTreeView* WindowTest::List() const {
    return Window->findChild<QTreeView*>(QStringLiteral("ListView1"));
}

QHeaderView* WindowTest::Header() const {
    return Window->findChild<QHeaderView*>(QStringLiteral("HeaderControl1"));
}

int WindowTest::HeaderImage(int section) const {
    return Header()->model()->headerData(section, Qt::Horizontal, Qt::UserRole).toInt();
}

QStringList WindowTest::Column(int column) const {
    QStringList texts;
    const QAbstractItemModel* model = List()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

int WindowTest::ListRows() const {
    return List()->model()->rowCount();
}

int WindowTest::SelectedRow() const {
    return Window->SelectedRow();
}

void WindowTest::Type(int field, const QString& keys) {
    TFloatEdit* edit = Field(field);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, keys);
}

void WindowTest::PressCtrlD() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Window.get();
    QTest::keyClick(target, Qt::Key_D, Qt::ControlModifier);
}

void WindowTest::ClickHeader(int section) {
    QHeaderView* header = Header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void WindowTest::ClickTick(int number) {
    QCheckBox* tick = Tick(number);
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
}

QImage WindowTest::PaintPanel() {
    QWidget* box = Window->findChild<QWidget*>(QStringLiteral("PaintBox1"));
    return box->grab().toImage();
}

QStringList WindowTest::BoxTexts() const {
    QStringList texts;
    for (const MessageBoxRequest& box : Boxes)
        texts << box.text;
    return texts;
}

} // namespace korvane::test
