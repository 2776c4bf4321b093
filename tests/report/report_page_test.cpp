// The report page: the print form's template settings and every control at its place,
// the page filled for pattern 3 of the defaults (texts, title in the footer, the picture
// over the controls), a second pattern replacing the first, the preview's caption, the
// page image, and the texts under a locale whose decimal separator is a comma.
#include "tests/support/drawing_fixture.h"
#include "tests/support/gui_test_main.h"
#include "tests/support/printing_fixture.h"
#include "tests/support/report_fixture.h"

#include "platform/number_text.h"
#include "platform/text_layout.h"
#include "report/report.h"

#include <QDialog>

#include <QPainter>

#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace korvane {

namespace {

using test::ReportOf;

class ReportPage : public ::testing::Test {
protected:
    test::PrinterScope Printer{test::LetterPrinter()};
    TReport Report;

    std::vector<const MetaOp*> Ops(const Metafile& page, MetaOpKind kind) const {
        std::vector<const MetaOp*> ops;
        for (const MetaOp& op : page.Operations())
            if (op.Kind == kind)
                ops.push_back(&op);
        return ops;
    }
    QStringList Texts(const Metafile& page, MetaOpKind kind) const {
        QStringList texts;
        for (const MetaOp* op : Ops(page, kind))
            texts << page.TextOf(*op).Text;
        return texts;
    }
};

TEST_F(ReportPage, TemplateIsALandscapeLetterPageWithTheReportsFooter) {
    TSetupForm& page = Report.Template();
    EXPECT_EQ(Report.Form().windowTitle(), "Fennick Print Template");
    EXPECT_FALSE(Report.Form().isVisible());
    EXPECT_EQ(page.geometry(), QRect(0, 0, 1008, 776));
    EXPECT_EQ(page.Color(), QColor(Qt::white));
    EXPECT_EQ(page.Header(), "");
    EXPECT_EQ(page.Footer(), "#Title;#Page;#Date");
    EXPECT_EQ(page.MarginLeft(), 30);
    EXPECT_EQ(page.MarginTop(), 40);
    EXPECT_EQ(page.MarginBottom(), 40);
    EXPECT_EQ(page.Orientation(), poLandscape);
    EXPECT_EQ(page.PaperSize(), fkLetter);
    EXPECT_EQ(page.Engine().PaperSize(), fkLetter) << "as the printer now holds it";
    EXPECT_FALSE(page.ShowProgress());
    EXPECT_TRUE(page.ShowPrintDialog());
    EXPECT_EQ(page.Font(), (MetaFont{QStringLiteral("Arial"), 11}));
    // 10.5 x 8 inches of printable area at 96 units to the inch.
    EXPECT_EQ(page.Engine().PageWidth(), 1008);
    EXPECT_EQ(page.Engine().PageHeight(), 768);
}

struct LabelRow {
    int Number;
    int Left; // -1: right-justified and sized to its text, ending at x = 194
    int Top;
    int FixedWidth; // 0: sized to its text
    TAlignment Alignment;
    int FontHeight;
    bool Bold;
    QColor Colour;
    const char* Caption; // nullptr: a value
};

TEST_F(ReportPage, ControlsStandAtTheirPlacesInTheirDrawingOrder) {
    const QColor navy(0, 0, 0x80), maroon(0x80, 0, 0), black(Qt::black);
    const LabelRow rows[] = {
        {14, -1, 507, 0, taRightJustify, 16, false, black, "Area Utillized:"},
        {24, 200, 507, 0, taLeftJustify, 16, false, black, nullptr},
        {1, 388, 395, 0, taCenter, 16, false, black, "WID's/LEN's"},
        {2, 636, 157, 0, taCenter, 16, false, black, "WID's/LEN's"},
        {3, 636, 621, 0, taCenter, 16, false, black, "WID's/LEN's"},
        {4, 888, 395, 0, taCenter, 16, false, black, "WID's/LEN's"},
        {5, 655, 173, 48, taCenter, 16, false, black, nullptr},
        {6, 655, 637, 48, taCenter, 16, false, black, nullptr},
        {7, 404, 411, 48, taCenter, 16, false, black, nullptr},
        {8, 904, 411, 48, taCenter, 16, false, black, nullptr},
        {11, -1, 267, 0, taRightJustify, 16, false, black, "Number Per Tier:"},
        {12, -1, 411, 0, taRightJustify, 16, false, black, "Dimensions:"},
        {13, -1, 459, 0, taRightJustify, 16, false, black, "Pallet Dimensions:"},
        {15, -1, 555, 0, taRightJustify, 16, false, black, "Space Utillized:"},
        {16, -1, 219, 0, taRightJustify, 16, false, black, "Number of Tiers:"},
        {17, -1, 315, 0, taRightJustify, 16, false, black, "Total Packages:"},
        {18, -1, 363, 0, taRightJustify, 16, false, black, "Total Weight:"},
        {21, 200, 267, 0, taLeftJustify, 16, false, black, nullptr},
        {22, 200, 411, 0, taLeftJustify, 16, false, black, nullptr},
        {23, 200, 459, 0, taLeftJustify, 16, false, black, nullptr},
        {25, 200, 555, 0, taLeftJustify, 16, false, black, nullptr},
        {26, 200, 219, 0, taLeftJustify, 16, false, black, nullptr},
        {27, 200, 315, 0, taLeftJustify, 16, false, black, nullptr},
        {28, 200, 363, 0, taLeftJustify, 16, false, black, nullptr},
        {9, 40, 88, 0, taLeftJustify, 16, true, navy, "Parameters"},
        {10, 367, 88, 0, taLeftJustify, 16, true, navy, "Drawing"},
        {19, 40, 64, 0, taLeftJustify, 19, true, maroon, "Korvane Pallet Pattern"},
    };
    Report.Fill(ReportOf(3), u'.');
    QStringList expectedOrder;
    for (const LabelRow& row : rows) {
        SCOPED_TRACE("Label" + std::to_string(row.Number));
        const TPageLabel* label = Report.Form().Label(row.Number);
        ASSERT_NE(label, nullptr);
        expectedOrder << label->objectName();
        if (row.Number == 9)
            expectedOrder << "Shape1"
                          << "Shape2";
        EXPECT_EQ(label->Font(), (MetaFont{QStringLiteral("Arial"), row.FontHeight, row.Bold, false,
                                           false, row.Colour}));
        EXPECT_EQ(label->Alignment(), row.Alignment);
        EXPECT_FALSE(label->WordWrap());
        if (row.Caption) {
            EXPECT_EQ(label->Caption(), row.Caption);
        }
        const QSize text = MeasureLine(label->Font(), label->Caption());
        if (row.FixedWidth) {
            EXPECT_FALSE(label->AutoSize());
            EXPECT_EQ(label->Bounds(),
                      (MetaRect{row.Left, row.Top, row.Left + row.FixedWidth, row.Top + 18}));
        } else if (row.Left < 0) {
            EXPECT_EQ(label->Bounds(),
                      (MetaRect{194 - text.width(), row.Top, 194, row.Top + text.height()}));
        } else {
            EXPECT_EQ(label->Bounds(), (MetaRect{row.Left, row.Top, row.Left + text.width(),
                                                 row.Top + text.height()}));
        }
    }
    EXPECT_EQ(Report.Form().Label(20), nullptr);

    QStringList order;
    for (const QObject* child : Report.Template().children())
        if (!child->objectName().isEmpty() && qobject_cast<const QWidget*>(child))
            order << child->objectName();
    EXPECT_EQ(order, expectedOrder);

    EXPECT_EQ(Report.Form().Shape1->Figure(), (MetaRect{360, 112, 362, 730}));
    EXPECT_EQ(Report.Form().Shape1->Pen(), (MetaPen{Qt::black, PenStyle::Solid, 1}));
    EXPECT_EQ(Report.Form().Shape2->Figure(), (MetaRect{32, 112, 978, 114}));
    EXPECT_EQ(Report.Form().Shape2->Pen(), (MetaPen{Qt::black, PenStyle::Solid, 2}));
    EXPECT_EQ(Report.Form().Shape2->Brush(), (MetaBrush{Qt::white, BrushStyle::Solid}));
}

TEST_F(ReportPage, Pattern3FillsTheLabelsTheFooterAndTheDrawingArea) {
    Report.Fill(ReportOf(3), u'.');
    Report.SetDate(QDate(2026, 12, 16));
    const Metafile& page = Report.RenderPage();
    EXPECT_EQ(page.Width(), 1008);
    EXPECT_EQ(page.Height(), 768);

    const QStringList boxes = Texts(page, MetaOpKind::TextBox);
    for (const char* text : {"12.50 x 10.00 x 10.00", "48.00 x 40.00 x 50.00", "71 %", "72 %", "11",
                             "5", "55", "1100", "1/2", "0/3", "4/0", "Korvane Pallet Pattern",
                             "Parameters", "Drawing", "Area Utillized:"})
        EXPECT_TRUE(boxes.contains(QString::fromUtf8(text))) << text;
    // A value wider than its design size grows to the right from x = 200.
    EXPECT_EQ(Report.Form().Label(23)->x(), 200);
    EXPECT_GT(Report.Form().Label(23)->width(), 57);

    const QStringList footer = Texts(page, MetaOpKind::TextAt);
    EXPECT_EQ(footer,
              (QStringList{"Pattern Number 3 - Multiblock", "Page 1 of 1",
                           QLocale::system().toString(QDate(2026, 12, 16), QLocale::ShortFormat)}));

    // The picture comes last, over the labels and rules.
    const MetaOp& last = page.Operations().back();
    EXPECT_EQ(last.Kind, MetaOpKind::Picture);
    EXPECT_EQ(last.Rect, (MetaRect{513, 204, 846, 604}));
}

// Values wider than the parameters column, up to the largest figures the calculation
// accepts, never reach the vertical rule at x 360: they are drawn smaller, down to a
// floor, then a line for each " x " part, and every figure stays whole. Read from the
// page's text boxes.
struct WideValueCase {
    const char* Name;
    test::Inputs Inputs;
    bool Wraps; // at the floor the value takes more than one line
};

std::ostream& operator<<(std::ostream& out, const WideValueCase& c) {
    return out << c.Name;
}

class WideValues : public ReportPage, public ::testing::WithParamInterface<WideValueCase> {};

TEST_P(WideValues, NeverCrossTheRule) {
    const WideValueCase& c = GetParam();
    TPatternList list;
    test::Assign(list, c.Inputs);
    ASSERT_NO_THROW(list.Calculate());
    ASSERT_GT(list.Count(), 0);
    const TReportPattern pattern = *ReportPatternOf(list, 0);
    Report.Fill(pattern, u'.');
    const TReportTexts texts = ReportTexts(pattern, u'.');
    const QStringList filled = {texts.PerTier,  texts.Dimensions, texts.PalletDimensions,
                                texts.AreaUsed, texts.CubeUsed,   texts.Tiers,
                                texts.Units,    texts.Weight};
    const Metafile& page = Report.RenderPage();
    bool wrapped = false;
    int values = 0;
    for (const MetaOp* op : Ops(page, MetaOpKind::TextBox)) {
        if (op->Rect.Left != 200)
            continue;
        ++values;
        const MetaText& text = page.TextOf(*op);
        const MetaFont& font = page.StateOf(*op).Font;
        SCOPED_TRACE(text.Text.toStdString());
        EXPECT_LE(op->Rect.Right, 360);
        EXPECT_GE(font.Height, 10);
        wrapped = wrapped || text.Lines.size() > 1;
        QStringList lines;
        for (const MetaTextLine& line : text.Lines) {
            EXPECT_LE(line.TopLeft.x() + MeasureLine(font, line.Text).width(), op->Rect.Right)
                << "cut at the box: " << line.Text.toStdString();
            EXPECT_LE(line.TopLeft.y() + MeasureLine(font, line.Text).height(), op->Rect.Top + 46)
                << "into the next row";
            lines << line.Text;
        }
        EXPECT_TRUE(filled.contains(lines.join(u' '))) << "every figure whole";
    }
    EXPECT_EQ(values, 8);
    EXPECT_EQ(wrapped, c.Wraps);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, WideValues,
    ::testing::Values(
        // "1200.00 x 800.00 x 1750.00" ran into the rule ("17|50.00").
        WideValueCase{"millimetres", {1200, 800, 1750, 1000000, 600, 400, 1750, 20}, false},
        // The longest pallet a pattern can stand on: 200 cases along its length, an area
        // within 32 bits and a load space within 64.
        WideValueCase{
            "longest_pallet",
            {655359.99L, 3276.79L, 4294967295.99L, 1000000, 3276.79L, 3276.79L, 4294967295.99L, 20},
            true},
        // The tallest load: eighteen digits before the point, the most a size shows.
        WideValueCase{"tallest_load",
                      {2, 1.5L, 999999999999999999.0L, 2500, 1.5L, 1, 999999999999999999.0L, 20},
                      true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ReportPage, EachFillReplacesThePatternBefore) {
    Report.Fill(ReportOf(3), u'.');
    // Each render builds a new page and frees the one before: the page is taken once.
    const Metafile& first = Report.RenderPage();
    const int before =
        static_cast<int>(test::Units(first.PictureOf(first.Operations().back())).size());
    Report.Fill(ReportOf(5), u'.');
    const Metafile& page = Report.RenderPage();
    EXPECT_EQ(Texts(page, MetaOpKind::TextAt).first(), "Pattern Number 5 - Multiblock");
    EXPECT_EQ(static_cast<int>(test::Units(page.PictureOf(page.Operations().back())).size()), 15);
    EXPECT_EQ(before, 11);
}

// The real load's rows stand on the column's grid, 48 units apart: the pallet above the
// tiers, the overall figures below the last designed row, the stability row below them. A
// long product name stops short of the rule's end. Filled again without a load, the page is
// the designed one, text for text.
TEST_F(ReportPage, TheRealLoadsRowsAndThePageWithoutThem) {
    const auto textBoxes = [this](const Metafile& page) {
        std::vector<std::pair<QString, MetaRect>> boxes;
        for (const MetaOp* op : Ops(page, MetaOpKind::TextBox))
            boxes.emplace_back(page.TextOf(*op).Text, op->Rect);
        return boxes;
    };
    TReport designed;
    designed.Fill(ReportOf(3), u'.');
    const auto plain = textBoxes(designed.RenderPage());

    TReportPattern pattern = ReportOf(1, {1200, 800, 1656, 975, 400, 300, 250, 12});
    pattern.Load = {
        "EUR1", load::TLengthUnit::Millimetre, load::TWeightUnit::Kilogram, 144, 25, true, 0, 0};
    pattern.Product = std::string(120, 'W');
    Report.Fill(pattern, u'.');
    Report.SetLoad({true, false, 144});
    const Metafile& page = Report.RenderPage();
    std::map<QString, int> tops;
    for (const auto& [text, rect] : textBoxes(page))
        tops[text] = rect.Top;
    EXPECT_EQ(tops["Pallet:"], 171);
    EXPECT_EQ(tops["1200 x 800 x 144 mm"], 171);
    EXPECT_EQ(tops["Overall Height:"], 603);
    EXPECT_EQ(tops["1644 mm"], 603);
    EXPECT_EQ(tops["Gross Weight:"], 651);
    EXPECT_EQ(tops["Interlocked Tiers:"], 699);
    const TPageLabel& heading = *Report.Form().Label(19);
    EXPECT_TRUE(heading.Caption().endsWith(QChar(0x2026))) << heading.Caption().toStdString();
    EXPECT_LE(heading.x() + heading.width(), 979);

    Report.SetLoad({});
    Report.Fill(ReportOf(3), u'.');
    EXPECT_EQ(textBoxes(Report.RenderPage()), plain);
}

TEST_F(ReportPage, PreviewShowsTheTitleInItsCaption) {
    Report.Fill(ReportOf(3), u'.');
    QString caption;
    const test::ModalScope modal([&caption](QDialog& dialog) {
        caption = dialog.windowTitle();
        dialog.reject();
    });
    Report.Preview();
    EXPECT_EQ(modal.Shown, 1);
    EXPECT_EQ(caption, "Print Preview - [Pattern Number 3 - Multiblock]");
}

TEST_F(ReportPage, PageImageIsThePanelsSizeWithThePageAtItsCorner) {
    Report.Fill(ReportOf(1), u'.');
    const QImage image = Report.PageImage();
    ASSERT_EQ(image.size(), QSize(1008, 776));
    const Metafile& page = Report.RenderPage();
    EXPECT_EQ(image, test::Rendered(page, {1008, 776}));
    for (int y = 768; y < 776; ++y)
        for (int x = 0; x < 1008; x += 7)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << "below the page";
}

// A page wider than the sheet (the printable area of most printers, and of none at all)
// is shrunk into the image whole, footer date and all, not cut off on the right.
TEST(ReportPageImage, AWidePageIsShrunkIntoTheImageWhole) {
    // A sheet without margins: the report's Letter at 96 units an inch is 1056 x 816.
    const test::PrinterScope printer(test::DescribedPrinter(5100, 6600, 600));
    TReport report;
    report.Fill(ReportOf(1), u'.');
    const QImage image = report.PageImage();
    ASSERT_EQ(image.size(), QSize(1008, 776));
    const Metafile& page = report.RenderPage();
    ASSERT_GT(page.Width(), 1008);
    const double scale = std::min(1008.0 / page.Width(), 776.0 / page.Height());
    QImage shrunk(1008, 776, QImage::Format_RGB32);
    shrunk.fill(Qt::white);
    QPainter painter(&shrunk);
    page.Play(painter, QRect(0, 0, static_cast<int>(page.Width() * scale),
                             static_cast<int>(page.Height() * scale)));
    painter.end();
    EXPECT_LT(test::PixelDifference(image, shrunk), 0.002);
}

// Run again under de_DE (see CMakeLists.txt).
TEST(CommaLocale, SizesTakeTheLocalesSeparator) {
    if (LocaleDecimalSeparator() != u',')
        GTEST_SKIP() << "needs a locale whose decimal separator is a comma";
    const test::PrinterScope printer(test::LetterPrinter());
    TReport report;
    report.Fill(ReportOf(3), LocaleDecimalSeparator());
    EXPECT_EQ(report.Form().Label(22)->Caption(), "12,50 x 10,00 x 10,00");
    EXPECT_EQ(report.Form().Label(23)->Caption(), "48,00 x 40,00 x 50,00");
    EXPECT_EQ(report.Form().Label(24)->Caption(), "71 %");
}

} // namespace
} // namespace korvane
