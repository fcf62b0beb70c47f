// Frame headers as N.I.N.A. 3.2 and Ekos (INDI) write them, and the hostile ones a folder of
// frames may hold: each read to the planner's five keys, or refused with a German reason.
#include <gtest/gtest.h>

#include "season/captured_frame.h"
#include "season/fits_header.h"
#include "season/messier_names.h"
#include "support/fits_files.h"

namespace zelvaro {
namespace {

using testing::ekos_header;
using testing::fits_card;
using testing::fits_header;
using testing::FrameKeys;
using testing::nina_header;

// Goes through both stages, from bytes to cards and from cards to the frame, for headers that are
// expected to be valid. Tests of refused input call the stages themselves, because each reports
// its own failure.
CapturedFrame read_frame(const std::string& bytes) {
    Result<FitsCards> cards = read_fits_header(bytes);
    EXPECT_TRUE(cards.ok()) << cards.message();
    Result<CapturedFrame> frame = captured_frame(*cards);
    EXPECT_TRUE(frame.ok()) << frame.message();
    return *frame;
}

TEST(CapturedFrame, NinaAndEkosHeadersGiveTheSameFrame) {
    const FrameKeys nina{.object = "M 31", .filter = "Ha", .seconds = 300, .date_obs = "2026-08-02T22:13:05.1234567"};
    // The two programs write fractions of different length, seven digits and three. The date is
    // kept as text, so each frame must return its own string unchanged.
    const FrameKeys ekos{.object = "M 31", .filter = "Ha", .seconds = 300, .date_obs = "2026-08-02T22:13:05.123"};
    for (const auto& [name, bytes, date] : {std::tuple{"N.I.N.A.", nina_header(nina), nina.date_obs},
                                            std::tuple{"Ekos", ekos_header(ekos), ekos.date_obs}}) {
        SCOPED_TRACE(name);
        // Image data after the header is never read; here it is garbage.
        const CapturedFrame frame = read_frame(bytes + std::string(5000, '\xff'));
        EXPECT_EQ(frame.object, "M 31");
        EXPECT_EQ(frame.filter, "Ha");
        EXPECT_EQ(frame.exposure_seconds, 300);
        EXPECT_TRUE(frame.light);
        EXPECT_EQ(frame.date_obs, date);
    }
    // The image type is the only key changed here; the frame is still read, but marked as not
    // light.
    EXPECT_FALSE(read_frame(nina_header({.light = false})).light);
    EXPECT_FALSE(read_frame(ekos_header({.light = false})).light);
}

TEST(CapturedFrame, StringsKeepQuotesAndSlashesAndReadLatin1) {
    // Inside a FITS string a doubled quote stands for one quote, and a slash starts a comment only
    // after the closing quote. Blanks before the closing quote are padding and are dropped, so the
    // filter ends at the letter s. The Latin-1 byte comes back as UTF-8.
    const std::string bytes = fits_header({
        fits_card("SIMPLE", "T"), fits_card("BITPIX", "-32"), fits_card("NAXIS", "0"),
        fits_card("OBJECT", "'Bode''s Galaxy / M81'", "a comment / with a slash"),
        fits_card("FILTER", "'G\xfcn''s    '"),  // ISO-8859-1, as N.I.N.A. writes it
        fits_card("EXPOSURE", "60.0"),
    });
    const CapturedFrame frame = read_frame(bytes);
    EXPECT_EQ(frame.object, "Bode's Galaxy / M81");
    EXPECT_EQ(frame.filter, "Gün's");
    EXPECT_EQ(frame.exposure_seconds, 60);  // EXPOSURE where EXPTIME is missing
    EXPECT_FALSE(frame.light);              // no IMAGETYP: not counted as light
}

// Case, underscores and repeated blanks do not matter, but the whole text must match: "Lights" is
// refused although it begins with a valid type. An empty type is not light either.
TEST(CapturedFrame, LightFrameTypes) {
    for (const char* light : {"LIGHT", "Light Frame", "light", "LIGHT_FRAME", "Light  Frame"})
        EXPECT_TRUE(is_light_frame_type(light)) << light;
    for (const char* other : {"DARK", "Dark Frame", "FLAT", "Flat Frame", "BIAS", "DARKFLAT", "SNAPSHOT", "", "Lights"})
        EXPECT_FALSE(is_light_frame_type(other)) << other;
}

// What each hostile header is refused for; the reason names the fault in German.
TEST(CapturedFrame, HostileHeadersAreRefused) {
    const std::string good = nina_header({});
    std::string no_end = good;
    // Changes three characters and keeps the length, so the header still fills whole blocks and
    // only the END card is gone.
    no_end.replace(no_end.find("END     "), 3, "XND");
    std::string nul = good;
    // Puts the NUL inside the fourteenth card, well within the header; cards have a fixed size, so
    // the position is a card index times that size plus a column.
    nul[FITS_CARD_BYTES * 13 + 15] = '\0';
    std::string bitpix = good;
    // BITPIX is the second card. Its value field begins after ten characters and is twenty wide,
    // so 18 blanks and "12" replace it exactly, and the cards behind it do not move.
    bitpix.replace(FITS_CARD_BYTES + 10, 20, std::string(18, ' ') + "12");
    std::vector<std::string> many{fits_card("SIMPLE", "T"), fits_card("BITPIX", "16"), fits_card("NAXIS", "0")};
    // resize keeps the three required cards and appends copies of the HISTORY card: 10 MB in cards
    // of 80 bytes are 131072 cards. Each is valid by itself, so only the total length can be the
    // reason for refusal.
    many.resize(10 * 1024 * 1024 / FITS_CARD_BYTES, fits_card("HISTORY", "'x'"));
    const std::string huge = fits_header(many);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"leer", "", "Keine FITS-Datei"},
        {"abgeschnitten", good.substr(0, 1000), "ohne END-Karte"},
        {"ohne END", no_end, "ohne END-Karte"},
        {"NUL", nul, "Steuerzeichen"},
        {"BITPIX 12", bitpix, "BITPIX hat keinen gültigen Wert („12“)"},
        {"10 MB Kopf", huge, "länger als 1 MB"},
        {"kein FITS", std::string("\x89PNG\r\n\x1a\n") + std::string(3000, 'x'), "Keine FITS-Datei"},
        {"SIMPLE = F", fits_header({fits_card("SIMPLE", "F"), fits_card("BITPIX", "16"), fits_card("NAXIS", "0")}),
         "Keine FITS-Datei"},
        {"ohne NAXIS", fits_header({fits_card("SIMPLE", "T"), fits_card("BITPIX", "16")}), "NAXIS"},
    };
    for (const Case& c : cases) {
        const Result<FitsCards> cards = read_fits_header(c.bytes);
        // The kind and message read below belong to a failure, so the test stops here if the
        // header was accepted.
        ASSERT_FALSE(cards.ok()) << c.name;
        EXPECT_EQ(cards.kind(), ErrorKind::invalid_frame) << c.name;
        EXPECT_NE(cards.message().find(c.reason), std::string::npos) << c.name << ": " << cards.message();
    }
    // Looks at a single block: the intact header has its END card in the first one, while the
    // altered card XND must not count.
    EXPECT_TRUE(block_has_end_card(good.substr(0, FITS_BLOCK_BYTES)));
    EXPECT_FALSE(block_has_end_card(no_end.substr(0, FITS_BLOCK_BYTES)));
}

