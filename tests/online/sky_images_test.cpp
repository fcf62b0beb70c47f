#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "fake_http_server.h"
#include "online/sky_images.h"

using namespace zelvaro;
using zelvaro::testing::FakeAnswer;
using zelvaro::testing::FakeHttpServer;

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

QImage fetch(HttpClient& client, const QString& base, double ra, double dec, bool* called = nullptr) {
    QImage result;
    bool done = false;
    QObject context;
    fetch_sky_image(client, base, ra, dec, THUMBNAIL_IMAGE, &context, [&](QImage image) {
        result = image;
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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

    server.answer(path, FakeAnswer::failing(500));
    bool called = false;
    EXPECT_TRUE(fetch(client, base, 83.6324, 22.0174, &called).isNull());
    EXPECT_TRUE(called);
    server.answer(path, FakeAnswer::ok("kein Bild"));
    EXPECT_TRUE(fetch(client, base, 83.6324, 22.0174).isNull());
}
