// Whose work a frame is: one probe at 1024 x 768 on all cores under perf
// record, sampling CPU time only while frames are drawn, every sample then
// put down to its thread and its binary.
#pragma once

#include <map>
#include <string>

struct profile_figures {
    std::map<std::string, double> figures;
};

bool run_profile(const std::string& self, const std::string& run_dir, profile_figures* out,
                 std::map<std::string, std::string>* notes);
