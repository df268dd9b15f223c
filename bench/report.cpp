// The table gives every figure as the median over the rounds with the min and
// max beside it; the JSON keeps every round's value as well. With a previous
// build, each row of this build's figures has the previous build's below it.
#include "bench/report.h"

#include "bench/capture_probe.h"
#include "bench/capture_stages.h"
#include "bench/frame_check.h"
#include "bench/goals.h"
#include "bench/stats.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace {

// These strings are pieces of the series keys, as in "loads.warm.part3.init", and their order is
// the column order. The headings are typed by hand in each section, so a change here needs the
// same change there.
constexpr const char* part_names[] = {"part1", "part3", "part6", "part7"};

// A missing note comes back as "?", so a caller that would rather leave its line out has to test
// results.notes itself first, as print_av does for "av".
std::string note(const bench_results& results, const std::string& name)
{
    const auto found = results.notes.find(name);
    return found == results.notes.end() ? "?" : found->second;
}

// The mere presence of this note decides whether rows() adds a second line; its text does not
// matter here.
bool has_previous(const bench_results& results)
{
    return results.notes.count("previous_build") > 0;
}

// "12.3 (11.9-13.0)", or "-" for a figure that is missing.
std::string cell(const spread& s, int decimals = 1)
{
    // A default spread is all zeros, so without this test a figure that was never measured would
    // print as a believable 0.0.
    if (s.rounds == 0)
        return "-";
    char text[64];
    // With a single round the min, the median and the max are the same number, so the range is
    // left out. In the formats each "%.*f" takes the decimals first and then its value, which is
    // why decimals is passed three times below.
    if (s.rounds == 1)
        std::snprintf(text, sizeof text, "%.*f", decimals, s.median);
    else
        std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, s.median, decimals, s.min,
                      decimals, s.max);
    return text;
}

std::string cell_of(const bench_results& results, const std::string& name, int decimals = 1)
{
    return cell(series_spread(results, name), decimals);
}

void row(const std::string& label, const std::vector<std::string>& cells)
{
    // The widths here and below are minimums: a longer label or cell is printed whole and pushes
    // the rest of its line to the right.
    std::printf("  %-34s", label.c_str());
    for (const std::string& c : cells)
        std::printf(" %-22s", c.c_str());
    std::printf("\n");
}

// A row of this build's cells, and the previous build's below it; cells
// makes them from a figure prefix.
void rows(const bench_results& results, const std::string& label,
          const std::function<std::vector<std::string>(const std::string&)>& cells)
{
    // The empty prefix selects this build's series, and previous_prefix in front of the same key
    // selects the previous build's. A callable must therefore put the prefix before the whole key.
    // It is called before rows() returns, so the lambdas may capture their caller's locals by
    // reference.
    row(label, cells(""));
    if (has_previous(results))
        row("  previous build", cells(previous_prefix));
}

