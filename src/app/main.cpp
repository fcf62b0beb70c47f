// Zelvaro: start-up in its fixed order, then the window's event loop.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QStyleFactory>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/app_info.h"
#include "catalogue/enrichment.h"
#include "files/standard_output.h"
#include "online/catalog_download.h"
#include "online/http_client.h"
#include "online/service_urls.h"
#include "online/sky_images.h"
#include "planning/dates.h"
#include "window/app_identity.h"
#include "files/catalogue_cache.h"
#include "window/asset_folder.h"
#include "window/catalogue_loading.h"
#include "window/desktop.h"
#include "window/qt_translations.h"
#include "window/screen_fit.h"
#include "window/zelvaro.h"

using namespace zelvaro;

namespace {

const char* const HELP =
    "Aufruf: zelvaro [Qt-Optionen]\n"
    "Öffnet das Fenster von Zelvaro, das eine Beobachtungsnacht der 110 Messier-Objekte plant.\n\n"
    "  -h, --help     Diese Hilfe zeigen\n"
    "  -V, --version  Die Version zeigen\n\n"
    "Die allgemeinen Optionen von Qt gelten, z. B. -platform NAME oder -style NAME.\n"
    "Umgebungsvariablen ZELVARO_OPENNGC_URL, ZELVARO_HIPS2FITS_URL, ZELVARO_NOMINATIM_URL und\n"
    "ZELVARO_WIKIPEDIA_URL: Adressen der Dienste für einen Lauf (leer: die eingebauten).\n"
    "Planen ohne Fenster: zelvaro-cli --help\n";

// --help and --version are answered as by any command-line program, before a window or even
// a display is needed; nothing otherwise.
std::optional<int> answer_without_window(int argc, char** argv) {
    if (argc != 2) return std::nullopt;
    std::string text;
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) text = HELP;
    else if (!std::strcmp(argv[1], "--version") || !std::strcmp(argv[1], "-V")) text = "zelvaro " + std::string(VERSION) + "\n";
    else return std::nullopt;
    const Result<void> written = write_standard_output(text);
    if (written) return 0;
    if (written.kind() != ErrorKind::reader_gone) std::fprintf(stderr, "%s\n", written.message().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    hold_missing_standard_descriptors();
    if (std::optional<int> status = answer_without_window(argc, argv)) return *status;
    QApplication app(argc, argv);
    set_application_identity();
    install_qt_translations(qt_translation_folders(QCoreApplication::applicationDirPath()));
    // The year analysis and the sky images' decoding run here; closing the window drops what
    // has not started and waits for what runs.
    WorkerPool pool(WorkerPool::default_workers());
    HttpClient client;
    ServiceUrls urls = ServiceUrls::from_environment();

    // The window opens at once with the catalogue's own data; sizes and brightness follow
    // when the OpenNGC file (or the kept copy of it) has been read.
    auto catalog = std::make_shared<const Catalog>(enrich_catalog(raw_catalog(), std::nullopt));

    QWidget window;
    const QString assets = assets_folder(QCoreApplication::applicationDirPath(), QStringLiteral(ZELVARO_INSTALLED_ASSETS));
    window.setWindowIcon(QIcon(assets + "/zelvaro.ico"));  // a missing icon leaves the default
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);

    QtDesktop desktop;
    ZelvaroSetup setup;
    setup.catalog = catalog;
    setup.catalogue_pending = true;
    setup.desktop = &desktop;
    setup.assets_folder = assets;
    // Before noon the night in progress is last evening's.
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime as_utc(local.date(), local.time(), Qt::UTC);  // the wall clock's reading, as a count
    setup.today = iso_date(evening_of(std::chrono::local_seconds(std::chrono::seconds(as_utc.toSecsSinceEpoch()))));
    setup.pool = &pool;
    auto sky_images = [&client, &pool, &app, base = urls.hips2fits_base_url](SkyImageKind kind) -> SkyImageFetch {
        return [&client, &pool, &app, base, kind](const std::string&, double ra, double dec,
                                                  std::function<void(QImage)> done) {
            fetch_sky_image(client, pool, base, ra, dec, kind, &app, std::move(done));
        };
    };
    setup.fetch_sky_thumbnail = sky_images(THUMBNAIL_IMAGE);
    setup.fetch_sky_preview = sky_images(PREVIEW_IMAGE);
    setup.fetch_sky_cutout = [&client, &pool, &app, base = urls.hips2fits_base_url](
                                 const std::string&, double ra, double dec, const SkyCutout& cutout,
                                 std::function<void(QImage)> done) {
        fetch_sky_cutout(client, pool, base, ra, dec, cutout, &app, std::move(done));
    };
    setup.http = &client;
    setup.nominatim_base_url = urls.nominatim_base_url;
    setup.wikipedia_base_url = urls.wikipedia_base_url;
    std::unique_ptr<Zelvaro> zelvaro;
    try {
        zelvaro = std::make_unique<Zelvaro>(&window, std::move(setup));
    } catch (const std::exception& failure) {
        desktop.message(nullptr, MessageKind::Error, QString::fromStdString(failure_message(failure)));
        return 1;
    }
    // The size the content asks for, not the toolkit's cut at two thirds of the screen.
    fit_to_screen(&window);
    window.show();
    load_catalogue(*zelvaro, {&client, urls, catalogue_cache_path()});
    return app.exec();
}
