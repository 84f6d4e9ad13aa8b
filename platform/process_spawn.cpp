#include "platform/process_spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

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
                                  return waitpid(pid, &status, WNOHANG) != 0;
                              }),
               pids.end());
}

}  // namespace

bool spawnDetached(const std::vector<std::string>& argv) {
    reapEnded();
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    children().push_back(pid);
    return true;
}

}  // namespace platform
