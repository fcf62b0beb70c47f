/*
 * Reduces a frame's header cards to the values of a CapturedFrame. Only the exposure time is
 * indispensable; the text values become empty when their card is absent.
 */
#include "season/captured_frame.h"

#include <cmath>

#include "base/ascii.h"
#include "base/number_text.h"
#include "table/utf8.h"

namespace zelvaro {

bool is_light_frame_type(std::string_view image_type) {
    // Both "Light Frame" and "light_frame" become "LIGHTFRAME". The whole text must match, so
    // "Light 1" is no light frame.
    std::string letters;
    for (char c : image_type)
        if (c != ' ' && c != '_' && c != '-') letters += ascii_upper(c);
    return letters == "LIGHT" || letters == "LIGHTFRAME";
}

Result<CapturedFrame> captured_frame(const FitsCards& cards) {
    std::optional<std::string> exposure = card_value(cards, "EXPTIME");
    // EXPOSURE steps in only when EXPTIME is absent; an EXPTIME that cannot be read fails the
    // frame even if EXPOSURE is good.
    if (!exposure) exposure = card_value(cards, "EXPOSURE");
    const std::optional<double> seconds = exposure ? read_decimal(*exposure) : std::nullopt;
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return Result<CapturedFrame>::failure(ErrorKind::invalid_frame,
                                              exposure ? "EXPTIME ist keine Belichtungszeit („" + valid_utf8(*exposure) + "“)."
                                                       : "Der Kopf nennt keine Belichtungszeit (EXPTIME).");
    CapturedFrame frame{card_value(cards, "OBJECT").value_or(""), card_value(cards, "FILTER").value_or(""), *seconds,
                        is_light_frame_type(card_value(cards, "IMAGETYP").value_or("")),
                        card_value(cards, "DATE-OBS").value_or("")};
    return frame;
}

}  // namespace zelvaro
