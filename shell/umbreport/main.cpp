// UmbReport: opens the report the suite's programs hand over
// (<documents>/Vantrel/Temp/UmbReport.rtf) with the desktop's default
// application for RTF files. The programs start it detached and never learn
// how it went, so on a desktop it says so itself in a message box (in the
// suite's dialog style).
#include "suitefolders.h"

#ifdef UMB_MESSAGE_BOX
#include "dialogstyle.h"

#include <QApplication>
#include <QMessageBox>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// Tells the user why the report did not open: on stderr, and in a message
// box when there is a desktop to show one on.
int fail(int argc, char **argv, const std::string &text)
{
    std::fprintf(stderr, "UmbReport: %s\n", text.c_str());
#ifdef UMB_MESSAGE_BOX
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) {
        QApplication app(argc, argv);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("UmbReport"), QString::fromStdString(text), QMessageBox::Ok);
        umb::skin::styleDialog(&box);
        box.exec();
    }
#else
    (void)argc;
    (void)argv;
#endif
    return 1;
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
    const int error = ::stat(path.c_str(), &st) != 0 ? errno : 0;
    if (error || !S_ISREG(st.st_mode)) {
        return fail(argc, argv,
                    "The report " + path + " could not be opened: " + (error ? std::strerror(error) : "not a file") + ".");
    }

    // xdg-open hands the file to the desktop's handler and returns.
    char opener[] = "xdg-open";
    char *args[] = {opener, path.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener, nullptr, nullptr, args, environ);
    if (rc != 0) {
        return fail(argc, argv,
                    "The report " + path + " could not be opened: xdg-open could not be started (" + std::strerror(rc) +
                        "). Install xdg-utils.");
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return fail(argc, argv,
                    "The report " + path +
                        " could not be opened: no application for RTF documents is set up on this desktop.");
    }
    return 0;
}
