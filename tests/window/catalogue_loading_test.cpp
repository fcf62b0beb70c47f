// Start-up with the catalogue's enrichment behind the open window: a service that never
// answers, the kept copy of the last good file, and a download that keeps one.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>

#include "fake_http_server.h"
#include "files/catalogue_cache.h"
#include "online/http_client.h"
#include "test_window.h"
#include "window/catalogue_loading.h"

using namespace zelvaro;
using zelvaro::testing::FakeAnswer;
using zelvaro::testing::FakeHttpServer;
using zelvaro::testing::TestWindow;
using zelvaro::testing::wait_until;

namespace {

const QString LOADING = "Katalogdaten werden geladen …";

QByteArray openngc_file() {
    QFile file(ZELVARO_TEST_DATA "/openngc/NGC.csv");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window as the program opens it, before the catalogue file has come.
struct StartingWindow : TestWindow {
    explicit StartingWindow(FakeAnswer answer)
        : TestWindow([](ZelvaroSetup& setup) { setup.catalogue_pending = true; }) {
        server.answer("/NGC.csv", std::move(answer));
        show();
    }
    // `timeout`: how long the download waits for data (short only where nothing comes).
    void load(std::chrono::milliseconds timeout = CATALOG_TIMEOUT) {
        ServiceUrls urls;
        urls.openngc_csv_url = server.url("/NGC.csv").toString();
        load_catalogue(*app, {&client, urls, cache_path, timeout, CATALOG_DEADLINE});
    }
    // M1's size as the table shows it.
    QString m1_size() const { return cell(0, Column::size); }

    FakeHttpServer server;
    HttpClient client;
    QTemporaryDir cache;
    QString cache_path = cache.filePath("zelvaro/openngc.csv");
};

}  // namespace

// The window is up and says that the catalogue loads while the service has not answered;
// when it gives up, the kept file fills the table and the status names its day.
TEST(CatalogueLoading, TheWindowWaitsForNoServiceAndTakesTheKeptFile) {
    StartingWindow w(FakeAnswer::never());
    keep_catalogue_file(w.cache_path, openngc_file());
    const QDate kept_on = QFileInfo(w.cache_path).lastModified().date();
    w.load(std::chrono::milliseconds(2000));  // long enough to see the loading status on a busy machine
    ASSERT_TRUE(wait_until([&] { return !w.server.requests().empty(); }));
    EXPECT_TRUE(w.root.isVisible());
    EXPECT_EQ(w.app->status(), LOADING);
    EXPECT_EQ(w.m1_size(), "—");
    ASSERT_TRUE(wait_until([&] { return w.app->status() != LOADING; }));
    EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte. Katalogdaten vom " + kept_on.toString("dd.MM.yyyy") +
                                   " (ohne Netz).");
    EXPECT_EQ(w.m1_size(), "8.00 × 4.00′");
}

// A plan asked for meanwhile waits for the catalogue, says so, and then plans with it.
TEST(CatalogueLoading, APlanAskedForMeanwhileFollows) {
    StartingWindow w(FakeAnswer::ok(openngc_file()));
    w.c().date->setText("2026-08-02");
    w.c().make_plan->click();
    EXPECT_EQ(w.app->status(), LOADING + " Der Nachtplan folgt danach.");
    EXPECT_EQ(w.app->model()->rowCount(), 110);
    w.load();
    ASSERT_TRUE(wait_until([&] { return w.app->model()->rowCount() == 33; }));
    EXPECT_TRUE(w.app->status().startsWith("33 konfliktfrei eingeplante")) << w.app->status().toStdString();
    EXPECT_NE(w.cell(0, Column::brightness), "—");
}

// A whole file is kept for the next start; without it and without the service the table
// stays as the catalogue alone makes it.
TEST(CatalogueLoading, AWholeFileIsKeptAndNoneLeavesTheCatalogue) {
    {
        StartingWindow w(FakeAnswer::ok(openngc_file()));
        w.load();
        ASSERT_TRUE(wait_until([&] { return w.app->status() != LOADING; }));
        EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
        EXPECT_EQ(w.m1_size(), "8.00 × 4.00′");
        ASSERT_TRUE(kept_catalogue_file(w.cache_path));
        EXPECT_EQ(kept_catalogue_file(w.cache_path)->bytes, openngc_file());
    }
    for (FakeAnswer answer : {FakeAnswer::failing(503), FakeAnswer::ok("kein Katalog")}) {
        StartingWindow w(answer);
        w.load();
        ASSERT_TRUE(wait_until([&] { return w.app->status() != LOADING; }));
        EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
        EXPECT_EQ(w.m1_size(), "—");
        EXPECT_FALSE(kept_catalogue_file(w.cache_path)) << "a failed download keeps nothing";
    }
}

// Keeping the file the cache already holds writes nothing (the same file stays in place) but
// dates it anew, since the note names the day it last arrived; another file replaces it.
TEST(CatalogueLoading, TheSameFileIsOnlyDatedAnew) {
    QTemporaryDir cache;
    const QString path = cache.filePath("zelvaro/openngc.csv");
    keep_catalogue_file(path, "eins");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    }
    // A second name of the same file: a replacement would leave it on the old file, 30 days old.
    std::error_code failed;
    const std::filesystem::path twin = std::filesystem::path(cache.filePath("twin").toStdString());
    std::filesystem::create_hard_link(path.toStdString(), twin, failed);
    keep_catalogue_file(path, "eins");
    EXPECT_EQ(kept_catalogue_file(path)->saved, QDate::currentDate());
    EXPECT_EQ(kept_catalogue_file(path)->bytes, "eins");
    if (!failed) {
        EXPECT_EQ(QFileInfo(QString::fromStdString(twin.string())).lastModified().date(), QDate::currentDate());
    }
    keep_catalogue_file(path, "zwei");
    EXPECT_EQ(kept_catalogue_file(path)->bytes, "zwei");
}
