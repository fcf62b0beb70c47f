// Zelvaro: start-up in its fixed order, then the window's event loop.
#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>
#include <memory>

#include "catalogue/enrichment.h"
#include "online/catalog_download.h"
#include "online/http_client.h"
#include "online/service_urls.h"
#include "online/sky_images.h"
#include "window/asset_folder.h"
#include "window/desktop.h"
#include "window/zelvaro.h"

using namespace zelvaro;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt's own texts (the buttons of message boxes and file dialogs) in German, where installed.
    QTranslator qt_german;
    if (qt_german.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qt_german);
    HttpClient client;
    ServiceUrls urls = ServiceUrls::from_environment();

    // The catalogue is complete before any window exists; without the file it still is.
    auto catalog = std::make_shared<const Catalog>(enrich_catalog(raw_catalog(), fetch_catalog_details(client, urls)));

    QWidget window;
    const QString assets = assets_folder(QCoreApplication::applicationDirPath(), QStringLiteral(ZELVARO_INSTALLED_ASSETS));
    window.setWindowIcon(QIcon(assets + "/zelvaro.ico"));  // a missing icon leaves the default
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);

    QtDesktop desktop;
    ZelvaroSetup setup;
    setup.catalog = catalog;
    setup.desktop = &desktop;
    setup.assets_folder = assets;
    setup.today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    auto sky_images = [&client, &app, base = urls.hips2fits_base_url](SkyImageKind kind) -> SkyImageFetch {
        return [&client, &app, base, kind](const std::string&, double ra, double dec, std::function<void(QImage)> done) {
            fetch_sky_image(client, base, ra, dec, kind, &app, std::move(done));
        };
    };
    setup.fetch_sky_thumbnail = sky_images(THUMBNAIL_IMAGE);
    setup.fetch_sky_preview = sky_images(PREVIEW_IMAGE);
    setup.http = &client;
    setup.nominatim_base_url = urls.nominatim_base_url;
    setup.wikipedia_base_url = urls.wikipedia_base_url;
    std::unique_ptr<Zelvaro> zelvaro;
    try {
        zelvaro = std::make_unique<Zelvaro>(&window, std::move(setup));
    } catch (const std::exception& failure) {
        desktop.message(nullptr, MessageKind::Error, QString::fromUtf8(failure.what()));
        return 1;
    }
    // The size the content asks for, not the toolkit's cut at two thirds of the screen.
    window.resize(window.sizeHint().expandedTo(window.minimumSize()));
    window.show();
    return app.exec();
}
