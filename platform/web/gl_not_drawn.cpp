// What the web backend's GL subset leaves out, said once each on stderr (the
// browser's console), so that a frame that differs from the native one tells
// why rather than going wrong in silence.
#include "platform/web/gl_state.h"

#include <cstdio>
#include <set>

namespace webgl {

void say_not_drawn(const std::string& what)
{
    static std::set<std::string> said;
    if (said.insert(what).second)
        std::fprintf(stderr, "quiradel: the web's GL subset does not draw %s; it is left out\n",
                     what.c_str());
}

} // namespace webgl
