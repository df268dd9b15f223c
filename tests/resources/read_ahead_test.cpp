// The pictures read ahead, against the same pictures read at the call: the
// same texels in every level and the same BMP rows; a file that changed after
// the worker read it is read again; a file that cannot be read fails at the
// reader's call, in the same words, as it does with no worker (the worker
// says nothing); and the worker ends with stop and at exit. Each file is a quadrant picture of its own, so a texture read back
// tells which file, and which version of it, went in.
#include "platform/common/failure_cause.h"
#include "platform/common/picture_limits.h"
#include "platform/common/read_ahead.h"
#include "platform/common/read_ahead_state.h"
#include "platform/dib_reader.h"
#include "platform/png_bind.h"
#include "tests/resources/png_fixture.h"
#include "tests/resources/texture_probe.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/quadrant_picture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using fixture::picture;
using fixture::quadrant_picture;
using fixture::quadrants_for;
using probe::difference;

// A plan of the test's own files: names kept alive as long as the plan.
struct test_plan {
    std::vector<std::string> names;
    std::vector<std::vector<planned_picture>> stages;
    std::vector<picture_stage> stage_list;
    picture_plan plan{};

    // Call once every stage is added.
    const picture_plan& made()
    {
        stage_list.clear();
        for (const auto& s : stages)
            stage_list.push_back({s.data(), s.size()});
        plan = {stage_list.data(), stage_list.size()};
        return plan;
    }
};

std::string path_of(const std::string& name)
{
    return probe::temp_path("ahead_" + name);
}

GLuint bind_png(const std::string& path, bool mipmaps)
{
    return pngBind(path.c_str(), mipmaps ? PNG_SIMPLEMIPMAPS : PNG_NOMIPMAPS, PNG_SOLID, nullptr,
                   GL_REPEAT, GL_NEAREST, GL_NEAREST);
}

std::vector<std::uint8_t> bmp_rows(const std::string& path)
{
    AUX_RGBImageRec* image = auxDIBImageLoad(path.c_str());
    std::vector<std::uint8_t> rows;
    if (!image)
        return rows;
    rows.assign(image->data, image->data + static_cast<std::size_t>(image->sizeX) * image->sizeY * 3);
    std::free(image->data);
    std::free(image);
    return rows;
}

// The files of the kinds the demo reads, each a picture of its own: sides
// that are powers of two and some that are not (fitted), with and without
// mipmaps, a grey picture with alpha (widened, alpha dropped), and a BMP.
struct kind_case {
    const char* name;
    picture_kind kind;
    int width;
    int height;
};

const kind_case kind_cases[] = {
    {"square.png", picture_kind::png, 8, 8},
    {"fitted.png", picture_kind::png, 6, 3},
    {"chain.png", picture_kind::png_mipmapped, 16, 4},
    {"fitted_chain.png", picture_kind::png_mipmapped, 5, 12},
    {"grey_alpha.png", picture_kind::png, 4, 4},
    {"tile.bmp", picture_kind::bmp, 8, 4},
};

void write_case(const kind_case& c, int file)
{
    const picture p = quadrant_picture(c.width, c.height, quadrants_for(file));
    const std::string path = path_of(c.name);
    if (c.kind == picture_kind::bmp) {
        ASSERT_TRUE(fixture::write_bmp(path, p));
    } else if (std::strcmp(c.name, "grey_alpha.png") == 0) {
        png_fixture::picture grey;
        grey.width = c.width;
        grey.height = c.height;
        grey.colour_type = 4;   // grey and alpha
        for (int i = 0; i < c.width * c.height; ++i)
            grey.rows.insert(grey.rows.end(), {static_cast<std::uint8_t>(17 * i), static_cast<std::uint8_t>(9 * i)});
        ASSERT_TRUE(png_fixture::write(path, grey));
    } else {
        ASSERT_TRUE(fixture::write_png(path, p));
    }
}

