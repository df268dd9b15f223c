/*
 * Starts a program with its standard output on a pipe, follows it until the pipe closes, then
 * reaps it. After the fork the child side sets up descriptors, environment and directory and
 * becomes the program, while the parent takes turns between reading the pipe and sampling memory
 * in /proc. The output comes back as raw text; parse_figures is a separate step that splits it
 * into numbers and strings.
 */
#include "bench/child_run.h"

#include "bench/clock_ms.h"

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
        // The kernel gives the figure in kB, so 204800 becomes 200 MiB; strtod skips the blanks
        // before the number and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

std::vector<pid_t> children_of(pid_t pid)
{
    std::vector<pid_t> found;
    // Lists direct children started by the main thread; grandchildren are not in it.
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    pid_t child = 0;
    while (list >> child)
        found.push_back(child);
    return found;
}

[[noreturn]] void exec_child(const std::vector<std::string>& argv,
                             const std::map<std::string, std::string>& environment,
                             const std::string& directory, int out_fd, const std::string& stderr_path,
                             std::int64_t spawned_ns)
{
    dup2(out_fd, STDOUT_FILENO);
    close(out_fd);
    if (!stderr_path.empty()) {
        // Opened before the chdir below, so a relative stderr_path is resolved in the bench's
        // directory, not the child's.
        const int err_fd = open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err_fd >= 0) {
            dup2(err_fd, STDERR_FILENO);
            close(err_fd);
        }
    }
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    setenv(spawned_at_variable, std::to_string(spawned_ns).c_str(), 1);
    if (!directory.empty() && chdir(directory.c_str()) != 0)
        _exit(127);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached when execvp fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent, which would otherwise run or be written twice.
    _exit(127);
}

} // namespace

child_result run_child(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& environment,
                       const std::string& directory, const std::string& stderr_path)
{
    child_result result;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return result;
    // Read before the fork, so the wall time includes process creation; the child gets the same
    // reading through its environment.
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
    // The parent must give up its own write end, or read would never report the end of the output.
    close(pipe_fds[1]);

    // Read the output and look at the memory every 20 ms until the pipe closes.
    char buffer[4096];
    for (;;) {
        pollfd wait_for{pipe_fds[0], POLLIN, 0};
        const int ready = poll(&wait_for, 1, 20);
        // The kernel keeps a high-water mark, so a peak between two samples is still seen by the
        // next one; max keeps it when a process that has gone reads as 0.
        result.peak_rss_mib = std::max(result.peak_rss_mib, peak_of(pid));
        for (pid_t child : children_of(pid))
            result.children_peak_rss_mib = std::max(result.children_peak_rss_mib, peak_of(child));
        // A timeout just leads to the next sample; the loop ends when read returns 0 or fails.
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
        // The whole rest of the line must be a number: "12.5" is a figure, "12.5 13.1" is text.
        if (end && *end == '\0' && end != rest.c_str())
            figures[name] = value;
        else if (text)
            (*text)[name] = rest;
    }
    return figures;
}
