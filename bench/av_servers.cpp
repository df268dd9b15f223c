// Xvfb tells its display number through -displayfd; PulseAudio is started
// with no configuration but ours (-n -F), never exits while idle, and keeps
// its runtime and state in the scratch directory, so it runs as root and
// without a session bus as well as under a desktop's own server.
#include "bench/av_servers.h"

#include "bench/clock_ms.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* null_sink = "quiradel_null";

// Starts a program with its output and errors in the log and returns its process id, or -1 if the
// fork fails. Only the child goes past the first test.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            int keep_fd, const std::string& log)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    // The child drops the descriptors it inherited from the bench, up to 255, except the one the
    // program is to write to; -1 keeps none.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keep_fd)
            close(fd);
    // putenv keeps the pointer rather than a copy; the strings last until execvp replaces the
    // process. As this runs after the fork, the bench's own environment is unchanged.
    for (const std::string& variable : environment)
        putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the bench, which would otherwise be run or flushed a second time.
    _exit(127);
}

// Asks the process to end, looks for its exit 50 times 20 ms apart, about a second, then kills it
// and waits. The id becomes -1 once reaped, so a second call does nothing. The first test also
// matters because kill takes 0 and -1 to mean whole groups of processes.
void end(pid_t* pid)
{
    if (*pid <= 0)
        return;
    kill(*pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(*pid, nullptr, WNOHANG) == *pid) {
            *pid = -1;
            return;
        }
        usleep(20000);
    }
    kill(*pid, SIGKILL);
    waitpid(*pid, nullptr, 0);
    *pid = -1;
}

bool start_xvfb(av_servers* s, std::string* why)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    s->xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", "-noreset", "-fbdir", s->dir},
                    {}, fds[1], s->dir + "/xvfb.log");
    // The bench's copy of the write end has to go, or the read below would never see the end of
    // the pipe if Xvfb died without writing a number.
    close(fds[1]);
    std::string number;
    pollfd wait_for{fds[0], POLLIN, 0};
    char c = 0;
    // Reads a byte at a time up to the newline, so "99\n" makes the display ":99". The 20 s limit
    // applies to each byte, not to the whole number.
    while (poll(&wait_for, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        *why = "Xvfb did not start (is it installed?)";
        return false;
    }
    s->display = ":" + number;
    s->screen_file = s->dir + "/Xvfb_screen0";
    return true;
}

bool start_sound(av_servers* s, std::string* why)
{
    const std::string config = s->dir + "/server.pa";
    // The stream is a temporary, closed at the end of this statement, so the configuration is on
    // disk before the server starts. The sink has the music's rate and channels, which the
    // sample-for-sample search in the recording relies on.
    std::ofstream(config) << "load-module module-native-protocol-unix auth-anonymous=1 socket="
                          << s->dir << "/native\n"
                          << "load-module module-null-sink sink_name=" << null_sink
                          << " rate=44100 channels=2\n"
                          << "set-default-sink " << null_sink << "\n";
    mkdir((s->dir + "/runtime").c_str(), 0700);
    s->sound = spawn({"pulseaudio", "-n", "-F", config, "--daemonize=no", "--exit-idle-time=-1",
                      "--use-pid-file=no", "--log-target=stderr"},
                     {"HOME=" + s->dir, "XDG_RUNTIME_DIR=" + s->dir + "/runtime",
                      "PULSE_RUNTIME_PATH=" + s->dir + "/runtime",
                      "PULSE_STATE_PATH=" + s->dir + "/state"},
                     -1, s->dir + "/pulseaudio.log");
    const std::string socket = s->dir + "/native";
    const std::int64_t deadline = monotonic_ns() + 20'000'000'000;
    struct stat there {};
    // The socket's appearance is the sign that the server is up. waitpid with WNOHANG notices one
    // that has already exited, so that failure is reported without waiting out the 20 s.
    while (stat(socket.c_str(), &there) != 0) {
        if (monotonic_ns() > deadline || waitpid(s->sound, nullptr, WNOHANG) == s->sound) {
            std::ifstream log(s->dir + "/pulseaudio.log");
            std::string first_line;
            std::getline(log, first_line);
            *why = "PulseAudio did not start (is it installed?): " + first_line;
            s->sound = -1;
            return false;
        }
        usleep(20000);
    }
    s->sound_server = "unix:" + socket;
    s->monitor = std::string(null_sink) + ".monitor";
    return true;
}

} // namespace

bool start_av_servers(av_servers* servers, std::string* why)
{
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the directory's real name over the X's, so the string must be modifiable. An
    // empty TMPDIR counts as unset.
    std::string scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/quiradel-bench-av-XXXXXX";
    if (!mkdtemp(scratch.data())) {
        *why = "no scratch directory";
        return false;
    }
    // Set before either server starts: both build their paths from it, and the cleanup after a
    // failure removes it.
    servers->dir = scratch;
    if (start_xvfb(servers, why) && start_sound(servers, why))
        return true;
    stop_av_servers(servers);
    return false;
}

void stop_av_servers(av_servers* servers)
{
    // Both servers are ended before their directory is removed, since their logs and the screen
    // file are in it. Clearing the name makes a repeated call harmless.
    end(&servers->sound);
    end(&servers->xvfb);
    if (!servers->dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(servers->dir, ignored);
        servers->dir.clear();
    }
}
