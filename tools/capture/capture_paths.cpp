/*
 * Works out paths as text and asks the file system through stat, which follows symbolic links, so
 * a dangling link counts as absent.
 */
#include "tools/capture/capture_paths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

std::string absolute_path(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here))
        return path;
    const std::string dir = here;
    // In the root, "a.mp4" becomes "/a.mp4", not "//a.mp4".
    return dir == "/" ? "/" + path : dir + "/" + path;
}

std::string parent_dir(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a.mp4" the slash is at 0, and substr would give an empty name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool is_dir(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}
