/*
 * Checks how the addresses of the four online services are chosen: a built-in default for each,
 * replaced by an environment variable that is set and not empty. The environment is passed in as
 * an object, so variables set on the machine running the tests have no influence.
 */
#include <gtest/gtest.h>

#include "online/service_urls.h"

using namespace zelvaro;

TEST(ServiceUrls, HttpsDefaults) {
    const ServiceUrls urls = ServiceUrls::from_environment(QProcessEnvironment());
    EXPECT_EQ(urls.openngc_csv_url,
              "https://raw.githubusercontent.com/mattiaverga/OpenNGC/master/database_files/NGC.csv");
    EXPECT_EQ(urls.hips2fits_base_url, "https://alasky.cds.unistra.fr");
    EXPECT_EQ(urls.nominatim_base_url, "https://nominatim.openstreetmap.org");
    EXPECT_EQ(urls.wikipedia_base_url, "https://de.wikipedia.org");
}

TEST(ServiceUrls, EnvironmentOverridesEachAddress) {
    QProcessEnvironment environment;
    environment.insert("ZELVARO_OPENNGC_URL", "file:///srv/spiegel/NGC.csv");
    environment.insert("ZELVARO_HIPS2FITS_URL", "http://127.0.0.1:8001/hips2fits");
    environment.insert("ZELVARO_NOMINATIM_URL", "http://127.0.0.1:8002");
    environment.insert("ZELVARO_WIKIPEDIA_URL", "");  // empty: the default stays
    // Lacks the _URL ending. The default expected for Wikipedia below shows that such a near miss
    // is ignored.
    environment.insert("ZELVARO_WIKIPEDIA", "http://falsch");
    const ServiceUrls urls = ServiceUrls::from_environment(environment);
    EXPECT_EQ(urls.openngc_csv_url, "file:///srv/spiegel/NGC.csv");
    EXPECT_EQ(urls.hips2fits_base_url, "http://127.0.0.1:8001/hips2fits");
    EXPECT_EQ(urls.nominatim_base_url, "http://127.0.0.1:8002");
    EXPECT_EQ(urls.wikipedia_base_url, "https://de.wikipedia.org");
}