void print_loads(const bench_results& results)
{
    std::printf("\nLoading, ms (each part's init up to glFinish, 1024x768, all cores; load-only runs:\n"
                "the dialog answered after 0.5 s, each part shown 1 s before the next loads)\n");
    row("", {"part 1", "part 3", "part 6", "part 7", "lag: 3 + 6 + 7"});
    // The word is both a part of the series key and the choice of label, so it must stay as the
    // keys spell it.
    for (const char* cache : {"warm", "cold"}) {
        // One side has to be a std::string for the characters to be compared; two const char*
        // would compare addresses.
        const std::string label =
            cache == std::string("warm") ? "page cache warm" : "cold (fadvise DONTNEED)";
        rows(results, label, [&](const std::string& prefix) {
            const std::string base = prefix + "loads." + cache + ".";
            std::vector<std::string> cells;
            for (const char* part : part_names)
                cells.push_back(cell_of(results, base + part + ".init"));
            // The spread is taken of the summed series, not by adding up the medians in the row,
            // so this cell need not equal the sum of the three cells it covers.
            cells.push_back(cell(spread_of(sum_series(
                results, {base + "part3.init", base + "part6.init", base + "part7.init"}))));
            return cells;
        });
    }
    // The same five columns again, but from the keys of the frame runs, "all.1024x768.part3.init"
    // and so on, to set beside the load-only figures above.
    rows(results, "in the frame runs (1024x768)", [&](const std::string& prefix) {
        const std::string base = prefix + "all.1024x768.";
        std::vector<std::string> cells;
        for (const char* part : part_names)
            cells.push_back(cell_of(results, base + part + ".init"));
        cells.push_back(cell(spread_of(sum_series(
            results, {base + "part3.init", base + "part6.init", base + "part7.init"}))));
        return cells;
    });
    // This row and the next go through row() with an unprefixed key, so they never get a line for
    // the previous build. Part 3 alone stands for the cached pages here.
    row("  pages still cached when cold", {cell_of(results, "loads.cold.part3.resident", 3)});
    row("  fresh memory on this machine, ms per MiB", {cell_of(results, "machine.fresh_memory_ms_per_mib", 2)});
    std::printf("\nStart, ms (headless backend: exec to the dialog's WM_INITDIALOG, and to the end of "
                "part 1's first frame)\n");
    // Makes the callable that rows() wants for a line with a single figure. The name is copied
    // into it, so it does not depend on the temporary string made from the literal; results is
    // only referred to, as it outlives the call.
    const auto one = [&](const std::string& name) {
        return [&results, name](const std::string& prefix) {
            return std::vector<std::string>{cell_of(results, prefix + name)};
        };
    };
    rows(results, "start to the dialog", one("loads.warm.start.dialog"));
    rows(results, "dialog closed to first frame", one("loads.warm.dialog_closed.first_frame"));
    rows(results, "  of it: window and GL context", one("loads.warm.dialog_closed.part1_init"));
    // Unlike the three rows above, this one reads the frame runs' series, not the load-only runs'.
    rows(results, "  the dialog answered at once", one("all.1024x768.dialog_closed.first_frame"));
}

void print_frames(const bench_options& options, const bench_results& results)
{
    std::printf("\nFrames, ms: median / p99 over each part's whole length (frame timed to glFinish)\n");
    row("", {"part 1", "part 3", "part 6", "part 7", "empty (clear + swap)"});
    // The label is put together from the configuration's fields while the figures are found by
    // c.name, so changing the label's wording does not affect the lookup.
    for (const frame_config& c : frame_configs(options)) {
        // Each q ends both the label and the key. With a c.name of "all.1024x768", part 3 and
        // "best.p99" read "all.1024x768.part3.best.p99".
        for (const char* q : {"median", "p99", "best.p99"}) {
            const std::string label = (c.threads ? "2 threads " : "all cores ") +
                                      std::to_string(c.width) + "x" + std::to_string(c.height) +
                                      " " + q;
            rows(results, label, [&](const std::string& prefix) {
                const std::string base = prefix + c.name + ".";
                std::vector<std::string> cells;
                for (const char* part : part_names)
                    cells.push_back(cell_of(results, base + part + "." + q, 2));
                // In the keys "empty" stands where a part's name would, so the empty frame has the
                // same three figures as a part.
                cells.push_back(cell_of(results, base + "empty." + q, 2));
                return cells;
            });
        }
    }
    std::printf("  (best.p99: the p99 of every frame's best time over the rounds; the clock is exact,\n"
                "   so frame n is the same picture in every round and its best time is the least disturbed)\n");
    std::printf("\nThe draw step alone, ms (median; returns before the rasterising: the demo's "
                "work and the driver taking its calls)\n");
    for (const frame_config& c : frame_configs(options)) {
        const std::string label = (c.threads ? "2 threads " : "all cores ") +
                                  std::to_string(c.width) + "x" + std::to_string(c.height);
        // Four cells only, as the empty frame has no column in this section; three decimals, where
        // the frame times above have two.
        rows(results, label, [&](const std::string& prefix) {
            std::vector<std::string> cells;
            for (const char* part : part_names)
                cells.push_back(cell_of(results, prefix + c.name + "." + part + ".submit.median", 3));
            return cells;
        });
    }
    std::printf("\nCPU per frame under perf, ms (all cores, 1024x768, frames only; this build)\n");
    row("demo's own code (main thread)", {cell_of(results, "profile.own_ms_per_frame", 4)});
    row("driver on the main thread", {cell_of(results, "profile.driver_main_ms_per_frame", 3)});
    row("llvmpipe rasteriser threads", {cell_of(results, "profile.raster_cpu_ms_per_frame", 3)});
}

