/*
 * Reads the keywords of a captured frame from a FITS or an XISF header into the same list of
 * cards, which card_value then searches. The FITS path walks fixed 80-byte cards up to END; the
 * XISF path takes the XML block whose length the file states and picks out its FITSKeyword
 * elements. Both pass the raw value through value_of, so strings and comments are treated alike.
 * Both work on a view of bytes the caller has already loaded and report a bad header as a failed
 * Result.
 */
#include "season/fits_header.h"

#include <charconv>
#include <cstdint>

#include "base/ascii.h"
#include "base/number_text.h"
#include "table/utf8.h"

namespace zelvaro {
namespace {

Error frame_error(std::string text) { return {ErrorKind::invalid_frame, std::move(text)}; }

// The padding to eight bytes is part of the comparison, so a keyword that merely begins with END,
// such as "ENDTIME", does not end the header.
constexpr std::string_view END_KEYWORD = "END     ";

std::string_view keyword_of(std::string_view card) {
    std::string_view keyword = card.substr(0, 8);
    while (!keyword.empty() && keyword.back() == ' ') keyword.remove_suffix(1);
    return keyword;
}

bool is_keyword(std::string_view keyword) {
    for (char c : keyword)
        if (!(c >= 'A' && c <= 'Z') && !is_ascii_digit(c) && c != '-' && c != '_') return false;
    return !keyword.empty();
}

bool is_end_card(std::string_view card) { return card.substr(0, 8) == END_KEYWORD; }

// A FITS string ('…', '' for a quote) from `text`, whose first byte is the opening quote;
// none when the closing quote is missing. Trailing blanks inside the quotes do not count.
std::optional<std::string> quoted_value(std::string_view text) {
    // A doubled quote must be recognised before a closing one: 'O''Neill  ' gives O'Neill, where a
    // single quote would otherwise end the string after O.
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '\'') {
            value += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            value += '\'';
            ++i;
            continue;
        }
        while (!value.empty() && value.back() == ' ') value.pop_back();
        return value;
    }
    return std::nullopt;
}

// The value part of a card or an XISF attribute: a string without its quotes, else the text up
// to a comment without blanks around it.
std::string value_of(std::string_view text) {
    // The quoted form is tried first because a slash inside quotes belongs to the value: 'Ha/OIII'
    // / filter gives Ha/OIII, while 300.0 / seconds gives 300.0. A string without its closing
    // quote falls through to the second form and keeps its opening quote.
    const std::string_view trimmed = trim_ascii_space(text);
    if (!trimmed.empty() && trimmed.front() == '\'') {
        if (std::optional<std::string> quoted = quoted_value(trimmed)) return *quoted;
    }
    return std::string(trim_ascii_space(text.substr(0, text.find('/'))));
}

// ISO-8859-1, as N.I.N.A. writes a header, in UTF-8.
std::string latin1_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each ISO-8859-1 byte equals its Unicode code point. Reading it as unsigned char keeps bytes
    // from 0x80 up from turning negative.
    for (unsigned char c : text) append_utf8(out, c);
    return out;
}

std::optional<long long> whole_number(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text, so "16.0" and an empty value give none.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// BITPIX and NAXIS, which every FITS file must have: a file without them is no image.
std::optional<Error> check_required(const FitsCards& cards) {
    const std::optional<std::string> bitpix = card_value(cards, "BITPIX");
    if (!bitpix) return frame_error("Der FITS-Kopf hat kein BITPIX.");
    const std::optional<long long> bits = whole_number(*bitpix);
    if (!bits || (*bits != 8 && *bits != 16 && *bits != 32 && *bits != 64 && *bits != -32 && *bits != -64))
        return frame_error("BITPIX hat keinen gültigen Wert („" + valid_utf8(*bitpix) + "“).");
    const std::optional<std::string> naxis = card_value(cards, "NAXIS");
    const std::optional<long long> axes = naxis ? whole_number(*naxis) : std::nullopt;
    if (!axes || *axes < 0 || *axes > 999) return frame_error("Der FITS-Kopf hat kein gültiges NAXIS.");
    return std::nullopt;
}

}  // namespace

bool block_has_end_card(std::string_view block) {
    // Cards are tested only at multiples of 80, 36 of them in a full block, so the letters END
    // inside a value do not count. A shorter rest at the end is ignored.
    for (std::size_t at = 0; at + FITS_CARD_BYTES <= block.size(); at += FITS_CARD_BYTES)
        if (is_end_card(block.substr(at, FITS_CARD_BYTES))) return true;
    return false;
}

