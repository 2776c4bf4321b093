#include "platform/picture_file.h"

#include "platform/emf_writer.h"
#include "platform/save_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

namespace korvane {

namespace {

bool Fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

QImage Rendered(const Metafile& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Play(painter, QRect(0, 0, picture.Width(), picture.Height()));
    return image;
}

bool WriteContents(const Metafile& picture, PictureFormat format, QIODevice& file, QString* error) {
    switch (format) {
    case PictureFormat::Emf:
        return WriteEmf(picture, file, error);
    case PictureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(picture.Width(), picture.Height()));
        svg.setViewBox(QRect(0, 0, picture.Width(), picture.Height()));
        svg.setResolution(96);
        QPainter painter;
        if (!painter.begin(&svg))
            return Fail(error, QStringLiteral("cannot start the SVG drawing"));
        painter.fillRect(QRect(0, 0, picture.Width(), picture.Height()), Qt::white);
        picture.Play(painter, QRect(0, 0, picture.Width(), picture.Height()));
        painter.end();
        return true;
    }
    case PictureFormat::Png:
    case PictureFormat::Jpeg:
    case PictureFormat::Bmp: {
        const QImage image = Rendered(picture);
        if (image.isNull())
            return Fail(error, QStringLiteral("not enough memory for a picture of %1 x %2 pixels")
                                   .arg(picture.Width())
                                   .arg(picture.Height()));
        QImageWriter writer(&file, format == PictureFormat::Png    ? "png"
                                   : format == PictureFormat::Jpeg ? "jpeg"
                                                                   : "bmp");
        if (format == PictureFormat::Jpeg) {
            writer.setQuality(90);
            writer.setProgressiveScanWrite(false);
        }
        if (!writer.write(image))
            return Fail(error, writer.errorString());
        return true;
    }
    }
    return Fail(error, QStringLiteral("unknown picture format"));
}

} // namespace

std::optional<PictureFormat> PictureFormatFor(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"emf" || suffix == u"wmf")
        return PictureFormat::Emf;
    if (suffix == u"png")
        return PictureFormat::Png;
    if (suffix == u"svg")
        return PictureFormat::Svg;
    if (suffix == u"jpg" || suffix == u"jpeg")
        return PictureFormat::Jpeg;
    if (suffix == u"bmp")
        return PictureFormat::Bmp;
    return std::nullopt;
}

bool PictureBytes(const Metafile& picture, PictureFormat format, QByteArray* bytes,
                  QString* error) {
    if (picture.IsEmpty())
        return Fail(error, QStringLiteral("the picture is empty"));
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    if (!WriteContents(picture, format, contents, error))
        return false;
    *bytes = contents.data();
    return true;
}

bool SavePicture(const Metafile& picture, const QString& fileName, PictureFormat format,
                 QString* error) {
    // Made whole in memory first, then written in one go: no writer, image or SVG, ever
    // meets a disk that fills halfway.
    QByteArray bytes;
    if (!PictureBytes(picture, format, &bytes, error))
        return false;
    return SaveWholeFile(fileName, bytes, error);
}

} // namespace korvane
