/*
 * Plays a sequence read from JSON against a simulated clock and turns the outcome into figures
 * that can be held against the plan. The runner descends recursively through nested containers
 * while the instructions move one shared clock forward. A stack of the open containers lets the
 * conditions of them all decide whether an item begins and whether a running frame is broken off.
 * Each target container opens a record that the frames inside it fill. The figures then compare
 * each target's first frame with the start time written in its name.
 */
#include "support/nina_replay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "support/json_reader.h"

namespace zelvaro::testing {
namespace {

constexpr std::int64_t DAY = 86400;

// Rounds down where plain division rounds towards zero: −1 second gives day −1 instead of day 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Compares the end of the type name before the comma. The added dot keeps a longer name that
// merely ends in `short_name` from matching; without a comma the whole text is compared.
bool type_is(const JsonValue& node, std::string_view short_name) {
    const std::string& type = as_string(member(node, "$type"));
    const size_t comma = type.find(',');
    const std::string_view full = std::string_view(type).substr(0, comma);
    return full.ends_with(std::string(".") + std::string(short_name));
}

// An absent list counts as empty. The result refers into `node` or to the static list, so it must
// not outlive the JSON.
const JsonArray& list(const JsonValue& node, std::string_view name) {
    static const JsonArray none;
    const JsonValue* found = find_member(node, name);
    return found ? as_array(member(*found, "$values")) : none;
}

int integer(const JsonValue& node, std::string_view name) {
    const JsonValue& v = member(node, name);
    if (const auto* i = std::get_if<std::int64_t>(&v.variant())) return int(*i);
    return int(std::get<double>(v.variant()));
}

double number(const JsonValue& node, std::string_view name) {
    const JsonValue& v = member(node, name);
    if (const auto* d = std::get_if<double>(&v.variant())) return *d;
    return double(std::get<std::int64_t>(v.variant()));
}

// A container while it runs: how many passes over its items it has finished.
struct Running {
    // Points into the caller's JSON, which has to stay alive and unchanged during the run.
    const JsonValue* node;
    int passes = 0;
};

class Runner {
public:
    // The offset is kept by reference and must outlive the runner.
    Runner(std::int64_t start, const ClockOffset& offset, const ReplayTimes& times)
        : now_(start), offset_(offset), times_(times) {}

    void run(const JsonValue& node) {
        // Containers are recognised by having Items, whatever their type, so this comes before the
        // comparison of instruction names.
        if (find_member(node, "Items")) return run_container(node);
        if (type_is(node, "WaitForTime")) {
            // A time already past costs nothing; the clock never runs backwards.
            const std::int64_t wait = moment(node) - wall();
            if (wait > 0) now_ += wait;
        } else if (type_is(node, "SlewScopeToRaDec")) {
            now_ += times_.slew_s;
        } else if (type_is(node, "Center")) {
            now_ += times_.centre_s;
        } else if (type_is(node, "RunAutofocus")) {
            now_ += times_.autofocus_s;
        } else if (type_is(node, "SwitchFilter")) {
            now_ += times_.filter_s;
        } else if (type_is(node, "TakeExposure")) {
            expose(number(node, "ExposureTime"));
        } else {
            throw std::runtime_error("the replay knows no " + as_string(member(node, "$type")));
        }
    }

    std::vector<TargetRun> runs;

private:
    std::int64_t wall() const { return wall_at(now_); }
    std::int64_t wall_at(std::int64_t utc) const { return utc + offset_(utc); }

    // Today's H:M:S of `node` as N.I.N.A. reads it at `utc`, on the side of the pivot Now is.
    std::int64_t moment(const JsonValue& node, std::int64_t utc) const {
        const std::int64_t w = wall_at(utc);
        const std::int64_t day = floor_div(w, DAY) * DAY;
        const std::int64_t time = integer(node, "Hours") * 3600LL + integer(node, "Minutes") * 60LL + integer(node, "Seconds");
        std::int64_t then = day + time;
        const std::int64_t now_time = w - day;
        // The pivot separates one night from the next. With a pivot of 12:00, 02:00 read at 22:00
        // means tomorrow, and 22:00 read at 01:00 means yesterday.
        if (now_time < times_.pivot_s && time >= times_.pivot_s) then -= DAY;
        if (now_time >= times_.pivot_s && time < times_.pivot_s) then += DAY;
        return then;
    }
    std::int64_t moment(const JsonValue& node) const { return moment(node, now_); }

    // Whether every container from the innermost out lets `next` begin.
    bool may_begin(const JsonValue& next) const {
        const double duration = find_member(next, "ExposureTime") ? number(next, "ExposureTime") : 0.0;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            const JsonArray& conditions = list(*it->node, "Conditions");
            // Without conditions a container runs its items just once.
            if (conditions.empty() && it->passes >= 1) return false;
            for (const JsonValue& condition : conditions) {
                if (type_is(condition, "LoopCondition") && it->passes >= integer(condition, "Iterations")) return false;
                // Only the exposure counts here, not the download. With 100 seconds left a 120
                // second frame is refused, while one that ends exactly on time may begin.
                if (type_is(condition, "TimeCondition") && double(wall()) + duration > double(moment(condition)))
                    return false;
            }
        }
        return true;
    }

