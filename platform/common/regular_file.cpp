// Opened without waiting (O_NONBLOCK) so that a FIFO cannot hold the open,
// then looked at: only a regular file is read, and in blocking mode again.
// Dependencies: POSIX open, fstat, fcntl.
#include "platform/common/regular_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* open_regular_file(const char* name, long long* size, const char** why)
{
    const char* reason = nullptr;
    std::FILE* file = nullptr;
    const int fd = name ? open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    struct stat status {};
    if (!name) {
        reason = "no file name";
    } else if (fd < 0) {
        reason = errno == ENOENT ? "no such file" : std::strerror(errno);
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
    if (size)
        *size = static_cast<long long>(status.st_size);
    return file;
}
