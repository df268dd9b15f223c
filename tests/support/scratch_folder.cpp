/*
 * Makes a folder with mkdtemp and takes it down in two passes: the first opens up the modes of the
 * folders inside, the second removes the tree.
 */
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>

std::string temp_root()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

scratch_folder::scratch_folder(const std::string& prefix) : owner_(getpid())
{
    std::string pattern = temp_root() + "/" + prefix + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // null.
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("can't make a folder like " + pattern);
    path_ = name.data();
}

scratch_folder::~scratch_folder()
{
    if (getpid() != owner_)
        return;
    // Files the test made read-only or unreadable still go: only the folders'
    // own modes decide, and those are ours.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The iterator enters a folder on increment, after its mode is changed here. Links are
        // left out because the change would reach their target, perhaps outside the tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}
