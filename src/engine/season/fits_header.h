#pragma once
// The header of a captured frame: FITS cards (80 characters in blocks of 2880 bytes, up to the
// END card) or the FITSKeyword elements of an XISF file. Only what the header says is read; the
// image data is never touched.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace zelvaro {

inline constexpr std::size_t FITS_BLOCK_BYTES = 2880;
inline constexpr std::size_t FITS_CARD_BYTES = 80;
// No capture program writes a header near this size; a larger one is refused, not read on.
inline constexpr std::size_t MAX_FRAME_HEADER_BYTES = 365 * FITS_BLOCK_BYTES;  // about 1 MB

struct FitsCard {
    std::string keyword;  // upper case as written, "DATE-OBS"
    // A string value without its quotes, '' read as ', trailing blanks dropped; any other value
    // as written without blanks around it ("300.0", "6.000000E+01", "T"). Always UTF-8: bytes
    // beyond ASCII are read as ISO-8859-1, which N.I.N.A. writes.
    std::string value;
};
using FitsCards = std::vector<FitsCard>;

// Whether one 2880-byte block (or the shorter end of a file) holds the END card, so that a
// reader can stop reading there.
bool block_has_end_card(std::string_view block);

// The cards of a FITS header at the start of `bytes`, which may go on past it. Refused
// (ErrorKind::invalid_frame, German text): no "SIMPLE = T" first, no END card within
// `bytes` or MAX_FRAME_HEADER_BYTES, a control byte (NUL …) in the header, a missing or
// wrong BITPIX or NAXIS.
Result<FitsCards> read_fits_header(std::string_view bytes);

// The FITSKeyword elements of an XISF file's XML header at the start of `bytes` ("XISF0100",
// the header length, then the XML); their values as read_fits_header gives them. Refused as
// above for a wrong signature, a header longer than `bytes` or MAX_FRAME_HEADER_BYTES.
Result<FitsCards> read_xisf_header(std::string_view bytes);

// The value of the first card with `keyword`; none when there is none.
std::optional<std::string> card_value(const FitsCards& cards, std::string_view keyword);

}  // namespace zelvaro
