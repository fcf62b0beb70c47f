/*
 * Pins the percent-encoding of article titles on its own, then the path a type code leads to,
 * where the same encoding shows up again.
 */
#include <gtest/gtest.h>

#include <string>

#include "table/type_article.h"

using namespace zelvaro;

TEST(TypeArticle, PercentEncodingKeepsUnreservedAndSlash) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding goes byte by byte over UTF-8, with capital hex digits: "ü" is C3 BC and becomes
    // %C3%BC.
    const Case cases[] = {
        {"Supernovaüberrest", "Supernova%C3%BCberrest"},
        {"H-II-Gebiet", "H-II-Gebiet"},
        {"a.b_c~d/e", "a.b_c~d/e"},
        {"Offener Sternhaufen", "Offener%20Sternhaufen"},
        {"1+1=2?&#%", "1%2B1%3D2%3F%26%23%25"},
        {"Größe", "Gr%C3%B6%C3%9Fe"},
        {"\x7f", "%7F"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(percent_encoded(c.text), c.encoded) << c.text;
}

TEST(TypeArticle, PathOfATypeCode) {
    EXPECT_EQ(type_article_path("SNR"), "/wiki/Supernova%C3%BCberrest");
    EXPECT_EQ(type_article_path("GlC"), "/wiki/Kugelsternhaufen");
    EXPECT_EQ(type_article_path("Xyz"), "/wiki/Astronomisches_Objekt");
}
