// Two generations give the same bytes: the generator runs again into a
// fresh directory, and every file it makes there equals the one the build
// made in the run directory.
#include "asset_files.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

using namespace asset_test;
namespace fs = std::filesystem;

namespace {

TEST(determinism, a_second_generation_gives_identical_files)
{
    const scratch_folder folder("quiradel-assets");
    const fs::path fresh = folder.path();
    const std::string command = std::string("\"") + QUIRADEL_ASSETGEN_PATH + "\" \"" + fresh.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file())
            continue;
        const std::string rel = fs::relative(entry.path(), fresh).string();
        const std::vector<std::uint8_t> again = read_bytes(entry.path().string());
        const std::vector<std::uint8_t> built = read_bytes(run_dir() + "/" + rel);
        EXPECT_FALSE(built.empty()) << rel << " missing from the run directory";
        EXPECT_TRUE(again == built) << rel << " differs between two generations";
        ++compared;
    }
    // 67 pictures, 8 icons, the music and the contact sheet.
    EXPECT_EQ(compared, 77);
}

TEST(determinism, one_thread_or_many_make_the_same_pictures)
{
    const scratch_folder folder("quiradel-assets-one-thread");
    const fs::path fresh = folder.path();
    const std::string command = std::string("\"") + QUIRADEL_ASSETGEN_PATH + "\" \"" + fresh.string() + "\" --pictures-only --threads 1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const picture_file& f : all_pictures())
        EXPECT_TRUE(read_bytes((fresh / f.name).string()) == read_bytes(run_dir() + "/" + f.name)) << f.name;
}

} // namespace
