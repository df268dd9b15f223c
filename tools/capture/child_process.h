// Starting a helper program (ffmpeg) the safe way: fork and exec with an
// argument vector, never through a shell, with a pipe to its standard input.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct child_process {
    pid_t pid = -1;
    int input = -1;     // write end of the child's standard input; -1 if none
};

// The full path of a program found in PATH, or "" when there is none.
std::string find_program(const std::string& name);

// Starts program (a path) with the arguments (argv[0] included). With
// pipe_input the child's standard input is a pipe whose write end is returned.
// Returns false with the reason when the program cannot be started at all.
bool start_child(const std::string& program, const std::vector<std::string>& arguments,
                 bool pipe_input, child_process* child, std::string* error);

// Closes the pipe and waits for the child; returns its exit status, or 128 plus
// the signal that ended it.
int finish_child(child_process* child);

// Runs program to its end and returns what it wrote to its standard output
// (up to a few KiB), or false when it could not run or failed. While it
// runs, a signal after which stopped() is true ends it: a helper that hangs
// never holds the caller.
bool child_output(const std::string& program, const std::vector<std::string>& arguments, std::string* out,
                  bool (*stopped)() = nullptr);