// For the configurations measured alone: a row for each count of cores that
// has the first of the figures, this build's with the previous build's below.
template <std::size_t count>
void print_alone_rows(const bench_results& results, const char* const (&figures)[count])
{
    // The prefix loop is the innermost, which puts the previous build's row straight below this
    // build's for the same configuration and cores.
    for (const char* config : alone_configs)
        for (int cores : stage_cores)
            for (const std::string& prefix : {std::string(), std::string(previous_prefix)}) {
                const std::string name = prefix + config + "." + stage_cores_name(cores);
                // The first name in figures decides alone whether the row is printed, so it must
                // be one that every measured combination has. This test also drops the previous
                // build's rows when there are none, without asking has_previous().
                if (results.series.count(name + "." + figures[0]) == 0)
                    continue;
                // config + 7 skips the first seven characters of the name, so every entry of
                // alone_configs must be at least that long. The temporary string behind c_str()
                // lives until the printf has returned.
                std::printf("  %-34s", ((prefix.empty() ? "" : "  previous: ") + std::string(config + 7) + " " +
                                        stage_cores_name(cores)).c_str());
                // Only the median is shown in these narrow columns; the min and max of the same
                // series are in the JSON.
                for (const char* f : figures)
                    std::printf(" %-8.2f", series_spread(results, name + "." + f).median);
                std::printf("\n");
            }
}

// One row per configuration: its figures in columns, this build's row with
// the previous build's below it.
void print_capture_stages(const bench_results& results)
{
    // Looks for the "ratio" of this build alone, since the keys carry no prefix. If none is there
    // the function returns, and the tables of the stages alone and side by side are left out with
    // this one.
    bool any = false;
    for (const stage_config& config : stage_configs)
        for (int cores : stage_cores)
            any = any || results.series.count(std::string(config.name) + "." + stage_cores_name(cores) + ".ratio");
    if (!any)
        return;
    std::printf("\nCapture stages, the demo's first 10 s at 60 fps; CPU ms per frame; shares of the writing time\n");
    std::printf("  %-34s %-8s %-8s %-8s %-8s %-8s %-8s %-9s %-9s %-9s\n", "quiradel-capture ... on cores",
                "x real", "render", "(main)", "convert", "encode", "limit", "of limit", "busiest", "ours");
    // The order must follow the headings printed just above: "x real" is ratio, "(main)" is
    // main_cpu_ms, and "ours", the last, is busiest_ours_share.
    const char* figures[] = {"ratio", "render_cpu_ms", "main_cpu_ms", "convert_cpu_ms", "encode_cpu_ms",
                             "cpu_limit_ratio", "of_cpu_limit", "busiest_share", "busiest_ours_share"};
    for (const stage_config& config : stage_configs)
        for (int cores : stage_cores)
            for (const std::string& prefix : {std::string(), std::string(previous_prefix)}) {
                const std::string name = prefix + config.name + "." + stage_cores_name(cores);
                // A combination that was not measured for this prefix has no ratio and gets no
                // row, so a missing previous build needs no test of its own.
                if (results.series.count(name + ".ratio") == 0)
                    continue;
                // The reader sees the tool's arguments, while the lookup above goes by
                // config.name.
                std::printf("  %-34s", ((prefix.empty() ? "" : "  previous: ") + std::string(config.arguments) +
                                        " " + stage_cores_name(cores)).c_str());
                for (const char* f : figures)
                    std::printf(" %-8.2f", series_spread(results, name + "." + f).median);
                std::printf("\n");
            }
    std::printf("  (limit: the cores over all the stages' CPU of a frame, against 60 fps; busiest: the busiest\n"
                "   conversion thread; ours: the busiest thread of the capture's own, the main thread among them)\n");
    // Searches for the figure anywhere in a key, so one configuration measured alone, in either
    // build, is enough to bring up both tables below.
    bool alone = false;
    for (const auto& [name, values] : results.series)
        alone = alone || name.find(".alone_limit_ratio") != std::string::npos;
    if (!alone)
        return;
    std::printf("\nThe CPU-bound limit, each stage alone on the same cores in the same run: the rendering with\n"
                "the encoder left out, then ffmpeg alone on its frames; x real time, CPU ms per frame\n");
    std::printf("  %-34s %-8s %-8s %-8s %-8s %-8s %-8s %-9s %-9s %-9s\n", "", "render", "CPU", "encode", "CPU",
                "limit", "capture", "of limit", "in turn", "render of");
    // "ratio" is the capture's own figure from the first table, repeated here beside the limit it
    // is held against. The first name, render_alone_ratio, is the one print_alone_rows() tests
    // before it prints a row.
    const char* alone_figures[] = {"render_alone_ratio", "render_alone_cpu_ms", "encode_alone_ratio",
                                   "encode_alone_cpu_ms", "alone_limit_ratio", "ratio", "of_alone_limit",
                                   "one_after_other_ratio", "render_alone_of_limit"};
    print_alone_rows(results, alone_figures);
    std::printf("  (limit: the cores over both stages' CPU of a frame; in turn: one after the other, each at\n"
                "   its own pace alone; render of: the rendering alone as a share of the limit, which no\n"
                "   capture can pass)\n");
    std::printf("\nThe two stages at once, uncoupled, on the same cores: the rendering alone (its frames thrown\n"
                "away) while ffmpeg encodes its frames over and over beside it; x real time\n");
    std::printf("  %-34s %-8s %-8s %-8s %-8s %-9s\n", "", "render", "encode", "limit", "capture", "of limit");
    // With side_render_ratio first, a configuration that has no side-by-side figures is dropped
    // from this table even if it has a row in the one above.
    const char* side_figures[] = {"side_render_ratio", "side_encode_ratio", "side_limit_ratio", "ratio",
                                  "of_side_limit"};
    print_alone_rows(results, side_figures);
    std::printf("  (limit: the slower of the two; neither waits for the other, but they share the cores, caches\n"
                "   and memory as in a capture)\n");
}

