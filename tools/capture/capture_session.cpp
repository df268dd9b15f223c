/*
 * Keeps the current capture and prints messages to stderr.
 */
#include "tools/capture/capture_session.h"

#include <cstdio>

capture_session* session = nullptr;

void say(const std::string& text)
{
    if (session)
        clear_progress(session->progress);
    std::fprintf(stderr, "quiradel-capture: %s\n", text.c_str());
}

void note(const std::string& text)
{
    // Without a session there is no quiet setting, so it prints.
    if (!session || !session->options.quiet)
        say(text);
}
