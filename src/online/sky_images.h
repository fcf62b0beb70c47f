#pragma once
// Sky cut-outs of the DSS2 colour survey from the hips2fits service.
#include <QImage>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

#include "online/http_client.h"

namespace zelvaro {

struct SkyImageKind {
    int pixels;                        // width and height asked for
    const char* fov;                   // field of view in degrees, as written into the query
    std::chrono::milliseconds timeout; // per connection set-up and per wait for data
};
inline constexpr SkyImageKind THUMBNAIL_IMAGE{100, "0.45", std::chrono::seconds(15)};
inline constexpr SkyImageKind PREVIEW_IMAGE{500, "0.75", std::chrono::seconds(20)};

// Far above what the service sends (a 500 × 500 JPEG is well under 1 MB): a longer body
// fails, and so does a picture wider or higher than SKY_IMAGE_MAX_SIDE, however small its
// file; it would only be scaled down to 80 or 500 pixels.
inline constexpr qint64 SKY_IMAGE_BODY_LIMIT = 8 * MEBIBYTE;
inline constexpr int SKY_IMAGE_MAX_SIDE = 2048;

// base + "/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=…&height=…&fov=…&ra=…&dec=…&format=jpg",
// with ra and dec in their shortest round-trip text and nothing percent-encoded.
QUrl sky_image_url(const QString& base, double ra, double dec, const SkyImageKind& kind);

// The body decoded as an image in RGB; a null image when it is no image, a JPEG cut off
// before its end marker, or a picture beyond SKY_IMAGE_MAX_SIDE.
QImage decode_sky_image(const QByteArray& body);

// Downloads one sky image; `done` gets the decoded image or a null image on any failure,
// later, on the client's event loop, unless `context` is gone by then.
void fetch_sky_image(HttpClient& client, const QString& base, double ra, double dec, const SkyImageKind& kind,
                     const QObject* context, std::function<void(QImage)> done);

}  // namespace zelvaro
