/*
 * Starts a process, watches it until its output ends, and turns collected output into figures.
 * run_child forks; the child side goes through exec_child and never comes back, while the parent
 * loops over a pipe, sampling /proc for the process and its direct children and gathering what
 * they print. The samples have to be taken while the processes live, since /proc no longer gives
 * their memory once they end, so peaks and thread times are the last ones seen. parse_figures
 * works separately, on text already collected.
 */
#include "bench/child_run.h"

#include "bench/clock_ms.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// VmHWM of a process in MiB, 0 once it is gone.
double peak_of(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

// The kernel keeps this list per thread; the one read here belongs to the main thread, whose id
// equals the pid. A process that is gone gives an empty list.
std::vector<pid_t> children_of(pid_t pid)
{
    std::vector<pid_t> found;
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    pid_t child = 0;
    while (list >> child)
        found.push_back(child);
    return found;
}

// Every thread's user and system time so far, from /proc/PID/task/*/stat.
void sample_threads(pid_t pid, bool child, std::map<long, thread_time>* threads)
{
    static const double tick_ms = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const long tid = std::strtol(entry->d_name, nullptr, 10);
        if (tid <= 0)
            continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(in, line))
            continue;
        // "tid (comm) state ..." with utime and stime the 14th and 15th fields.
        const auto open = line.find('(');
        // A thread's name may itself hold spaces or parentheses, so the last closing one ends it.
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        // Skipping the parenthesis and the blank after it makes the state the first word read,
        // hence the count from 3.
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double utime = 0;
        double stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14)
                utime = std::strtod(field.c_str(), nullptr);
            if (i == 15)
                stime = std::strtod(field.c_str(), nullptr);
        }
        thread_time& t = (*threads)[tid];
        t.name = tid == pid && !child ? "main" : line.substr(open + 1, close - open - 1);
        t.child = child;
        // At 100 ticks a second a tick is 10 ms, so utime 120 and stime 30 give 1500 ms. The entry
        // outlives the thread, and max keeps its time from going down.
        t.cpu_ms = std::max(t.cpu_ms, (utime + stime) * tick_ms);
    }
    closedir(dir);
}

[[noreturn]] void exec_child(const std::vector<std::string>& argv,
                             const std::map<std::string, std::string>& environment,
                             const std::string& directory, int out_fd, const std::string& stderr_path,
                             std::int64_t spawned_ns)
{
    dup2(out_fd, STDOUT_FILENO);
    close(out_fd);
    if (!stderr_path.empty()) {
        const int err_fd = open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err_fd >= 0) {
            dup2(err_fd, STDERR_FILENO);
            close(err_fd);
        }
    }
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    setenv(spawned_at_variable, std::to_string(spawned_ns).c_str(), 1);
    // Done after stderr_path is opened, so a relative stderr_path counts from the caller's
    // directory, while a relative program path with a slash counts from the new one.
    if (!directory.empty() && chdir(directory.c_str()) != 0)
        _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit leaves without running exit handlers or flushing stdio
    // buffers copied from the parent.
    _exit(127);
}

} // namespace

child_result run_child(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& environment,
                       const std::string& directory, const std::string& stderr_path,
                       const std::atomic<bool>* give_up)
{
    child_result result;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return result;
    const std::int64_t start = monotonic_ns();
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        return result;
    }
    if (pid == 0) {
        close(pipe_fds[0]);
        exec_child(argv, environment, directory, pipe_fds[1], stderr_path, start);
    }
    result.started = true;
    // While the parent held its own write end, read would never report end of file and the loop
    // would not finish.
    close(pipe_fds[1]);

    // Read the output and look at the memory every 20 ms until the pipe closes.
    char buffer[4096];
    for (;;) {
        pollfd wait_for{pipe_fds[0], POLLIN, 0};
        const int ready = poll(&wait_for, 1, 20);
        if (give_up && *give_up) {
            kill(pid, SIGKILL);
            // Cleared so that the kill is sent once; the loop still runs on until the pipe ends.
            give_up = nullptr;
        }
        result.peak_rss_mib = std::max(result.peak_rss_mib, peak_of(pid));
        sample_threads(pid, false, &result.threads);
        for (pid_t child : children_of(pid)) {
            result.children_peak_rss_mib = std::max(result.children_peak_rss_mib, peak_of(child));
            sample_threads(child, true, &result.threads);
        }
        // After a timeout or an interrupted poll there is nothing to read, but the sampling is
        // done.
        if (ready <= 0)
            continue;
        const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.wall_ms = ms_between(start, monotonic_ns());
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::map<std::string, double> parse_figures(const std::string& output,
                                            std::map<std::string, std::string>* text)
{
    std::map<std::string, double> figures;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string name = line.substr(0, space);
        const std::string rest = line.substr(space + 1);
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        // The whole rest of the line must be a number: "part1.init 12.5" becomes a figure, while
        // "empty.series 1.2 1.3" stops at the second blank and goes to text. A repeated name keeps
        // its last value.
        if (end && *end == '\0' && end != rest.c_str())
            figures[name] = value;
        else if (text)
            (*text)[name] = rest;
    }
    return figures;
}
