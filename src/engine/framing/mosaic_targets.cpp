/*
 * Replaces a scheduled row by one row per mosaic panel when its object overflows the frame, and
 * passes other rows on unchanged. mosaic_targets picks the rows with a block that has frames;
 * split works out the fit, takes the centres from mosaic_panels and divides frames and minutes
 * among them. Both append to one MosaicTargets, so the output keeps the order of the targets.
 */
#include "framing/mosaic_targets.h"

#include <cmath>

#include "base/enumeration.h"
#include "framing/frame_fit.h"
#include "framing/mosaic_panels.h"

namespace zelvaro {
namespace {

// The panels of one row, or none when the frame holds it.
void split(const ObjectRow& row, const Equipment& equipment, MosaicTargets& out) {
    const Extent field = field_of_view(equipment);
    const std::optional<ObjectSize> size = object_size(row.entry);
    const FrameFit fit = frame_fit(size, field);
    const Block& block = *row.schedule->block;
    const int panels = std::max(1, fit.columns) * std::max(1, fit.rows);
    // size is dereferenced below without a test of its own; that relies on a fit with a
    // fill_percent coming from a known size.
    if (!fit.fill_percent || panels <= 1) {
        out.rows.push_back(row);
        return;
    }
    const double angle = frame_position_angle(size->position_angle);
    const std::vector<Panel> centres = mosaic_panels({row.entry.ra, row.entry.dec}, field, fit, angle);
    // Wide enough that the product of minutes and frames below is not computed in int.
    const long long length = block.end_minute - block.start_minute;
    int before = 0;  // frames of the panels before
    std::vector<int> missing;
    for (int k = 0; k < panels; ++k) {
        // The remainder goes to the first panels: 7 frames on 4 panels give 2, 2, 2, 1.
        const int frames = block.frames / panels + (k < block.frames % panels ? 1 : 0);
        // Happens when the block has fewer frames than panels, and then for the last panels, so no
        // time gap opens between the ones kept.
        if (frames == 0) {
            missing.push_back(k + 1);
            continue;
        }
        ObjectRow panel = row;
        panel.entry.id = panel_name(row.entry.id, k + 1, panels);
        panel.entry.ra = centres[size_t(k)].centre.ra;
        panel.entry.dec = centres[size_t(k)].centre.dec;
        panel.camera_angle = camera_angle_of(angle, field);
        // The block's minutes shared as its frames are, so that the panels fill it end to end.
        Block& part = *panel.schedule->block;
        // Both ends come from running frame totals, so rounding neither opens a gap nor adds up:
        // 120 minutes with 2, 2, 2, 1 frames split at 34, 68 and 102, and the last part ends
        // exactly at the block's end.
        part.start_minute = block.start_minute + int(length * before / block.frames);
        part.end_minute = block.start_minute + int(length * (before + frames) / block.frames);
        part.frames = frames;
        before += frames;
        out.rows.push_back(std::move(panel));
    }
    if (missing.empty()) return;
    std::vector<std::string> fields;
    for (int panel : missing) fields.push_back(std::to_string(panel) + "/" + std::to_string(panels));
    const std::string which = enumeration(fields);
    out.notices.push_back(row.entry.id + ": " + std::to_string(block.frames) +
                          (block.frames == 1 ? " Einzelbild reicht" : " Einzelbilder reichen") + " nicht für " +
                          std::to_string(panels) + " Felder; " + (missing.size() == 1 ? "Feld " : "Felder ") + which +
                          (missing.size() == 1 ? " fehlt." : " fehlen."));
}

}  // namespace

std::string panel_name(const std::string& id, int panel, int panels) {
    return id + " Feld " + std::to_string(panel) + "/" + std::to_string(panels);
}

double camera_angle_of(double frame_angle, const Extent& field) {
    const bool long_side_across_the_top = field.width >= field.height;
    // For a landscape sensor a long side at 30° gives −60°, which the half turn below brings to
    // 120°.
    double angle = std::fmod(long_side_across_the_top ? frame_angle - 90.0 : frame_angle, 180.0);
    if (angle < 0) angle += 180.0;
    return angle;
}

MosaicTargets mosaic_targets(const std::vector<const ObjectRow*>& targets, const Equipment& equipment) {
    MosaicTargets out;
    for (const ObjectRow* row : targets) {
        // split dereferences the schedule and the block and divides by the block's frames, so all
        // three conditions must hold before it is called.
        if (row->schedule && row->schedule->block && row->schedule->block->frames > 0) split(*row, equipment, out);
        else out.rows.push_back(*row);
    }
    return out;
}

}  // namespace zelvaro
