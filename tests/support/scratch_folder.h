// A folder of the test's own below TMPDIR (default /tmp), made with mkdtemp and
// removed with everything in it when the object goes, in the process that made
// it: tests run as any user and beside other runs, so no test writes a fixed
// name in a shared folder.
#pragma once

#include <string>

#include <sys/types.h>

class scratch_folder {
public:
    // prefix names the test in the folder's name, e.g. "png_bind".
    explicit scratch_folder(const std::string& prefix = "quiradel-test");
    ~scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    const std::string& path() const { return path_; }
    // The path of name inside the folder; nothing is created.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    pid_t owner_;   // a forked child that ends normally leaves the folder alone
};

// TMPDIR if it is set and not empty, else /tmp.
std::string temp_root();
