// Writes the seed corpus of every fuzz target from real inputs.
//   zelvaro_fuzz_seeds NGC.csv OUT  →  OUT/<target>/<n>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/enrichment.h"
#include "catalogue/openngc.h"
#include "exports/record_json.h"
#include "json_value_bytes.h"
#include "online/packed_bodies.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "support/fits_files.h"
#include "table/short_text.h"

using namespace zelvaro;
namespace fs = std::filesystem;

namespace {

// Builds one folder of numbered seed files for each fuzz target, so that fuzzing starts from
// inputs that already reach deep into the readers. main makes a Corpus per target and hands each
// to the function that fills it; those functions share no state and may run in any order. The
// bytes must have the layout the target expects, such as a leading choice byte or the "<<NEXT>>"
// mark between answers. Any exception ends the run, and seeds written before it stay on disk.
class Corpus {
public:
    Corpus(const fs::path& root, const char* target) : folder_(root / target) { fs::create_directories(folder_); }
    void add(std::string_view bytes) {
        // The temporary stream is closed at the end of the statement. Numbering starts at 0 in
        // each run, so a second run overwrites the files of the first; files with higher numbers
        // are left as they are.
        std::ofstream(folder_ / std::to_string(count_++), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    void add_bytes(const QByteArray& bytes) { add(std::string_view(bytes.constData(), size_t(bytes.size()))); }

private:
    fs::path folder_;
    int count_ = 0;
};

// Lines keep their "\r", as the file is opened in binary, and get back the "\n" that getline takes
// away. A last line without a newline gains one. A file that can't be opened gives no lines.
std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
}

// The header with runs of 20 records: every run that holds a Messier record, and every
// tenth of the others; plus a few forms the reader must also take.
void openngc_seeds(const fs::path& csv, Corpus& corpus) {
    const std::vector<std::string> lines = lines_of(csv);
    if (lines.empty()) throw std::runtime_error("NGC.csv fehlt oder ist leer");
    const std::string& header = lines[0];
    // Finds the index of the M column by counting the semicolons before ";M;". In
    // "Name;Type;RA;M;" two are counted before the match, so the index is 3.
    std::size_t m_column = 0;
    for (std::size_t i = 0, column = 0; i < header.size(); ++i)
        if (header.compare(i, 3, ";M;") == 0) m_column = column + 1;
        else if (header[i] == ';') ++column;
    int run = 0;
    // Starts at 1 because lines[0] is the header, which is put before every run so that each piece
    // is a complete table. The last run may be shorter than 20.
    for (std::size_t first = 1; first < lines.size(); first += 20, ++run) {
        std::string piece = header;
        bool messier = false;
        for (std::size_t i = first; i < std::min(first + 20, lines.size()); ++i) {
            piece += lines[i];
            std::stringstream fields(lines[i]);
            std::string field;
            // The empty body is meant: the condition reads one field after another, and the loop
            // leaves the M column's text in field. A semicolon follows M in the header, so in a
            // full row this text has no line end in it.
            for (std::size_t c = 0; c <= m_column && std::getline(fields, field, ';'); ++c) {}
            messier = messier || !field.empty();
        }
        // The run number counts all runs, so 0, 10, 20 and so on are kept with or without a
        // Messier record. Run 10 begins at lines[201].
        if (messier || run % 10 == 0) corpus.add(piece);
    }
    corpus.add(header);
    // A byte order mark before the header and a record that ends in "\r\n".
    corpus.add("\xEF\xBB\xBF" + header + "NGC0224;G;00:42:44.35;+41:16:08.6;And;177.83;69.66;35;4.29;3.44;;;;;;;;;;;;;;031;;;;;;\r\n");
    // Quoting at its hardest: a doubled quote inside a name, a line break inside a quoted number,
    // then a record whose name starts with U+2028 and whose number is padded with blanks.
    corpus.add("Name;M;MajAx;MinAx;B-Mag;V-Mag\n\"NGC\"\"1\";\"031\";1.0;\"2\n.0\";;\u2028NGC2;  7 ;;;9.1;\n");
    // Field floods (a record of thousands of empty fields, a line of "A;"), and a file cut
    // inside its last record, right after "01" of "010".
    const std::string record = "NGC1;001;8.00;4.00;;8.40";
    corpus.add("Name;M;MajAx;MinAx;B-Mag;V-Mag\n" + record + std::string(12000, ';') + "\nNGC2;002;1;2;3;4\n");
    std::string letters;
    // 6000 times "A;" makes one line of 12000 bytes, as long as the run of semicolons above.
    for (int i = 0; i < 6000; ++i) letters += "A;";
    corpus.add("Name;M;MajAx;MinAx;B-Mag;V-Mag\n" + letters + "\n" + record + "\n");
    corpus.add("Name;M;MajAx;MinAx;B-Mag;V-Mag\n" + record + "\nNGC6254;01");
}

// Pairs on either side of a rule: 2028 is a leap year and 2027 is not, and April has no 31st. The
// years 0000, 0001 and 9999 try the ends of the four-digit range. The rest have blanks around
// them, a full-width digit or another way of writing the date.
void date_seeds(Corpus& corpus) {
    for (const char* text : {"2026-08-02", "2028-02-29", "2027-02-29", "2026-02-30", "0000-01-01", "0001-01-01",
                             "9999-12-31", "2026-13-01", "2026-00-10", "2026-04-31", " 2026-08-02", "2026-08-02 ",
                             "２026-08-02", "02.08.2026", "2026-8-2", "20260802"})
        corpus.add(std::string_view(text));
}

void number_seeds(Corpus& corpus) {
    // 309 nines are nearly 1e309, above the largest double of about 1.8e308, so this number
    // overflows without any exponent.
    const std::string longest(309, '9');
    // The limits come in pairs. 1.7976931348623157e308 is the largest double and 1e309 is past it;
    // 2147483647.9 cut towards zero still fits an int, while 2147483648 does not. "nan", "inf" and
    // "0x1p3" are forms strtod takes, and "−18" has a Unicode minus sign.
    for (std::string text : {"52.52", "13.405", "-18", "-18.0", "2.0", "25", "60.0", "+5", ".5", "5.", "1e3", "1E-2",
                             " 52", "52 ", "\t52\n", "1e308", "-1e308", "1.7976931348623157e308", "1e309", "1e-400",
                             "1e-310", "4.9406564584124654e-324", "2147483647.9", "-2147483648.9", "2147483648",
                             "nan", "NaN", "inf", "-infinity", "0x1p3", "1e", "1e+", "−18", "52,52", "1_000", "",
                             "   ", "00000000000000000000000.000000000000000000001e-300"})
        corpus.add(text);
    corpus.add(longest + ".0");
}

// The sentences the table really wraps, and a few that stress the breaking rules.
void short_text_seeds(Corpus& corpus) {
    // The raw catalogue goes through enrich_catalog first, because details is dereferenced for
    // every entry.
    for (const CatalogEntry& entry : enrich_catalog(raw_catalog(), std::nullopt)) {
        const CatalogDetails& d = *entry.details;
        corpus.add(short_text_sentence(type_name(entry.type), d.discoverer, d.discovery_year));
    }
    // Hyphens in a row and at every letter, letters of several bytes, blanks alone, malformed
    // UTF-8, and the separators U+2028 and U+0085.
    for (const char* text : {"Deep-Sky-Objekt", "a-b-c-d-e-f", "Ab--Cd", "Ωμέγα-Кирилл-Łódź", "\t \n\r\v\f",
                             "Sehr-sehr-sehr-lange-Verbindung-ohne-Leerraum", "x\xff\xfey", "\xe2\x80\xa8 \xc2\x85"})
        corpus.add(std::string_view(text));
}

void json_seeds(Corpus& corpus) {
    // A table with one record is enough here: it lets a catalogue entry carry sizes and a
    // magnitude that were read from text.
    const Catalog catalog = enrich_catalog(raw_catalog(), parse_openngc("Name;M;MajAx;MinAx;B-Mag;V-Mag\nNGC1952;001;8.00;4.00;;8.40\n"));
    std::vector<ObjectRow> plan = night_plan(catalog, std::chrono::year(2026) / 8 / 2, Site{}, Limits{});
    // Scheduling changes the plan in place, so it has to come before the rows are written as
    // seeds.
    schedule_observations(plan, 1, 60);
    for (std::size_t i = 0; i < std::min<std::size_t>(plan.size(), 3); ++i)
        corpus.add(fuzzing::bytes_from_json_value(to_json(plan[i])));
    corpus.add(fuzzing::bytes_from_json_value(to_json(catalog[0])));
    corpus.add(fuzzing::bytes_from_json_value(to_json(raw_catalog()[44])));
    corpus.add(fuzzing::bytes_from_json_value(to_json(NightRow{std::chrono::year(2026) / 2 / 16, 72, 76})));
    // Appending char by char keeps the NUL at the front; a string made from a C literal would end
    // there.
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls += char(c);
    // Keys that are empty, need escapes or lie outside the 16-bit range, with empty containers as
    // values. The numbers are those a writer easily spoils: negative zero, the smallest double
    // 5e-324, 0.1 + 0.2, which needs 17 digits to read back the same, and both ends of int64.
    corpus.add(fuzzing::bytes_from_json_value(JsonObject{
        {"", JsonArray{}}, {"\"\\/", JsonObject{}}, {controls + "\x7f–𝄞", -0.0},
        {"zahlen", JsonArray{0.0, 5e-324, 1e308, 0.1 + 0.2, 1e16, 1e-5, std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max()}}}));
}

// Draws a dark, noisy sky with a bright disc. The picture is painted in RGB32 and converted only
// at the end, because QPainter can't paint on an Indexed8 image and setPixel would take a palette
// index there.
QImage sky_like(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_RGB32);
    // The seed depends on the size alone, so the same size gives the same pixels in every run; 100
    // × 100 gives 792000.
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // v is 0 to 39, so blue reaches at most 59 and the noise stays dark against the disc.
            int v = int(random.bounded(40));
            image.setPixel(x, y, qRgb(v, v + 5, v + 20));
        }
    QPainter painter(&image);
    painter.setBrush(QColor(240, 230, 200));
    painter.drawEllipse(QPoint(width / 2, height / 2), width / 6, height / 6);
    painter.end();
    return image.convertToFormat(format);
}

