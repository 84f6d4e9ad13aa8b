#include "engine/backend/posix/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace zen {
namespace {

bool usable(const char* dir) {
    return dir != nullptr && dir[0] == '/';
}

std::string withoutTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

std::string dataDirFrom(const char* xdgDataHome, const char* home, std::string_view app) {
    // An empty or relative XDG_DATA_HOME is invalid by the XDG rules and must
    // be ignored; taken literally it would put the data at the root of the
    // file system or under whatever the working folder happens to be.
    if (usable(xdgDataHome)) return withoutTrailingSlashes(xdgDataHome) + "/" + std::string(app);
    if (!usable(home)) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!usable(home)) {
        std::string local = std::string(app) + "-data";
        log("data folder: neither XDG_DATA_HOME nor HOME is an absolute path; using "
            "\"%s\" in the working folder",
            local.c_str());
        return local;
    }
    std::string base = withoutTrailingSlashes(home);
    if (base == "/") base.clear();
    return base + "/.local/share/" + std::string(app);
}

std::string defaultDataDir(std::string_view app) {
    return dataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), app);
}

Result<void> ensureDirectory(const std::string& path) {
    auto refuse = [](const std::string& part, const std::string& why) {
        return fail("cannot create folder \"" + part + "\": " + why);
    };
    if (path.empty()) return refuse(path, "empty path");
    const std::string target = withoutTrailingSlashes(path);
    // Every prefix ending before a '/' is a parent; the target comes last.
    std::size_t pos = 0;
    while (true) {
        const std::size_t slash = target.find('/', pos);
        const bool last = slash == std::string::npos;
        const std::string part = last ? target : target.substr(0, slash);
        pos = last ? target.size() : slash + 1;
        if (!part.empty() && part.back() != '/') {
            if (::mkdir(part.c_str(), last ? 0700 : 0755) != 0) {
                const int err = errno;
                struct stat st {};
                if (err != EEXIST) return refuse(part, std::generic_category().message(err));
                if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                    return refuse(part, "a file of that name is in the way");
            }
        }
        if (last) return {};
    }
}

}  // namespace zen
