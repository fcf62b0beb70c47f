/*
 * Builds the set of service addresses from the built-in defaults, then lets one environment
 * variable for each replace its own.
 */
#include "online/service_urls.h"

namespace zelvaro {
namespace {

void override_from(const QProcessEnvironment& environment, const QString& name, QString& url) {
    // An unset variable reads as empty text, so one test covers both cases and url keeps the
    // default it came in with.
    QString value = environment.value(name);
    if (!value.isEmpty()) url = value;
}

}  // namespace

ServiceUrls ServiceUrls::from_environment(const QProcessEnvironment& environment) {
    ServiceUrls urls;
    override_from(environment, QStringLiteral("ZELVARO_OPENNGC_URL"), urls.openngc_csv_url);
    override_from(environment, QStringLiteral("ZELVARO_HIPS2FITS_URL"), urls.hips2fits_base_url);
    override_from(environment, QStringLiteral("ZELVARO_NOMINATIM_URL"), urls.nominatim_base_url);
    override_from(environment, QStringLiteral("ZELVARO_WIKIPEDIA_URL"), urls.wikipedia_base_url);
    return urls;
}

}  // namespace zelvaro
