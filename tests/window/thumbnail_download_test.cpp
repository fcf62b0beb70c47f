// Thumbnails through the real HTTP client against a local stand-in for hips2fits.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeView>

#include "catalogue/enrichment.h"
#include "test_window.h"
#include "fake_http_server.h"
#include "hostile_services.h"
#include "online/http_client.h"
#include "online/sky_images.h"
#include "table/columns.h"
#include "window/plan_table_model.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::wait_until;
using namespace zelvaro::testing;

namespace {

QByteArray thumbnail_path(const std::string& ra, const std::string& dec) {
    return QByteArray("/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=100&height=100&fov=0.45&ra=") +
           ra.c_str() + "&dec=" + dec.c_str() + "&format=jpg";
}

QByteArray red_jpeg() {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(QColor(220, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

}  // namespace

TEST(ThumbnailDownload, TwelvePerFillWithTheExactQueryAndARetryAfterFailure) {
    FakeHttpServer server;
    server.answer(thumbnail_path("83.6324", "22.0174"), FakeAnswer::failing(500));    // M1
    server.answer(thumbnail_path("323.362583", "-0.82325"), FakeAnswer::ok(red_jpeg()));  // M2
    WorkerPool decoders(2);
    HttpClient client;
    const QString base = server.url("").toString();
    TestWindow w([&](ZelvaroSetup& setup) {
        setup.fetch_sky_thumbnail = [&](const std::string&, double ra, double dec, std::function<void(QImage)> done) {
            fetch_sky_image(client, decoders, base, ra, dec, THUMBNAIL_IMAGE, qApp, std::move(done));
        };
    });
    Zelvaro& app = *w.app;

    ASSERT_TRUE(wait_until([&] { return app.thumbnails().pending().empty(); }));
    std::set<QByteArray> paths;
    for (const auto& request : server.requests()) {
        paths.insert(request.path);
        EXPECT_EQ(request.values("User-Agent"), std::vector<QByteArray>{"Zelvaro/1.0"});
    }
    EXPECT_EQ(paths.size(), 12u);
    EXPECT_TRUE(paths.count(thumbnail_path("83.6324", "22.0174")));
    EXPECT_TRUE(paths.count(thumbnail_path("40.669622", "-0.013294")) == 0);  // M77 is not among the first twelve

    // M2 arrived: framed and drawn into its row. M1 failed: the placeholder stays.
    ASSERT_EQ(app.thumbnails().images().count("M2"), 1u);
    QImage m2 = app.model()->index(1, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
    QColor sky = m2.pixel(50, 50);
    EXPECT_GT(sky.red(), 180);
    EXPECT_LT(sky.green(), 40);
    EXPECT_EQ(QColor(m2.pixel(7, 7)), QColor("#5483a8"));  // the frame
    EXPECT_EQ(app.thumbnails().images().count("M1"), 0u);
    QImage m1 = app.model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_EQ(QColor(m1.pixel(50, 50)), QColor("#081525"));

    // A refill asks again for every one of the first twelve that failed (the server knows
    // only M1 and M2), not for the stored M2.
    size_t before = server.requests().size();
    server.answer(thumbnail_path("83.6324", "22.0174"), FakeAnswer::ok(red_jpeg()));
    emit app.tree()->header()->sectionClicked(static_cast<int>(Column::object));
    ASSERT_TRUE(wait_until([&] { return app.thumbnails().images().count("M1") == 1 && app.thumbnails().pending().empty(); }));
    std::set<QByteArray> again;
    for (size_t i = before; i < server.requests().size(); ++i) again.insert(server.requests()[i].path);
    EXPECT_EQ(again.size(), 11u);
    EXPECT_EQ(again.count(thumbnail_path("323.362583", "-0.82325")), 0u);
}

// Whatever the service does, the rows keep their placeholder and every id is free for the
// next request; only a picture in another format than JPEG is a picture all the same.
TEST(ThumbnailDownload, HostileServicesLeaveThePlaceholderAndFreeTheId) {
    const ServiceBody jpg{red_jpeg(), '\0', SKY_IMAGE_BODY_LIMIT};
    const SkyImageKind quick{100, "0.45", HOSTILE_TIMEOUT, HOSTILE_DEADLINE};
    for (Hostility h : HOSTILITIES) {
        HostileService service(h, jpg);
        WorkerPool decoders(2);
        HttpClient client;
        TestWindow w([&](ZelvaroSetup& setup) {
            setup.fetch_sky_thumbnail = [&, base = service.base()](const std::string&, double ra, double dec,
                                                                   std::function<void(QImage)> done) {
                fetch_sky_image(client, decoders, base, ra, dec, quick, qApp, std::move(done));
            };
        });
        Zelvaro& app = *w.app;

        ASSERT_TRUE(wait_until([&] { return app.thumbnails().pending().empty(); })) << name_of(h);
        const bool picture = h == Hostility::png_for_jpeg;
        EXPECT_EQ(app.thumbnails().images().size(), picture ? 12u : 0u) << name_of(h);
        QImage m1 = app.model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
        EXPECT_EQ(QColor(m1.pixel(50, 50)) == QColor("#081525"), !picture) << name_of(h);
        EXPECT_TRUE(w.desktop.messages.empty()) << name_of(h);
    }
}
