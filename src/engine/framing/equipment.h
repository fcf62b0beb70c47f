#pragma once
// A telescope and camera ("Ausrüstung"): what the camera sees of the sky, its field of view and
// its image scale. Small-angle formulas: below 0.01 % off for fields up to 10°, far below what
// the object sizes of the catalogue are good for.
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace zelvaro {

struct Extent {
    double width = 0;   // along the sensor's long side as the camera reads it out
    double height = 0;
};

struct PixelCount {
    int width = 0;
    int height = 0;
};

struct Equipment {
    std::string name;                       // empty for one given on the command line
    double focal_length_mm = 0;             // of the telescope, without the reducer
    std::optional<PixelCount> pixels;       // the camera's pixel count
    std::optional<double> pixel_size_um;    // with the pixel count, instead of the sensor's size
    std::optional<Extent> sensor_mm;        // the sensor's size, instead of pixel count × size
    double reducer = 1.0;                   // reducer or barlow factor, 1 for none
};

// The focal length with the reducer, mm.
double effective_focal_length(const Equipment& equipment);
// The sensor's size in mm: as given, or pixel count × pixel size.
Extent sensor_size(const Equipment& equipment);
// Width and height of the field in arc minutes: 3437.75 × sensor ÷ focal length.
Extent field_of_view(const Equipment& equipment);
// Arc seconds per pixel: 206.265 × pixel size (µm) ÷ focal length; none without a pixel size
// (given, or the sensor's width over the pixel count).
std::optional<double> image_scale(const Equipment& equipment);

// "Bildfeld 128.4′ × 85.6′, 1.94″/px" (the scale only where it is known).
std::string field_text(const Equipment& equipment);

// Checks a profile as a user typed it: a focal length, the sensor's size or pixel count and
// pixel size, a reducer above zero; the German message names what is missing or wrong.
Result<void> check_equipment(const Equipment& equipment);

// "23.5x15.6", "23,5×15,6", "6248 x 4176": two positive numbers between an "x", "X" or "×",
// blanks allowed, a decimal comma read as a point.
std::optional<Extent> read_extent(std::string_view text);
// "4144x2822" as a pixel count.
std::optional<PixelCount> read_pixel_count(std::string_view text);
// "23.5x15.6" from an extent, shortest digits; "4144x2822" from a pixel count.
std::string extent_text(const Extent& extent);
// Shortest digits without a needless ".0": "15", "23.5".
std::string plain_number_text(double value);
std::string pixel_count_text(const PixelCount& pixels);

}  // namespace zelvaro
