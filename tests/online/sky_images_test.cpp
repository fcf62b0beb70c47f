#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include "fake_http_server.h"
#include "hostile_services.h"
#include "online/sky_images.h"
#include "framing/preview_frame.h"
#include "base/number_text.h"
#include "support/event_wait.h"

using namespace zelvaro;
using namespace zelvaro::testing;

namespace {

QByteArray jpeg(int size, QColor colour) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QImage fetch(HttpClient& client, const QString& base, double ra, double dec, bool* called = nullptr,
            const SkyImageKind& kind = THUMBNAIL_IMAGE) {
    QImage result;
    bool done = false;
    QObject context;
    WorkerPool decoders(2);
    fetch_sky_image(client, decoders, base, ra, dec, kind, &context, [&](QImage image) {
        result = image;
        done = true;
    });
    zelvaro::testing::wait_until([&] { return done; }, 10000);
    if (called) *called = done;
    return result;
}

}  // namespace

TEST(SkyImages, RequestAddresses) {
    EXPECT_EQ(sky_image_url("https://alasky.cds.unistra.fr", 83.6324, 22.0174, THUMBNAIL_IMAGE).toString(),
              "https://alasky.cds.unistra.fr/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=100&height=100"
              "&fov=0.45&ra=83.6324&dec=22.0174&format=jpg");
    EXPECT_EQ(sky_image_url("http://127.0.0.1:8", 323.362583, -0.82325, PREVIEW_IMAGE).toString(),
              "http://127.0.0.1:8/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=500&height=500"
              "&fov=0.75&ra=323.362583&dec=-0.82325&format=jpg");
}

TEST(SkyImages, TheFramedPreviewAsksForTheCameraFieldAndAspect) {
    // The cut-out of M31 for an APS-C camera at 800 mm: 2 × 2 panels at 35°, with a margin.
    const Equipment camera{"APS-C", 800, PixelCount{6248, 4176}, 3.76, std::nullopt, 1.0};
    CatalogEntry m31{"M31", 10.6847, 41.2688, 3.4, "G", CatalogDetails("177.83 × 69.66′", "3.44", "", "")};
    m31.details->position_angle = 35;
    const PreviewFrame frame = preview_frame(camera, object_size(m31), frame_fit(object_size(m31), field_of_view(camera)));
    const SkyCutout cutout{frame.width, frame.height, frame.fov_degrees};
    EXPECT_EQ(cutout.width, 500);
    EXPECT_EQ(cutout.height, 334);
    EXPECT_NEAR(cutout.fov_degrees, 7.19, 0.01);  // the turned mosaic's box, 1.25 times
    EXPECT_EQ(sky_cutout_url("http://127.0.0.1:8", m31.ra, m31.dec, cutout).toString(),
              "http://127.0.0.1:8/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=500&height=334&fov=" +
                  QString::fromStdString(shortest_text(cutout.fov_degrees)) + "&ra=10.6847&dec=41.2688&format=jpg");
    EXPECT_EQ(sky_cutout_url("http://h", 0.5, -89.25, {333, 500, 0.125}).toString(),
              "http://h/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=333&height=500&fov=0.125&ra=0.5"
              "&dec=-89.25&format=jpg");
}

TEST(SkyImages, DownloadsAndDecodesOrFailsSilently) {
    FakeHttpServer server;
    const QByteArray path = "/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=100&height=100&fov=0.45"
                            "&ra=83.6324&dec=22.0174&format=jpg";
    QString base = server.url("").toString();
    HttpClient client;

    server.answer(path, FakeAnswer::ok(jpeg(100, QColor(30, 60, 90))));
    QImage image = fetch(client, base, 83.6324, 22.0174);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().values("User-Agent"), std::vector<QByteArray>{"Zelvaro/1.0"});

    // Larger than asked for: shrunk on the worker, so the window never scales a large picture.
    server.answer(path, FakeAnswer::ok(jpeg(300, QColor(30, 60, 90))));
    image = fetch(client, base, 83.6324, 22.0174);
    EXPECT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);

    server.answer(path, FakeAnswer::failing(500));
    bool called = false;
    EXPECT_TRUE(fetch(client, base, 83.6324, 22.0174, &called).isNull());
    EXPECT_TRUE(called);
    server.answer(path, FakeAnswer::ok("kein Bild"));
    EXPECT_TRUE(fetch(client, base, 83.6324, 22.0174).isNull());
}

TEST(SkyImages, HostileServicesLeaveNoImage) {
    const ServiceBody jpg{jpeg(100, QColor(30, 60, 90)), '\0', SKY_IMAGE_BODY_LIMIT};
    const SkyImageKind quick{100, "0.45", HOSTILE_TIMEOUT, HOSTILE_DEADLINE};
    HttpClient client;
    for (Hostility h : HOSTILITIES) {
        HostileService service(h, jpg);
        bool called = false;
        QImage image = fetch(client, service.base(), 83.6324, 22.0174, &called, quick);
        EXPECT_TRUE(called) << name_of(h);
        EXPECT_TRUE(!stalls(h) || service.all_closed()) << name_of(h);
        // A PNG is a picture as well; nothing else is.
        EXPECT_EQ(image.isNull(), h != Hostility::png_for_jpeg) << name_of(h);
    }
}

