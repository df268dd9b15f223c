/*
 * Turns the command line into checked capture options and supplies the help and version texts. The
 * parser first reads every argument into a local copy, checking each value's form, and then checks
 * the options against each other, so different options may come in any order. Defaults that depend
 * on other options, namely the padded picture's size and the output name, are filled in during
 * that second stage, before the checks that use them. The small readers only report success or
 * failure, and the parser words the message. The caller's options are written only when parsing
 * succeeds.
 */
#include "tools/capture/capture_options.h"

#include "tools/capture/video_codecs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The GL framebuffer and the H.264 encoder both stop well before this.
constexpr int largest_side = 8192;
// Also the bound for fractions: read_rate compares the numerator with this times the denominator,
// so nothing is rounded.
constexpr unsigned highest_rate = 1000;
// Applies to each side, so a frame at 4 is drawn with 16 times the pixels.
constexpr int most_supersampling = 4;

// Returns false in every case, so that a check can store its message and leave the parser in one
// statement. error must not be null.
bool fail(std::string* error, const std::string& text)
{
    *error = text;
    return false;
}

// Accepts plain decimal digits and nothing else. On false, value may already have been
// overwritten, so callers must not use it then.
bool read_unsigned(const char* text, unsigned long long* value)
{
    // strtoull would skip leading blanks and take a sign, turning "-1" into a huge number;
    // insisting on a digit first rules both out.
    if (!*text || *text < '0' || *text > '9')
        return false;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a new one.
    errno = 0;
    char* end = nullptr;
    *value = std::strtoull(text, &end, 10);
    // The whole text must have been read: "12x" stops at the x and is refused.
    return errno == 0 && *end == '\0';
}

// Splits at the first lower-case x. "1x2x3" fails because its second part, "2x3", is not a number.
// width and height are written only when both parts pass, so a bad value leaves them as they were.
bool read_size(const std::string& text, int* width, int* height)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    unsigned long long w = 0;
    unsigned long long h = 0;
    if (!read_unsigned(text.substr(0, x).c_str(), &w) ||
        !read_unsigned(text.substr(x + 1).c_str(), &h))
        return false;
    // Checked while still unsigned long long, so the casts to int below cannot lose anything.
    if (w < 1 || h < 1 || w > largest_side || h > largest_side)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Reads N or N/D. 60000/1001 passes and 1/2 is refused as less than one frame a second. A huge d
// could wrap the product with highest_rate, but the last test refuses any d above 1000000
// regardless.
bool read_rate(const std::string& text, unsigned* num, unsigned* den)
{
    const auto slash = text.find('/');
    unsigned long long n = 0;
    unsigned long long d = 1;
    // Without a slash, find gives npos and substr takes the whole text, leaving d at 1.
    if (!read_unsigned(text.substr(0, slash).c_str(), &n))
        return false;
    // "30/" fails here, since an empty denominator is not a number.
    if (slash != std::string::npos && !read_unsigned(text.substr(slash + 1).c_str(), &d))
        return false;
    // Between one frame a second and highest_rate.
    if (n == 0 || d == 0 || n < d || n > highest_rate * d || n > 1000000 || d > 1000000)
        return false;
    *num = static_cast<unsigned>(n);
    *den = static_cast<unsigned>(d);
    return true;
}

// Seconds with up to three decimals, as milliseconds.
bool read_seconds(const std::string& text, long long* ms)
{
    const auto dot = text.find('.');
    unsigned long long whole = 0;
    // The cap keeps the multiplication by 1000 far inside a long long. ".5" is refused too, as the
    // part before the dot must have a digit.
    if (!read_unsigned(text.substr(0, dot).c_str(), &whole) || whole > 100000000)
        return false;
    long long fraction = 0;
    if (dot != std::string::npos) {
        const std::string digits = text.substr(dot + 1);
        // "12." is refused, and so is a fourth decimal, which milliseconds could not hold.
        if (digits.empty() || digits.size() > 3)
            return false;
        unsigned long long f = 0;
        if (!read_unsigned(digits.c_str(), &f))
            return false;
        fraction = static_cast<long long>(f);
        // Scales by the digits typed, not by the value: "59.5" gives 5, then 500, so 59500 ms in
        // all, while "59.05" gives 5, then 50.
        for (std::size_t i = digits.size(); i < 3; ++i)
            fraction *= 10;
    }
    *ms = static_cast<long long>(whole) * 1000 + fraction;
    return true;
}