void print_capture(const bench_results& results)
{
    for (const capture_config& config : capture_configs) {
        const std::string c = config.name;
        // An empty argument string stands for the tool's defaults and is spelt out in the heading.
        // Only the first character is tested, so arguments must point to a string and not be null.
        std::printf("\nCapture, quiradel-capture %s --fps 60, H.264 + AAC\n",
                    *config.arguments ? config.arguments : "(default 1440x1080)");
        // Like the helper in print_loads(), but with the decimals chosen per row: two for the
        // ratios, one for the MiB.
        const auto one = [&](const std::string& name, int decimals) {
            return [&results, name, decimals](const std::string& prefix) {
                return std::vector<std::string>{cell_of(results, prefix + name, decimals)};
            };
        };
        rows(results, "x real time, whole process", one(c + ".process_ratio", 2));
        rows(results, "x real time, tool's own count", one(c + ".tool_ratio", 2));
        rows(results, "peak memory, capture (MiB)", one(c + ".peak_rss_mib", 1));
        rows(results, "peak memory, ffmpeg (MiB)", one(c + ".encoder_peak_rss_mib", 1));
    }
    print_capture_stages(results);
    std::printf("\nPeak memory of the demo (headless, VmHWM), MiB\n");
    const auto one = [&](const std::string& name) {
        return [&results, name](const std::string& prefix) {
            return std::vector<std::string>{cell_of(results, prefix + name)};
        };
    };
    rows(results, "1024x768, all cores", one("all.1024x768.peak_rss_mib"));
    rows(results, "640x480, all cores", one("all.640x480.peak_rss_mib"));
    rows(results, "  at the end, the process's own", one("all.1024x768.end_anonymous_mib"));
    // The prefix goes on to memory_beyond_textures(), so the previous build's line is worked out
    // from that build's own figures.
    rows(results, "  of it, beyond the textures kept", [&](const std::string& prefix) {
        return std::vector<std::string>{cell(spread_of(memory_beyond_textures(results, prefix)))};
    });
    rows(results, "  at the end, mapped from files", one("all.1024x768.end_file_mib"));
    // The textures are one figure without a prefix, the same for both builds, hence a single row.
    row("  the textures the demo keeps", {cell_of(results, "machine.texture_mib")});
}

