/*
 * Finds the running program's folder through /proc/self/exe, loads the program's window module
 * from one of two paths and hands control to its entry point.
 */
#include "windowmodule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <vector>

namespace umb {

std::string programFolder()
{
    char buf[PATH_MAX];
    // readlink adds no terminating NUL, so its returned length bounds the string; a failure falls
    // back to "./".
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "./";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

int runWindowModule(const std::string &program, int argc, char **argv)
{
    // For program "x" the file is "libx-window.so".
    const std::string file = "lib" + program + "-window.so";
    const std::string folder = programFolder();
    const std::vector<std::string> candidates = {folder + file, folder + "../lib/umbrane/" + file};

    std::string errors;
    for (const std::string &path : candidates) {
        // RTLD_NOW resolves every symbol at load time, so a module with unresolved symbols fails
        // here and its dlerror text is collected.
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            errors += std::string("  ") + dlerror() + "\n";
            continue;
        }
        using Entry = int (*)(int, char **);
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "umbWindowMain"));
        // A module that loads but lacks the entry point ends the search; the second path is not
        // tried.
        if (!entry) {
            std::fprintf(stderr, "%s: %s has no window entry point\n", program.c_str(), path.c_str());
            return 127;
        }
        // The module stays loaded until exit: Qt tears itself down at exit.
        return entry(argc, argv);
    }
    std::fprintf(stderr, "%s: cannot load the window module:\n%s", program.c_str(), errors.c_str());
    return 127;
}

} // namespace umb
