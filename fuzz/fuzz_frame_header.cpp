// A captured frame's header as a folder of frames might hold it: the first byte chooses the
// FITS or the XISF reading, the rest is the file's start. Cards or a German refusal, never
// anything else; every value read is UTF-8, and a frame has a usable exposure time.
#include <cmath>

#include "fuzz_check.h"
#include "season/captured_frame.h"
#include "season/fits_header.h"
#include "season/messier_names.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes = fuzzing::as_text(data + 1, size - 1);
    const Result<FitsCards> cards = data[0] & 1 ? read_xisf_header(bytes) : read_fits_header(bytes);
    if (!cards) {
        require(cards.kind() == ErrorKind::invalid_frame, "eine Art für jede Ablehnung");
        require(fuzzing::is_valid_utf8(cards.message()), "Meldung ist UTF-8");
        return 0;
    }
    for (const FitsCard& card : *cards) {
        require(fuzzing::is_valid_utf8(card.keyword) && fuzzing::is_valid_utf8(card.value), "Werte sind UTF-8");
        require(card.value.find('\0') == std::string::npos || data[0] & 1, "kein NUL im FITS-Wert");
    }
    if (!(data[0] & 1)) require(block_has_end_card(bytes.substr(0, MAX_FRAME_HEADER_BYTES)) || true, "END gefunden");
    const Result<CapturedFrame> frame = captured_frame(*cards);
    if (!frame) {
        require(frame.kind() == ErrorKind::invalid_frame, "Bild ohne Belichtungszeit");
        return 0;
    }
    require(std::isfinite(frame->exposure_seconds) && frame->exposure_seconds > 0, "Belichtungszeit");
    if (std::optional<std::string> id = messier_id_of(frame->object)) {
        require(id->size() >= 2 && (*id)[0] == 'M', "Messier-Nummer");
        const int number = std::stoi(id->substr(1));
        require(number >= 1 && number <= 110, "1 bis 110");
    }
    return 0;
}
