#include "platform/picture_file.h"

#include "platform/emf_writer.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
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

bool WriteContents(const Metafile& picture, PictureFormat format, QSaveFile& file, QString* error) {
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
        if (file.error() != QFileDevice::NoError)
            return Fail(error, file.errorString());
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
            return Fail(error, file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : writer.errorString());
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

bool SavePicture(const Metafile& picture, const QString& fileName, PictureFormat format,
                 QString* error) {
    if (picture.IsEmpty())
        return Fail(error, QStringLiteral("the picture is empty"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString());
    if (!WriteContents(picture, format, file, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return Fail(error, file.errorString());
    return true;
}

} // namespace korvane
