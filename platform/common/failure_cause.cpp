/*
 * One static string joins the two ends: noting a cause overwrites it, and echoing a message box
 * empties it through take_failure_cause, so a noted line is printed at most once.
 */
#include "platform/common/failure_cause.h"

#include <cstdio>

namespace {

std::string kept;

} // namespace

void note_failure_cause(const std::string& line)
{
    kept = line;
}

std::string take_failure_cause()
{
    std::string line;
    line.swap(kept);
    return line;
}

void echo_message_box(const char* caption, const char* text, bool words)
{
    if (words)
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    const std::string cause = take_failure_cause();
    if (!cause.empty())
        std::fprintf(stderr, "%s\n", cause.c_str());
    std::fflush(stderr);
}
