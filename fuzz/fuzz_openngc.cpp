// The OpenNGC file as the service might send it: bytes → the details map, or nothing.
#include "catalogue/openngc.h"
#include "fuzz_check.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

namespace {

// "M" and a catalogue number without leading zeros: M1 … M110.
bool catalogue_id(std::string_view id) {
    // The length cap leaves three digits at most, so number stays below 1000 and cannot overflow.
    // The test on id[1] turns away "M031" and also "M0".
    if (id.size() < 2 || id.size() > 4 || id[0] != 'M' || id[1] == '0') return false;
    int number = 0;
    for (char c : id.substr(1)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    // "M110" adds up to 110 and passes, "M111" does not.
    return number <= 110;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzing::as_text(data, size);
    const std::optional<DetailsMap> details = parse_openngc(bytes);
    if (!details) return 0;
    // A map may come only from valid UTF-8; any other input has to end in nullopt above.
    require(fuzzing::is_valid_utf8(bytes), "nur UTF-8 wird gelesen");
    // M40 and M45 must be in every map with these very texts, whatever the input says about them.
    require(details->at("M40").size_text == "—" && details->at("M40").brightness_text == "9.7", "M40 fest");
    require(details->at("M45").size_text == "110′ × 110′" && details->at("M45").brightness_text == "1.6", "M45 fest");
    for (const auto& [id, pair] : *details) {
        require(catalogue_id(id), "Kennung eines Katalogobjekts, ohne führende Nullen");
        require(!pair.brightness_text.empty(), "Helligkeit nie leer");
        // A lone dash stands for no size; any other text needs the sign with a blank on both
        // sides.
        require(pair.size_text.find(" × ") != std::string::npos || pair.size_text == "—", "Größe mit ×");
        require(fuzzing::is_valid_utf8(pair.size_text) && fuzzing::is_valid_utf8(pair.brightness_text), "Texte in UTF-8");
    }
    return 0;
}
