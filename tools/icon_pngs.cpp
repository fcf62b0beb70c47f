// Writes each image of the window icon as the PNG a Linux desktop looks for, so the desktop
// icon and the window icon stay one drawing:
//   zelvaro_icon_pngs <zelvaro.ico> <output folder>
// writes <size>/zelvaro.png for every size the icon holds (16, 32, 48 and 256 pixels).
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelvaro_icon_pngs <zelvaro.ico> <output folder>\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const int count = reader.imageCount();
    if (count <= 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i)) return 1;
        const QImage image = reader.read();
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: image %d: %s\n", argv[1], i, qPrintable(reader.errorString()));
            return 1;
        }
        const QString folder = QString::number(image.width());
        if (!out.mkpath(folder) || !image.save(out.filePath(folder + "/zelvaro.png"), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(folder + "/zelvaro.png")));
            return 1;
        }
    }
    return 0;
}
