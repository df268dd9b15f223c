// Opened without waiting (O_NONBLOCK) so that a FIFO cannot hold the open,
// then looked at: only a regular file is read, and in blocking mode again.
// The one fstat of the open also tells the file's identity, so that a reader
// neither opens nor stats a picture twice.
// A file still on its way (the web's) is waited for first (file_arrival.h).
// Dependencies: POSIX open, fstat, fcntl.
#include "platform/common/regular_file.h"

#include "platform/file_arrival.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Asked only once the open has failed, to name the fault.
bool dangling(const char* name)
{
    struct stat link {};
    return lstat(name, &link) == 0 && S_ISLNK(link.st_mode);
}

} // namespace

std::FILE* open_regular_file(const char* name, picture_identity* identity, const char** why)
{
    const char* reason = nullptr;
    std::FILE* file = nullptr;
    if (name)
        wait_for_arrival(name);
    const int fd = name ? open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    struct stat status {};
    if (!name) {
        reason = "no file name";
    } else if (fd < 0) {
        reason = errno != ENOENT ? std::strerror(errno)
                 : dangling(name) ? "a symbolic link to no file"
                                  : "no such file";
    } else if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = "not a regular file";
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
               !(file = fdopen(fd, "rb"))) {
        reason = std::strerror(errno);
    }
    if (!file) {
        if (fd >= 0)
            close(fd);
        if (why)
            *why = reason;
        return nullptr;
    }
    if (identity)
        *identity = identity_from(status);
    return file;
}
