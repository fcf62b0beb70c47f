// The exposure plan as typed: one filter per line, read as the command line reads its --filter
// values; what is read writes back as the same filter, and a block's frames never outgrow it.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "planning/sky_schedule.h"
#include "session/exposure_plan_text.h"
#include "table/utf8.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

// Cuts the input into lines, reads them as a plan and stops early if the plan is refused, since a
// refusal need only carry the right kind and a message. An accepted plan is checked filter by
// filter, then its frames are shared out over a block whose length and extra time come from the
// input's size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::as_text(data, size);
    std::vector<std::string> lines;
    // The <= gives an empty input one empty line, and "L\n" the lines "L" and "".
    for (size_t begin = 0; begin <= text.size();) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    const Result<ExposurePlan> plan = read_exposure_plan(lines, 60);
    if (!plan) {
        require(plan.kind() == ErrorKind::invalid_exposure_plan && !plan.message().empty(), "eine Meldung");
        return 0;
    }
    require(!plan->filters.empty(), "mindestens ein Filter");
    for (const FilterExposure& filter : plan->filters) {
        require(!filter.name.empty() && trim_white_space(filter.name) == filter.name, "ein Name ohne Leerraum");
        require(filter.frame_seconds >= 1, "mindestens 1 Sekunde");
        require(std::isfinite(filter.share) && filter.share > 0, "ein Anteil über 0");
        const Result<FilterExposure> again = read_filter_exposure(filter_text(filter, 60), 60);
        require(again && *again == filter, "zurückgelesen derselbe Filter");
    }
    const long long minutes = static_cast<long long>(size % 500);
    const int extra = static_cast<int>(size % 7);
    long long used = 0;
    // A frame costs its seconds plus extra, or with extra 0 its frame_minutes in seconds. Size 500
    // gives 0 minutes and extra 3, so no frame may fit.
    for (const FilterFrames& frames : share_out_frames(minutes, plan->filters, extra))
        used += frames.frames * (extra > 0 ? frames.frame_seconds + extra : 60 * frame_minutes(frames.frame_seconds));
    require(used <= 60 * minutes, "nie mehr Zeit als der Block hat");
    return 0;
}