TEST(CapturedFrame, ExposureTimeMustBeUsable) {
    // These values pass the header reader and are refused only when the frame is built from the
    // cards. Zero and the negative number are readable but no usable duration, 'abc' is a string,
    // and 1e999 is beyond the range of a double.
    for (const char* seconds : {"0.0", "-5.0", "'abc'", "1e999"}) {
        const std::string bytes = fits_header({fits_card("SIMPLE", "T"), fits_card("BITPIX", "16"), fits_card("NAXIS", "0"),
                                               fits_card("EXPTIME", seconds)});
        const Result<CapturedFrame> frame = captured_frame(*read_fits_header(bytes));
        EXPECT_FALSE(frame.ok()) << seconds;
        EXPECT_EQ(frame.kind(), ErrorKind::invalid_frame);
    }
}

// Builds the start of an XISF file: the signature, the length of the XML in four bytes, four
// reserved zero bytes, then the XML itself.
std::string xisf(const std::string& xml) {
    std::string bytes = "XISF0100";
    const std::uint32_t length = std::uint32_t(xml.size());
    // Writes the lowest byte first: a length of 300, hexadecimal 12C, becomes the bytes 2C 01 00
    // 00.
    for (int i = 0; i < 4; ++i) bytes += char((length >> (8 * i)) & 0xff);
    bytes += std::string(4, '\0');
    return bytes + xml;
}

