/*
 * Asks dpkg for the state of two Mesa packages and turns a missing GL context into a failure or a
 * skip accordingly.
 */
#include "tests/support/gl_presence.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace test_gl {

bool gl_packages_installed()
{
    // One word per package, in order; a package dpkg does not know prints nothing.
    std::FILE* out = popen("dpkg-query -W -f='${db:Status-Status} ' libegl-mesa0 libgl1-mesa-dri 2>/dev/null", "r");
    if (!out)
        return false;
    std::string text;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, out))
        text += chunk;
    pclose(out);
    // Both words must be there: with one package unknown only one is printed, and without dpkg the
    // text is empty, so either gives false.
    return text == "installed installed ";
}

void no_context(const std::string& error)
{
    if (gl_packages_installed())
        GTEST_FAIL() << "no headless GL context although Mesa's EGL and driver are installed: " << error;
    else
        GTEST_SKIP() << "no headless GL context, and Mesa's EGL or driver (libegl-mesa0, libgl1-mesa-dri) "
                        "is not installed: " << error;
}

} // namespace test_gl
