#pragma once

// Window tests run their window in a child process: the GL driver and D-Bus
// keep some allocations until the process ends, which the leak checker would
// otherwise count against the test, and a crash or hang stays in the child.

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <type_traits>

namespace zen::testing {

// What the child wrote back and how it ended.
struct ChildOutput {
    std::string bytes;
    int status = 0;  // as waitpid gives it

    // The child's exit code, or -1 when it did not exit by itself (a signal).
    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

    // Copies the bytes into a plain struct; false when the child died before
    // writing all of it.
    template <class T>
    bool into(T& result) const {
        static_assert(std::is_trivially_copyable_v<T>);
        if (bytes.size() != sizeof result) return false;
        std::memcpy(&result, bytes.data(), sizeof result);
        return true;
    }
};

// The child's exit code when it could not write all its answer.
inline constexpr int kChildWriteFailed = 120;

// Forks, runs `body(out)` in the child and exits it with the code body
// returns; the parent gets back what body put in `out`.
template <class Body>
ChildOutput runInChild(Body body) {
    ChildOutput result;
    int fds[2];
    if (pipe(fds) != 0) {
        result.status = -1;
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        result.status = -1;
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        std::string out;
        const int code = body(out);
        const ssize_t written = write(fds[1], out.data(), out.size());
        _exit(written == static_cast<ssize_t>(out.size()) ? code : kChildWriteFailed);
    }
    close(fds[1]);
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(child, &result.status, 0);
    return result;
}

// The same for a body that returns a plain struct.
template <class T, class Body>
bool inChild(T& result, Body body) {
    return runInChild([&](std::string& out) {
               const T r = body();
               out.assign(reinterpret_cast<const char*>(&r), sizeof r);
               return 0;
           })
        .into(result);
}

}  // namespace zen::testing
