// Draws the program's window icon and logo: a night-sky disc with stars, a crescent Moon and a
// small telescope. Run it when the artwork changes and commit what it writes:
//   zelvaro_make_assets <assets folder>
// writes zelvaro.ico (16, 32, 48 and 256 pixels) and zelvaro-logo.png (192 pixels).
// assets/zelvaro.svg is the full drawing written by hand for the desktop; change it with this.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

const QColor RIM{0x54, 0x83, 0xa8};
const QColor SKY_CENTRE{0x1d, 0x3f, 0x6b};
const QColor SKY_EDGE{0x05, 0x0c, 0x18};
const QColor MOON{0xf3, 0xdc, 0x8a};
const QColor STAR{0xf4, 0xf8, 0xff};
const QColor TUBE{0xdb, 0xe9, 0xf7};
const QColor TUBE_SHADE{0x9c, 0xb4, 0xcb};
const QColor LEGS{0x9c, 0xb4, 0xcb};

struct Star {
    double x;
    double y;
    double radius;
};

// Everything is drawn on a 100 × 100 canvas and scaled to the image.
QPainterPath disc() {
    QPainterPath path;
    path.addEllipse(QPointF(50, 50), 46, 46);
    return path;
}

QPainterPath crescent(QPointF centre, double radius, QPointF cut_centre, double cut_radius) {
    QPainterPath moon;
    moon.addEllipse(centre, radius, radius);
    QPainterPath cut;
    cut.addEllipse(cut_centre, cut_radius, cut_radius);
    return moon.subtracted(cut);
}

// A four-pointed glint.
QPainterPath sparkle(QPointF c, double size) {
    QPainterPath path;
    const double w = size / 4;
    path.moveTo(c.x(), c.y() - size);
    path.quadTo(c.x() + w, c.y() - w, c.x() + size, c.y());
    path.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + size);
    path.quadTo(c.x() - w, c.y() + w, c.x() - size, c.y());
    path.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - size);
    return path;
}

void draw_sky(QPainter& p) {
    QRadialGradient glow(QPointF(42, 38), 60);
    glow.setColorAt(0, SKY_CENTRE);
    glow.setColorAt(1, SKY_EDGE);
    p.fillPath(disc(), glow);
}

void draw_stars(QPainter& p, const std::vector<Star>& stars) {
    p.setPen(Qt::NoPen);
    p.setBrush(STAR);
    for (const Star& s : stars) p.drawEllipse(QPointF(s.x, s.y), s.radius, s.radius);
}

void draw_telescope(QPainter& p) {
    // Tripod first, so the tube sits on top of it.
    p.setPen(QPen(LEGS, 2.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF mount(45, 68);
    for (QPointF foot : {QPointF(31, 93), QPointF(47, 96), QPointF(61, 92)}) p.drawLine(mount, foot);

    p.save();
    p.translate(mount);
    p.rotate(-33);
    p.setPen(Qt::NoPen);
    p.setBrush(TUBE);
    p.drawRoundedRect(QRectF(-16, -4.5, 34, 9), 2, 2);     // tube
    p.drawRoundedRect(QRectF(17, -5.8, 9, 11.6), 1.5, 1.5);  // dew shield
    p.setBrush(TUBE_SHADE);
    p.drawRect(QRectF(-16, 1.5, 34, 3));                    // shaded underside
    p.drawRoundedRect(QRectF(-21, -2, 6, 4), 1, 1);         // eyepiece
    p.setBrush(RIM);
    p.drawEllipse(QPointF(0, 0), 2.6, 2.6);                 // mount head
    p.restore();
}

void draw_rim(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(RIM, 3.2));
    p.drawPath(disc());
}

// A transparent square of `size` pixels with the night-sky disc, drawn on a 100 × 100 scale
// by `draw` (which may clip), then the rim.
template <typename Draw>
QImage draw_on_sky(int size, Draw draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    draw_sky(p);
    draw(p);
    p.setClipping(false);  // the rim lies over the edge of the disc
    draw_rim(p);
    p.end();
    return image;
}

// Small icons keep only what still reads at that size: a large crescent and two stars.
QImage draw_small(int size) {
    return draw_on_sky(size, [](QPainter& p) {
        p.fillPath(crescent({52, 50}, 27, {64, 40}, 23), MOON);
        draw_stars(p, {{26, 30, 4.2}, {72, 74, 3.6}});
    });
}

QImage draw_full(int size) {
    return draw_on_sky(size, [](QPainter& p) {
        p.setClipPath(disc());
        p.fillPath(crescent({66, 31}, 15, {72, 26}, 12.5), MOON);
        draw_stars(p, {{22, 28, 1.3}, {37, 15, 1.0}, {83, 55, 1.1}, {15, 50, 0.9}, {55, 46, 0.8},
                       {86, 36, 0.7}, {70, 70, 0.9}, {27, 60, 0.7}});
        p.fillPath(sparkle({32, 38}, 4.5), STAR);
        draw_telescope(p);
    });
}

QImage draw_icon(int size) { return size < 48 ? draw_small(size) : draw_full(size); }

QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void append_le16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void append_le32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// An icon file: a six-byte header, one sixteen-byte entry per image, then the images as PNG.
QByteArray ico_bytes(const std::vector<QImage>& images) {
    QByteArray out;
    append_le16(out, 0);  // reserved
    append_le16(out, 1);  // icon
    append_le16(out, static_cast<quint16>(images.size()));
    std::vector<QByteArray> payloads;
    for (const QImage& image : images) payloads.push_back(png_bytes(image));
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        out.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 stands for 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0');  // no palette
        out.append('\0');  // reserved
        append_le16(out, 1);   // colour planes
        append_le16(out, 32);  // bits per pixel
        append_le32(out, static_cast<quint32>(payloads[i].size()));
        append_le32(out, offset);
        offset += static_cast<quint32>(payloads[i].size());
    }
    for (const QByteArray& payload : payloads) out.append(payload);
    return out;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelvaro_make_assets <assets folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    std::vector<QImage> icons;
    for (int size : {16, 32, 48, 256}) icons.push_back(draw_icon(size));
    const bool ok = write_file(folder.filePath("zelvaro.ico"), ico_bytes(icons)) &&
                    write_file(folder.filePath("zelvaro-logo.png"), png_bytes(draw_full(192)));
    if (!ok) std::fprintf(stderr, "cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
