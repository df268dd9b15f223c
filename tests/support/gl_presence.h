// What a test does when no headless GL context opens. Where the package set
// holds GL (scripts/install_deps installs Mesa's EGL and its software driver:
// libegl-mesa0, brought by libegl-dev, and libgl1-mesa-dri), that is a broken
// set-up and the test fails with the reason; only where dpkg says those
// packages are not installed (or there is no dpkg) is the test skipped.
#pragma once

#include <string>

namespace test_gl {

// Whether dpkg has every GL package of the set installed.
bool gl_packages_installed();

// Fails or skips the running test, saying why the context did not open; the
// caller returns at once.
void no_context(const std::string& error);

} // namespace test_gl
