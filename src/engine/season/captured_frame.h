#pragma once
// What a captured frame's header says about it, as N.I.N.A. and Ekos (INDI) write it.
#include <optional>
#include <string>

#include "base/result.h"
#include "season/fits_header.h"

namespace zelvaro {

struct CapturedFrame {
    std::string object;       // OBJECT as written ("M 31", "NGC 224"), empty when absent
    std::string filter;       // FILTER, empty when the camera had no filter wheel
    double exposure_seconds;  // EXPTIME, else EXPOSURE; finite and above 0
    bool light = false;       // IMAGETYP is a light frame ("LIGHT", "Light Frame")
    std::string date_obs;     // DATE-OBS as written, UTC; empty when absent
};

// The frame of `cards`. Fails (ErrorKind::invalid_frame) without a usable exposure time.
Result<CapturedFrame> captured_frame(const FitsCards& cards);

// Whether an IMAGETYP value names a light frame: N.I.N.A. writes "LIGHT", INDI "Light Frame";
// case and blanks or underscores between the words do not matter.
bool is_light_frame_type(std::string_view image_type);

}  // namespace zelvaro