// Ignores ASCII case in text only, so end must be passed in lower case.
bool ends_with(const std::string& text, const char* end)
{
    const std::size_t n = std::strlen(end);
    // Equal length is refused as well: ".mp4" alone has no name before its ending.
    if (text.size() <= n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[text.size() - n + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i])
            return false;
    }
    return true;
}

// The ending of a video's name in lower case ("mp4"), or "" for none we write.
std::string video_ending(const std::string& name)
{
    // The dot is part of the match, so "clipmp4" has no ending.
    for (const char* ending : {"mp4", "mkv", "mov", "webm"})
        if (ends_with(name, (std::string(".") + ending).c_str()))
            return ending;
    return "";
}

// Turns a space-separated list into words for a message: "mp4 mkv mov" becomes ".mp4, .mkv or
// .mov".
std::string endings_text(const char* containers)
{
    std::string text;
    std::string list = containers;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(' ', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string word = "." + list.substr(start, end - start);
        // start moves past the word before the joining text is chosen, so that start at or beyond
        // the end means this word is the last and takes " or ".
        start = end + 1;
        text += text.empty() ? word : (start >= list.size() ? " or " : ", ") + word;
    }
    return text;
}

// Built from the codec table, so the error message follows it when a codec is added.
std::string codec_names()
{
    std::string names;
    for (const video_codec& codec : video_codecs())
        names += (names.empty() ? "" : "|") + std::string(codec.name);
    return names;
}

// The largest 4:3 picture with even sides that fits in a frame.
void fit_four_by_three(int frame_width, int frame_height, int* width, int* height)
{
    // Starts from the full width: 1080x1920 gives 1080 by 810, which fits. Dividing before
    // multiplying rounds down, so the result can be slightly under the exact shape but does not
    // exceed the frame.
    int w = frame_width / 2 * 2;
    int h = w / 4 * 3;
    // Too tall, so the height decides instead: 1920x1080 first gives 1440 rows, then becomes
    // 1440x1080.
    if (h > frame_height) {
        h = frame_height;
        w = h / 3 * 4;
    }
    *width = w / 2 * 2;
    *height = h / 2 * 2;
}

