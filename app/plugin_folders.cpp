#include "app/plugin_folders.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include "field/program_path.h"
#include "field/unique_fd_posix.h"

namespace tavolix {

namespace {

constexpr char kPluginPathVariable[] = "QT_PLUGIN_PATH";

// The program's folder, held open so that /proc/self/fd/<n> names it. Its path is the program's
// own reading of its file, the bytes as the system gave them: a folder name need not be UTF-8.
UniqueFd OpenProgramFolder() {
    const std::filesystem::path program = ProgramFilePath();
    std::error_code error;
    if (!std::filesystem::equivalent(program, ProgramFileLink(), error)) {
        throw std::runtime_error("the program's own file \"" + program.string() + "\" is gone");
    }
    const std::filesystem::path folder = program.parent_path();
    UniqueFd held(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!held.IsOpen()) {
        throw std::system_error(errno, std::generic_category(),
                                "the program's folder \"" + folder.string() + "\"");
    }
    return held;
}

// The folders Qt searches whatever else it adds, as Qt writes them: the user's in QT_PLUGIN_PATH
// and Qt's own plugin folder.
QStringList FoldersQtKeeps() {
    QStringList folders;
    for (const QString& path : qEnvironmentVariable(kPluginPathVariable)
                                   .split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        folders << QDir(path).canonicalPath();
    }
    folders << QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).canonicalPath();
    return folders;
}

}  // namespace

void KeepProgramAndWorkingFoldersOutOfPluginPaths() {
    // Qt looks for plugins in the folders of QT_PLUGIN_PATH, in its own plugin folder and in the
    // folder of the program's file, which it appends while QApplication is being made, before the
    // platform theme and the input method load: removed afterwards, it is removed too late, and
    // before, it is not yet there to remove. But the application, once made, drops from its list
    // what was removed from the list as it stood before, compared as Qt writes folders (read as
    // UTF-8). So each folder to keep out is put into that list through QT_PLUGIN_PATH and
    // removed; then the user's QT_PLUGIN_PATH is put back as it was.
    // Qt reads the program's path anew as it is made. Where it finds no file there (removed since
    // the program looked, or the program's copy in memory, which runs where the path is not
    // UTF-8), it takes the working folder instead: that one is kept out too.
    // The program's folder goes in as /proc/self/fd/<n> (a ':' in its name would split it in two),
    // the working folder as ".". Neither goes in where it is one that Qt keeps: the list would
    // lose it (started from Qt's own plugin folder, the window would find no platform plugin).
    const UniqueFd programFolder = OpenProgramFolder();
    const QStringList kept = FoldersQtKeeps();
    QStringList keptOut;
    for (const QString& folder :
         {QStringLiteral("/proc/self/fd/%1").arg(programFolder.Get()), QStringLiteral(".")}) {
        const QString asQtWritesIt = QDir(folder).canonicalPath();
        if (!asQtWritesIt.isEmpty() && !kept.contains(asQtWritesIt)) {
            keptOut << folder;
        }
    }
    if (keptOut.isEmpty()) {
        return;
    }
    const QByteArray userPaths = qgetenv(kPluginPathVariable);
    const bool userSetPaths = qEnvironmentVariableIsSet(kPluginPathVariable);
    qputenv(
        kPluginPathVariable,
        userPaths + QFile::encodeName(QDir::listSeparator() + keptOut.join(QDir::listSeparator())));
    for (const QString& folder : keptOut) {
        QCoreApplication::removeLibraryPath(folder);
    }
    if (userSetPaths) {
        qputenv(kPluginPathVariable, userPaths);
    } else {
        qunsetenv(kPluginPathVariable);
    }
}

}  // namespace tavolix
