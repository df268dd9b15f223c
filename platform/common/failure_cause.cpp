#include "platform/common/failure_cause.h"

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
