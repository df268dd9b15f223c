// fork/exec with an argument vector. A close-on-exec pipe carries the errno of
// a failed exec back to the parent, so "cannot run" is told apart from "ran
// and failed".
#include "tools/capture/child_process.h"
#include "tools/capture/capture_signals.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A name with a slash is checked as it stands and not searched for. Otherwise the PATH entries are
// tried in order and the first match wins; an unset PATH falls back to the usual directories.
std::string find_program(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The "<=" lets a trailing colon yield one last empty entry. By PATH convention an empty entry
    // is the current directory, so "/usr/bin:" tries /usr/bin and then ".".
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty())
            dir = ".";
        const std::string candidate = dir + "/" + name;
        struct stat info {};
        // The regular-file test is needed because directories can also pass the X_OK check.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

bool start_child(const std::string& program, const std::vector<std::string>& arguments,
                 bool pipe_input, child_process* child, std::string* error)
{
    int input[2] = {-1, -1};
    int report[2] = {-1, -1};
    if ((pipe_input && pipe2(input, O_CLOEXEC) != 0) || pipe2(report, O_CLOEXEC) != 0) {
        *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("cannot start a process: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        // A group of its own: a Ctrl-C at the terminal reaches the capture,
        // which finishes the video, not the encoder under it. And the child
        // ends with us: it is told to stop when the capture dies, however.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        // With standard input closed, the pipe itself may be descriptor 0:
        // then it only has to stay open across exec.
        if (pipe_input && input[0] == STDIN_FILENO) {
            if (fcntl(STDIN_FILENO, F_SETFD, 0) < 0)
                _exit(127);
        } else if (pipe_input && dup2(input[0], STDIN_FILENO) < 0) {
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        const int code = errno;
        ssize_t ignored = write(report[1], &code, sizeof code);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    if (pipe_input)
        close(input[0]);
    int code = 0;
    ssize_t got;
    do {
        got = read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof code)) {
        if (pipe_input)
            close(input[1]);
        waitpid(pid, nullptr, 0);
        *error = "cannot run " + program + ": " + std::strerror(code);
        return false;
    }
    child->pid = pid;
    child->input = pipe_input ? input[1] : -1;
    return true;
}

int finish_child(child_process* child)
{
    if (child->input >= 0) {
        close(child->input);
        child->input = -1;
    }
    if (child->pid < 0)
        return -1;
    // The signal handler kills the helpers it knows of when the capture is
    // given up; one started or waited for in the moment the signal came is
    // killed from here, so no wait on ffmpeg outlasts a second signal.
    int status = 0;
    pid_t done;
    for (;;) {
        done = waitpid(child->pid, &status, WNOHANG);
        if (done != 0 && !(done < 0 && errno == EINTR))
            break;
        if (give_up_signal())
            kill(child->pid, SIGKILL);
        poll(nullptr, 0, 10);
    }
    child->pid = -1;
    if (done < 0)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

bool child_output(const std::string& program, const std::vector<std::string>& arguments, std::string* out,
                  bool (*stopped)())
{
    int output[2] = {-1, -1};
    if (pipe2(output, O_CLOEXEC) != 0)
        return false;
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(output[0]);
        close(output[1]);
        return false;
    }
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (dup2(output[1], STDOUT_FILENO) < 0)
            _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(output[1]);
    out->clear();
    char buffer[1024];
    bool given_up = false;
    for (;;) {
        // poll, unlike read, is never restarted after a signal.
        pollfd ready = {output[0], POLLIN, 0};
        if (poll(&ready, 1, -1) < 0) {
            if (errno == EINTR && stopped && stopped()) {
                kill(pid, SIGKILL);
                given_up = true;
                break;
            }
            if (errno == EINTR)
                continue;
            break;
        }
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got > 0 && out->size() < 16384)
            out->append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else if (got <= 0)
            break;
    }
    close(output[0]);
    child_process child;
    child.pid = pid;
    return finish_child(&child) == 0 && !given_up;
}