test_plan plan_of_kind_cases()
{
    test_plan plan;
    plan.stages.emplace_back();
    for (const kind_case& c : kind_cases) {
        plan.names.push_back(path_of(c.name));
    }
    for (std::size_t i = 0; i < plan.names.size(); ++i)
        plan.stages[0].push_back({plan.names[i].c_str(), kind_cases[i].kind});
    return plan;
}

struct read_back {
    std::vector<picture> levels;        // a PNG's texture
    std::vector<std::uint8_t> rows;     // a BMP's record
};

read_back read_case(const kind_case& c)
{
    read_back got;
    if (c.kind == picture_kind::bmp)
        got.rows = bmp_rows(path_of(c.name));
    else
        got.levels = fixture::texture_levels(bind_png(path_of(c.name), c.kind == picture_kind::png_mipmapped));
    return got;
}

void expect_same(const read_back& ahead, const read_back& spot, const char* name)
{
    SCOPED_TRACE(name);
    ASSERT_EQ(ahead.levels.size(), spot.levels.size());
    for (std::size_t level = 0; level < spot.levels.size(); ++level)
        EXPECT_EQ(difference(ahead.levels[level], spot.levels[level]), "") << "level " << level;
    EXPECT_EQ(ahead.rows, spot.rows);
    EXPECT_TRUE(!spot.levels.empty() || !spot.rows.empty()) << "nothing was read";
}

TEST(read_ahead, gives_the_texels_and_rows_the_reader_makes_on_the_spot)
{
    OPEN_TEST_GL(4, 4);
    for (std::size_t i = 0; i < std::size(kind_cases); ++i)
        write_case(kind_cases[i], static_cast<int>(i));
    std::vector<read_back> spot;
    for (const kind_case& c : kind_cases)
        spot.push_back(read_case(c));

    test_plan plan = plan_of_kind_cases();
    read_ahead::start(plan.made());
    read_ahead::wait_until_idle();
    std::vector<read_back> ahead;
    for (const kind_case& c : kind_cases)
        ahead.push_back(read_case(c));
    const read_ahead::tally tally = read_ahead::so_far();
    read_ahead::stop();

    EXPECT_EQ(tally.taken, static_cast<int>(std::size(kind_cases)));
    EXPECT_EQ(tally.on_the_spot, 0);
    for (std::size_t i = 0; i < std::size(kind_cases); ++i)
        expect_same(ahead[i], spot[i], kind_cases[i].name);
    // And the picture itself, not only the same bytes both ways: the first
    // file is an 8 x 8 of its own quadrants.
    EXPECT_EQ(difference(ahead[0].levels.at(0), quadrant_picture(8, 8, quadrants_for(0))), "");
}

// What changes a file between the worker's read and the reader's call.
struct change_case {
    const char* name;
    void (*change)(const std::string& path, const picture& replacement);
};

