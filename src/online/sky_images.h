#pragma once
// Sky cut-outs of the DSS2 colour survey from the hips2fits service.
#include <QImage>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

#include "online/http_client.h"
#include "base/worker_pool.h"

namespace zelvaro {

struct SkyImageKind {
    int pixels;                        // width and height asked for
    const char* fov;                   // field of view in degrees, as written into the query
    std::chrono::milliseconds timeout; // per connection set-up and per wait for data
    std::chrono::milliseconds deadline{30000};  // for the whole download
};
inline constexpr SkyImageKind THUMBNAIL_IMAGE{100, "0.45", std::chrono::seconds(15), std::chrono::seconds(30)};
inline constexpr SkyImageKind PREVIEW_IMAGE{500, "0.75", std::chrono::seconds(20), std::chrono::seconds(30)};

// Far above what the service sends (a 500 × 500 JPEG is well under 1 MB): a longer body
// fails, and so does a picture wider or higher than SKY_IMAGE_MAX_SIDE, however small its
// file; it would only be scaled down to 80 or 500 pixels.
inline constexpr qint64 SKY_IMAGE_BODY_LIMIT = 8 * MEBIBYTE;
inline constexpr int SKY_IMAGE_MAX_SIDE = 2048;
// A progressive cut-out comes in about ten scans. Every scan is a pass over the whole
// picture, so a small file of thousands of scans would keep a decoder busy for minutes.
inline constexpr int SKY_IMAGE_MAX_SCANS = 40;

// base + "/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=…&height=…&fov=…&ra=…&dec=…&format=jpg",
// with ra and dec in their shortest round-trip text and nothing percent-encoded.
QUrl sky_image_url(const QString& base, double ra, double dec, const SkyImageKind& kind);

// A cut-out of its own size and field, for the framed preview.
struct SkyCutout {
    int width = 0;           // pixels
    int height = 0;
    double fov_degrees = 0;  // the larger side on the sky
};

// base + "/hips-image-services/hips2fits?hips=CDS/P/DSS2/color&width=…&height=…&fov=…&ra=…&dec=…&format=jpg"
// with the cut-out's size and field; the field, ra and dec in their shortest round-trip text.
QUrl sky_cutout_url(const QString& base, double ra, double dec, const SkyCutout& cutout);

// The start-of-scan markers of a JPEG body, outside the payload of its segments.
int jpeg_scan_count(const QByteArray& body);

// The body decoded as an image in RGB; a null image when it is neither JPEG nor PNG (told
// by its first bytes), a JPEG cut off before its end marker or of more than
// SKY_IMAGE_MAX_SCANS scans, or a picture beyond SKY_IMAGE_MAX_SIDE.
QImage decode_sky_image(const QByteArray& body);

// Decodes `body` on a worker of `pool`, off the caller's thread, as decode_sky_image does, and
// shrinks it where it is wider or higher than `side`; `done` gets the image later on the
// application's thread, unless `context` (an object of that thread) is gone by then.
void decode_sky_image_later(WorkerPool& pool, QByteArray body, int side, const QObject* context,
                            std::function<void(QImage)> done);

// Downloads one sky image and decodes it on `pool`; `done` gets the decoded image, shrunk
// where it is wider or higher than the kind's pixels, or a null image on any failure, later,
// on the application's thread, unless `context` is gone by then.
void fetch_sky_image(HttpClient& client, WorkerPool& pool, const QString& base, double ra, double dec,
                     const SkyImageKind& kind, const QObject* context, std::function<void(QImage)> done);
// The same for a cut-out, with the preview's time-outs.
void fetch_sky_cutout(HttpClient& client, WorkerPool& pool, const QString& base, double ra, double dec,
                      const SkyCutout& cutout, const QObject* context, std::function<void(QImage)> done);

}  // namespace zelvaro
