// Running one measured process: its arguments and extra environment, its
// standard output collected, its wall time and the peak resident memory of it
// and of its own children (read from /proc while it runs). Its standard error
// goes to stderr_path, or stays ours when that is empty.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

struct thread_time {
    std::string name;    // its comm; "main" for the process's first thread
    bool child = false;  // a thread of a child process (the encoder)
    double cpu_ms = 0;
};

struct child_result {
    bool started = false;
    int exit_status = -1;          // -1: killed or never ran
    std::string output;            // standard output
    double wall_ms = 0;
    double peak_rss_mib = 0;       // the process itself
    double children_peak_rss_mib = 0;   // the largest of its children (ffmpeg)
    // CPU time of every thread it and its children ran, by thread id, as last
    // seen in /proc (a thread's time is read every 20 ms until it ends).
    std::map<long, thread_time> threads;
};

// give_up, when given and set, has the child killed (a run that waits on
// something that will not come).
child_result run_child(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& environment,
                       const std::string& directory, const std::string& stderr_path,
                       const std::atomic<bool>* give_up = nullptr);

// "name value" lines into a table; other lines go to *text by name.
std::map<std::string, double> parse_figures(const std::string& output,
                                            std::map<std::string, std::string>* text);
