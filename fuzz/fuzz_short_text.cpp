// Wrapping the short text: every line at most 20 code points unless it is one chunk that
// cannot be broken, and nothing lost but the white space at the line breaks.
#include <set>
#include <utility>

#include "fuzz_check.h"
#include "table/short_text.h"
#include "table/utf8.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

namespace {

// The range from tab to carriage return takes in line feed, vertical tab and form feed. Bytes of
// multi-byte characters never match, so a Unicode space counts as text here.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns text.size() when only blanks are left, which the last check relies on.
std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && is_blank(text[at])) ++at;
    return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::as_text(data, size);

    // The chunks cover the text exactly, in order.
    std::set<std::pair<std::size_t, std::size_t>> chunks;  // offset, size
    std::size_t covered = 0;
    for (std::string_view chunk : wrap_chunks(text)) {
        // The subtraction holds only because the chunks are views into text itself, not copies.
        const std::size_t offset = static_cast<std::size_t>(chunk.data() - text.data());
        require(offset == covered && !chunk.empty(), "die Stücke decken den Text lückenlos");
        chunks.insert({offset, chunk.size()});
        covered += chunk.size();
    }
    require(covered == text.size(), "die Stücke reichen bis zum Ende");

    const std::vector<std::string> lines = wrap_lines(text, SHORT_TEXT_WIDTH);
    std::size_t at = 0;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        require(!line.empty() && !is_blank(line.back()), "keine leere Zeile, kein Leerraum am Zeilenende");
        require(i == 0 || !is_blank(line.front()), "kein Leerraum am Anfang einer Folgezeile");
        // Blanks are skipped only where the line does not already match, so leading blanks kept in
        // the first line still compare equal. For "aaa bbb" cut into two lines, at is 3 after the
        // first and moves to 4 for the second.
        if (text.substr(at, line.size()) != line) at = skip_blanks(text, at);
        require(text.substr(at, line.size()) == line, "die Zeile steht so im Text; verloren geht nur Leerraum");
        if (code_point_count(line) > SHORT_TEXT_WIDTH)
            require(chunks.count({at, line.size()}) == 1, "eine zu lange Zeile ist ein einziges Stück");
        at += line.size();
        if (i) joined += '\n';
        joined += line;
    }
    // Text of blanks alone may give no lines: at is then still 0 and the skip reaches the end.
    require(skip_blanks(text, at) == text.size(), "nach der letzten Zeile nur Leerraum");
    require(wrapped_text(text, SHORT_TEXT_WIDTH) == joined, "wrapped_text verbindet die Zeilen");
    return 0;
}
