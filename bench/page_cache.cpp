// Dropping works for any file we can open, without privileges, as long as no
// other process maps it and its pages are clean; mincore tells how far it went.
#include "bench/page_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The name must be longer than its ending, so a file called just ".png" does not count. The
// contact sheet is left out by name.
bool is_picture(const std::string& name)
{
    const auto ends = [&](const char* tail) {
        const std::string t = tail;
        return name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    return (ends(".png") || ends(".bmp")) && name != "contact_sheet.png";
}

// Looks at one directory level only and appends to what the list already holds; a directory that
// cannot be opened adds nothing.
void list_into(const std::string& directory, const std::string& prefix,
               std::vector<std::string>* files)
{
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        if (is_picture(entry->d_name))
            files->push_back(prefix + entry->d_name);
    }
    closedir(dir);
}

// Resident pages and all pages of one file.
void count_resident(int fd, std::size_t size, std::size_t* resident, std::size_t* pages)
{
    // mmap refuses a length of 0, and an empty file has no pages to count.
    if (size == 0)
        return;
    // Mapping reads nothing in by itself, so mincore sees the cache as the drop left it.
    void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounded up, because a partly filled last page counts too: 5000 bytes in 4096-byte pages are
    // 2.
    const std::size_t count = (size + page - 1) / page;
    std::vector<unsigned char> in_core(count);
    if (mincore(map, size, in_core.data()) == 0) {
        *pages += count;
        *resident += static_cast<std::size_t>(
            std::count_if(in_core.begin(), in_core.end(), [](unsigned char c) { return c & 1; }));
    }
    munmap(map, size);
}

} // namespace

std::vector<std::string> picture_files(const std::string& directory)
{
    std::vector<std::string> files;
    list_into(directory, directory == "." ? "" : directory + "/", &files);
    // readdir gives no fixed order, so the sort below makes the list the same on every run.
    list_into(directory + "/data", directory == "." ? "data/" : directory + "/data/", &files);
    std::sort(files.begin(), files.end());
    return files;
}

double drop_from_cache(const std::vector<std::string>& files)
{
    std::size_t resident = 0;
    std::size_t pages = 0;
    for (const std::string& name : files) {
        const int fd = open(name.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        struct stat status {};
        if (fstat(fd, &status) == 0) {
            // Length 0 means up to the end of the file. The count has to come after this call, as
            // it measures what the call left behind.
            posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            count_resident(fd, static_cast<std::size_t>(status.st_size), &resident, &pages);
        }
        close(fd);
    }
    // Weighted by pages, not by files: 1 of 4 resident and 2 of 6 give 3 / 10 = 0.3.
    return pages ? static_cast<double>(resident) / static_cast<double>(pages) : 0;
}
