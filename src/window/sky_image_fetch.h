#pragma once
// How the window asks for a sky image, so that tests can answer without a network.
#include <QImage>
#include <functional>
#include <string>

#include "online/sky_images.h"

namespace zelvaro {

// Starts a download of the sky around (ra, dec) for object `id`; the callback gets the decoded
// image (any size) or a null image on failure, always later on the UI thread.
using SkyImageFetch = std::function<void(const std::string& id, double ra, double dec, std::function<void(QImage)>)>;

// The same for a cut-out of its own size and field (the framed preview).
using SkyCutoutFetch =
    std::function<void(const std::string& id, double ra, double dec, const SkyCutout& cutout, std::function<void(QImage)>)>;

}  // namespace zelvaro
