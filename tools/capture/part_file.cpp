/*
 * Makes, cleans up and renames the part files that output is written to before it gets its final
 * name. make_part_file puts the process id and random digits into the name, and part_owner_pid
 * reads them back for remove_stale_parts, so the two must agree on the format. put_in_place then
 * turns a part into the target. create_own_file serves callers that choose the part's name
 * themselves, such as write_music_wav.
 */
#include "tools/capture/part_file.h"

#include "tools/capture/capture_paths.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string base_name(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Eight random bytes as 16 digits, the count part_owner_pid insists on. Empty when the system
// gives fewer bytes.
std::string random_hex()
{
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return {};
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The pid in ".NAME.PID-HEX.part", or 0 when the name is not one of ours.
long part_owner_pid(const std::string& name, const std::string& prefix)
{
    const std::string suffix = ".part";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const auto dash = middle.find('-');
    // Needs at least one character before the dash and exactly 16 after it.
    if (dash == 0 || dash == std::string::npos || middle.size() - dash - 1 != 16)
        return 0;
    long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        // The bound is tested before each further digit, so the result is at most 1000000009,
        // which fits a 32-bit pid_t. A longer number counts as not ours.
        if (middle[i] < '0' || middle[i] > '9' || pid > 100000000)
            return 0;
        pid = pid * 10 + (middle[i] - '0');
    }
    for (std::size_t i = dash + 1; i < middle.size(); ++i)
        if (!std::strchr("0123456789abcdef", middle[i]))
            return 0;
    return pid;
}

} // namespace

bool make_part_file(const std::string& target, std::string* part, std::string* error)
{
    const std::string dir = parent_dir(target);
    // For /tmp/out.mp4 and pid 4321 the name starts /tmp/.out.mp4.4321- and the digits follow.
    // Being in the target's own folder lets put_in_place rename it without copying.
    const std::string prefix = (dir == "/" ? "" : dir) + "/." + base_name(target) + "." +
                               std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string hex = random_hex();
        if (hex.empty())
            break;
        const std::string name = prefix + hex + ".part";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Only the name is claimed here; the empty file stays for whoever opens it next.
            close(fd);
            *part = name;
            return true;
        }
        // Only a name already taken is worth another try with new digits; other errors would come
        // back the same.
        if (errno != EEXIST) {
            *error = "cannot make the video's part file in " + dir + ": " + std::strerror(errno);
            return false;
        }
    }
    *error = "cannot make the video's part file in " + dir;
    return false;
}

int remove_stale_parts(const std::string& target)
{
    const std::string dir = parent_dir(target);
    const std::string prefix = "." + base_name(target) + ".";
    int removed = 0;
    DIR* listing = opendir(dir.c_str());
    if (!listing)
        return 0;
    while (const dirent* entry = readdir(listing)) {
        const long pid = part_owner_pid(entry->d_name, prefix);
        // Zero marks a foreign name, and kill would take it for our whole process group. Our own
        // pid is a capture still running.
        if (pid <= 0 || pid == getpid())
            continue;
        // Ours, a plain file, and its capture is gone: never a link or
        // another user's file, never a capture still running.
        struct stat info {};
        const std::string path = dir + "/" + entry->d_name;
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid())
            continue;
        // Signal 0 is not delivered, it only asks whether the process exists. EPERM means it does,
        // under another user, so only ESRCH lets the file go.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        if (unlink(path.c_str()) == 0)
            ++removed;
    }
    closedir(listing);
    return removed;
}

bool put_in_place(const std::string& part, const std::string& target, bool overwrite, std::string* error)
{
    int done = overwrite ? std::rename(part.c_str(), target.c_str())
                         : renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    // Where the file system cannot rename without replacing, a hard link
    // cannot replace either.
    if (done != 0 && errno == EINVAL && !overwrite) {
        // link fails with EEXIST when the target is there, which leads to the same message as the
        // rename. On success the file has two names until the part's is removed.
        done = link(part.c_str(), target.c_str());
        if (done == 0)
            unlink(part.c_str());
    }
    if (done == 0)
        return true;
    *error = errno == EEXIST ? target + " was made by someone else while the capture ran: it is kept, and "
                                        "the new video is not"
                             : "cannot name the video " + target + ": " + std::strerror(errno);
    return false;
}

std::FILE* create_own_file(const std::string& path)
{
    // Removes a link itself, not what it points to. The result is not checked: if something is
    // still there, O_EXCL makes the open fail.
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (!file)
        close(fd);
    return file;
}