// Per part, a figure of the A/V rounds, and a last cell of its own.
std::vector<std::string> av_cells(const bench_results& results, const std::string& prefix, const char* figure,
                                  const std::string& last)
{
    // The prefix ends without a dot, while figure and last bring their own: "av", "part3" and
    // ".shown_after_heard_ms" make "av.part3.shown_after_heard_ms", and the last cell reads
    // "av.observed_latency_ms".
    std::vector<std::string> cells;
    for (const char* part : part_names)
        cells.push_back(cell_of(results, prefix + "." + part + figure));
    // An empty last means the column does not apply, and the cell stays blank; a "-" would say
    // that a figure is missing.
    cells.push_back(last.empty() ? "" : cell_of(results, prefix + last));
    return cells;
}

// The round with the music put off on purpose against the median of the
// plain rounds: how far each observed figure moved.
std::vector<std::string> moved_cells(const bench_results& results)
{
    std::vector<std::string> cells;
    const auto moved = [&](const std::string& figure) {
        const spread delayed = series_spread(results, "av_delayed." + figure);
        const spread plain = series_spread(results, "av." + figure);
        // Without both sides there is no difference to give; a missing one taken as 0 would show
        // the whole latency as the movement.
        if (!delayed.rounds || !plain.rounds)
            return std::string("-");
        char text[32];
        // The plus sign forces a sign on the result: a delayed median of 250.0 against a plain one
        // of 48.5 gives "+201.5". It is a difference of two medians, so it has no range.
        std::snprintf(text, sizeof text, "%+.1f", delayed.median - plain.median);
        return std::string(text);
    };
    for (const char* part : part_names)
        cells.push_back(moved(std::string(part) + ".observed_latency_ms"));
    // The whole run's latency comes last, under the same heading as the last cell of av_cells().
    cells.push_back(moved("observed_latency_ms"));
    return cells;
}

void print_av(const bench_results& results)
{
    std::printf("\nPicture against sound, the live demo under Xvfb through PulseAudio (null sink,\n"
                "SDL's pulse driver; its monitor recorded), ms. Observed: each part's first frame as\n"
                "the screen showed it (the probe's marker) less the moment the sink played the music at\n"
                "the part's start (the recording dated by the server's timing replies); > 0: the\n"
                "picture comes after its sound. Latency: the demo's call that starts the music to the\n"
                "sink playing its first frame\n");
    row("", {"part 1 (start)", "part 3", "part 6", "part 7", "sound path latency"});
    rows(results, "observed: shown - heard", [&](const std::string& prefix) {
        return av_cells(results, prefix + "av", ".shown_after_heard_ms", ".observed_latency_ms");
    });
    rows(results, "  the method's error, +-", [&](const std::string& prefix) {
        return av_cells(results, prefix + "av", ".observed_error_ms", ".observed_latency_error_ms");
    });
    rows(results, "observed: latency at the part", [&](const std::string& prefix) {
        return av_cells(results, prefix + "av", ".observed_latency_ms", "");
    });
    // The check rows appear only if the delayed round left its series. They use row(), as the
    // check is shown for this build alone.
    if (results.series.count("av_delayed.delay_ms")) {
        // The delay is a label here and is cut to whole milliseconds, not rounded: 199.9 would
        // read 199.
        const int delay = static_cast<int>(series_spread(results, "av_delayed.delay_ms").median);
        row("check: music " + std::to_string(delay) + " ms late: shown - heard",
            av_cells(results, "av_delayed", ".shown_after_heard_ms", ".observed_latency_ms"));
        row("  its latency moved by (expected +" + std::to_string(delay) + ")", moved_cells(results));
    }
    // From here on the rows are the estimated figures; this one ends with "av.latency_ms", the
    // counterpart of the observed latency in the same column.
    rows(results, "estimated: lag beyond the latency", [&](const std::string& prefix) {
        std::vector<std::string> cells;
        for (const char* part : part_names)
            cells.push_back(cell_of(results, prefix + "av." + part + ".lag_ms"));
        cells.push_back(cell_of(results, prefix + "av.latency_ms"));
        return cells;
    });
    rows(results, "estimated: picture - sound", [&](const std::string& prefix) {
        std::vector<std::string> cells;
        for (const char* part : part_names)
            cells.push_back(cell_of(results, prefix + "av." + part + ".offset_ms"));
        return cells;
    });
    rows(results, "  of the lag: the part's load", [&](const std::string& prefix) {
        std::vector<std::string> cells;
        for (const char* part : part_names)
            cells.push_back(cell_of(results, prefix + "av." + part + ".init_ms"));
        return cells;
    });
    // Each column shows the overshoot of the part before it: the one headed part 3 reads part1's,
    // and the one headed part 7 reads part6's. Part 1 has none before it, hence the "-", and
    // part7's own overshoot is not shown.
    rows(results, "  the part before's overshoot", [&](const std::string& prefix) {
        std::vector<std::string> cells = {"-"};
        for (const char* part : {"part1", "part3", "part6"})
            cells.push_back(cell_of(results, prefix + "av." + part + ".overshoot_ms"));
        return cells;
    });
    rows(results, "  the first frame's drawing", [&](const std::string& prefix) {
        std::vector<std::string> cells;
        for (const char* part : part_names)
            cells.push_back(cell_of(results, prefix + "av." + part + ".first_draw_ms"));
        return cells;
    });
    // This row and the next hold figures of the whole run, so the part headings above do not apply
    // to their cells.
    rows(results, "  music lost to underruns", [&](const std::string& prefix) {
        return std::vector<std::string>{cell_of(results, prefix + "av.music_lost_ms")};
    });
    rows(results, "sound path: the server, SDL", [&](const std::string& prefix) {
        return std::vector<std::string>{cell_of(results, prefix + "av.server_latency_ms"),
                                        cell_of(results, prefix + "av.sdl_buffer_ms")};
    });
    if (results.notes.count("av"))
        std::printf("  %s\n", note(results, "av").c_str());
}