// A quality of -1 leaves the choice to Qt's writer.
QByteArray encoded(const QImage& image, const char* format, int quality = -1, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    // Throwing ends the whole program, so a format that may be absent has to be looked up before
    // this is called.
    if (!writer.write(image)) throw std::runtime_error(std::string("Kein Schreiber für ") + format);
    return bytes;
}

// What hips2fits sends (JPEG), PNG, a cut-off JPEG, and formats the decoder refuses.
void sky_image_seeds(Corpus& corpus) {
    const QByteArray thumbnail = encoded(sky_like(100, 100, QImage::Format_RGB32), "jpg", 75);
    corpus.add_bytes(thumbnail);
    // Half the bytes keep the JPEG's start but lose its end.
    corpus.add_bytes(thumbnail.left(thumbnail.size() / 2));
    corpus.add_bytes(encoded(sky_like(24, 24, QImage::Format_Grayscale8), "jpg", 50));
    corpus.add_bytes(encoded(sky_like(40, 30, QImage::Format_RGB32), "jpg", 30, true));
    corpus.add_bytes(encoded(sky_like(100, 100, QImage::Format_RGB32), "png"));
    corpus.add_bytes(encoded(sky_like(16, 16, QImage::Format_Indexed8), "png"));
    corpus.add_bytes(encoded(sky_like(20, 12, QImage::Format_ARGB32), "png"));
    corpus.add_bytes(encoded(sky_like(1, 1, QImage::Format_Mono), "png"));
    // Which of these can be written depends on Qt's image plugins, so the number of seeds may
    // differ between machines.
    for (const char* format : {"bmp", "ppm", "ico", "tiff", "webp", "gif"})
        if (QImageWriter::supportedImageFormats().contains(format))
            corpus.add_bytes(encoded(sky_like(8, 8, QImage::Format_RGB32), format));
}