Result<FitsCards> read_fits_header(std::string_view bytes) {
    using R = Result<FitsCards>;
    // The cut bounds the loop to 1,051,200 bytes, or 13,140 cards, however much the caller passes.
    if (bytes.size() > MAX_FRAME_HEADER_BYTES) bytes = bytes.substr(0, MAX_FRAME_HEADER_BYTES);
    const std::string_view first = bytes.substr(0, FITS_CARD_BYTES);
    if (first.size() < FITS_CARD_BYTES || keyword_of(first) != "SIMPLE" || first.substr(8, 2) != "= " ||
        value_of(first.substr(10)) != "T")
        return R::failure(frame_error("Keine FITS-Datei: Die erste Karte ist nicht „SIMPLE = T“."));
    FitsCards cards;
    for (std::size_t at = 0; at + FITS_CARD_BYTES <= bytes.size(); at += FITS_CARD_BYTES) {
        const std::string_view card = bytes.substr(at, FITS_CARD_BYTES);
        // Counted from 1 for the message: offset 160 is card 3.
        const std::size_t number = at / FITS_CARD_BYTES + 1;
        // This runs before the END test, so the END card is checked too, while image data behind
        // it is never reached. Bytes from 0x80 up pass and are converted later.
        for (unsigned char c : card)
            if (c < 0x20 || c == 0x7f)
                return R::failure(frame_error("Der FITS-Kopf enthält in Karte " + std::to_string(number) +
                                              " ein Steuerzeichen."));
        if (is_end_card(card)) {
            // Required keywords can be judged only now, when all cards before END have been
            // collected.
            if (std::optional<Error> fault = check_required(cards)) return R::failure(*fault);
            return cards;
        }
        // Cards without a value (COMMENT, HISTORY, blank) say nothing the planner reads, nor
        // does a keyword outside FITS' letters, digits, "-" and "_".
        if (card.substr(8, 2) != "= " || !is_keyword(keyword_of(card))) continue;
        cards.push_back({std::string(keyword_of(card)), latin1_to_utf8(value_of(card.substr(10)))});
    }
    // After the cut above, the size can at most equal the limit. That tells a header without END
    // inside the limit from input that is simply too short.
    if (bytes.size() >= MAX_FRAME_HEADER_BYTES)
        return R::failure(frame_error("Der FITS-Kopf ist länger als 1 MB und wird nicht gelesen."));
    return R::failure(frame_error("Der FITS-Kopf endet ohne END-Karte."));
}

namespace {

constexpr std::string_view XISF_SIGNATURE = "XISF0100";

std::uint32_t little_endian_32(std::string_view bytes) {
    std::uint32_t value = 0;
    // The last byte is the most significant: 10 01 00 00 in hex gives 0x110, which is 272. The
    // cast prevents sign extension of bytes from 0x80 up.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[std::size_t(i)]);
    return value;
}

// The five entities of XML and character references; none for anything else.
std::optional<std::string> xml_text(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            // from_chars takes no "x" prefix, so it is cut off here: "#228" and "#xE4" both give
            // ä.
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // Zero, surrogates and values above 0x10FFFF are refused along with malformed or
            // overflowing digits, so append_utf8 gets only code points that UTF-8 can encode.
            if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || code == 0 ||
                code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                return std::nullopt;
            append_utf8(out, char32_t(code));
        } else
            return std::nullopt;
        // Continuing behind the semicolon decodes each reference once: "&amp;lt;" becomes "&lt;"
        // and not "<".
        i = end;
    }
    return out;
}

// The value of attribute `name` in the start tag `tag`, entities decoded.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A hit counts only after white space and, below, before an equals sign, so looking for
        // "name" passes over "keyname=" and "names=".
        if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n' && tag[at - 1] != '\r'))
            continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        // The closing quote must be the same character as the opening one. This way value="'M 31'"
        // keeps its inner quotes, which value_of needs to recognise a string.
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return xml_text(tag.substr(i + 1, close - i - 1));
    }
    return std::nullopt;
}

}  // namespace

Result<FitsCards> read_xisf_header(std::string_view bytes) {
    using R = Result<FitsCards>;
    // The fixed part has 16 bytes: eight of signature, four of length and four that are skipped.
    // The check also keeps the subtraction below from wrapping.
    if (bytes.size() < 16 || bytes.substr(0, 8) != XISF_SIGNATURE)
        return R::failure(frame_error("Keine XISF-Datei: Die Signatur „XISF0100“ fehlt."));
    const std::uint32_t length = little_endian_32(bytes.substr(8, 4));
    if (length > MAX_FRAME_HEADER_BYTES)
        return R::failure(frame_error("Der XISF-Kopf ist länger als 1 MB und wird nicht gelesen."));
    if (bytes.size() - 16 < length) return R::failure(frame_error("Der XISF-Kopf ist abgeschnitten."));
    const std::string_view xml = bytes.substr(16, length);
    // NUL bytes are accepted only as padding at the end; anything else after the first one is
    // refused. The UTF-8 check then looks at the text before the padding.
    if (xml.find('\0') != std::string_view::npos && xml.find_first_not_of('\0', xml.find('\0')) != std::string_view::npos)
        return R::failure(frame_error("Der XISF-Kopf enthält ein Steuerzeichen."));
    if (!is_valid_utf8(xml.substr(0, xml.find('\0')))) return R::failure(frame_error("Der XISF-Kopf ist kein UTF-8."));
    FitsCards cards;
    for (std::size_t at = xml.find("<FITSKeyword"); at != std::string_view::npos; at = xml.find("<FITSKeyword", at + 1)) {
        const std::size_t end = xml.find('>', at);
        if (end == std::string_view::npos) return R::failure(frame_error("Der XISF-Kopf ist abgeschnitten."));
        const std::string_view tag = xml.substr(at, end - at);
        std::optional<std::string> name = attribute(tag, "name");
        std::optional<std::string> value = attribute(tag, "value");
        // An element that lacks an attribute or has one that cannot be decoded is left out without
        // failing the header.
        if (!name || !value) continue;
        std::string keyword;
        // card_value compares exactly, so names are brought to the upper case its callers use.
        for (char c : *name) keyword += ascii_upper(c);
        // The text is already UTF-8 here; passing it through latin1_to_utf8 as in the FITS path
        // would encode umlauts twice.
        cards.push_back({std::move(keyword), value_of(*value)});
    }
    if (cards.empty()) return R::failure(frame_error("Der XISF-Kopf hat keine FITS-Schlüsselwörter."));
    return cards;
}

std::optional<std::string> card_value(const FitsCards& cards, std::string_view keyword) {
    // With duplicate keywords the first card wins. A card with an empty value still counts as
    // found, unlike an absent one.
    for (const FitsCard& card : cards)
        if (card.keyword == keyword) return card.value;
    return std::nullopt;
}

}  // namespace zelvaro
