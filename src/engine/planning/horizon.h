#pragma once
// A local horizon profile: the lowest altitude at which an object clears trees and houses,
// per azimuth, and optionally a highest one (a balcony roof). Read from the two formats imagers
// already keep: plain lines of "azimuth altitude [upper]" and `.hpts` JSON arrays.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace zelvaro {

struct HorizonPoint {
    double azimuth = 0;   // degrees, 0 = north, 90 = east, 0 … 360
    double altitude = 0;  // degrees; an object must stand at least this high here
    std::optional<double> upper{};  // degrees; an object must stand at most this high here
    bool operator==(const HorizonPoint&) const = default;
};

class Horizon {
public:
    // Sorted by azimuth, a repeated azimuth keeping its last point; a missing 0° or 360° takes
    // the other's values, and when both are missing both take those of the point nearest to
    // the seam. Fails (ErrorKind::invalid_horizon, `file_name` in the text) below two points.
    static Result<Horizon> from_points(std::vector<HorizonPoint> points, std::string_view file_name);

    // Linear in azimuth between the points, azimuth taken modulo 360.
    double altitude_at(double azimuth) const { return interpolate(azimuth, false); }
    // The roof at `azimuth`: 90 where no point gives one (only meaningful when has_upper()).
    double upper_at(double azimuth) const { return interpolate(azimuth, true); }

    // The sines of the lowest and highest altitude (and roof) of the segment that holds
    // `azimuth`: bounds that decide most comparisons without the exact altitude.
    struct SegmentSines {
        double low, high;              // of the horizon
        double upper_low, upper_high;  // of the roof, 1 where there is none
    };
    const SegmentSines& sines_at(double azimuth) const { return tables().segment_sines[segment_of(azimuth)]; }
    // The same for every azimuth within `tolerance` degrees of `azimuth` (0 … 360), when they
    // all lie in one segment; none near a point of the profile or near north.
    const SegmentSines* sines_around(double azimuth, double tolerance) const {
        if (!(azimuth >= tolerance && azimuth + tolerance < 360)) return nullptr;
        const std::size_t segment = segment_of(azimuth - tolerance);
        return segment == segment_of(azimuth + tolerance) ? &tables().segment_sines[segment] : nullptr;
    }

    // The segment (from points()[i] to points()[i + 1]) that holds `azimuth` modulo 360.
    std::size_t segment_of(double azimuth) const;

    bool has_upper() const { return has_upper_; }
    double highest() const { return highest_; }      // the profile's highest point
    double lowest() const { return lowest_; }        // … and its lowest
    double lowest_upper() const { return lowest_upper_; }  // 90 without a roof
    // The points after sorting and filling the seam, 0° first and 360° last; reading them
    // back with from_points gives the same horizon.
    const std::vector<HorizonPoint>& points() const { return points_; }

private:
    // Built on first use, once for the horizon and its copies: a list of saved places holds
    // many horizons of which a night uses one, from several threads at once.
    struct Tables {
        std::vector<int> segment_at_degree;  // first segment that reaches into each whole degree
        std::vector<SegmentSines> segment_sines;
    };
    struct LazyTables {
        std::atomic<bool> built{false};
        std::once_flag once;
        Tables tables;
    };

    Horizon() = default;
    double interpolate(double azimuth, bool upper) const;
    const Tables& tables() const {
        return lazy_->built.load(std::memory_order_acquire) ? lazy_->tables : build_tables();
    }
    const Tables& build_tables() const;

    std::vector<HorizonPoint> points_;
    std::shared_ptr<LazyTables> lazy_;
    bool has_upper_ = false;
    double highest_ = 0, lowest_ = 0, lowest_upper_ = 90;
};

struct HorizonFile {
    Horizon horizon;
    int points_read = 0;    // usable points in the file, repeated azimuths included
    int skipped_lines = 0;  // plain format: lines with other than two or three numbers
    int out_of_range_lines = 0;  // plain format: lines of numbers of which one is out of range
    // Plain format: lines like "90,5 25", a comma between digits beside a blank: most likely a
    // decimal comma. N.I.N.A. splits them into three columns and leaves them out; so does this.
    int decimal_comma_lines = 0;
    // The numbers of the first few lines of each kind, and the text of the first decimal comma line.
    std::vector<int> skipped_line_numbers{}, out_of_range_line_numbers{}, decimal_comma_line_numbers{};
    std::string first_decimal_comma_line{};
};

// Reads `text`, the content of the file `file_name`: `.hpts` (any case) is a JSON array of
// [altitude, azimuth] pairs, altitude 0 … 90 and azimuth 0 … 360; anything else the plain
// format (see the README). Failures are German sentences naming the file and, where one is
// at fault, the line (ErrorKind::invalid_horizon).
Result<HorizonFile> read_horizon(std::string_view text, std::string_view file_name);

}  // namespace zelvaro