void set_modified(const std::string& path, long seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

const change_case change_cases[] = {
    // Written again at another size.
    {"another size",
     [](const std::string& path, const picture& p) {
         const picture larger = quadrant_picture(p.width * 2, p.height, quadrants_for(21));
         ASSERT_TRUE(fixture::write_png(path, larger));
     }},
    // Written again at the same size, the time set back to what it was but
    // for a second: only the modification time tells.
    {"same size, another time",
     [](const std::string& path, const picture& p) {
         struct stat before {};
         ASSERT_EQ(stat(path.c_str(), &before), 0);
         ASSERT_TRUE(fixture::write_png(path, p));
         set_modified(path, before.st_mtim.tv_sec + 1);
     }},
    // Written again in place at the same size, its modification time put
    // back as it was (touch -r): only the change time tells, and it moves
    // with the clock's tick, which the rewrite waits for.
    {"in place, same size and time",
     [](const std::string& path, const picture& p) {
         struct stat before {};
         ASSERT_EQ(stat(path.c_str(), &before), 0);
         struct stat after {};
         do {
             ASSERT_TRUE(fixture::write_png(path, p));
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
             ASSERT_EQ(stat(path.c_str(), &after), 0);
         } while (after.st_ctim.tv_sec == before.st_ctim.tv_sec &&
                  after.st_ctim.tv_nsec == before.st_ctim.tv_nsec);
         ASSERT_EQ(after.st_ino, before.st_ino);
         ASSERT_EQ(after.st_size, before.st_size);
     }},
    // Another file renamed into its place, with the same size and time.
    {"another file, same size and time",
     [](const std::string& path, const picture& p) {
         struct stat before {};
         ASSERT_EQ(stat(path.c_str(), &before), 0);
         const std::string other = path + ".new";
         ASSERT_TRUE(fixture::write_png(other, p));
         const timespec times[2] = {before.st_mtim, before.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
         ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
     }},
};

TEST(read_ahead, a_file_changed_after_the_worker_read_it_is_read_again)
{
    OPEN_TEST_GL(4, 4);
    for (const change_case& c : change_cases) {
        SCOPED_TRACE(c.name);
        const std::string path = path_of("changing.png");
        ASSERT_TRUE(fixture::write_png(path, quadrant_picture(8, 8, quadrants_for(20))));
        set_modified(path, 1000000000);
        test_plan plan;
        plan.names = {path};
        plan.stages = {{{plan.names[0].c_str(), picture_kind::png}}};
        read_ahead::start(plan.made());
        read_ahead::wait_until_idle();

        // The same size and quadrant layout, another file's colours.
        const picture replacement = quadrant_picture(8, 8, quadrants_for(22));
        c.change(path, replacement);
        struct stat now {};
        ASSERT_EQ(stat(path.c_str(), &now), 0);
        const std::vector<picture> got = fixture::texture_levels(bind_png(path, false));
        const read_ahead::tally tally = read_ahead::so_far();
        read_ahead::stop();

        EXPECT_EQ(tally.taken, 0);
        EXPECT_EQ(tally.on_the_spot, 1);
        ASSERT_EQ(got.size(), 1u);
        const int file = fixture::identify(got[0].at(0, 0)).file;
        EXPECT_NE(file, 20) << "the version the worker read";
        EXPECT_TRUE(file == 21 || file == 22) << "file " << file;
    }
}

// A PNG whose bytes are sound but for one: libpng's CRC check stops it.
void write_corrupt_png(const std::string& path, int file)
{
    ASSERT_TRUE(fixture::write_png(path, quadrant_picture(8, 8, quadrants_for(file))));
    std::fstream bytes(path, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekg(0, std::ios::end);
    const std::streamoff size = bytes.tellg();
    // A byte of the compressed rows, well inside the IDAT chunk.
    bytes.seekp(size - 20);
    bytes.put('\x5a');
}

// The failure with no worker and with one, for each way a file can fail.
struct failure_case {
    const char* name;
    picture_kind kind;
    // Before the worker reads; and between its read and the call.
    void (*before)(const std::string& path);
    void (*after)(const std::string& path);
};

const failure_case failure_cases[] = {
    {"corrupt PNG", picture_kind::png, [](const std::string& p) { write_corrupt_png(p, 24); },
     [](const std::string&) {}},
    {"PNG corrupted after the worker read it", picture_kind::png,
     [](const std::string& p) { ASSERT_TRUE(fixture::write_png(p, quadrant_picture(8, 8, quadrants_for(25)))); },
     [](const std::string& p) { write_corrupt_png(p, 25); }},
    {"PNG removed after the worker read it", picture_kind::png,
     [](const std::string& p) { ASSERT_TRUE(fixture::write_png(p, quadrant_picture(8, 8, quadrants_for(26)))); },
     [](const std::string& p) { ASSERT_EQ(std::remove(p.c_str()), 0); }},
    {"missing PNG", picture_kind::png, [](const std::string&) {}, [](const std::string&) {}},
    {"BMP cut short", picture_kind::bmp,
     [](const std::string& p) {
         ASSERT_TRUE(fixture::write_bmp(p, quadrant_picture(8, 8, quadrants_for(27))));
         ASSERT_EQ(truncate(p.c_str(), 60), 0);
     },
     [](const std::string&) {}},
    {"BMP removed after the worker read it", picture_kind::bmp,
     [](const std::string& p) { ASSERT_TRUE(fixture::write_bmp(p, quadrant_picture(8, 8, quadrants_for(28)))); },
     [](const std::string& p) { ASSERT_EQ(std::remove(p.c_str()), 0); }},
    {"a directory under a PNG's name", picture_kind::png,
     [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }, [](const std::string&) {}},
};

// What the reader's call gives: pngBind's name (and which name is bound), or
// whether the BMP reader gave a record; and what it said of the file
// (pngBind on stderr, the BMP reader for the error box that follows).
struct outcome {
    GLuint returned;
    bool bound_is_new;
    bool record;
    std::string said;
};

outcome call(const failure_case& c, const std::string& path)
{
    if (c.kind == picture_kind::bmp) {
        take_failure_cause();
        AUX_RGBImageRec* image = auxDIBImageLoad(path.c_str());
        if (image) {
            std::free(image->data);
            std::free(image);
        }
        return {0, false, image != nullptr, take_failure_cause()};
    }
    GLint before = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &before);
    testing::internal::CaptureStderr();
    const GLuint name = bind_png(path, false);
    const std::string said = testing::internal::GetCapturedStderr();
    return {name, probe::bound_texture() != before && probe::bound_texture() != 0, false, said};
}

void clear(const std::string& path)
{
    std::remove(path.c_str());
    rmdir(path.c_str());
}

TEST(read_ahead, a_file_that_cannot_be_read_fails_at_the_readers_call_as_without_it)
{
    OPEN_TEST_GL(4, 4);
    for (const failure_case& c : failure_cases) {
        SCOPED_TRACE(c.name);
        const std::string path = path_of(std::string("failing") + (c.kind == picture_kind::bmp ? ".bmp" : ".png"));
        clear(path);
        c.before(path);
        c.after(path);
        const outcome without = call(c, path);

        clear(path);
        c.before(path);
        test_plan plan;
        plan.names = {path};
        plan.stages = {{{plan.names[0].c_str(), c.kind}}};
        // The worker says nothing of a file it cannot read.
        take_failure_cause();
        testing::internal::CaptureStderr();
        read_ahead::start(plan.made());
        read_ahead::wait_until_idle();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(take_failure_cause(), "");
        c.after(path);
        const outcome with = call(c, path);
        const read_ahead::tally tally = read_ahead::so_far();
        read_ahead::stop();
        clear(path);

        EXPECT_EQ(without.returned, 0u);
        EXPECT_FALSE(without.record);
        EXPECT_EQ(with.returned, 0u);
        EXPECT_EQ(with.bound_is_new, without.bound_is_new) << "pngBind leaves its new name bound";
        EXPECT_FALSE(with.record);
        EXPECT_NE(without.said, "");
        EXPECT_EQ(with.said, without.said);
        EXPECT_EQ(tally.taken, 0);
    }
}

// Counted by name: GL starts threads of its own whenever it likes.
int worker_threads()
{
    int threads = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            threads += name == read_ahead::worker_name;
        }
        closedir(tasks);
    }
    return threads;
}