// Progressive JPEGs as a survey cut-out comes (the first byte: how often the last scan is
// repeated), and a baseline one.
void progressive_jpeg_seeds(Corpus& corpus) {
    // The first byte is the repeat count that the fuzz target reads back as unsigned, so 200
    // survives the cast to char. The counts run from no repeat at all to far more scans than an
    // encoder writes.
    for (auto [side, quality, repeats] : {std::tuple{32, 75, 0}, {40, 30, 1}, {24, 90, 31}, {16, 50, 200}}) {
        const QImage sky = sky_like(side, side, QImage::Format_RGB32);
        corpus.add_bytes(char(repeats) + encoded(sky, "jpg", quality, true));
    }
    corpus.add_bytes('\x03' + encoded(sky_like(16, 16, QImage::Format_Grayscale8), "jpg", 60, true));
    corpus.add_bytes('\x05' + encoded(sky_like(16, 16, QImage::Format_RGB32), "jpg", 60));
}

// Framing faults (lengths that disagree or are no number, chunk sizes that are none, a part
// for the whole) and packed bodies: whole, cut, bombs of gzip, deflate and zstd.
void framing_and_packing_seeds(Corpus& corpus) {
    using namespace zelvaro::testing;
    // The header block is left open on purpose: each seed adds its own fields and then the blank
    // line that ends it.
    const std::string ok = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    const std::string csv = "Name;M;MajAx;MinAx;B-Mag;V-Mag\nNGC1952;001;8.00;4.00;;8.40\nNGC6254;010;20.00;;;4.98\n";
    // Each text has one fault. The chunk size 10000000000000010 has 17 hex digits, one more than
    // 64 bits hold; a reader that let it wrap would take it for 16.
    for (const std::string& text : {
             ok + "Content-Length: 10\r\nContent-Length: 20\r\n\r\n" + std::string(20, 'x'),
             ok + "Content-Length: 20, 10\r\n\r\n" + std::string(20, 'x'),
             ok + "Content-Length: zehn\r\n\r\n" + std::string(10, 'x'),
             ok + "Content-Length: -10\r\n\r\n" + std::string(10, 'x'),
             ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + csv + "\r\n0\r\n\r\n",
             ok + "Transfer-Encoding: chunked\r\n\r\n-10\r\n" + csv + "\r\n0\r\n\r\n",
             ok + "Transfer-Encoding: chunked\r\n\r\n10000000000000010\r\n" + csv + "\r\n0\r\n\r\n",
             "HTTP/1.1 206 Partial Content\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'z')})
        corpus.add(text);
    // Content-Length is the size of the packed body, so the framing is right and only the
    // unpacking is put to the test.
    auto packed = [&](const char* coding, const QByteArray& body) {
        corpus.add(ok + "Content-Encoding: " + coding + "\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\n\r\n" + body.toStdString());
    };
    const QByteArray gzip = gzip_of(QByteArray::fromStdString(csv));
    packed("gzip", gzip);
    packed("gzip", gzip.left(gzip.size() / 2));
    packed("gzip", gzip_bomb(3000));
    packed("deflate", deflate_of(QByteArray::fromStdString(csv)));
    // 1 << 20 zero bytes pack into very little, yet unpack to far more than the fuzz target's
    // limit of 2048.
    packed("deflate", deflate_of(QByteArray(1 << 20, '\0')));
    packed("zstd", zstd_zeros(qint64(100) << 20));
}

// Answers of an HTTP server, one per connection between "<<NEXT>>": plain, chunked, without
// a length, redirected, failing.
void http_exchange_seeds(Corpus& corpus) {
    // 400 chunks of six bytes put 2400 bytes on the wire for a body of 400, so the raw stream is
    // longer than the target's limit of 2048 while the body is well within it.
    auto one_byte_chunks = [](int count) {
        std::string chunks;
        for (int i = 0; i < count; ++i) chunks += "1\r\nx\r\n";
        return chunks;
    };
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: text/csv\r\nConnection: close\r\n";
    // The target cuts a seed at "<<NEXT>>" and answers each connection with the next piece, so a
    // redirect needs its follow-up answer behind the mark. The body of 3000 bytes is over the
    // limit of 2048, and the one announced as 4000 ends early.
    for (const std::string& text : {
             ok + "Content-Length: 11\r\n\r\nName;M\nM1;1",
             ok + "\r\nohne Länge bis zum Ende der Verbindung",
             ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nName\r\n3;x=y\r\n;M\n\r\n1\r\nx\r\n0\r\n\r\n",
             ok + "Transfer-Encoding: chunked\r\n\r\n" + one_byte_chunks(400) + "0\r\n\r\n",
             ok + "Content-Length: 4000\r\n\r\nzu kurz",
             ok + "Content-Length: 3000\r\n\r\n" + std::string(3000, 'a'),
             std::string("HTTP/1.1 302 Found\r\nLocation: /weiter\r\nContent-Length: 0\r\n\r\n<<NEXT>>") + ok +
                 "Content-Length: 2\r\n\r\nda",
             std::string("HTTP/1.1 301 Moved Permanently\r\nLocation: http://zelvaro.invalid/NGC.csv\r\n\r\n<<NEXT>>"
                         "HTTP/1.1 307 Temporary Redirect\r\nLocation: /b\r\n\r\n<<NEXT>>") + ok + "\r\nb",
             std::string("HTTP/1.1 302 Found\r\nLocation: /a\r\n\r\n<<NEXT>>") +
                 "HTTP/1.1 302 Found\r\nLocation: /a\r\n\r\n<<NEXT>>HTTP/1.1 302 Found\r\nLocation: /a\r\n\r\n",
             "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nz",
             std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 6\r\n\r\nFehler"),
             std::string("HTTP/1.1 500 Internal Server Error\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n"),
             std::string("HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b\x08\x00"),
             std::string("HTTP/1.1 204 No Content\r\n\r\n"), std::string("\xff\xfe\x00 kein HTTP"), std::string()})
        corpus.add(text);
    framing_and_packing_seeds(corpus);
}

// jsonv2 answers as Nominatim sends them (degrees as texts), and the forms around them.
void nominatim_answer_seeds(Corpus& corpus) {
    for (const char* text : {
             R"([{"place_id":112233,"licence":"Data © OpenStreetMap contributors, ODbL 1.0. http://osm.org/copyright",)"
             R"("osm_type":"relation","osm_id":62422,"lat":"52.5173885","lon":"13.3951309","category":"boundary",)"
             R"("type":"administrative","place_rank":8,"importance":0.8875,"addresstype":"city","name":"Berlin",)"
             R"("display_name":"Berlin, Deutschland","boundingbox":["52.3382448","52.6755087","13.0883450","13.7611609"]}])",
             R"([{"place_id":5,"lat":"47.7606","lon":"11.5569","name":"Bad Tölz","display_name":"Bad Tölz, Landkreis )"
             R"(Bad Tölz-Wolfratshausen, Bayern, 83646, Deutschland"}])",
             R"([{"lat":"-33.8688","lon":"151.2093","display_name":"Sydney, New South Wales, Australia"},)"
             R"({"lat":"0","lon":"0","display_name":"zweiter"}])",
             R"([{"lat":-90,"lon":180.0,"display_name":"Südpol"}])",
             R"([{"lat":"1e308","lon":"-1e309","display_name":"zu groß"}])",
             R"([{"lat":"nan","lon":"inf","display_name":"keine Zahl"}])",
             R"([{"lat":"52.5","display_name":"ohne Länge"}])",
             R"([{"lat":"52.5","lon":"13.4","display_name":null}])",
             R"([{"lat":"52.5","lon":"13.4","display_name":"\u00fc\ud83d\ude00\u0000"}])",
             R"([])", R"({})", R"([1])", R"([[]])", R"({"error":"Unable to geocode"})", R"(null)", R"("52.5")",
             "<html><body>502 Bad Gateway</body></html>", "", "\xff\xfe", "[{\"lat\":\"52.5\",\"lon\":"})
        corpus.add(std::string_view(text));
}

