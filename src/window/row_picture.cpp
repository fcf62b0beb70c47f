#include "window/row_picture.h"

#include "planning/usable_interval.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "base/clock_text.h"
#include "window/night_bar.h"

namespace zelvaro {
namespace {

const QColor BACKGROUND{0x0d, 0x1d, 0x31};
const QColor TICK{0xb9, 0xcd, 0xe2};
const QColor LABEL{0xdb, 0xe9, 0xf7};
const QColor MOON_MARK{0xff, 0xff, 0xff};
const QColor VISIBILITY{0x56, 0xd8, 0xe7};
const QColor HIDDEN{0x2b, 0x6c, 0x74};  // the window's stretches in which the object is hidden
const QColor BLOCK{0xf5, 0xc5, 0x42};
// The blocks of the exposure plan's further skies: orange, then pink.
const QColor SKY_BLOCKS[] = {{0xf0, 0x80, 0x30}, {0xf0, 0x70, 0xc0}};
const QColor BEST_TIME{0xff, 0xff, 0xff};
const QColor OUTLINE{0x9c, 0xb4, 0xcb};

const QColor PLACEHOLDER_FRAME{0x54, 0x83, 0xa8};
const QColor PLACEHOLDER_FIELD{0x08, 0x15, 0x25};
const QColor PLACEHOLDER_DOT{0x9f, 0xd4, 0xff};

constexpr QPoint THUMBNAIL_AT{5, 5};
// Ticks run from here down to the bar's top edge at 28. The Moon line at 29 lies just below that
// edge, so the outline drawn last does not cover it.
constexpr int TICK_TOP = 24;
constexpr int LABEL_TOP = 5;
constexpr int MOON_MARK_Y = 29;
constexpr int VISIBILITY_TOP = 70;
constexpr int BLOCK_TOP = 40;
constexpr int BLOCK_BOTTOM = 66;

// Both corners included; the painter draws without antialiasing, so coverage is exact.
void fill(QPainter& painter, QPoint top_left, QPoint bottom_right, const QColor& colour) {
    painter.fillRect(QRect(top_left, bottom_right), colour);
}

// A label centred on its tick, but kept above the bar: the first starts at the bar's left end
// (not over the thumbnail's frame), the last ends at its right end (not cut by the picture's).
int label_left(int tick, int text_width) {
    // With a text 30 wide, the first tick at 105 would put the label at 90, and it is moved to
    // 105; the last tick at 390 would put it at 375, and it is moved to 361, so it ends on column
    // 390. The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // does not allow.
    return std::clamp(tick - text_width / 2, BAR_LEFT, std::max(BAR_LEFT, BAR_RIGHT + 1 - text_width));
}

void draw_ticks_and_labels(QPainter& painter, const NightScale& scale) {
    painter.setFont(label_font());
    painter.setPen(LABEL);
    // The metrics come from the painter after its font is set, so the widths match what is drawn.
    const QFontMetrics metrics = painter.fontMetrics();
    // Four ticks divide the night into thirds; k = 0 falls on the bar's left edge and k = 3 on its
    // right.
    for (int k = 0; k < 4; ++k) {
        const double t = tick_minute(scale, k);
        const int x = bar_position(scale, t);
        fill(painter, {x, TICK_TOP}, {x, BAR_TOP}, TICK);
        // The label names the whole minute, while the tick keeps the fraction: a tick at minute
        // 33.33 is labelled as minute 33.
        const auto minute = static_cast<long long>(std::trunc(t));
        const QString text = QString::fromStdString(clock_text(minute));
        const int width = metrics.horizontalAdvance(text);
        painter.drawText(QRect(label_left(x, width), LABEL_TOP, width + 1, 30), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void draw_sky(QPainter& painter, const NightScale& scale, const std::vector<ScaleSample>& night) {
    for (std::size_t i = 0; i < night.size(); ++i) {
        const int x0 = bar_position(scale, night[i].minute);
        // A sample's colour reaches to the next night sample, however far away that is. The shared
        // column is painted twice and ends up in the later sample's colour.
        const int x1 = i + 1 < night.size() ? bar_position(scale, night[i + 1].minute) : BAR_RIGHT;
        // Samples that fall on the same column still get a width of two.
        const int right = std::max(x0 + 1, x1);
        const Rgb c = sky_colour(night[i]);
        fill(painter, {x0, BAR_TOP}, {right, BAR_BOTTOM}, QColor(c.red, c.green, c.blue));
        if (night[i].moon_altitude > 0) fill(painter, {x0, MOON_MARK_Y}, {right, MOON_MARK_Y}, MOON_MARK);
    }
}

void draw_window_and_block(QPainter& painter, const NightScale& scale, const ObjectRow& row) {
    const Visibility& seen = *row.visibility;
    const int x0 = bar_position(scale, seen.window_start_minute);
    const int x1 = bar_position(scale, seen.window_end_minute);
    fill(painter, {x0, VISIBILITY_TOP}, {std::max(x0 + 2, x1), BAR_BOTTOM}, VISIBILITY);
    for (const MinuteSpan& hidden : hidden_stretches(seen)) {
        const int h0 = bar_position(scale, hidden.start), h1 = bar_position(scale, hidden.end);
        if (h1 > h0) fill(painter, {h0, VISIBILITY_TOP}, {h1 - 1, BAR_BOTTOM}, HIDDEN);
    }
    if (block_start_minute(row) < 0) return;
    std::vector<Block> blocks = row.schedule->sky_blocks;
    if (blocks.empty()) blocks.push_back(*row.schedule->block);
    for (const Block& block : blocks) {
        const int b0 = bar_position(scale, block.start_minute);
        const int b1 = bar_position(scale, block.end_minute);
        const QColor colour = block.sky == 0 ? BLOCK : SKY_BLOCKS[std::min<size_t>(size_t(block.sky) - 1, 1)];
        fill(painter, {b0, BLOCK_TOP}, {std::max(b0 + 3, b1), BLOCK_BOTTOM}, colour);
    }
    // Two columns wide: the best time's own column and the one to its right.
    const int x = bar_position(scale, seen.best_minute);
    fill(painter, {x, BAR_TOP}, {x + 1, BAR_BOTTOM}, BEST_TIME);
}

// Sky, window and best time all paint onto the edge rows, so the outline has to come after them.
void draw_outline(QPainter& painter) {
    fill(painter, {BAR_LEFT, BAR_TOP}, {BAR_RIGHT, BAR_TOP}, OUTLINE);
    fill(painter, {BAR_LEFT, BAR_BOTTOM}, {BAR_RIGHT, BAR_BOTTOM}, OUTLINE);
    fill(painter, {BAR_LEFT, BAR_TOP}, {BAR_LEFT, BAR_BOTTOM}, OUTLINE);
    fill(painter, {BAR_RIGHT, BAR_TOP}, {BAR_RIGHT, BAR_BOTTOM}, OUTLINE);
}

// An object's bar holds its window and block; a night's, darkness and the Moon alone.
void draw_night_bar(QPainter& painter, const ScaleSamples& samples, const ObjectRow* row) {
    const std::vector<ScaleSample> night = night_samples(samples);
    if (night.empty()) return;
    const NightScale scale = night_scale(night);
    draw_ticks_and_labels(painter, scale);
    draw_sky(painter, scale, night);
    if (row) draw_window_and_block(painter, scale, *row);
    draw_outline(painter);
}

}  // namespace

QImage render_row_picture(const Row& row, const QImage* thumbnail, double device_pixel_ratio) {
    const ObjectRow* object = std::get_if<ObjectRow>(&row);
    const QImage shown = object && thumbnail ? *thumbnail : placeholder_picture();
    // The painter works in units; without smooth transforms the thumbnail is enlarged by
    // repeating its pixels, so its frame keeps hard edges.
    QImage picture(QSize(ROW_PICTURE_WIDTH, ROW_PICTURE_HEIGHT) * device_pixel_ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(device_pixel_ratio);
    picture.fill(BACKGROUND);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A night has no sky image: a placeholder there would promise one.
    // The picture is 5 units shorter than the framed thumbnail below its gap: the sky loses its
    // last rows, never the frame, whose bottom edge closes the picture.
    if (object) {
        const int frame = THUMBNAIL_AT.y();
        const int kept = ROW_PICTURE_HEIGHT - THUMBNAIL_AT.y() - frame;
        painter.drawImage(THUMBNAIL_AT, shown, QRect(0, 0, shown.width(), kept));
        painter.drawImage(QPoint(THUMBNAIL_AT.x(), THUMBNAIL_AT.y() + kept), shown,
                          QRect(0, shown.height() - frame, shown.width(), frame));
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (object) draw_night_bar(painter, object->visibility ? object->visibility->scale_samples : nullptr, object);
    else draw_night_bar(painter, std::get<NightRow>(row).scale_samples, nullptr);
    painter.end();
    return picture;
}

QImage placeholder_picture() {
    QImage image(90, 90, QImage::Format_RGB32);
    image.fill(PLACEHOLDER_FRAME);
    QPainter painter(&image);
    // Leaves a frame five pixels wide on each side of the 90-pixel square.
    fill(painter, {5, 5}, {84, 84}, PLACEHOLDER_FIELD);
    painter.end();
    // The disc of the 5 × 5 box (38, 38)–(42, 42): pixel centres within 2.5 of its middle,
    // which is the box without its four corners.
    for (int y = 38; y <= 42; ++y) {
        for (int x = 38; x <= 42; ++x) {
            const int dx = x - 40;
            const int dy = y - 40;
            // The radius test is multiplied by 4 to stay in whole numbers: offset (2, 1) gives 20
            // and is inside, (2, 2) gives 32 and is not.
            if (4 * (dx * dx + dy * dy) <= 25) image.setPixelColor(x, y, PLACEHOLDER_DOT);
        }
    }
    return image;
}

QFont label_font() {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    // A size in pixels, not points, keeps the labels from growing with the screen's font
    // resolution, so they fit the fixed space above the bar.
    font.setPixelSize(10);
    return font;
}

}  // namespace zelvaro