// Room for two of four pictures: the worker holds two, charged, and leaves
// the others to the demo's calls, which refuse them; what it drops is given
// back. 0 when all holds.
[[noreturn]] void read_within_the_budget()
{
    test_gl::open(4, 4);
    constexpr unsigned long long stored = 16 * 16 * 4;
    static test_plan plan;
    plan.stages.emplace_back();
    for (int i = 0; i < 4; ++i) {
        plan.names.push_back(path_of("budget" + std::to_string(i) + ".png"));
        if (!fixture::write_png(plan.names.back(), quadrant_picture(16, 16, quadrants_for(40 + i))))
            std::exit(2);
    }
    for (const std::string& name : plan.names)
        plan.stages[0].push_back({name.c_str(), picture_kind::png});
    const unsigned long long left = texture_budget_bytes - texture_bytes_charged();
    if (!charge_texture_budget(left - 2 * stored - stored / 2))
        std::exit(3);
    const unsigned long long before = texture_bytes_charged();

    // Held and dropped.
    read_ahead::start(plan.made());
    read_ahead::wait_until_idle();
    if (texture_bytes_charged() != before + 2 * stored)
        std::exit(4);
    read_ahead::stop();
    if (texture_bytes_charged() != before)
        std::exit(5);

    // Held and taken: the charge goes with the picture to its texture.
    read_ahead::start(plan.made());
    read_ahead::wait_until_idle();
    int made = 0;
    for (const std::string& name : plan.names)
        made += bind_png(name, false) != 0;
    const read_ahead::tally tally = read_ahead::so_far();
    read_ahead::stop();
    if (made != 2 || tally.taken != 2 || tally.on_the_spot != 2)
        std::exit(6);
    std::exit(texture_bytes_charged() == before + 2 * stored ? 0 : 7);
}

