#pragma once
// The faults a hostile service can show, each played by the fake server on every path, so
// that each service's test walks the same list with its own expected outcome.
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <chrono>

#include "fake_http_server.h"
#include "support/event_wait.h"

namespace zelvaro::testing {

enum class Hostility {
    refused, never_answers, trickles, drips, redirect_loop, redirect_to_silence, not_found, server_error, empty_body,
    garbage, cut_off_transfer, truncated_jpeg, png_for_jpeg, oversized_body, endless_body,
};

inline constexpr Hostility HOSTILITIES[] = {
    Hostility::refused,      Hostility::never_answers,    Hostility::trickles,       Hostility::drips,
    Hostility::redirect_loop, Hostility::redirect_to_silence, Hostility::not_found,  Hostility::server_error,
    Hostility::empty_body,   Hostility::garbage,          Hostility::cut_off_transfer, Hostility::truncated_jpeg,
    Hostility::png_for_jpeg, Hostility::oversized_body,   Hostility::endless_body,
};

inline const char* name_of(Hostility h) {
    switch (h) {
        case Hostility::refused: return "connection refused";
        case Hostility::never_answers: return "never answers";
        case Hostility::trickles: return "bytes slower than the time-out";
        case Hostility::drips: return "bytes within the time-out, the whole beyond the deadline";
        case Hostility::redirect_loop: return "redirect loop";
        case Hostility::redirect_to_silence: return "redirect to a server that never answers";
        case Hostility::not_found: return "404";
        case Hostility::server_error: return "500";
        case Hostility::empty_body: return "empty body";
        case Hostility::garbage: return "garbage";
        case Hostility::cut_off_transfer: return "connection closed before the announced end";
        case Hostility::truncated_jpeg: return "truncated JPEG";
        case Hostility::png_for_jpeg: return "PNG instead of JPEG";
        case Hostility::oversized_body: return "body one byte over the limit";
        case Hostility::endless_body: return "body without end";
    }
    return "?";
}

// The faults where the client gives up on a connection that is still open.
inline bool stalls(Hostility h) {
    return h == Hostility::never_answers || h == Hostility::trickles || h == Hostility::drips ||
           h == Hostility::redirect_to_silence;
}

// The clients in these tests wait this long per step; a trickle pauses four times as long, a
// drip a third of it. Their downloads end after HOSTILE_DEADLINE (the place search: after
// its time-out), and a drip of the shortest good body lasts ten times as long.
// Under Wine a busy machine answers and decodes slower than that, which would blur the cases.
#ifdef _WIN32
inline constexpr std::chrono::milliseconds HOSTILE_TIMEOUT{1200};
inline constexpr std::chrono::milliseconds HOSTILE_DEADLINE{4000};
#else
inline constexpr std::chrono::milliseconds HOSTILE_TIMEOUT{300};
inline constexpr std::chrono::milliseconds HOSTILE_DEADLINE{1000};
#endif

inline QByteArray encoded_image(int size, QColor colour, const char* format) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What a service would take: a good body, the body limit of its requests, and a byte that
// pads the good body without changing what it says.
struct ServiceBody {
    QByteArray good;
    char padding;
    qint64 limit;
};

// A JPEG of `side` × `side` written in progressive scans, its last scan repeated `extra`
// times more; noise makes every scan large, a flat grey every scan tiny.
inline QByteArray progressive_jpeg(int side, int extra, bool noise) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    QRandomGenerator random(side);
    for (int y = 0; noise && y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    const qsizetype last = bytes.lastIndexOf("\xFF\xDA"), end = bytes.lastIndexOf("\xFF\xD9");
    bytes.insert(end, bytes.mid(last, end - last).repeated(extra));
    return bytes;
}

inline FakeAnswer hostile_answer(Hostility h, const ServiceBody& service, const QUrl& silent) {
    const QByteArray jpeg = encoded_image(100, QColor(30, 60, 90), "JPG");
    switch (h) {
        case Hostility::refused: return FakeAnswer::ok(service.good);  // nobody listens there anyway
        case Hostility::never_answers: return FakeAnswer::never();
        case Hostility::trickles: return FakeAnswer::trickling(service.good, 4 * HOSTILE_TIMEOUT);
        case Hostility::drips: return FakeAnswer::trickling(service.good, HOSTILE_TIMEOUT / 3);
        case Hostility::redirect_loop: return FakeAnswer::redirect(302, "/im-kreis");
        case Hostility::redirect_to_silence: return FakeAnswer::redirect(302, silent.toEncoded());
        case Hostility::not_found: return FakeAnswer::failing(404);
        case Hostility::server_error: return FakeAnswer::failing(500);
        case Hostility::empty_body: return FakeAnswer::ok({});
        case Hostility::garbage: return FakeAnswer::ok(QByteArray("\xff\xfe\x00\xc0\x80<html>\x1b[2J", 14).repeated(50));
        case Hostility::cut_off_transfer: return FakeAnswer::cut_off(service.good);
        case Hostility::truncated_jpeg: return FakeAnswer::ok(jpeg.left(jpeg.size() / 2));
        case Hostility::png_for_jpeg: return FakeAnswer::ok(encoded_image(100, QColor(30, 60, 90), "PNG"));
        case Hostility::oversized_body:
            return FakeAnswer::ok(service.good + QByteArray(service.limit + 1 - service.good.size(), service.padding));
        case Hostility::endless_body: return FakeAnswer::without_end(QByteArray(65536, service.padding));
    }
    return FakeAnswer::never();
}

// A fake server that plays one fault on every path, and the addresses to ask it; a second
// one that never answers is where it may redirect to.
class HostileService {
public:
    HostileService(Hostility h, const ServiceBody& service) : refused_(h == Hostility::refused) {
        silent_.answer_every_path(FakeAnswer::never());
        server_.answer_every_path(hostile_answer(h, service, silent_.url("/still")));
    }
    // "http://127.0.0.1:<port>" of the server, or of a port where nobody listens.
    QString base() const {
        if (!refused_) return server_.url("").toString();
        return QStringLiteral("http://127.0.0.1:%1").arg(refusing_url().port());
    }
    QUrl url(const QByteArray& path) const { return QUrl(base() + QString::fromLatin1(path)); }
    const FakeHttpServer& server() const { return server_; }
    // Whether both servers soon see every connection that carried a request closed: a client
    // that gave up on a stalled one must not leave it open. (After other faults the client
    // may keep one for its next request.)
    bool all_closed() const {
        return wait_until([this] { return open_connections() == 0; }, 5000);
    }

private:
    int open_connections() const { return server_.open_connections() + silent_.open_connections(); }

    bool refused_;
    FakeHttpServer server_;
    FakeHttpServer silent_;
};

}  // namespace zelvaro::testing
