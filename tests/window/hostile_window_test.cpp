// The window against hostile services through the real HTTP client: the place search and
// the previews walk the one list of faults, and a hover through every row meets a slow one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <QCheckBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <iostream>
#include <map>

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

const QString BERLIN_LAT = "52.52", BERLIN_LON = "13.405";
const QByteArray TOELZ_HIT = R"([{"lat":"47.7607","lon":"11.5589","display_name":"Bad Tölz"}])";

// The longest time the event loop went without running a 1 ms timer, while it lives.
class LoopWatch {
public:
    LoopWatch() {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
            ++ticks_;
        });
        timer_.start(1);
    }
    qint64 worst_ms() const { return worst_; }
    int ticks() const { return ticks_; }

private:
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0, worst_ = 0;
    int ticks_ = 0;
};

// Sky images through the real client; every arrival is counted and checked for its thread.
struct SkyService {
    HttpClient& client;
    QString base;
    SkyImageKind kind;
    QObject* context = qApp;  // lives through every test
    int arrived = 0;
    int off_thread = 0;
    WorkerPool decoders{2};

    SkyImageFetch fetch() {
        return [this](const std::string&, double ra, double dec, std::function<void(QImage)> done) {
            fetch_sky_image(client, decoders, base, ra, dec, kind, context, [this, done = std::move(done)](QImage sky) {
                ++arrived;
                if (QThread::currentThread() != qApp->thread()) ++off_thread;
                done(std::move(sky));
            });
        };
    }
};

// The test window, shown, so that motions over its table find their targets.
struct ShownWindow : TestWindow {
    explicit ShownWindow(const Adjust& adjust) : TestWindow(adjust) { show(); }
    // Over the thumbnail part of a row's picture cell.
    void hover_picture(int row) { move_to_cell(row, Column::picture, 50); }
};

std::optional<QString> exact_description(Hostility h) {
    switch (h) {
        case Hostility::never_answers:
        case Hostility::trickles:
        case Hostility::drips:
        case Hostility::redirect_to_silence: return "Zeitüberschreitung: Der Suchdienst hat nicht rechtzeitig geantwortet.";
        case Hostility::not_found: return "Der Suchdienst antwortete mit HTTP-Status 404.";
        case Hostility::server_error: return "Der Suchdienst antwortete mit HTTP-Status 500.";
        case Hostility::empty_body:
        case Hostility::garbage:
        case Hostility::truncated_jpeg:
        case Hostility::png_for_jpeg: return "Die Antwort des Suchdienstes ist kein gültiges JSON.";
        case Hostility::oversized_body:
        case Hostility::endless_body: return "Die Antwort des Suchdienstes ist zu lang.";
        default: return std::nullopt;
    }
}

}  // namespace

// Every fault ends in the error box with a description, the failure status and the form as
// it was; the window's loop keeps running meanwhile.
TEST(HostileWindow, EveryFaultOfThePlaceSearchEndsInItsErrorBox) {
    // Blanks after the array keep the answer what it is, up to the limit and beyond.
    const ServiceBody answer{TOELZ_HIT, ' ', PLACE_SEARCH_BODY_LIMIT};
    for (Hostility h : HOSTILITIES) {
        SCOPED_TRACE(name_of(h));
        HostileService service(h, answer);
        HttpClient client;
        TestWindow w([&](ZelvaroSetup& setup) {
            setup.http = &client;
            setup.nominatim_base_url = service.base();
            setup.place_search_timeout = HOSTILE_TIMEOUT;
        });
        Zelvaro& app = *w.app;
        const FakeDesktop& desktop = w.desktop;
        app.controls().place->setText("Bad Tölz");
        app.controls().utc_offset->setText("1.0");
        LoopWatch watch;
        app.controls().search_place->click();
        ASSERT_TRUE(wait_until([&] { return app.status() != "Ort wird gesucht …"; }));
        // A quick fault may end before the watch's first tick; a stalling one must not stop the loop.
        if (stalls(h)) {
            EXPECT_GT(watch.ticks(), 0);
        }

        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
        const QString text = desktop.messages[0].text;
        ASSERT_TRUE(text.startsWith("Ortssuche fehlgeschlagen:\n")) << text.toStdString();
        const QString description = text.mid(QString("Ortssuche fehlgeschlagen:\n").size());
        EXPECT_FALSE(description.trimmed().isEmpty());
        if (std::optional<QString> exact = exact_description(h)) {
            EXPECT_EQ(description, *exact);
        }
        EXPECT_EQ(app.status(), "Ortssuche fehlgeschlagen.");
        EXPECT_EQ(app.controls().latitude->text(), BERLIN_LAT);
        EXPECT_EQ(app.controls().longitude->text(), BERLIN_LON);
        EXPECT_EQ(app.controls().place->text(), "Bad Tölz");
        EXPECT_EQ(app.controls().utc_offset->text(), "1.0");
    }
}

