// A place-search answer as a hostile service might send it: bytes → a hit with degrees on
// the globe and a name, or a German description of what is wrong.
#include <QByteArray>
#include <cmath>

#include "fuzz_check.h"
#include "online/place_search.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<PlaceHit> hit = read_place_answer(body);
    if (hit) {
        require(std::abs(hit->lat) <= 90 && std::abs(hit->lon) <= 180, "Koordinaten auf der Erde");
        require(!hit->display_name.isNull(), "ein Ortsname");
    } else {
        require(!hit.message().empty(), "eine Meldung");
        require(fuzzing::is_valid_utf8(hit.message()), "die Meldung ist UTF-8");
    }
    return 0;
}
