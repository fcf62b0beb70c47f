/*
 * Chooses the sentence shown for an exception by its dynamic type, with fixed German texts for
 * foreign ones.
 */
#include "base/result.h"

#include <new>

namespace zelvaro {

std::string failure_message(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const Failure*>(&failure)) return own->what();
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return "Nicht genug Arbeitsspeicher.";
    return "Ein unerwarteter interner Fehler ist aufgetreten.";
}

}  // namespace zelvaro