// The answer one byte short of the limit is still read: the limit refuses only what is over it.
TEST(HostileWindow, APlaceAnswerJustInsideTheLimitIsAHit) {
    FakeHttpServer server;
    server.answer_every_path(FakeAnswer::ok(TOELZ_HIT + QByteArray(PLACE_SEARCH_BODY_LIMIT - TOELZ_HIT.size(), ' ')));
    HttpClient client;
    TestWindow w([&](ZelvaroSetup& setup) {
        setup.http = &client;
        setup.nominatim_base_url = server.url("").toString();
    });
    Zelvaro& app = *w.app;
    const FakeDesktop& desktop = w.desktop;
    app.controls().place->setText("Bad Tölz");
    app.controls().search_place->click();
    ASSERT_TRUE(wait_until([&] { return app.status() != "Ort wird gesucht …"; }));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(app.status(), "Ort gefunden: Bad Tölz; Zeitzone: Europe/Zurich (UTC+2.0 am 02.08.2026)");
    EXPECT_EQ(app.controls().latitude->text(), "47.7607");
}

// A failed preview is silent: the loading pop-up stays and nothing is stored; only a picture
// in another format than JPEG is a picture all the same.
TEST(HostileWindow, EveryFaultOfThePreviewsLeavesTheLoadingPopUp) {
    const ServiceBody jpg{encoded_image(500, QColor(30, 60, 90), "JPG"), '\0', SKY_IMAGE_BODY_LIMIT};
    for (Hostility h : HOSTILITIES) {
        SCOPED_TRACE(name_of(h));
        HostileService service(h, jpg);
        HttpClient client;
        SkyService previews{client, service.base(), SkyImageKind{500, "0.75", HOSTILE_TIMEOUT, HOSTILE_DEADLINE}};
        ShownWindow w([&](ZelvaroSetup& setup) { setup.fetch_sky_preview = previews.fetch(); });
        LoopWatch watch;
        w.hover_picture(0);
        QPointer<QWidget> loading = w.app->popups().header_tip();
        ASSERT_TRUE(loading);
        ASSERT_TRUE(wait_until([&] { return previews.arrived == 1; }));
        EXPECT_GT(watch.ticks(), 0);
        EXPECT_EQ(previews.off_thread, 0);
        const bool picture = h == Hostility::png_for_jpeg;
        EXPECT_EQ(w.app->popups().large_images().size(), picture ? 1u : 0u);
        if (picture) {
            EXPECT_TRUE(!loading || !loading->isVisible());
        } else {
            EXPECT_EQ(w.app->popups().header_tip(), loading.data());
            EXPECT_TRUE(loading->isVisible());
            EXPECT_EQ(qobject_cast<QLabel*>(loading.data())->text(), "M1: Vorschau nicht verfügbar.");
        }
        EXPECT_TRUE(w.desktop.messages.empty());
    }
}

// Two quick passes over every row's thumbnail against a service that answers late: each
// thumbnail is asked for once (pending, then stored), a preview on every hover into one not
// stored yet, also in the second pass, and a third pass asks for nothing. The worst stall of
// the loop is printed. The answers queue up behind the client's few connections per host, so
// a short delay still leaves previews unstored for the second pass.
TEST(HostileWindow, AQuickHoverThroughEveryRowLosesAndDoublesNothing) {
    FakeHttpServer server;
    server.answer_every_path(FakeAnswer::late(encoded_image(100, QColor(200, 40, 40), "JPG"), std::chrono::milliseconds(120)));
    HttpClient client;
    SkyService thumbnails{client, server.url("").toString(), THUMBNAIL_IMAGE};
    SkyService previews{client, server.url("").toString(), PREVIEW_IMAGE};
    ShownWindow w([&](ZelvaroSetup& setup) {
        setup.fetch_sky_thumbnail = thumbnails.fetch();
        setup.fetch_sky_preview = previews.fetch();
    });
    const int rows = w.app->model()->rowCount();
    ASSERT_EQ(rows, 110);

    // A hover into a stored preview shows it and asks for nothing; how many are stored by the
    // second pass depends on the machine's pace.
    LoopWatch watch;
    int unstored_hovers = 0, unstored_in_second_pass = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < rows; ++row) {
            const bool unstored = w.app->popups().large_images().count(w.app->model()->items()[size_t(row)].cells[0]) == 0;
            unstored_hovers += unstored;
            unstored_in_second_pass += pass == 1 && unstored;
            w.hover_picture(row);
            QCoreApplication::processEvents();
        }
    ASSERT_GE(unstored_hovers, rows);
