// quiradel-assetgen: makes every picture and the music that the demo reads,
// into one directory (the run directory), the same bytes on every run.
//
//   quiradel-assetgen <directory> [--pictures-only | --music-only] [--threads N] [--verbose]
//
// Recipes run on worker threads, one recipe at a time each; every recipe
// writes its own files, so the order in which they finish changes nothing.
#include "contact_sheet.h"
#include "music/make_music.h"
#include "output/picture_files.h"
#include "recipes/sink.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace assetgen;

namespace {

// The contact sheet follows the scenes, not the order of work; the icons
// are no scene's and stay off it.
const char* const sheet_order[] = {"ocean", "foam", "clouds", "mist", "captions", "logo", "sandstone", "ground",
                                   "sky wall", "forest", "sea bitmaps", "tunnel walls", "flares", "wings", "greeting"};

double seconds_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <directory> [--pictures-only | --music-only] [--threads N]\n", argv[0]);
        return 2;
    }
    std::string directory = argv[1];
    if (directory.back() != '/')
        directory += '/';
    bool pictures = true, music = true, verbose = false;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pictures-only"))
            music = false;
        else if (!std::strcmp(argv[i], "--music-only"))
            pictures = false;
        else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            threads = unsigned(std::max(1, std::atoi(argv[++i])));
    }
    std::error_code ec;
    std::filesystem::create_directories(directory + "data", ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %sdata: %s\n", directory.c_str(), ec.message().c_str());
        return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();

    // The music is one long job; it starts first, beside the pictures.
    music_report song{true, 0, 0, 0};
    std::thread music_thread;
    if (music)
        music_thread = std::thread([&] { song = make_music(directory + "quiradel.mp3"); });

    const std::vector<recipe>& recipes = all_recipes();
    std::vector<asset_sink> sinks(recipes.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t k; (k = next++) < recipes.size();) {
            const auto start = std::chrono::steady_clock::now();
            sinks[k].directory = directory;
            recipes[k].make(sinks[k]);
            if (verbose)
                std::fprintf(stderr, "assetgen: %s in %.2f s\n", recipes[k].name, seconds_since(start));
        }
    };
    if (pictures) {
        const unsigned picture_threads = std::max(1u, music && threads > 1 ? threads - 1 : threads);
        std::vector<std::thread> pool;
        for (unsigned i = 0; i < picture_threads; ++i)
            pool.emplace_back(worker);
        for (std::thread& t : pool)
            t.join();
    }
    if (music_thread.joinable())
        music_thread.join();

    bool failed = !song.ok;
    std::size_t made = 0;
    for (const asset_sink& sink : sinks) {
        failed = failed || sink.failed;
        made += sink.made.size();
    }
    if (pictures) {
        std::vector<picture_record> all;
        for (const char* name : sheet_order)
            for (std::size_t k = 0; k < recipes.size(); ++k)
                if (!std::strcmp(recipes[k].name, name))
                    for (picture_record& p : sinks[k].made)
                        all.push_back(std::move(p));
        failed = !write_png(directory + "contact_sheet.png", contact_sheet(all)) || failed;
        std::printf("assetgen: %zu pictures", made);
    }
    if (music)
        std::printf("%s%s: %.2f s, %.1f LUFS, peak %.2f dBFS", pictures ? ", " : "assetgen: ", "quiradel.mp3", song.seconds,
                    song.integrated_lufs, song.peak_dbfs);
    std::printf(" in %.1f s\n", seconds_since(t0));
    if (failed)
        std::fprintf(stderr, "assetgen: some files could not be made\n");
    return failed ? 1 : 0;
}
