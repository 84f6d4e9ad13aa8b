/*
 * Starts child processes with posix_spawnp and collects their exit status without blocking.
 * Detached children go into a shared pid list that the next spawn sweeps; watched ones are polled
 * from the frame queue and join that list only when their frames run out.
 */
#include "platform/process_spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/base/frame_queue.h"

extern char** environ;

namespace platform {
namespace {

// Only our own children, so a wait never takes another part's child.
std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapEnded() {
    auto& pids = children();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t pid) {
                                  int status = 0;
                                  // Zero means still running and keeps the pid; a reaped child or
                                  // an error drops it.
                                  return waitpid(pid, &status, WNOHANG) != 0;
                              }),
               pids.end());
}

}  // namespace

namespace {

bool spawn(const std::vector<std::string>& argv, pid_t& pid) {
    reapEnded();
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // posix_spawnp finds the end of the arguments by this null pointer. The other pointers borrow
    // from argv, which outlives the call.
    args.push_back(nullptr);
    return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0;
}

void watch(pid_t pid, std::function<void(int)> ended, int framesLeft) {
    zen::postToFrameThread([pid, ended = std::move(ended), framesLeft]() mutable {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // A child ended by signal 9 reports 128 + 9 = 137.
            ended(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        } else if (framesLeft <= 1) {
            children().push_back(pid);  // still running: reaped by a later spawn
        } else {
            watch(pid, std::move(ended), framesLeft - 1);
        }
    });
}

}  // namespace

bool spawnDetached(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, pid)) {
        return false;
    }
    children().push_back(pid);
    return true;
}

bool spawnWatched(const std::vector<std::string>& argv, std::function<void(int exitCode)> ended,
                  int watchFrames) {
    pid_t pid = 0;
    if (!spawn(argv, pid)) {
        return false;
    }
    // The pid stays out of children() while watched, or a sweep could take the exit status before
    // the watcher sees it.
    watch(pid, std::move(ended), watchFrames);
    return true;
}

}  // namespace platform