void print_frame_check(const bench_results& results)
{
    // The note for 30 s stands for the whole check: if it is absent the section is left out,
    // heading included.
    if (!results.notes.count(std::string("frame.") + "30"))
        return;
    std::printf("\nFrames at 640x480, MD5 of quiradel-capture's PNG\n");
    for (double seconds : checked_frame_times) {
        char at[16];
        // %g drops trailing zeros, so 30.0 becomes "30" and 12.5 stays "12.5". The text is part of
        // the note's key as well as the label, so it must match what the notes were stored under.
        std::snprintf(at, sizeof at, "%g", seconds);
        std::vector<std::string> cells = {note(results, std::string("frame.") + at)};
        if (has_previous(results)) {
            // Here the prefix comes after "frame.", not in front of the whole key as with the
            // series.
            const std::string previous = note(results, std::string("frame.") + previous_prefix + at);
            cells.push_back(previous == cells[0] ? "the same in the previous build" : "previous: " + previous);
        }
        row(std::string(at) + " s", cells);
    }
}

void print_goals(const bench_results& results)
{
    std::printf("\nGoals%s\n", has_previous(results) ? " (the previous build's figure at the end)" : "");
    for (const goal_check& g : check_goals(results)) {
        char limit[64];
        std::snprintf(limit, sizeof limit, "%s %g", g.at_most ? "<=" : ">=", g.limit);
        // The verdict asks g.known before g.met(), so a goal without a measurement reads "not
        // measured" and not "MISSED".
        std::printf("  %-14s %-74s %-22s %-8s %-12s %s\n", g.name.c_str(), g.figure.c_str(),
                    cell(g.measured, 2).c_str(), limit,
                    !g.known ? "not measured" : g.met() ? "met" : "MISSED",
                    g.previous.rounds ? cell(g.previous, 2).c_str() : "");
    }
}

void json_string(FILE* out, const std::string& text)
{
    std::fputc('"', out);
    for (char c : text) {
        if (c == '"' || c == '\\')
            std::fputc('\\', out);
        // Control characters are dropped, not escaped, so a note with a line break in it comes out
        // as one joined line. The cast matters where char is signed: the bytes of UTF-8 text from
        // 0x80 up would be negative there and would be dropped too.
        if (static_cast<unsigned char>(c) >= 0x20)
            std::fputc(c, out);
    }
    std::fputc('"', out);
}

void json_spread(FILE* out, const spread& s)
{
    // Six significant digits are kept, so 1234.5678 is written as 1234.57.
    std::fprintf(out, "{\"min\": %.6g, \"median\": %.6g, \"max\": %.6g, \"rounds\": %d}", s.min,
                 s.median, s.max, s.rounds);
}

} // namespace