// The service sends JPEG; PNG is read as well, told by the first bytes, whatever the server
// calls it (the fake server says text/csv). Every other reader stays unused: a GIF of a
// 100 × 100 screen with a 40000 × 40000 frame passed the size check and took seconds.
TEST(SkyImages, OnlyJpegAndPngAreDecoded) {
    auto encoded = [](const char* format) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(QColor(30, 60, 90));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    QByteArray gif("GIF89a\x64\x00\x64\x00\x00\x00\x00", 13);                  // screen 100 × 100
    gif += QByteArray("\x2C\x00\x00\x00\x00\x40\x9C\x40\x9C\x80", 10);          // frame 40000 × 40000
    gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF\x02\x02\x44\x01\x00\x3B", 12);  // two colours, a few codes
    struct Case { const char* name; QByteArray body; bool decoded; };
    const Case cases[] = {
        {"jpeg", jpeg(40, QColor(30, 60, 90)), true},
        {"png", encoded("PNG"), true},
        {"bmp", encoded("BMP"), false},
        {"ppm", encoded("PPM"), false},
        {"gif of a huge frame", gif, false},
        {"jpeg behind a byte", " " + jpeg(40, QColor(30, 60, 90)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(!decode_sky_image(c.body).isNull(), c.decoded) << c.name;
}

TEST(SkyImages, ACutOffJpegIsNoPicture) {
    const QByteArray whole = jpeg(100, QColor(30, 60, 90));
    EXPECT_FALSE(decode_sky_image(whole).isNull());
    EXPECT_FALSE(decode_sky_image(whole + QByteArray(16, '\0')).isNull());  // padding after the end marker
    for (qsizetype cut : {qsizetype(2), whole.size() / 2, whole.size() - 1})
        EXPECT_TRUE(decode_sky_image(whole.left(cut)).isNull()) << cut;
}

TEST(SkyImages, APictureBeyondTheSideLimitIsRefused) {
    auto png = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    struct Case { int width, height; bool decoded; };
    for (Case c : {Case{SKY_IMAGE_MAX_SIDE, 1, true}, {1, SKY_IMAGE_MAX_SIDE, true}, {SKY_IMAGE_MAX_SIDE + 1, 1, false},
                   {1, SKY_IMAGE_MAX_SIDE + 1, false}}) {
        const QByteArray body = png(c.width, c.height);
        EXPECT_LT(body.size(), 10000);  // a small file for a large picture
        EXPECT_EQ(!decode_sky_image(body).isNull(), c.decoded) << c.width << " × " << c.height;
    }
}

// A survey cut-out comes in about ten scans; a file of many more is refused before the
// decoder spends a pass on each. Markers inside a segment's payload are no scans.
TEST(SkyImages, AJpegOfTooManyScansIsNoPicture) {
    QLoggingCategory::setFilterRules("qt.gui.imageio.jpeg.warning=false");  // the repeated scans
    const QByteArray plain = progressive_jpeg(64, 0, false);
    const int scans = jpeg_scan_count(plain);
    EXPECT_EQ(scans, 10);
    const QByteArray at_limit = progressive_jpeg(64, SKY_IMAGE_MAX_SCANS - scans, false);
    EXPECT_EQ(jpeg_scan_count(at_limit), SKY_IMAGE_MAX_SCANS);
    EXPECT_FALSE(decode_sky_image(at_limit).isNull());
    const QByteArray over = progressive_jpeg(64, SKY_IMAGE_MAX_SCANS - scans + 1, false);
    EXPECT_TRUE(decode_sky_image(over).isNull());

    QByteArray commented = plain;
    const QByteArray markers = QByteArray("\xFF\xDA\x00\x02").repeated(50);
    commented.insert(2, "\xFF\xFE" + QByteArray(1, char((markers.size() + 2) >> 8)) +
                            QByteArray(1, char((markers.size() + 2) & 0xFF)) + markers);
    EXPECT_EQ(jpeg_scan_count(commented), scans);
    EXPECT_FALSE(decode_sky_image(commented).isNull());

    // 2048 × 2048 and well inside the body limit; decoded, it took most of a minute.
    const QByteArray hostile = progressive_jpeg(2048, 10000, false);
    EXPECT_LT(hostile.size(), SKY_IMAGE_BODY_LIMIT);
    EXPECT_EQ(jpeg_scan_count(hostile), 10010);
    EXPECT_TRUE(decode_sky_image(hostile).isNull());

    FakeHttpServer server;
    server.answer_every_path(FakeAnswer::ok(hostile));
    HttpClient client;
    bool called = false;
    EXPECT_TRUE(fetch(client, server.url("").toString(), 83.6324, 22.0174, &called).isNull());
    EXPECT_TRUE(called);
}

// 110 pictures asked for at once are decoded on the pool, not on the caller's thread, and
// arrive on it, shrunk; none for a context that has gone before its picture was done. (One
// worker keeps the order, so the picture after the dropped one shows that it was dropped.)
TEST(SkyImages, ManyDecodesShareThePoolAndArriveOnTheCallersThread) {
    WorkerPool decoders(1);
    const QByteArray body = jpeg(300, QColor(30, 60, 90));
    int arrived = 0, shrunk = 0, late = 0;
    bool after = false;
    QObject context;
    for (int i = 0; i < 110; ++i)
        decode_sky_image_later(decoders, body, 80, &context, [&](QImage image) {
            ++arrived;
            shrunk += image.size() == QSize(80, 80);
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
        });
    {
        QObject gone;
        decode_sky_image_later(decoders, body, 80, &gone, [&](QImage) { ++late; });
    }
    decode_sky_image_later(decoders, body, 80, &context, [&](QImage) { after = true; });
    EXPECT_EQ(arrived, 0);  // never on the caller's thread at once
    ASSERT_TRUE(wait_until([&] { return after; }));
    EXPECT_EQ(arrived, 110);
    EXPECT_EQ(shrunk, 110);
    EXPECT_EQ(late, 0);
}
