/*
 * Pins the built-in Messier catalogue and the lookups around it: order and coordinates, type names
 * and topics, discovery records, enrichment without a file and the reading of ids. The tests share
 * raw_catalog() by const reference, and the enrichment test checks the catalogue that
 * enrich_catalog returns. Counts and coordinates are exact, so a change of the data must be
 * matched here.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogue/catalog.h"
#include "catalogue/enrichment.h"

using namespace zelvaro;

TEST(Catalog, HundredAndTenEntriesInNumericOrder) {
    const Catalog& c = raw_catalog();
    ASSERT_EQ(c.size(), 110u);
    // Index and number differ by one: M7 is c[6]. The lookups by index below rest on this.
    for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(messier_number(c[i].id), int(i + 1)) << c[i].id;
    EXPECT_EQ(c[0].id, "M1");
    EXPECT_EQ(c[109].id, "M110");
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](auto& e) { return !e.listed_magnitude; }), 48);
    // Exact comparison of doubles: a rounded coordinate fails.
    EXPECT_EQ(c[109].ra, 10.091905);
    EXPECT_EQ(c[51].ra, 351.195);
    EXPECT_EQ(c[6].dec, -34.841111);
    EXPECT_EQ(c[81].dec, 69.679703);
    for (const auto& e : c) EXPECT_FALSE(e.details) << e.id;
}

TEST(Catalog, TypeTables) {
    struct Case { const char* code; const char* name; const char* topic; };
    for (Case t : {Case{"?", "Doppelstern", "Doppelstern"}, {"As*", "Sternfeld", "Sternhaufen"},
                   {"err", "Sternfeld", "Sternhaufen"}, {"SNR", "Supernova-Überrest", "Supernovaüberrest"},
                   {"HII", "Emissionsnebel", "H-II-Gebiet"}, {"OpC", "Offener Sternhaufen", "Offener_Sternhaufen"},
                   {"XYZ", "XYZ", "Astronomisches_Objekt"}}) {
        // The unlisted code XYZ stays its own name and gets the general topic, the value the loop
        // below refuses for codes in use.
        EXPECT_EQ(type_name(t.code), t.name);
        EXPECT_EQ(wikipedia_topic(t.code), t.topic);
    }
    std::map<std::string, int> per_code;
    for (const auto& e : raw_catalog()) ++per_code[e.type];
    EXPECT_EQ(per_code.size(), 19u);
    EXPECT_EQ(per_code["GlC"], 29);
    EXPECT_EQ(per_code["OpC"], 30);
    EXPECT_EQ(per_code["Sy2"], 11);
    for (const auto& [code, _] : per_code) EXPECT_NE(wikipedia_topic(code), "Astronomisches_Objekt") << code;
}

TEST(Catalog, DiscoveryHistoryHasTheDocumentedShape) {
    std::map<std::string, int> per_name;
    for (const auto& e : raw_catalog()) {
        Discovery d = discovery(e.id);
        EXPECT_NE(d.discoverer, "Unbekannt") << e.id;
        ++per_name[std::string(d.discoverer)];
        EXPECT_FALSE(d.discovery_year.empty()) << e.id;
    }
    EXPECT_EQ(per_name.size(), 21u);
    std::multiset<int> counts;
    // The multiset sorts the counts and keeps equal ones, so rbegin holds the largest and its
    // neighbour the second largest.
    for (const auto& [_, n] : per_name) counts.insert(n);
    EXPECT_EQ(*counts.rbegin(), 45);
    EXPECT_EQ(*std::next(counts.rbegin()), 25);
    EXPECT_EQ(discovery("M7").discovery_year, "130");
    EXPECT_EQ(discovery("M31").discovery_year, "964");
    EXPECT_EQ(discovery("M16").discovery_year, "1745/1746");
    EXPECT_EQ(discovery("M111").discoverer, "Unbekannt");
    EXPECT_EQ(discovery("M111").discovery_year, "—");
}

TEST(Catalog, EnrichmentWithoutFileFillsDashesAndDiscovery) {
    Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    for (const auto& e : c) {
        // Stops before the dereferences below, which need details to be set.
        ASSERT_TRUE(e.details);
        EXPECT_EQ(e.details->size_text, "—") << e.id;
        EXPECT_EQ(e.details->brightness_text, "—") << e.id;
    }
    EXPECT_EQ(c[39].details->brightness_text, "—");  // M40: no override without the file
    EXPECT_EQ(c[0].details->discoverer, "John Bevis");
    EXPECT_EQ(c[0].details->discovery_year, "1731");
}

TEST(Catalog, MessierNumbers) {
    EXPECT_EQ(messier_number("M1"), 1);
    EXPECT_EQ(messier_number("M110"), 110);
    EXPECT_EQ(messier_number("NGC1"), 0);
    // Without digits or with text after them the result is 0: M1x is not read as 1.
    EXPECT_EQ(messier_number("M"), 0);
    EXPECT_EQ(messier_number("M1x"), 0);
}