TEST(CapturedFrame, XisfKeywordsAsFitsCards) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xisf version=\"1.0\" xmlns=\"http://www.pixinsight.com/xisf\">"
        "<Image geometry=\"10:10:1\" sampleFormat=\"UInt16\" location=\"attachment:4096:200\">"
        "<FITSKeyword name=\"IMAGETYP\" value=\"'LIGHT'\" comment=\"Type of exposure\"/>"
        "<FITSKeyword name=\"EXPTIME\" value=\"120.0\" comment=\"[s] Exposure duration\"/>"
        "<FITSKeyword name=\"FILTER\" value=\"'OIII'\" comment=\"\"/>"
        "<FITSKeyword name=\"OBJECT\" value=\"'M 42 &amp; M 43 &#x2013; Orion'\" comment=\"\"/>"
        "</Image></xisf>";
    // The zero bytes behind the XML stand for what follows the header in a file. They must not
    // disturb the reading, so the end has to come from the length field.
    Result<FitsCards> cards = read_xisf_header(xisf(xml) + std::string(300, '\0'));
    ASSERT_TRUE(cards.ok()) << cards.message();
    const CapturedFrame frame = *captured_frame(*cards);
    // The value is wrapped twice, in XML escapes and in FITS quotes. Both layers have to be undone
    // to get the plain ampersand and the dash.
    EXPECT_EQ(frame.object, "M 42 & M 43 – Orion");
    EXPECT_EQ(frame.filter, "OIII");
    EXPECT_EQ(frame.exposure_seconds, 120);
    EXPECT_TRUE(frame.light);

    EXPECT_FALSE(read_xisf_header(xisf(xml).substr(0, 100)).ok());           // cut off
    // The length bytes read as 2147483647 while only 16 bytes exist, so the header must be refused
    // on its stated size.
    EXPECT_FALSE(read_xisf_header("XISF0100\xff\xff\xff\x7f" + std::string(4, '\0')).ok());  // 2 GB header
    EXPECT_FALSE(read_xisf_header(xisf("<xisf>\xc3</xisf>")).ok());           // not UTF-8
    // XML predefines only a few named entities, and bogus is not among them.
    EXPECT_FALSE(read_xisf_header(xisf("<FITSKeyword name=\"A\" value=\"&bogus;\"/>")).ok());
}

// The whole catalogue number has to match: "NGC 224" is M31, but "NGC 2240" and "NGC 22" are
// nothing. Messier numbers run from 1 to 110, so 0 and 111 fail. Two numbers may lead to one
// object, as NGC 650 and 651 do for M76, and text after the number, such as a panel, is ignored.
TEST(MessierNames, WhatCaptureProgramsWrite) {
    struct Case {
        const char* object;
        const char* id;  // nullptr: no Messier object
    };
    const Case cases[] = {
        {"M 31", "M31"},       {"M31", "M31"},          {"m31", "M31"},           {"M_31", "M31"},
        {"Messier 31", "M31"}, {"NGC 224", "M31"},      {"NGC0224", "M31"},       {"ngc224", "M31"},
        {"M 31 Panel 2", "M31"}, {"M101", "M101"},      {"M 1", "M1"},            {"M 110", "M110"},
        {"NGC 5866", "M102"},  {"NGC 650", "M76"},      {"NGC 651", "M76"},       {"IC 4715", "M24"},
        {"Andromeda Galaxy", "M31"}, {"Orionnebel", "M42"}, {"Pleiades", "M45"}, {"Bode's Galaxy", "M81"},
        {"M 111", nullptr},    {"M 0", nullptr},        {"NGC 2240", nullptr},    {"NGC 22", nullptr},
        {"Mel 22", "M45"},     {"Melotte 111", nullptr}, {"", nullptr},           {"Flat", nullptr},
        {"IC 434", nullptr},   {"Sh2-155", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> id = messier_id_of(c.object);
        // A null id in the table means that no object may be found, which also covers the empty
        // name.
        if (c.id) EXPECT_EQ(id, std::optional<std::string>(c.id)) << c.object;
        else EXPECT_EQ(id, std::nullopt) << c.object;
    }
}

}  // namespace
}  // namespace zelvaro
