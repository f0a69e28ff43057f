// UmbReport: opens the report the suite's programs hand over
// (<documents>/Vantrel/Temp/UmbReport.rtf) with the desktop's default
// application for RTF files.
#include "suitefolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

extern char **environ;

namespace {

void usage(std::FILE *out)
{
    std::fputs("Usage: UmbReport [FILE]\n"
               "Opens FILE, by default the suite's report <documents>/Vantrel/Temp/UmbReport.rtf,\n"
               "with the desktop's default application for RTF documents (xdg-open).\n",
               out);
}

} // namespace

int main(int argc, char **argv)
{
    std::string path;
    if (argc > 2) {
        usage(stderr);
        return 2;
    }
    if (argc == 2) {
        const std::string arg = argv[1];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        path = arg;
    } else {
        path = umb::SuiteFolders().temp() + "UmbReport.rtf";
    }

    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "UmbReport: %s: %s\n", path.c_str(),
                     errno ? std::strerror(errno) : "not a file");
        return 1;
    }

    // xdg-open hands the file to the desktop's handler and returns.
    char opener[] = "xdg-open";
    char *args[] = {opener, path.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener, nullptr, nullptr, args, environ);
    if (rc != 0) {
        std::fprintf(stderr, "UmbReport: xdg-open: %s\n", std::strerror(rc));
        return 1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "UmbReport: no application opened %s\n", path.c_str());
        return 1;
    }
    return 0;
}
