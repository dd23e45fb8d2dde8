// Test helper: runs a piece of code in a forked child, so a test can limit the size of
// files the code may write (RLIMIT_FSIZE, with SIGXFSZ ignored, so a write past the
// limit fails with EFBIG like a full disk) and can survive code that hangs (the child
// is killed after a timeout). The child's exit code is the body's return value. A test
// of the programs' own start-up leaves SIGXFSZ as it is (a write past the limit then
// kills the child unless the code ignores the signal itself).
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zv::test {

constexpr int ChildTimedOut = -1;
constexpr int ChildCrashed = -2;

struct ChildOptions {
    int64_t fileSizeLimit = -1; // bytes a file may reach; -1: no limit
    int timeoutMs = 10000;
    bool ignoreFileSizeSignal = true;
};

inline int RunInChild(const std::function<int()>& body, ChildOptions options = {})
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return ChildCrashed;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        if (options.fileSizeLimit >= 0) {
            if (options.ignoreFileSizeSignal)
                std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lim{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
                ::_exit(120);
        }
        int code = 121;
        try {
            code = body();
        } catch (...) {
            code = 122;
        }
        ::_exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : ChildCrashed;
        if (done < 0)
            return ChildCrashed;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return ChildTimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace zv::test