    void run_container(const JsonValue& node) {
        const bool target = type_is(node, "DeepSkyObjectContainer");
        if (target) {
            TargetRun run;
            run.name = as_string(member(node, "Name"));
            run.target = as_string(member(member(node, "Target"), "TargetName"));
            run.started = now_;
            runs.push_back(run);
            interrupted_ = false;
        }
        // Pushed before the first check, so that the container's own conditions already apply to
        // its first item.
        stack_.push_back({&node});
        const JsonArray& items = list(node, "Items");
        while (!items.empty() && !interrupted_ && may_begin(items.front())) {
            for (const JsonValue& item : items) {
                if (interrupted_ || !may_begin(item)) break;
                run(item);
            }
            // A pass broken off part way counts as well.
            ++stack_.back().passes;
            if (list(node, "Conditions").empty()) break;
        }
        stack_.pop_back();
        if (target) {
            runs.back().ended = now_;
            runs.back().interrupted = interrupted_;
            runs.back().planned_frames = planned_frames(node);
            // An interruption ends with its target, so the next target can still run; time
            // conditions further out are asked again before it begins.
            interrupted_ = false;
        }
    }

    // Adds the iterations of loops at every depth, taking each as one frame: sibling loops of 10
    // and 20 give 30.
    static int planned_frames(const JsonValue& node) {
        int frames = 0;
        for (const JsonValue& condition : list(node, "Conditions"))
            if (type_is(condition, "LoopCondition")) frames += integer(condition, "Iterations");
        for (const JsonValue& item : list(node, "Items"))
            if (find_member(item, "Items")) frames += planned_frames(item);
        return frames;
    }

    // A frame, watched every second by the time conditions of the containers it runs in.
    void expose(double exposure) {
        const std::int64_t start = now_;
        // Set when the exposure begins, so a run can have a first frame time and still count no
        // finished frame.
        if (!runs.empty() && !runs.back().first_frame) runs.back().first_frame = start;
        // Part seconds round up: 2.5 seconds of exposure take 3, plus the download.
        const std::int64_t length = std::int64_t(std::ceil(exposure)) + times_.download_s;
        for (std::int64_t second = 1; second <= length; ++second) {
            // The download is watched too. A 60 second frame begun 60 seconds before the limit is
            // broken off at second 61 if its download is still running.
            for (const Running& running : stack_)
                for (const JsonValue& condition : list(*running.node, "Conditions"))
                    if (type_is(condition, "TimeCondition") && wall_at(start + second) > moment(condition, start + second)) {
                        now_ = start + second;
                        interrupted_ = true;
                        return;
                    }
        }
        now_ = start + length;
        if (!runs.empty()) ++runs.back().frames;
    }

    // Counted in UTC; the offset is added only where a wall time is needed, so it may change
    // during the night.
    std::int64_t now_;
    const ClockOffset& offset_;
    ReplayTimes times_;
    std::vector<Running> stack_;
    bool interrupted_ = false;
};

}  // namespace

std::vector<TargetRun> replay_nina(const JsonValue& sequence, std::int64_t start_utc, const ClockOffset& offset,
                                   const ReplayTimes& times) {
    Runner runner(start_utc, offset, times);
    runner.run(sequence);
    // A member of a local object is not moved by itself on return; without the move the runs would
    // be copied.
    return std::move(runner.runs);
}

std::optional<std::int64_t> planned_start(const std::string& name, std::int64_t plan_noon_utc) {
    const size_t at = name.find("  ");
    if (at == std::string::npos || name.size() < at + 7 || name[at + 4] != ':') return std::nullopt;
    const int hours = std::stoi(name.substr(at + 2, 2)), minutes = std::stoi(name.substr(at + 5, 2));
    // Minutes since noon, wrapped into 0 to 1439: 21:40 gives 580, and 01:15 gives −645, hence
    // 795. The added 1440 is needed because the remainder keeps the minus sign.
    const int index = ((hours * 60 + minutes - 720) % 1440 + 1440) % 1440;
    return plan_noon_utc + index * 60LL;
}

ReplayFigures replay_figures(const std::vector<TargetRun>& runs, std::int64_t plan_noon_utc, int tolerance_s) {
    ReplayFigures f;
    for (const TargetRun& run : runs) {
        ++f.targets;
        f.frames += run.frames;
        f.planned_frames += run.planned_frames;
        if (run.frames == 0) ++f.without_frame;
        const std::optional<std::int64_t> planned = planned_start(run.name, plan_noon_utc);
        // Such a run still counts as a target, but has no offset to measure.
        if (!planned || !run.first_frame) continue;
        const int offset = int(*run.first_frame - *planned);
        f.latest_s = std::max(f.latest_s, offset);
        f.earliest_s = std::min(f.earliest_s, offset);
        // Starting early is not on time: with a tolerance of 60, offsets from 0 to 60 count and −1
        // does not.
        if (offset >= 0 && offset <= tolerance_s) ++f.on_time;
    }
    return f;
}

std::string figures_text(const ReplayFigures& f) {
    auto clock = [](int seconds) {
        // The sign is written separately, because −5 seconds has 0 whole minutes and would lose
        // it; −65 becomes −1:05.
        const int a = std::abs(seconds);
        std::string minutes = std::to_string(a / 60), rest = std::to_string(a % 60);
        return std::string(seconds < 0 ? "−" : "+") + minutes + ":" + (rest.size() < 2 ? "0" : "") + rest;
    };
    return std::to_string(f.frames) + "/" + std::to_string(f.planned_frames) + " Bilder, " + std::to_string(f.on_time) +
           "/" + std::to_string(f.targets) + " Ziele pünktlich, " + std::to_string(f.without_frame) +
           " ohne Bild, erstes Bild " + clock(f.earliest_s) + " … " + clock(f.latest_s);
}

}  // namespace zelvaro::testing