TEST(read_ahead, holds_no_more_than_the_texture_budget_leaves)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child of its own: the budget is the whole process's.
    EXPECT_EXIT(read_within_the_budget(), testing::ExitedWithCode(0), "");
}

TEST(read_ahead, nothing_is_read_before_the_demo_hands_its_plan_down)
{
    // As the backends call it once a box is up: before the demo's music is
    // open (and its plan handed down) that box may be the music's error.
    read_ahead::start();
    EXPECT_FALSE(read_ahead::so_far().worker_running);
    EXPECT_EQ(worker_threads(), 0);
    read_ahead::stop();
}

TEST(read_ahead, stop_ends_the_worker_and_the_readers_read_on_the_spot)
{
    OPEN_TEST_GL(4, 4);
    const std::string path = path_of("stopped.png");
    ASSERT_TRUE(fixture::write_png(path, quadrant_picture(4, 4, quadrants_for(30))));
    const int before = worker_threads();
    ASSERT_EQ(before, 0);
    test_plan plan;
    plan.names = {path};
    plan.stages = {{{plan.names[0].c_str(), picture_kind::png}}};
    read_ahead::start(plan.made());
    EXPECT_EQ(worker_threads(), before + 1);
    read_ahead::wait_until_idle();
    read_ahead::stop();
    EXPECT_EQ(worker_threads(), before);
    EXPECT_FALSE(read_ahead::so_far().worker_running);
    // What the worker had read is gone: the call reads the file itself.
    const std::vector<picture> got = fixture::texture_levels(bind_png(path, false));
    EXPECT_EQ(read_ahead::so_far().taken, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(difference(got[0], quadrant_picture(4, 4, quadrants_for(30))), "");
}

bool worker_reading()
{
    read_ahead::shared_state& s = read_ahead::state();
    std::lock_guard<std::mutex> held(s.lock);
    for (const read_ahead::entry& e : s.entries)
        if (e.state == read_ahead::entry_state::reading)
            return true;
    return false;
}

TEST(read_ahead, an_exit_tells_the_worker_to_stop_and_never_waits_for_it)
{
    // A picture at the pixel bound, so that the worker is still decoding it
    // when exit comes; the exit handlers run meanwhile, and the worker ends
    // with the process.
    const std::string path = path_of("big.png");
    ASSERT_TRUE(fixture::write_png(path, quadrant_picture(4096, 2048, quadrants_for(31))));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static test_plan plan;
        plan.names = {path};
        plan.stages = {{{plan.names[0].c_str(), picture_kind::png_mipmapped}}};
        // Handlers run in the reverse order of their registration: this
        // one after the read-ahead's, which start registers.
        std::atexit([] { _exit(worker_reading() ? 0 : 3); });
        read_ahead::start(plan.made());
        while (!worker_reading())
            sched_yield();
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the exit waited for the worker";
}

} // namespace