// Horizon files of both kinds (first byte: even plain, odd .hpts), the garden among them.
void horizon_seeds(const fs::path& garden, Corpus& corpus) {
    std::ifstream in(garden, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The target looks at the lowest bit of the first byte: "0" is 0x30 and chooses the plain
    // reading, "1" is 0x31 and chooses .hpts.
    corpus.add("0" + text);
    // The literal is split after \xBF because the digits of "10" would otherwise be taken into the
    // hex escape.
    for (const char* seed : {"0# Balkon\n0 10 40\n90,20;60\n\n180\t5\n270 15 30\n", "0\xEF\xBB\xBF" "10 11\r\n355 14\r\n",
                             "0Azimut Höhe\n1 2 3 4\n5\n", "0 90 10\n90 20\n", "1[[10, 0], [20, 90.5],\n [15, 270]]",
                             "1[\n [0, 180],\n [45, 360]\n]\n", "1[[95, 90]]", "1[]", "1[[10 0]]"})
        corpus.add(std::string_view(seed));
}

// Frame headers as N.I.N.A. and Ekos write them (first byte: even FITS, odd XISF), cut short too.
void frame_header_seeds(Corpus& corpus) {
    const std::string nina = testing::nina_header({});
    const std::string ekos = testing::ekos_header({.object = "NGC 224", .filter = "Red", .seconds = 60,
                                                   .date_obs = "2026-08-02T22:13:05.123"});
    // 1200 bytes are 15 cards of 80, less than half of a 2880-byte FITS block.
    for (const std::string& header : {nina, ekos, nina.substr(0, 1200)}) corpus.add("0" + header);
    const std::string xml = "<xisf version=\"1.0\"><Image><FITSKeyword name=\"IMAGETYP\" value=\"'LIGHT'\" comment=\"\"/>"
                            "<FITSKeyword name=\"EXPTIME\" value=\"120.0\"/><FITSKeyword name=\"OBJECT\" "
                            "value=\"'M 42 &amp; M 43'\"/></Image></xisf>";
    // The leading 1 is the target's choice byte; the file itself begins with the signature
    // XISF0100.
    std::string xisf = "1XISF0100";
    // The XML length as four bytes, lowest first: a length of 300 would give 2c 01 00 00. Four
    // reserved zero bytes follow, built by count since a literal would end at its first NUL.
    for (int i = 0; i < 4; ++i) xisf += char((xml.size() >> (8 * i)) & 0xff);
    corpus.add(xisf + std::string(4, '\0') + xml);
}

// Settings files: one the program wrote, and the hostile kinds the tests hold.
void places_file_seeds(Corpus& corpus) {
    // In the second name the d is written as \x64, since a plain d after \xfc would be read as one
    // more hex digit.
    const std::string garden = "[beobachtungsorte]\n1\\name=Garten\n1\\breite=48.1\n1\\laenge=11.6\n"
                               "1\\zeitzone=Europe/Berlin\n1\\utc=2.0\n1\\horizont=0 10;180 20 40;270 5\n"
                               "1\\horizont_datei=garden.txt\n2\\name=\"S\\xfc\\x64en; Feld\"\n2\\breite=-30.2\n"
                               "2\\laenge=-70.7\n2\\zeitzone=Fester Versatz\n2\\utc=-4.0\nsize=2\n\n"
                               "[General]\nletzter_beobachtungsort=Garten\n";
    corpus.add(std::string_view(garden));
    // The first seed claims 2147483647 places but holds one, so a reader that trusted size would
    // loop or reserve far too much.
    for (const char* seed : {"[beobachtungsorte]\n1\\name=A\n1\\breite=1\n1\\laenge=2\n1\\zeitzone=UTC\nsize=2147483647\n",
                             "[beobachtungsorte\nsize=1\n", "[beobachtungsorte]\n\n1\\name=A\nsize=1\n", ""})
        corpus.add(std::string_view(seed));
    // An array keeps its length, so the NUL stays in the seed; the 1 taken from sizeof drops only
    // the literal's own terminator.
    static const char nul_line[] = "[beobachtungsorte]\n\0\nsize=1\n";
    corpus.add(std::string_view(nul_line, sizeof nul_line - 1));
}

// Exposure plans as typed, one filter a line: the presets, every sky, and refusals.
void exposure_plan_seeds(Corpus& corpus) {
    // Lines with every field, with fields left out or empty, with zero seconds or frames, with an
    // unknown last word, and one filter named twice.
    for (const char* seed : {"L", "L:300:2\nR:300:1\nG:300:1\nB:300:1", "Ha:600:1:schmalband\nOIII:600:1:schmalband\nSII:600",
                             "L:120:3:dunkel\nHa:300:1:mondunter", "L::\n:60", "L:0", "L:60:0", "L:60:1:hell", "L\nL"})
        corpus.add(std::string_view(seed));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Aufruf: zelvaro_fuzz_seeds NGC.csv ZIELORDNER\n";
        return 2;
    }
    try {
        const fs::path out = argv[2];
        // Each constructor makes its folder at once, so all folders exist before the first seed is
        // written.
        Corpus openngc(out, "openngc"), date(out, "date"), number(out, "number"), short_text(out, "short_text"),
            json_writer(out, "json_writer"), sky_image(out, "sky_image"),
            nominatim_answer(out, "nominatim_answer"), progressive_jpeg(out, "progressive_jpeg"),
            http_exchange(out, "http_exchange"), horizon(out, "horizon"), places_file(out, "places_file"),
            frame_header(out, "frame_header"), exposure_plan(out, "exposure_plan");
        openngc_seeds(argv[1], openngc);
        date_seeds(date);
        number_seeds(number);
        short_text_seeds(short_text);
        json_seeds(json_writer);
        sky_image_seeds(sky_image);
        nominatim_answer_seeds(nominatim_answer);
        progressive_jpeg_seeds(progressive_jpeg);
        http_exchange_seeds(http_exchange);
        // The garden is looked for beside the folder that holds the catalogue:
        // data/catalogue/NGC.csv leads to data/horizon/garden.txt.
        horizon_seeds(fs::path(argv[1]).parent_path().parent_path() / "horizon" / "garden.txt", horizon);
        places_file_seeds(places_file);
        frame_header_seeds(frame_header);
        exposure_plan_seeds(exposure_plan);
    } catch (const std::exception& failure) {
        // Exit code 1 means that a seed could not be made, 2 that the call was wrong.
        std::cerr << failure.what() << "\n";
        return 1;
    }
    return 0;
}
