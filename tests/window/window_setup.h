#pragma once
// What the window tests share: the window's set-up without any online service, and QString
// in failure messages.
#include <QString>
#include <QTemporaryDir>
#include <ostream>

#include "catalogue/enrichment.h"
#include "base/worker_pool.h"
#include "window/table_popups.h"
#include "window/thumbnail_store.h"
#include "window/zelvaro.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace zelvaro::testing {

// A settings file of its own for every window a test builds, in a folder that lives as long
// as the test program: saved places never reach the user's settings nor another test.
inline QString fresh_settings_file() {
    static QTemporaryDir folder;
    static int count = 0;
    return folder.filePath(QString("zelvaro-%1.conf").arg(++count));
}

// The catalogue without the OpenNGC file, the repository's assets, a fixed evening, the year
// analysis on `pool`; no downloads (each test wires the ones it needs); no saved places.
inline ZelvaroSetup plain_setup(Desktop& desktop, WorkerPool& pool) {
    ZelvaroSetup setup;
    setup.catalog = std::make_shared<const Catalog>(enrich_catalog(raw_catalog(), std::nullopt));
    setup.desktop = &desktop;
    setup.pool = &pool;
    setup.assets_folder = ZELVARO_SOURCE_DIR "/assets";
    setup.today = "2026-08-02";
    setup.settings_file = fresh_settings_file();
    return setup;
}

}  // namespace zelvaro::testing
