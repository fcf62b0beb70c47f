/*
 * Derives sensor size, field of view and image scale from a telescope and camera, and reads and
 * writes the texts for them. The sensor size comes first, the field follows from it and the
 * effective focal length. These formulas divide by the focal length without testing it, so a
 * profile has to pass check_equipment before they are used.
 */
#include "framing/equipment.h"

#include <cmath>
#include <numbers>

#include "base/number_text.h"

namespace zelvaro {
namespace {

constexpr double ARCMIN_PER_RADIAN = 180.0 / std::numbers::pi * 60.0;

// The finite test also turns away infinity, which a bare comparison with 0 would let through.
bool positive(double value) { return std::isfinite(value) && value > 0; }

// The text before and after the one "x", "X" or "×".
std::optional<std::pair<std::string, std::string>> split_by_times(std::string_view text) {
    for (std::string_view times : {"×", "x", "X"}) {
        const size_t at = text.find(times);
        if (at == std::string_view::npos) continue;
        // Skips the sign by its length in bytes, since "×" takes two in UTF-8 and "x" one.
        std::string first(text.substr(0, at)), second(text.substr(at + times.size()));
        for (std::string* part : {&first, &second})
            for (char& c : *part)
                if (c == ',') c = '.';
        return std::pair{first, second};
    }
    return std::nullopt;
}

}  // namespace

double effective_focal_length(const Equipment& e) { return e.focal_length_mm * e.reducer; }

// A given size wins over the pixels. Otherwise 6248 pixels of 3.76 µm make 6248 × 3.76 ÷ 1000 =
// 23.49 mm. With neither the result is 0 by 0, a case check_equipment refuses.
Extent sensor_size(const Equipment& e) {
    if (e.sensor_mm) return *e.sensor_mm;
    if (e.pixels && e.pixel_size_um)
        return {e.pixels->width * *e.pixel_size_um / 1000.0, e.pixels->height * *e.pixel_size_um / 1000.0};
    return {};
}

Extent field_of_view(const Equipment& e) {
    const Extent sensor = sensor_size(e);
    const double focal = effective_focal_length(e);
    // A 23.5 mm side at 400 mm gives 3437.75 × 23.5 ÷ 400 = 202 arc minutes.
    return {ARCMIN_PER_RADIAN * sensor.width / focal, ARCMIN_PER_RADIAN * sensor.height / focal};
}

std::optional<double> image_scale(const Equipment& e) {
    std::optional<double> pixel = e.pixel_size_um;
    // The pixel size follows from the width alone: 23.5 mm over 6248 pixels is 3.76 µm. The test
    // for a width above 0 prevents a division by zero.
    if (!pixel && e.sensor_mm && e.pixels && e.pixels->width > 0) pixel = e.sensor_mm->width * 1000.0 / e.pixels->width;
    if (!pixel) return std::nullopt;
    // The factor 60 turns arc minutes into arc seconds and 1000 turns µm into mm: 3.76 µm at 400
    // mm give 1.94″ per pixel.
    return ARCMIN_PER_RADIAN * 60.0 * *pixel / 1000.0 / effective_focal_length(e);
}

std::string field_text(const Equipment& e) {
    const Extent field = field_of_view(e);
    std::string text = "Bildfeld " + fixed_text(field.width, 1) + "′ × " + fixed_text(field.height, 1) + "′";
    if (std::optional<double> scale = image_scale(e)) text += ", " + fixed_text(*scale, 2) + "″/px";
    return text;
}

// Stops at the first fault, so the order of the tests decides which message appears. Optional
// values are tested whenever present, even if the sensor size makes them unnecessary.
Result<void> check_equipment(const Equipment& e) {
    auto refused = [](std::string why) { return Result<void>::failure(ErrorKind::other, std::move(why)); };
    if (!positive(e.focal_length_mm)) return refused("Die Brennweite muss größer als 0 mm sein.");
    if (!positive(e.reducer)) return refused("Der Reduzierfaktor muss größer als 0 sein.");
    if (e.pixels && (e.pixels->width <= 0 || e.pixels->height <= 0))
        return refused("Die Pixelzahl muss in Breite und Höhe größer als 0 sein.");
    if (e.pixel_size_um && !positive(*e.pixel_size_um)) return refused("Die Pixelgröße muss größer als 0 µm sein.");
    if (e.sensor_mm && (!positive(e.sensor_mm->width) || !positive(e.sensor_mm->height)))
        return refused("Die Sensorgröße muss in Breite und Höhe größer als 0 mm sein.");
    if (!e.sensor_mm && !(e.pixels && e.pixel_size_um))
        return refused("Bitte die Sensorgröße (mm) oder Pixelzahl und Pixelgröße (µm) angeben.");
    return {};
}

std::optional<Extent> read_extent(std::string_view text) {
    auto parts = split_by_times(text);
    if (!parts) return std::nullopt;
    std::optional<double> width = read_decimal(parts->first), height = read_decimal(parts->second);
    if (!width || !height || !positive(*width) || !positive(*height)) return std::nullopt;
    return Extent{*width, *height};
}

std::optional<PixelCount> read_pixel_count(std::string_view text) {
    std::optional<Extent> extent = read_extent(text);
    // Whole numbers only, so "4144.5x2822" is refused; the upper limit keeps the conversion to int
    // in range.
    if (!extent || extent->width != std::floor(extent->width) || extent->height != std::floor(extent->height) ||
        extent->width > 1e6 || extent->height > 1e6)
        return std::nullopt;
    return PixelCount{int(extent->width), int(extent->height)};
}

std::string plain_number_text(double value) {
    std::string text = shortest_text(value);
    return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}

std::string extent_text(const Extent& extent) {
    return plain_number_text(extent.width) + "x" + plain_number_text(extent.height);
}

std::string pixel_count_text(const PixelCount& pixels) {
    return std::to_string(pixels.width) + "x" + std::to_string(pixels.height);
}

}  // namespace zelvaro
