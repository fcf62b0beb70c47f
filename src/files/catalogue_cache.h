#pragma once
// The last catalogue file that arrived whole, kept in the cache folder so that a start
// without network enriches the catalogue as at home. The window and the command line share it.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace zelvaro {

struct KeptCatalogue {
    QByteArray bytes;
    QDate saved;  // the local day it was kept
};

// "<cache folder>/zelvaro/openngc.csv", one file for both programs.
QString catalogue_cache_path();

// Replaces the kept file atomically, or only dates it anew when it holds these bytes already;
// a cache that cannot be written is no fault of the start.
void keep_catalogue_file(const QString& path, const QByteArray& bytes);

// The kept file, or none when there is none or it cannot be read.
std::optional<KeptCatalogue> kept_catalogue_file(const QString& path);

// "Katalogdaten vom 20.12.2026 (ohne Netz)".
QString kept_catalogue_note(const QDate& saved);

}  // namespace zelvaro