std::string size_text(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

// Returns false with a message in error, leaving options untouched. When an option that takes a
// value is repeated, the last value wins.
bool parse_capture_options(int argc, const char* const* argv, capture_options* options,
                           std::string* error)
{
    capture_options wanted;
    // The size and the codec have defaults, so their values alone cannot show whether the user
    // chose them; these two flags do.
    bool size_given = false;
    bool codec_given = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // --opt=value as well as --opt value.
        std::string value;
        bool value_attached = false;
        const auto equals = option.find('=');
        // Only long options are split, and at the first equals sign, so "--frames=a=b" names the
        // directory "a=b".
        if (option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            // Cut back to the bare name, so the comparisons below serve both ways of writing it.
            option.resize(equals);
            value_attached = true;
        }
        // An option that takes a value must be listed here and also have its own branch below,
        // because the last branch treats whatever is left as --frames.
        const bool takes_value = option == "--size" || option == "--fps" || option == "--from" ||
                                 option == "--to" || option == "-o" || option == "--frames" ||
                                 option == "--pad" || option == "--supersample" || option == "--codec" ||
                                 option == "--crf" || option == "--preset";
        if (!takes_value) {
            if (value_attached)
                return fail(error, option + " takes no value (see --help)");
            if (option == "--help" || option == "-h")
                wanted.help = true;
            else if (option == "--version")
                wanted.version = true;
            else if (option == "-y" || option == "--overwrite")
                wanted.overwrite = true;
            else if (option == "-n" || option == "--no-overwrite")
                wanted.never_overwrite = true;
            else if (option == "-q" || option == "--quiet")
                wanted.quiet = true;
            else if (option == "-v" || option == "--verbose")
                wanted.verbose = true;
            else
                return fail(error, "unknown option '" + option + "' (see --help)");
            continue;
        }
        if (!value_attached) {
            if (i + 1 >= argc)
                return fail(error, option + " needs a value (see --help)");
            // The next argument is taken whatever it looks like, which is what lets "-o -" mean
            // standard output. In "--from --to", "--to" becomes the value and read_seconds refuses
            // it.
            value = argv[++i];
        }
        if (option == "--size") {
            if (!read_size(value, &wanted.width, &wanted.height))
                return fail(error, "--size wants WIDTHxHEIGHT in pixels, each 1 to " +
                                       std::to_string(largest_side) + ", such as 1440x1080; not '" +
                                       value + "'");
            size_given = true;
        } else if (option == "--pad") {
            if (!read_size(value, &wanted.pad_width, &wanted.pad_height))
                return fail(error, "--pad wants WIDTHxHEIGHT in pixels, each 1 to " +
                                       std::to_string(largest_side) + ", such as 1920x1080; not '" +
                                       value + "'");
        } else if (option == "--supersample") {
            unsigned long long n = 0;
            // Range-checked before the cast to int.
            if (!read_unsigned(value.c_str(), &n) || n < 1 || n > most_supersampling)
                return fail(error, "--supersample wants a whole number from 1 to " +
                                       std::to_string(most_supersampling) + "; not '" + value + "'");
            wanted.supersample = static_cast<int>(n);
        } else if (option == "--fps") {
            if (!read_rate(value, &wanted.fps_num, &wanted.fps_den))
                return fail(error, "--fps wants frames per second as N or N/D, from 1 to " +
                                       std::to_string(highest_rate) +
                                       ", such as 60 or 60000/1001; not '" + value + "'");
        } else if (option == "--from" || option == "--to") {
            long long ms = 0;
            if (!read_seconds(value, &ms))
                return fail(error, option + " wants seconds of the demo, such as 12 or 59.5; not '" +
                                       value + "'");
            (option == "--from" ? wanted.from_ms : wanted.to_ms) = ms;
        } else if (option == "--codec") {
            // Refusing unknown names here is what allows the lookup after the loop to be
            // dereferenced without a test.
            if (!find_video_codec(value))
                return fail(error, "--codec wants one of " + codec_names() + "; not '" + value + "'");
            wanted.codec = value;
            codec_given = true;
        } else if (option == "--crf") {
            unsigned long long n = 0;
            // Only a rough limit, as --codec may still follow; the chosen codec's own limit is
            // applied after the loop.
            if (!read_unsigned(value.c_str(), &n) || n > 63)
                return fail(error, "--crf wants a whole number of the codec's quality scale (lower is "
                                   "better), such as 18; not '" + value + "'");
            wanted.crf = static_cast<int>(n);
        } else if (option == "--preset") {
            // "--preset=" would otherwise pass unnoticed, since an empty preset means that none
            // was given. The same holds for -o and --frames below.
            if (value.empty())
                return fail(error, "--preset wants a name, such as veryfast or slow");
            wanted.preset = value;
        } else if (option == "-o") {
            if (value.empty())
                return fail(error, "-o wants a file name");
            wanted.output = value;
        } else {
            if (value.empty())
                return fail(error, "--frames wants a directory");
            wanted.frames_dir = value;
        }
    }
    // Returns before the options are compared, so "--help -y -n" still succeeds. An unknown option
    // or a malformed value has already failed in the loop.
    if (wanted.help || wanted.version) {
        *options = wanted;
        return true;
    }
    if (!wanted.output.empty() && !wanted.frames_dir.empty())
        return fail(error, "-o and --frames both given: choose a video or a folder of frames");
    if (wanted.overwrite && wanted.never_overwrite)
        return fail(error, "-y and -n both given: choose to replace an existing output or never to");
    if (wanted.quiet && wanted.verbose)
        return fail(error, "-q and -v both given: choose errors only or everything");
    // A negative crf and an empty preset mean not given; the codec needs its flag.
    if (!wanted.frames_dir.empty() && (codec_given || wanted.crf >= 0 || !wanted.preset.empty()))
        return fail(error, "--codec, --crf and --preset are for a video; PNG frames are lossless");
    // A negative to_ms means no --to. Equal times are refused too, as they would leave no frame to
    // write.
    if (wanted.to_ms >= 0 && wanted.to_ms <= wanted.from_ms)
        return fail(error, "--to must come after --from");
    // read_size refuses 0, so a width other than 0 means that --pad was given. The picture's size
    // must be settled here, before the supersampling and even-side checks that use it.
    if (wanted.pad_width) {
        if (!size_given)
            fit_four_by_three(wanted.pad_width, wanted.pad_height, &wanted.width, &wanted.height);
        if (wanted.width > wanted.pad_width || wanted.height > wanted.pad_height)
            return fail(error, "--size " + size_text(wanted.width, wanted.height) +
                                   " does not fit in --pad " +
                                   size_text(wanted.pad_width, wanted.pad_height));
        // Rounding down can leave nothing of a tiny frame: --pad 3x3 gives a width of 2 and a
        // height of 0.
        if (wanted.width < 2 || wanted.height < 2)
            return fail(error, "--pad " + size_text(wanted.pad_width, wanted.pad_height) +
                                   " leaves no room for a picture");
    }
    // The limit is on the size drawn, not the size written: 2048 at 4 is exactly 8192 and passes,
    // 2049 is refused. Both sides were limited before, so the products fit an int.
    if (wanted.width * wanted.supersample > largest_side ||
        wanted.height * wanted.supersample > largest_side)
        return fail(error, "--supersample " + std::to_string(wanted.supersample) + " of " +
                               size_text(wanted.width, wanted.height) + " draws " +
                               size_text(wanted.width * wanted.supersample,
                                         wanted.height * wanted.supersample) +
                               ", more than " + std::to_string(largest_side) + " a side");
    // Everything in this block concerns a video file or stream; PNG frames skip it, including the
    // rule on even sides.
    if (wanted.frames_dir.empty()) {
        // The default codec name must be in the table as well, since it reaches this line without
        // the check made for --codec.
        const video_codec& codec = *find_video_codec(wanted.codec);
        // containers is a space-separated list, and its first entry decides the default file's
        // ending.
        const std::string first_ending = std::string(codec.containers).substr(0, std::string(codec.containers).find(' '));
        // A codec whose list starts with mkv writes quiradel.mkv by default. Filled in before the
        // ending is checked, so a default name passes through the same tests as a given one.
        if (wanted.output.empty())
            wanted.output = first_ending == "mp4" ? default_video_name : "quiradel." + first_ending;
        const std::string ending = video_ending(wanted.output);
        if (!wanted.to_stdout() && ending.empty())
            return fail(error, "-o wants a video file ending in .mp4, .mkv, .mov or .webm, not '" +
                                   wanted.output + "' (or - for standard output, or --frames DIR for PNG frames)");
        // Standard output has no ending to compare, so both name checks let it through.
        if (!wanted.to_stdout() && !codec_fits(codec, ending))
            return fail(error, "--codec " + wanted.codec + " goes in " + endings_text(codec.containers) +
                                   " files, not ." + ending);
        // A negative crf in the table marks a codec without a quality scale. Tested before the
        // range, so that the user is told why instead of being shown limits.
        if (wanted.crf >= 0 && codec.crf < 0)
            return fail(error, "--codec " + wanted.codec + " takes no --crf: it is lossless");
        // An omitted --crf is negative and so passes.
        if (wanted.crf > codec.crf_most)
            return fail(error, "--crf for " + wanted.codec + " runs from 0 (best) to " +
                                   std::to_string(codec.crf_most) + "; not " + std::to_string(wanted.crf));
        // The message depends on whether the codec has any presets to list.
        if (!wanted.preset.empty() && !preset_known(codec, wanted.preset))
            return fail(error, std::string(codec.presets).empty()
                                   ? "--codec " + wanted.codec + " takes no --preset"
                                   : "--preset for " + wanted.codec + " is one of " + codec.presets + "; not '" +
                                         wanted.preset + "'");
        // The codecs keep colour at half resolution, in blocks two pixels wide.
        if (wanted.frame_width() % 2 != 0 || wanted.frame_height() % 2 != 0)
            return fail(error, "a video needs an even width and height, not " +
                                   size_text(wanted.frame_width(), wanted.frame_height()) +
                                   " (PNG frames with --frames take any size)");
    }
    *options = wanted;
    return true;
}

