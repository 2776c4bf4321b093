#include "drawing/pattern_picture.h"
#include "platform/emf_writer.h"
#include "platform/metafile_canvas.h"
#include "tests/calc/calc_fixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <set>

namespace korvane {
namespace {

std::uint32_t U32(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}
std::int32_t I32(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::int32_t>(U32(bytes, offset));
}

struct EmfRecord {
    std::uint32_t type;
    qsizetype offset;
};

// The records in order; fails the test when their sizes do not tile the file.
std::vector<EmfRecord> Records(const QByteArray& bytes) {
    std::vector<EmfRecord> records;
    qsizetype offset = 0;
    while (offset + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, offset + 4);
        EXPECT_EQ(size % 4, 0u) << "record at " << offset;
        if (size < 8 || offset + size > bytes.size()) {
            ADD_FAILURE() << "record at " << offset << " runs past the end";
            break;
        }
        records.push_back({U32(bytes, offset), offset});
        offset += size;
    }
    EXPECT_EQ(offset, bytes.size());
    return records;
}

// A page as the picture command writes it: the pattern at 400 pixels high.
Metafile PatternPage(int number, int height = 400) {
    const TPatternList list = test::Calculated({});
    const Metafile picture = PatternPicture(list.Items(number - 1), 48, 40, 12.5, 10);
    const QRect size = PictureTarget(picture, height, {0, 0});
    Metafile page(size.width(), size.height(), FrameUnit::ReferencePixel);
    MetafileCanvas canvas(page);
    DrawPictureAt(canvas, picture, height, {size.width() / 2, size.height() / 2});
    return page;
}

TEST(EmfWriter, WritesAWellFormedFileWithTheFrameInHundredthsOfAMillimetre) {
    struct Row {
        const char* name;
        Metafile picture;
        MetaRect bounds, frame;
    };
    const TPatternList list = test::Calculated({});
    const Row rows[] = {
        {"pattern picture",
         PatternPicture(list.Items(7), 48, 40, 12.5, 10),
         {0, 0, 151, 181},
         {0, 0, 4000, 4800}},
        {"page", PatternPage(8), {0, 0, 333, 400}, {0, 0, 8811, 10583}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = EmfBytes(row.picture);
        const std::vector<EmfRecord> records = Records(bytes);
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(records.front().type, 1u);
        EXPECT_EQ(records.back().type, 14u);
        EXPECT_EQ(U32(bytes, 40), 0x464D4520u); // " EMF"
        EXPECT_EQ(U32(bytes, 48), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(U32(bytes, 52), records.size());
        EXPECT_EQ((MetaRect{I32(bytes, 8), I32(bytes, 12), I32(bytes, 16), I32(bytes, 20)}),
                  row.bounds);
        EXPECT_EQ((MetaRect{I32(bytes, 24), I32(bytes, 28), I32(bytes, 32), I32(bytes, 36)}),
                  row.frame);

        // Every object is created before it is selected, selected only while it lives,
        // and its handle fits the header's table.
        const std::uint32_t handles = qFromLittleEndian<std::uint16_t>(bytes.constData() + 56);
        std::set<std::uint32_t> live;
        for (const EmfRecord& r : records) {
            const std::uint32_t handle = U32(bytes, r.offset + 8);
            if (r.type == 38 || r.type == 39 || r.type == 82) {
                EXPECT_TRUE(live.insert(handle).second) << "handle " << handle << " reused";
                EXPECT_LT(handle, handles);
            } else if (r.type == 37 && !(handle & 0x80000000u)) {
                EXPECT_TRUE(live.count(handle)) << "selects unknown handle " << handle;
            } else if (r.type == 40) {
                EXPECT_EQ(live.erase(handle), 1u);
            }
        }
    }
}

class Converter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The EMF as emf2svg-conv and rsvg-convert show it, `height` pixels high on white.
    QImage ReadBack(const Metafile& picture, int height, QString* svg = nullptr) {
        const QString emf = dir_.filePath("picture.emf");
        const QString svgFile = dir_.filePath("picture.svg");
        const QString png = dir_.filePath("picture.png");
        QFile file(emf);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        EXPECT_TRUE(WriteEmf(picture, file, &error)) << error.toStdString();
        file.close();
        EXPECT_EQ(Run("emf2svg-conv", {"-i", emf, "-o", svgFile, "-h", QString::number(height)}),
                  0);
        EXPECT_EQ(Run("rsvg-convert", {"-b", "white", "-o", png, svgFile}), 0);
        if (svg) {
            QFile text(svgFile);
            EXPECT_TRUE(text.open(QIODevice::ReadOnly));
            *svg = QString::fromUtf8(text.readAll());
        }
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }

    static QImage Played(const Metafile& picture, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        picture.Play(painter, QRect(QPoint(0, 0), size));
        return image;
    }

    // Share of the dark pixels of either image with no dark pixel within one pixel in
    // the other: the readers smooth lines over neighbouring pixels, so exact pixels
    // cannot be asked for.
    static double Mismatch(const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return 1.0;
        const auto dark = [](const QImage& image, int x, int y) {
            return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                   qGray(image.pixel(x, y)) < 192;
        };
        long total = 0, lonely = 0;
        for (const auto& [from, to] : {std::pair(&a, &b), std::pair(&b, &a)})
            for (int y = 0; y < from->height(); ++y)
                for (int x = 0; x < from->width(); ++x) {
                    if (!dark(*from, x, y))
                        continue;
                    ++total;
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx)
                            near = dark(*to, x + dx, y + dy);
                    lonely += !near;
                }
        return total ? static_cast<double>(lonely) / total : 0.0;
    }

private:
    static int Run(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        if (!process.waitForFinished(60000)) {
            ADD_FAILURE() << program.toStdString()
                          << " did not run: " << process.errorString().toStdString();
            return -1;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return process.exitCode();
    }

    QTemporaryDir dir_;
};

TEST_F(Converter, PatternPagesLookAsOurPlaybackDrawsThem) {
    for (int number : {1, 2, 5, 8, 11, 13, 17, 21, 25}) {
        SCOPED_TRACE("pattern " + std::to_string(number));
        const Metafile page = PatternPage(number);
        const QImage ours = Played(page, {page.Width(), page.Height()});
        const QImage theirs = ReadBack(page, page.Height());
        ASSERT_EQ(theirs.size(), ours.size());
        EXPECT_LT(Mismatch(ours, theirs), 0.02);
    }
}

TEST_F(Converter, BarePictureKeepsItsNaturalSize) {
    const TPatternList list = test::Calculated({});
    const Metafile picture = PatternPicture(list.Items(4), 48, 40, 12.5, 10);
    // 40 by 48 mm is 151 by 181 screen pixels.
    const QImage theirs = ReadBack(picture, 181);
    EXPECT_EQ(theirs.size(), QSize(151, 181));
    EXPECT_LT(Mismatch(Played(picture, {151, 181}), theirs), 0.02);
}

TEST_F(Converter, ReportLikePageKeepsTextShapesImagesAndNestedPictures) {
    Metafile page(400, 300, FrameUnit::ReferencePixel);
    MetafileCanvas canvas(page);
    MetaFont title;
    title.Height = 18;
    title.Bold = true;
    canvas.SetFont(title);
    canvas.DrawText({0, 10, 400, 40}, QStringLiteral("Pattern Report"), TextFlags::Center);
    canvas.SetPen({Qt::black, PenStyle::Solid, 2});
    canvas.SetBrush({Qt::white, BrushStyle::Clear});
    canvas.RoundRect({20, 50, 180, 120}, 20, 20);
    canvas.Ellipse({200, 50, 380, 120});
    canvas.SetPen({Qt::gray, PenStyle::Dot, 1});
    canvas.Line({20, 140}, {380, 140});
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::black);
    canvas.DrawImage({20, 160, 60, 200}, logo);
    canvas.SetClipRect({100, 150, 380, 290});
    const TPatternList list = test::Calculated({});
    DrawPictureAt(canvas, PatternPicture(list.Items(4), 48, 40, 12.5, 10), 120, {240, 220});
    canvas.RemoveClip();

    QString svg;
    const QImage theirs = ReadBack(page, 300, &svg);
    EXPECT_TRUE(svg.contains(QStringLiteral("Pattern Report")));
    EXPECT_TRUE(svg.contains(QStringLiteral("data:image/png;base64")));
    ASSERT_EQ(theirs.size(), QSize(400, 300));
    // Shapes, image and pattern below the title: the title's glyphs are the readers' own.
    const QRect below(0, 45, 400, 255);
    EXPECT_LT(Mismatch(Played(page, {400, 300}).copy(below), theirs.copy(below)), 0.03);
}

} // namespace
} // namespace korvane
