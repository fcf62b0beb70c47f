/*
 * Pins down how OpenNGC text becomes display pairs for Messier objects. Most tests build a small
 * semicolon-separated text, pass it to parse_openngc and look up ids such as M31 in the result. An
 * empty optional means the whole text was unusable, while a present map holds at least the fixed
 * pairs of M40 and M45. The real-file tests go one step further and pass the parse result to
 * enrich_catalog together with raw_catalog, then check the finished entries, including what they
 * show when the parse failed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/openngc.h"

using namespace zelvaro;

namespace {

// Test records that follow this header are positional: in "A;1;2;3;4;5" the Messier number is 1,
// the axes are 2 and 3, B-Mag is 4 and V-Mag is 5.
const std::string HEADER = "Name;M;MajAx;MinAx;B-Mag;V-Mag";

// A file that can't be opened yields an empty string, not an error, so callers must check the
// content before relying on it.
std::string real_file() {
    std::ifstream in(ZELVARO_TEST_DATA "/openngc/NGC.csv", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The separator also follows the last record. That matters because the parser drops a final record
// that has no line end.
std::string lines(const std::vector<std::string>& records, const std::string& separator = "\n") {
    std::string text;
    for (const std::string& record : records) text += record + separator;
    return text;
}

// The reference points into the catalogue passed in, so that catalogue must outlive it. An unknown
// id throws, which fails the running test.
const CatalogEntry& entry(const Catalog& catalog, std::string_view id) {
    for (const CatalogEntry& e : catalog)
        if (e.id == id) return e;
    throw std::out_of_range(std::string(id));
}

// The pair stored for `id`, or nullopt when the map has none (or the file was unusable).
std::optional<SizeAndBrightness> pair_of(const std::optional<DetailsMap>& details, std::string_view id) {
    // An unusable file and a missing id give the same answer here, so tests that must tell them
    // apart check the optional themselves first.
    if (!details) return std::nullopt;
    auto it = details->find(id);
    if (it == details->end()) return std::nullopt;
    return it->second;
}

void expect_pair(const std::optional<DetailsMap>& details, std::string_view id,
                 std::string_view size_text, std::string_view brightness_text) {
    std::optional<SizeAndBrightness> pair = pair_of(details, id);
    // A fatal assertion leaves only this helper, not the calling test. It is needed here because
    // the next lines dereference the pair.
    ASSERT_TRUE(pair) << id;
    EXPECT_EQ(pair->size_text, size_text) << id;
    EXPECT_EQ(pair->brightness_text, brightness_text) << id;
}

}  // namespace

TEST(OpenNgcRealFile, EnrichesTheCatalogue) {
    const std::string bytes = real_file();
    // Empty text parses as a usable file without records, so a missing data file would otherwise
    // show up only as puzzling value mismatches below.
    ASSERT_GT(bytes.size(), 3'000'000u);
    const Catalog enriched = enrich_catalog(raw_catalog(), parse_openngc(bytes));

    struct Case { const char* id; const char* size_text; const char* brightness_text; };
    // The two dash forms differ: "— × —′" comes from a record whose axes are empty, a lone "—"
    // from an object without any size to show.
    const Case cases[] = {
        {"M1", "8.00 × 4.00′", "8.40"},
        {"M31", "177.83 × 69.66′", "3.44"},  // written 031 in the file
        {"M14", "— × —′", "5.73"},
        {"M102", "—", "—"},  // no record in the file
        {"M40", "—", "9.7"},
        {"M45", "110′ × 110′", "1.6"},
    };
    for (const Case& c : cases) {
        const CatalogEntry& e = entry(enriched, c.id);
        ASSERT_TRUE(e.details) << c.id;
        EXPECT_EQ(e.details->size_text, c.size_text) << c.id;
        EXPECT_EQ(e.details->brightness_text, c.brightness_text) << c.id;
    }
}

TEST(OpenNgcRealFile, OneBadMessierNumberAtTheEndSpoilsEverything) {
    // The M column is the 24th; a short record is padded, so 23 separators reach it.
    std::string bytes = real_file() + std::string(23, ';') + "3x\n";
    const Catalog enriched = enrich_catalog(raw_catalog(), parse_openngc(bytes));
    // A failed parse costs every object its pair, even M40 and M45 with their fixed values.
    // Discoverers must still be filled in, as they don't depend on the parse.
    for (const CatalogEntry& e : enriched) {
        ASSERT_TRUE(e.details) << e.id;
        EXPECT_EQ(e.details->size_text, "—") << e.id;
        EXPECT_EQ(e.details->brightness_text, "—") << e.id;
        EXPECT_FALSE(e.details->discoverer.empty()) << e.id;
    }
    EXPECT_EQ(entry(enriched, "M31").details->discoverer, "Abd ar-Rahman as-Sufi");
}

TEST(OpenNgc, SizeAndBrightnessFromTheRecord) {
    struct Case { const char* maj, *min, *b_mag, *v_mag, *size_text, *brightness_text; };
    // Each axis falls back to a dash on its own, and brightness goes from V-Mag to B-Mag to a
    // dash. Only a truly empty field triggers a fallback: V-Mag " " is shown as a blank although
    // B-Mag holds 9.1.
    const Case cases[] = {
        {"8.00", "4.00", "9.1", "8.40", "8.00 × 4.00′", "8.40"},
        {"5.1", "", "9.1", "", "5.1 × —′", "9.1"},   // B-Mag only when V-Mag is empty
        {"", "3", "", "", "— × 3′", "—"},
        {"", "", "", "", "— × —′", "—"},
        {" ", "  ", "9.1", " ", "  ×   ′", " "},     // blanks are a value
        {"1,5", "x", " 7 ", "", "1,5 × x′", " 7 "},  // verbatim, never read as numbers
    };
    for (const Case& c : cases) {
        std::string record = std::string("NGC1;1;") + c.maj + ";" + c.min + ";" + c.b_mag + ";" + c.v_mag;
        auto details = parse_openngc(lines({HEADER, record}));
        expect_pair(details, "M1", c.size_text, c.brightness_text);
    }
}

TEST(OpenNgc, MessierNumberReadings) {
    struct Case { const char* m; const char* id; };  // id nullptr: the file is unusable; "": no pair
    // The literal "\x1f" "12" is written in two parts because a hex escape would otherwise take
    // the following digits as its own.
    const Case cases[] = {
        {"031", "M31"},
        {" 7\t", "M7"},
        {"+2", "M2"},
        {"1_0", "M10"},
        {"٣١", "M31"},                    // Arabic-Indic digits
        {"\u00a012\u3000", "M12"},        // Unicode blanks around
        {"\"031\"", "M31"},               // quoted
        {"-3", ""},                       // integers, though no catalogue ids: read, not kept
        {"0", ""},
        {"111", ""},
        {"99999999999999999999", ""},
        {"3x", nullptr},
        {"3.0", nullptr},
        {"  ", nullptr},                  // blanks only: not empty, not a number
        {"1__0", nullptr},
        {"_1", nullptr},
        {"1_", nullptr},
        {"- 1", nullptr},
        {"0x1f", nullptr},
        {"\x1f" "12", nullptr},           // unit separator is no blank here
        {"12\u200b", nullptr},            // zero width space neither
        {"M31", nullptr},
    };
    for (const Case& c : cases) {
        auto details = parse_openngc(lines({HEADER, std::string("X;") + c.m + ";1;2;3;4"}));
        if (!c.id) {
            EXPECT_FALSE(details) << c.m;
        } else if (*c.id) {
            expect_pair(details, c.id, "1 × 2′", "4");
        } else {
            ASSERT_TRUE(details) << c.m;
            // The size check proves that the number was dropped silently, with no entry under some
            // odd id such as M0 or M-3.
            EXPECT_EQ(details->size(), 2u) << c.m;  // M40 and M45 alone
        }
    }
}

TEST(OpenNgc, VeryLongDigitStringsAreNoNumber) {
    // With the final 5 this makes 4300 digits, which still read as 5. One more zero makes 4301 and
    // the file is refused, so leading zeros count towards the limit.
    std::string zeros(4299, '0');
    expect_pair(parse_openngc(lines({HEADER, "X;" + zeros + "5;1;2;3;4"})), "M5", "1 × 2′", "4");
    EXPECT_FALSE(parse_openngc(lines({HEADER, "X;" + zeros + "05;1;2;3;4"})));
}

TEST(OpenNgc, LaterRecordReplacesTheWholePair) {
    // 31 and 031 are the same object. The later record wins even where its fields are empty: V-Mag
    // 4 of the first record doesn't survive, and brightness becomes a dash.
    auto details = parse_openngc(lines({HEADER, "A;31;1;2;3;4", "B;7;5;6;7;8", "C;031;9;;;"}));
    expect_pair(details, "M31", "9 × —′", "—");
    expect_pair(details, "M7", "5 × 6′", "8");
}

TEST(OpenNgc, FixedValuesOfM40AndM45WinOverTheFile) {
    auto details = parse_openngc(lines({HEADER, "A;40;1;2;3;4", "B;45;5;6;7;8"}));
    expect_pair(details, "M40", "—", "9.7");
    expect_pair(details, "M45", "110′ × 110′", "1.6");
}

TEST(OpenNgc, FilesWithoutMessierRecordsStillCount) {
    // Covers a header with and without line end, no text at all, blank lines around the header,
    // and records whose Messier field is empty.
    for (const std::string& text : {lines({HEADER}), HEADER, std::string(), lines({"", HEADER, "", ""}),
                                    lines({HEADER, "NGC1;;1;2;3;4", ";;;"})}) {
        auto details = parse_openngc(text);
        ASSERT_TRUE(details) << text;
        EXPECT_EQ(details->size(), 2u) << text;
        expect_pair(details, "M40", "—", "9.7");
        expect_pair(details, "M45", "110′ × 110′", "1.6");
    }
}

TEST(OpenNgc, EveryLineBoundary) {
    // Separators of several characters must not disturb the neighbouring records, whether they
    // count as one boundary or leave empty lines between.
    for (const char* separator : {"\n", "\r", "\r\n", "\n\r", "\v", "\f", "\x1c", "\x1d", "\x1e",
                                  "\u0085", "\u2028", "\u2029", "\n\n\n"}) {
        auto details = parse_openngc(lines({HEADER, "A;1;2;3;4;5", "B;2;6;7;8;9"}, separator));
        expect_pair(details, "M1", "2 × 3′", "5");
        expect_pair(details, "M2", "6 × 7′", "9");
    }
}

TEST(OpenNgc, LikelyLookalikesAreNoLineBoundary) {
    // The zero byte is built by count, since a string made from a plain literal would end before
    // it.
    for (const std::string& inside : {std::string("\x1f"), std::string("\t"), std::string("\u2027"),
                                      std::string("\u0084"), std::string(1, '\0')}) {
        auto details = parse_openngc(lines({HEADER, "A;1;2;3;4;5" + inside + "6"}));
        expect_pair(details, "M1", "2 × 3′", "5" + inside + "6");
    }
}

TEST(OpenNgc, RecordsOfOtherLengths) {
    // Missing fields read as empty and surplus ones are ignored. "C;3;4;;5" stops before V-Mag, so
    // its brightness is the B-Mag value 5.
    auto details = parse_openngc(lines({HEADER, "A;1", "B;2;3;4;5;6;7;8;9", "C;3;4;;5"}));
    expect_pair(details, "M1", "— × —′", "—");
    expect_pair(details, "M2", "3 × 4′", "6");
    expect_pair(details, "M3", "4 × —′", "5");
}

TEST(OpenNgc, ColumnsAreFoundByName) {
    // The columns stand in reverse here: the fifth field gives M5, the fourth and third give "4 ×
    // 3′".
    auto details = parse_openngc(lines({"V-Mag;B-Mag;MinAx;MajAx;M;Other", "1;2;3;4;5;6"}));
    expect_pair(details, "M5", "4 × 3′", "1");
    // With a repeated name the last column counts.
    details = parse_openngc(lines({"M;MajAx;MinAx;V-Mag;MajAx", "1;2;3;4;5"}));
    expect_pair(details, "M1", "5 × 3′", "4");
}

TEST(OpenNgc, ByteOrderMarkStaysPartOfTheFirstName) {
    // Here the mark only alters "Name", a column the parser doesn't need. In the next case it
    // alters "M", so the first record finds no Messier column and the file is unusable.
    EXPECT_TRUE(parse_openngc(lines({"\xEF\xBB\xBF" + HEADER, "A;1;2;3;4;5"})));
    EXPECT_FALSE(parse_openngc(lines({"\xEF\xBB\xBFM;MajAx;MinAx;B-Mag;V-Mag", "1;2;3;4;5"})));
}

TEST(OpenNgc, MissingColumnFailsAtTheFirstRecordThatNeedsIt) {
    struct Case { const char* header; std::vector<std::string> records; bool usable; };
    // Need is decided per record: M always, the axes and V-Mag only when the Messier field is
    // filled, B-Mag only when V-Mag is empty as well. That is why "NGC2;6;2;3;" fails without a
    // B-Mag column while "NGC1;5;2;3;4" passes.
    const Case cases[] = {
        {"Name;MajAx;MinAx;B-Mag;V-Mag", {}, true},
        {"Name;MajAx;MinAx;B-Mag;V-Mag", {"NGC1;1;2;3;4"}, false},
        {"Name;M;MinAx;B-Mag;V-Mag", {"NGC1;;2;3;4"}, true},
        {"Name;M;MinAx;B-Mag;V-Mag", {"NGC1;;2;3;4", "NGC2;5;2;3;4"}, false},
        {"Name;M;MajAx;B-Mag;V-Mag", {"NGC1;;2;3;4"}, true},
        {"Name;M;MajAx;B-Mag;V-Mag", {"NGC2;5;2;3;4"}, false},
        {"Name;M;MajAx;MinAx;B-Mag", {"NGC1;;2;3;4"}, true},
        {"Name;M;MajAx;MinAx;B-Mag", {"NGC2;5;2;3;4"}, false},
        {"Name;M;MajAx;MinAx;V-Mag", {"NGC1;5;2;3;4", "NGC2;6;2;3;4"}, true},
        {"Name;M;MajAx;MinAx;V-Mag", {"NGC1;5;2;3;4", "NGC2;6;2;3;"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all{c.header};
        all.insert(all.end(), c.records.begin(), c.records.end());
        EXPECT_EQ(parse_openngc(lines(all)).has_value(), c.usable) << lines(all);
    }
}

TEST(OpenNgc, Quoting) {
    struct Case { const char* v_mag; const char* brightness_text; };
    const Case cases[] = {
        {"\"8.4\"", "8.4"},
        {"\"8;\"\"4\"\"\"", "8;\"4\""},
        {"8\"4\"", "8\"4\""},    // a quote inside an unquoted field is a character
        {"\"8\"4", "84"},        // text after the closing quote joins the field
        {"\"\"", "4"},           // quoted, yet empty: B-Mag steps in
    };
    for (const Case& c : cases) {
        // The extra field x puts a separator after the tested value, so the closing quote is not
        // also the end of the line.
        auto details = parse_openngc(lines({HEADER, std::string("A;1;2;3;4;") + c.v_mag + ";x"}));
        expect_pair(details, "M1", "2 × 3′", c.brightness_text);
    }
}

TEST(OpenNgc, OpenQuoteRunsOnOverTheNextLines) {
    // Line ends inside the quotes vanish from the value: "2", an empty line and "3" join to 23,
    // and the record then goes on with 4;5;6.
    auto details = parse_openngc(lines({HEADER, "A;1;\"2", "", "3\";4;5;6", "B;2;7;8;9;10"}));
    expect_pair(details, "M1", "23 × 4′", "6");
    expect_pair(details, "M2", "7 × 8′", "10");
    // Left open to the end of the text, the record has no line end: it was cut.
    auto cut = parse_openngc(lines({HEADER, "A;1;2;3;4;\"5"}));
    ASSERT_TRUE(cut);
    EXPECT_FALSE(pair_of(cut, "M1"));
}

// A download that stopped early ends inside a record: "01" of M10's "010" would give M1 the
// values of M10, half a file would give the rest of its record's values to another object.
TEST(OpenNgc, LastRecordWithoutLineEndWasCut) {
    auto details = parse_openngc(lines({HEADER, "A;1;2;3;4;5"}) + "B;01");
    expect_pair(details, "M1", "2 × 3′", "5");
    // This record has all its fields, yet it is dropped too, because nothing shows that its last
    // value is whole.
    details = parse_openngc(lines({HEADER, "A;1;2;3;4;5"}) + "B;2;6;7;8;9");
    expect_pair(details, "M1", "2 × 3′", "5");
    EXPECT_FALSE(pair_of(details, "M2"));
    // The same record counts once a line end follows, and any recognised boundary will do.
    for (const char* end : {"\n", "\r", "\u2028"}) expect_pair(parse_openngc(HEADER + end + "B;2;6;7;8;9" + end), "M2", "6 × 7′", "9");
}

TEST(OpenNgcRealFile, ACutFileKeepsTheRecordsBeforeTheCut) {
    const std::string whole = real_file();
    const std::size_t m10 = whole.find(";010;");
    ASSERT_NE(m10, std::string::npos);
    const Catalog full = enrich_catalog(raw_catalog(), parse_openngc(whole));
    // Keeps three characters from the match, so the text ends in ";01". Were that record read, M1
    // would take over the values of M10, which the comparison with the full parse would reveal.
    const Catalog cut = enrich_catalog(raw_catalog(), parse_openngc(whole.substr(0, m10 + 3)));  // ";01"
    EXPECT_EQ(entry(cut, "M1").details->size_text, entry(full, "M1").details->size_text);
    EXPECT_EQ(entry(cut, "M1").details->brightness_text, entry(full, "M1").details->brightness_text);
    EXPECT_EQ(entry(cut, "M10").details->brightness_text, "—");
}

// Surplus fields are ignored, however many: a record of millions of empty fields is read
// like any other, and so is a header of millions of names.
TEST(OpenNgc, FieldFloodsAreIgnored) {
    // About 4.2 million separators. Appended to a record they add surplus fields, alone they form
    // a record with an empty Messier field, and put before both header and record they shift the
    // columns equally.
    const std::string flood(std::size_t(4) << 20, ';');
    auto details = parse_openngc(lines({HEADER, "A;1;2;3;4;5" + flood, flood, "B;2;6;7;8;9" + flood + "x"}));
    expect_pair(details, "M1", "2 × 3′", "5");
    expect_pair(details, "M2", "6 × 7′", "9");
    details = parse_openngc(lines({flood + HEADER, flood + "A;1;2;3;4;5"}));
    expect_pair(details, "M1", "2 × 3′", "5");
    details = parse_openngc(lines({flood + HEADER, "A;1;2;3;4;5"}));  // the columns lie beyond the record
    ASSERT_TRUE(details);
    // The short record ends long before the Messier column, so that field reads as empty: the
    // record is skipped and the file stays usable.
    EXPECT_EQ(details->size(), 2u);
}

TEST(OpenNgc, OverlongFieldMakesTheFileUnusable) {
    std::string letters;
    // Each letter takes two bytes in UTF-8, so the accepted field is 262144 bytes long. One more
    // letter exceeds the limit of 131072 characters.
    for (std::size_t i = 0; i < 131072; ++i) letters += "ä";  // characters, not bytes, count
    expect_pair(parse_openngc(lines({HEADER, "A;1;2;3;4;" + letters})), "M1", "2 × 3′", letters);
    EXPECT_FALSE(parse_openngc(lines({HEADER, "A;1;2;3;4;" + letters + "ä"})));
    // An open quote swallows the rest of the file into one field: harmless in a small file,
    // fatal in a large one.
    const std::string opened = lines({HEADER, "A;1;\"2;3;4;5"});
    // 1000 records of 11 characters stay far below the field limit, so only the unclosed record is
    // lost. 20000 of them make 220000 characters and exceed it.
    EXPECT_TRUE(parse_openngc(opened + lines(std::vector<std::string>(1000, "B;2;3;4;5;6"))));
    EXPECT_FALSE(parse_openngc(opened + lines(std::vector<std::string>(20000, "B;2;3;4;5;6"))));
}

TEST(OpenNgc, InvalidUtf8AnywhereMakesTheFileUnusable) {
    // Stray and impossible bytes, overlong forms, a surrogate, values beyond U+10FFFF and
    // sequences that break off early.
    for (const char* bad : {"\xff", "\x80", "\xc0\x80", "\xc1\xbf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                            "\xf5\x80\x80\x80", "\xe2\x80", "\xe2\x28\xa1", "\xf0\x9f\x98"}) {
        EXPECT_FALSE(parse_openngc(lines({HEADER, "A;1;2;3;4;5", std::string("B;;;;;;") + bad})))
            << "in an unread column";
        // The bad bytes sit in an unterminated tail that would be dropped as cut, but the encoding
        // is judged over the whole text.
        EXPECT_FALSE(parse_openngc(lines({HEADER, "A;1;2;3;4;5"}) + bad)) << "after the last line";
        EXPECT_FALSE(parse_openngc(lines({HEADER, std::string("A;1;\"") + bad + "\";3;4;5"})))
            << "inside quotes";
    }
    // The real file's own non-ASCII characters pass.
    expect_pair(parse_openngc(lines({HEADER, "Messier’s ‘Nebel’ 😀;1;2;3;4;5"})), "M1", "2 × 3′", "5");
}
