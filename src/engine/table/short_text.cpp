/*
 * Builds the sentence for an object and wraps it greedily. The text is decoded into code points,
 * wrap_chunks cuts it into breakable pieces, wrap_lines packs these into lines by code point
 * count, and wrapped_text joins the lines. Chunks are views, so the wrapped text must stay alive
 * until the lines have been copied out.
 */
#include "table/short_text.h"

#include "table/utf8.h"

namespace zelvaro {
namespace {

bool is_space(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_letter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    // The two exceptions are the multiplication and division signs, which sit among the letters.
    if (c >= 0xC0 && c <= 0x2AF) return c != 0xD7 && c != 0xF7;       // Latin-1, Extended-A/B, IPA
    if (c >= 0x386 && c <= 0x3FF) return c != 0x387 && c != 0x3F6;    // Greek
    // 0x482 to 0x489 hold a thousands sign and combining marks, not letters.
    if (c >= 0x400 && c <= 0x52F) return c < 0x482 || c > 0x489;      // Cyrillic
    return c >= 0x1E00 && c <= 0x1EFF;                                 // Latin Extended Additional
}

bool is_hyphen(char32_t c) { return c == '-'; }

// Whether the hyphen at `i` ends a chunk.
bool breaks_after_hyphen(const std::vector<CodePoint>& p, std::size_t i) {
    auto letter = [&](std::size_t k) { return k < p.size() && is_letter(p[k].value); };
    auto hyphen = [&](std::size_t k) { return k < p.size() && is_hyphen(p[k].value); };
    // The tests on i come first because i is unsigned and i - 2 would wrap around near the start.
    // In "Deep-Sky" the hyphen has "ep" before and "Sk" after it, so it breaks; "T-Tauri" stays
    // whole, having one letter before the hyphen.
    bool before = (i >= 2 && letter(i - 2) && letter(i - 1)) ||
                  (i >= 3 && letter(i - 3) && hyphen(i - 2) && letter(i - 1));
    bool after = letter(i + 1) && (letter(i + 2) || (hyphen(i + 2) && letter(i + 3)));
    return before && after;
}

// The first byte is enough, since wrap_chunks never mixes white space and other text in one chunk.
bool is_space_chunk(std::string_view chunk) {
    return !chunk.empty() && is_space(static_cast<unsigned char>(chunk.front()));
}

}  // namespace

std::string short_text_sentence(std::string_view class_name, std::string_view discoverer,
                                std::string_view discovery_year) {
    std::string sentence(class_name);
    sentence.append("; visuelles Deep-Sky-Objekt. Entdeckt: ");
    sentence.append(discoverer).append(", ").append(discovery_year).append(".");
    return sentence;
}

std::vector<std::string_view> wrap_chunks(std::string_view text) {
    std::vector<CodePoint> points = code_points(text);
    std::vector<std::string_view> chunks;
    auto take = [&](std::size_t from, std::size_t to) {
        // Turns code point positions into a byte range; `to` is exclusive and must be greater than
        // `from`.
        std::size_t begin = points[from].offset, end = points[to - 1].offset + points[to - 1].size;
        chunks.push_back(text.substr(begin, end - begin));
    };
    for (std::size_t i = 0; i < points.size();) {
        std::size_t start = i;
        if (is_space(points[i].value)) {
            while (i < points.size() && is_space(points[i].value)) ++i;
            take(start, i);
            continue;
        }
        for (; i < points.size() && !is_space(points[i].value); ++i) {
            if (is_hyphen(points[i].value) && breaks_after_hyphen(points, i)) {
                take(start, i + 1);
                start = i + 1;
            }
        }
        if (start < i) take(start, i);
    }
    return chunks;
}

// With width 20, "Galaxie; visuelles Deep-Sky-Objekt." first collects 8 + 1 + 9 + 1 = 19 code
// points; "Deep-" would make 24, so the line ends and loses its blank. The next line is
// "Deep-Sky-Objekt." with 16.
std::vector<std::string> wrap_lines(std::string_view text, std::size_t width) {
    std::vector<std::string_view> chunks = wrap_chunks(text);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < chunks.size();) {
        // Skipping one chunk suffices, because a whole run of white space forms a single chunk.
        if (!lines.empty() && is_space_chunk(chunks[k])) ++k;
        std::vector<std::string_view> line;
        std::size_t length = 0;
        for (; k < chunks.size(); ++k) {
            std::size_t size = code_point_count(chunks[k]);
            if (length + size > width) break;
            line.push_back(chunks[k]);
            length += size;
        }
        // A chunk that fits no line goes alone onto one that is still empty.
        if (line.empty() && k < chunks.size()) line.push_back(chunks[k++]);
        if (!line.empty() && is_space_chunk(line.back())) line.pop_back();
        // A line that held nothing but white space is not output; k has already moved on, so the
        // loop still ends.
        if (line.empty()) continue;
        std::string joined;
        for (std::string_view chunk : line) joined.append(chunk);
        lines.push_back(std::move(joined));
    }
    return lines;
}

std::string wrapped_text(std::string_view text, std::size_t width) {
    std::string joined;
    for (const std::string& line : wrap_lines(text, width)) {
        if (!joined.empty()) joined.push_back('\n');
        joined.append(line);
    }
    return joined;
}

}  // namespace zelvaro
