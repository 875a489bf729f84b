#pragma once
// A run killed part-way: corpo runs in a child process and calls morre() where the run is
// to die (SIGKILL: no destructor, no clean-up, as when the machine or the user kills the
// program). The child must not use the database connection it inherits.
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace vexqz::test {

[[noreturn]] inline void morre() {
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);
}

// True when the child died by SIGKILL, as corpo meant it to.
inline bool executaAteMorrer(const std::function<void()>& corpo) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            corpo();
        } catch (...) {
        }
        ::_exit(2);
    }
    int estado = 0;
    if (pid < 0 || ::waitpid(pid, &estado, 0) != pid) return false;
    return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

}  // namespace vexqz::test
