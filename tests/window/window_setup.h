#pragma once
// What the window tests share: the window's set-up without any online service, and QString
// in failure messages.
#include <QString>
#include <ostream>

#include "catalogue/enrichment.h"
#include "planning/worker_pool.h"
#include "window/table_popups.h"
#include "window/thumbnail_store.h"
#include "window/zelvaro.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace zelvaro::testing {

// The catalogue without the OpenNGC file, the repository's assets, a fixed evening, the year
// analysis on `pool`; no downloads (each test wires the ones it needs).
inline ZelvaroSetup plain_setup(Desktop& desktop, WorkerPool& pool) {
    ZelvaroSetup setup;
    setup.catalog = std::make_shared<const Catalog>(enrich_catalog(raw_catalog(), std::nullopt));
    setup.desktop = &desktop;
    setup.pool = &pool;
    setup.assets_folder = ZELVARO_SOURCE_DIR "/assets";
    setup.today = "2026-08-02";
    return setup;
}

}  // namespace zelvaro::testing