// The limits and defaults in this text are typed by hand, so a change to the constants above, the
// codec table or the option defaults must be repeated here. For instance, "1 to 4" is
// most_supersampling.
const char* capture_usage()
{
    return "usage: quiradel-capture [options]\n"
           "Renders the demo offline, frame by frame on an exact clock, with no display\n"
           "and no sound device, into a video with its music or a folder of PNG frames.\n"
           "The installed quiradel-capture finds the demo's files itself and writes where\n"
           "it was started; the program in a build's run directory is run from there.\n"
           "\n"
           "  --size WxH        the demo's picture in pixels (default 1440x1080, the\n"
           "                    demo's own 4:3 shape)\n"
           "  --pad WxH         frames of this size with the picture centred on black; the\n"
           "                    picture is the largest 4:3 size that fits unless --size says\n"
           "  --supersample N   draw each frame at N times the size (1 to 4) and average\n"
           "                    it down: anti-aliased edges, the same frame times\n"
           "  --fps N[/D]       frame rate, such as 60, 24 or 60000/1001 (default 60)\n"
           "  --from S          demo time in seconds of the first frame written (default 0);\n"
           "                    the demo still runs from its start\n"
           "  --to S            demo time in seconds at which to stop (default: the end,\n"
           "                    the closing message held while the music plays out)\n"
           "  -o FILE           the video, in MP4 (.mp4), Matroska (.mkv), QuickTime (.mov)\n"
           "                    or WebM (.webm) (default quiradel.mp4); needs ffmpeg;\n"
           "                    - streams Matroska to standard output (| ffplay -)\n"
           "  --codec NAME      h264 (default), h265, vp9, av1, or the lossless masters\n"
           "                    ffv1 (.mkv, FLAC sound) and prores (.mov, PCM sound);\n"
           "                    the sound is AAC, or Opus in WebM\n"
           "  --crf N           quality, lower is better (h264 16, h265 18, vp9 24, av1 28)\n"
           "  --preset NAME     speed: h264/h265 ultrafast to placebo (veryfast), vp9\n"
           "                    realtime|good|best, av1 0 to 13 (8), prores proxy|lt|standard|hq\n"
           "  --frames DIR      PNG frames (frame_NNNNNN.png, N the demo's frame number)\n"
           "                    and music.wav, starting at the first frame, instead\n"
           "  -y, --overwrite   replace an existing video, or the frames and music.wav in DIR\n"
           "  -n, --no-overwrite  never replace one: stop at once if it is there\n"
           "  -q, --quiet       errors only\n"
           "  -v, --verbose     ffmpeg's own messages too\n"
           "  --version         the version\n"
           "  --help            this text\n"
           "Options take their value as --opt value or --opt=value. The capture holds as\n"
           "few frames at once as keep it within 2 GiB of memory (ffmpeg's own apart), at\n"
           "any --size and --supersample.\n";
}

// QUIRADEL_VERSION must expand to a string literal, because the compiler joins the three pieces
// into one.
const char* capture_version()
{
    return "quiradel-capture " QUIRADEL_VERSION "\n";
}
