#pragma once
// The addresses of the outside services, with their defaults and the overrides a user may set.
#include <QProcessEnvironment>
#include <QString>

namespace zelvaro {

// The raw download of the OpenNGC catalogue file database_files/NGC.csv.
inline constexpr const char* OPENNGC_CSV_URL =
    "https://raw.githubusercontent.com/mattiaverga/OpenNGC/master/database_files/NGC.csv";
inline constexpr const char* HIPS2FITS_BASE_URL = "https://alasky.cds.unistra.fr";
inline constexpr const char* NOMINATIM_BASE_URL = "https://nominatim.openstreetmap.org";
inline constexpr const char* WIKIPEDIA_BASE_URL = "https://de.wikipedia.org";

struct ServiceUrls {
    QString openngc_csv_url = OPENNGC_CSV_URL;
    QString hips2fits_base_url = HIPS2FITS_BASE_URL;
    QString nominatim_base_url = NOMINATIM_BASE_URL;
    QString wikipedia_base_url = WIKIPEDIA_BASE_URL;

    // The defaults, each replaced by its variable when that is set and not empty:
    // ZELVARO_OPENNGC_URL (a file:// URL of a local NGC.csv works too), ZELVARO_HIPS2FITS_URL,
    // ZELVARO_NOMINATIM_URL, ZELVARO_WIKIPEDIA_URL.
    static ServiceUrls from_environment(
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
};

}  // namespace zelvaro
