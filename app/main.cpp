#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <QApplication>
#include <QIcon>

#include "app/plugin_folders.h"
#include "app/program_copy.h"
#include "field/application_title.h"
#include "field/program_path.h"
#include "ui/core/shell_word.h"
#include "ui/qt/error_box.h"
#include "ui/qt/form1.h"
#include "ui/qt/qt_translation.h"

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Without a display Qt aborts with a list of platform plugins; say what is wrong instead.
// A platform chosen explicitly (offscreen, vnc, ...) needs no display.
bool CanShowWindow() {
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

// The program by its full path: the command suggested must work before it is on the PATH. Its
// bare name where the system cannot tell the path, so that the message still comes out.
std::string ProgramAsShellWord() {
    try {
        return tavolix::ShellWord(tavolix::ProgramFilePath());
    } catch (const std::exception&) {
        return "tavolix";
    }
}

// How to run the program on a virtual screen. Qt takes a platform named in QT_QPA_PLATFORM over
// the X display that xvfb-run gives, so another one is overridden.
std::string VirtualScreenHint() {
    const bool otherPlatform =
        IsSet("QT_QPA_PLATFORM") && std::string_view(std::getenv("QT_QPA_PLATFORM")) != "xcb";
    return std::string("Start it from a desktop session, or on a virtual screen: ") +
           (otherPlatform ? "QT_QPA_PLATFORM=xcb " : "") + "xvfb-run -a " + ProgramAsShellWord() +
           "\n";
}

// The settings that named the display, as they would be given in a shell.
std::string DisplaySettings() {
    std::string settings;
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (IsSet(variable)) {
            settings += settings.empty() ? "" : ", ";
            settings += std::string(variable) + '=' + tavolix::ShellWord(std::getenv(variable));
        }
    }
    return settings;
}

QtMessageHandler qtMessageHandler = nullptr;

// Handles Qt's messages while the application is made. A fatal one then says that no platform
// plugin started: the display named has no server, or refuses us, and Qt would abort, dumping
// core for what is a setting of the user's. Qt's documentation asks a handler not to end the
// program itself, as Qt aborts after it: std::_Exit runs nothing more (no destructor, no atexit
// handler) on Qt's half-made state. Every other message goes on to Qt's handler, its lines on
// what failed among them. Trying the display beforehand would cost every start a connection.
void EndWhereNoDisplayIsReached(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (type == QtFatalMsg) {
        const std::string text = "tavolix: could not reach the display to show the window on (" +
                                 DisplaySettings() + ").\n" + VirtualScreenHint();
        std::fputs(text.c_str(), stderr);
        std::_Exit(1);
    }
    qtMessageHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    // First: the program may start again from a copy of itself, which takes its path from its
    // file handed down (before that, the path read would be the copy's).
    try {
        tavolix::RunFromCopyWhereQtCannotReadTheProgramsPath(argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavolix: %s\n", error.what());
        return 1;
    }

    if (!CanShowWindow()) {
        const std::string message =
            "tavolix: there is no display to show the window on (DISPLAY is not set).\n" +
            VirtualScreenHint();
        std::fputs(message.c_str(), stderr);
        return 1;
    }

    // A save past the user's file size limit fails with an error box, rather than the signal
    // ending the program.
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));  // fails only for an invalid signal

    // Before the application: Qt loads plugins while it is being made.
    try {
        tavolix::KeepProgramAndWorkingFoldersOutOfPluginPaths();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavolix: %s\n", error.what());
        return 1;
    }

    // The program takes no arguments, and Qt's own (-stylesheet, -reverse, -platform, ...) must
    // change nothing either: the application sees only the program's name. The platform is
    // still chosen through QT_QPA_PLATFORM. QApplication keeps references to both for its life.
    char programName[] = "tavolix";
    char* qtArguments[] = {argc > 0 && argv[0] != nullptr ? argv[0] : programName, nullptr};
    int qtArgumentCount = 1;
    qtMessageHandler = qInstallMessageHandler(EndWhereNoDisplayIsReached);
    QApplication application(qtArgumentCount, qtArguments);
    qInstallMessageHandler(qtMessageHandler);
    // What the program cannot start without (its own file's path, say) is told plainly, on the
    // terminal and in an error box, rather than the program being aborted.
    try {
        QApplication::setApplicationName(QString::fromStdString(tavolix::ApplicationTitle()));
        QGuiApplication::setDesktopFileName(QStringLiteral("tavolix"));
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavolix/tavolix.png")));
        const tavolix::QtTranslation qtTranslation;

        tavolix::TForm1 Form1;
        Form1.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavolix: %s\n", error.what());
        tavolix::ShowStartFailureBox(error.what());
        return 1;
    }
}