void print_table(const bench_options& options, const bench_results& results)
{
    std::printf("quiradel bench: %s, %s cores, %s, %d rounds; median (min-max) over the rounds\n",
                note(results, "cpu").c_str(), note(results, "cores").c_str(),
                note(results, "renderer").c_str(), options.rounds);
    if (has_previous(results))
        std::printf("previous build, measured in the same rounds: %s\n",
                    note(results, "previous_build").c_str());
    std::printf("load average at the start %s, at the end %s\n", note(results, "load_at_start").c_str(),
                note(results, "load_at_end").c_str());
    // Each pair is a series key and the word its line uses; a series that is absent leaves its
    // line out.
    const std::pair<const char*, const char*> loads[] = {{"machine.load_average", "round"},
                                                         {"machine.av_load_average", "A/V round"}};
    for (const auto& [name, what] : loads) {
        const auto found = results.series.find(name);
        if (found == results.series.end())
            continue;
        std::printf("  the last minute's load average as each %s began:", what);
        // The values are printed one by one in stored order, not as a spread, so that a single
        // busy round can be picked out.
        for (double load : found->second)
            std::printf(" %.1f", load);
        std::printf("\n");
    }
    print_loads(results);
    print_frames(options, results);
    print_capture(results);
    print_av(results);
    print_frame_check(results);
    print_goals(results);
    // rfind() with position 0 can match only at the very start, which makes it a test for the
    // prefix. The + 7 then skips "failed.", so "failed.capture" prints as "capture".
    for (const auto& [name, value] : results.notes)
        if (name.rfind("failed.", 0) == 0)
            std::printf("  FAILED: %s (%s)\n", name.c_str() + 7, value.c_str());
    // Output to a pipe or a file is buffered, so the table is pushed out here, before anything the
    // caller does next.
    std::fflush(stdout);
}

bool write_json(const bench_options& options, const bench_results& results,
                const std::string& path)
{
    // Mode "w" empties an existing file at once, so a failure further on leaves no earlier report
    // behind.
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    std::fprintf(out, "{\n  \"rounds\": %d,\n  \"notes\": {", options.rounds);
    // The separator is written before each entry, empty for the first and "," afterwards, because
    // JSON allows no comma after the last. It has to be reset before each of the three lists.
    const char* comma = "";
    for (const auto& [name, value] : results.notes) {
        std::fprintf(out, "%s\n    ", comma);
        json_string(out, name);
        std::fprintf(out, ": ");
        json_string(out, value);
        comma = ",";
    }
    std::fprintf(out, "\n  },\n  \"goals\": [");
    comma = "";
    for (const goal_check& g : check_goals(results)) {
        std::fprintf(out, "%s\n    {\"name\": ", comma);
        json_string(out, g.name);
        std::fprintf(out, ", \"figure\": ");
        json_string(out, g.figure);
        std::fprintf(out, ", \"limit\": %g, \"at_most\": %s, \"met\": %s, \"measured\": ", g.limit,
                     g.at_most ? "true" : "false", g.met() ? "true" : "false");
        json_spread(out, g.measured);
        // "previous" is written only when there is a figure for it, so a reader must treat the key
        // as optional.
        if (g.previous.rounds) {
            std::fprintf(out, ", \"previous\": ");
            json_spread(out, g.previous);
        }
        std::fprintf(out, "}");
        comma = ",";
    }
    std::fprintf(out, "\n  ],\n  \"figures\": {");
    comma = "";
    // The previous build's series are in here too, told apart only by the prefix in their names.
    for (const auto& [name, values] : results.series) {
        std::fprintf(out, "%s\n    ", comma);
        json_string(out, name);
        std::fprintf(out, ": {\"spread\": ");
        json_spread(out, spread_of(values));
        std::fprintf(out, ", \"values\": [");
        for (std::size_t i = 0; i < values.size(); ++i)
            std::fprintf(out, "%s%.6g", i ? ", " : "", values[i]);
        std::fprintf(out, "]}");
        comma = ",";
    }
    std::fprintf(out, "\n  }\n}\n");
    // The last buffered bytes are written by fclose(), so a failure to write them, as on a full
    // disk, shows only in its result.
    return std::fclose(out) == 0;
}