#ifndef _WIN32
    // Under Wine a pass is slower than the answers; a longer delay would queue the 220 requests
    // past their time-outs, so there the second pass may find every preview stored.
    ASSERT_GT(unstored_in_second_pass, 0);
#endif
    ASSERT_TRUE(wait_until([&] { return thumbnails.arrived == rows && previews.arrived == unstored_hovers; }, 120000))
        << thumbnails.arrived << " Vorschaubilder, " << previews.arrived << " Vorschauen";
    const qint64 worst = watch.worst_ms();

    EXPECT_EQ(thumbnails.off_thread + previews.off_thread, 0);
    EXPECT_TRUE(w.app->thumbnails().pending().empty());
    EXPECT_EQ(w.app->thumbnails().images().size(), size_t(rows));
    EXPECT_EQ(w.app->popups().large_images().size(), size_t(rows));
    std::map<QByteArray, int> thumbnail_paths;
    int preview_requests = 0;
    for (const ReceivedRequest& request : server.requests()) {
        if (request.path.contains("width=100")) ++thumbnail_paths[request.path];
        else if (request.path.contains("width=500")) ++preview_requests;
    }
    EXPECT_EQ(thumbnail_paths.size(), size_t(rows));
    for (const auto& [path, count] : thumbnail_paths) EXPECT_EQ(count, 1) << path.toStdString();
    EXPECT_EQ(preview_requests, unstored_hovers);

    const size_t before = server.requests().size();
    for (int row = 0; row < rows; ++row) {
        w.hover_picture(row);
        QCoreApplication::processEvents();
    }
    let_events_run(300);  // a late request would come now
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_TRUE(w.desktop.messages.empty());

    RecordProperty("worst_event_loop_block_ms", int(worst));
    std::cout << "Längste Blockade der Ereignisschleife beim Überfahren aller Zeilen: " << worst << " ms ("
              << unstored_hovers << " Vorschauen angefragt)\n";
}

// Sky images are decoded off the window's thread, and a file of thousands of scans (185 KB,
// most of a minute for the decoder) is refused: clicks posted every 50 ms while the start-up
// thumbnails arrive are each handled once and in order, the first of them before the images
// are done, for large real pictures too. How long a click waits is BM_ClickWhileSkyImagesDecode.
TEST(HostileWindow, ClicksAreHandledWhileSkyImagesDecode) {
    QLoggingCategory::setFilterRules("qt.gui.imageio.jpeg.warning=false");
    struct Case { const char* name; QByteArray body; bool picture; };
    for (const Case& c : {Case{"10 010 scans", progressive_jpeg(2048, 10000, false), false},
                          Case{"2048 × 2048 of noise", progressive_jpeg(2048, 0, true), true}}) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        server.answer_every_path(FakeAnswer::ok(c.body));
        HttpClient client;
        SkyService thumbnails{client, server.url("").toString(), THUMBNAIL_IMAGE};
        ShownWindow w([&](ZelvaroSetup& setup) { setup.fetch_sky_thumbnail = thumbnails.fetch(); });
        QCheckBox* box = w.app->controls().coverage;
        const bool checked = box->isChecked();

        // Per handled click: the box's state then, and how many images had arrived.
        int posted = 0;
        std::vector<bool> states;
        std::vector<int> arrived_then;
        QObject::connect(box, &QCheckBox::toggled, box, [&](bool on) {
            states.push_back(on);
            arrived_then.push_back(thumbnails.arrived);
        });
        auto click = [&] {
            if (posted > int(states.size())) return;  // one click at a time
            ++posted;
            const QPointF at = QRectF(box->rect()).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(box, new QMouseEvent(type, at, box->mapToGlobal(at), Qt::LeftButton,
                                                                 type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                  : Qt::NoButton,
                                                                 Qt::NoModifier));
        };
        QTimer clicker;
        QObject::connect(&clicker, &QTimer::timeout, click);
        click();
        clicker.start(50);
        ASSERT_TRUE(wait_until([&] { return w.app->thumbnails().pending().empty(); }, 60000));
        clicker.stop();
        ASSERT_TRUE(wait_until([&] { return int(states.size()) == posted; }));

        for (std::size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], i % 2 == 0 ? !checked : checked) << "click " << i;
        ASSERT_FALSE(arrived_then.empty());
        EXPECT_LT(arrived_then.front(), 12);
        EXPECT_TRUE(std::is_sorted(arrived_then.begin(), arrived_then.end()));
        EXPECT_EQ(box->isChecked(), posted % 2 ? !checked : checked);
        EXPECT_EQ(thumbnails.arrived, 12);
        EXPECT_EQ(thumbnails.off_thread, 0);
        EXPECT_EQ(w.app->thumbnails().images().size(), c.picture ? 12u : 0u);
    }
}
