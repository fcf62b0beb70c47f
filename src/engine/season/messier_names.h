#pragma once
// Which Messier object a frame's OBJECT names: "M 31", "M31", "m31", "Messier 31", "M_31" (as
// Ekos puts a job's name into a file name), "NGC 224", "NGC0224", or a common name such as
// "Andromeda Galaxy" or "Orionnebel". A mosaic panel ("M 31 Panel 2") counts for its object.
#include <optional>
#include <string>
#include <string_view>

namespace zelvaro {

// The Messier id ("M31") that `object` names, none when it names no Messier object.
std::optional<std::string> messier_id_of(std::string_view object);

}  // namespace zelvaro
