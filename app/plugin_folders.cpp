#include "app/plugin_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace tavolix {

namespace {

constexpr char kPluginPathVariable[] = "QT_PLUGIN_PATH";

// The program's folder, held open so that /proc/self/fd/<n> names it.
class OpenFolder {
  public:
    explicit OpenFolder(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }
    [[nodiscard]] QString Alias() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }

  private:
    int fd_;
};

bool NamedIn(const QByteArray& pluginPaths, const QString& folder) {
    const QStringList paths =
        QString::fromLocal8Bit(pluginPaths).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return std::ranges::any_of(
        paths, [&folder](const QString& path) { return QDir(path).canonicalPath() == folder; });
}

}  // namespace

void KeepProgramFolderOutOfPluginPaths() {
    // Qt looks for plugins in the folders of QT_PLUGIN_PATH, in its own plugin folder and in the
    // program's folder, which it appends while QApplication is being made, before the platform
    // theme and the input method load: removed afterwards, it is removed too late, and before, it
    // is not yet there to remove. But the application, once made, drops from its list what was
    // removed from the list as it stood before. So the folder is put into that list through
    // QT_PLUGIN_PATH, as /proc/self/fd/<n> (a ':' in its name would split it in two), and removed;
    // then the user's QT_PLUGIN_PATH is put back as it was.
    // The link itself is read: Qt's canonical form of it falls back to other guesses.
    const std::filesystem::path link = std::filesystem::read_symlink("/proc/self/exe");
    const QString program = QFileInfo(QFile::decodeName(link.c_str())).canonicalFilePath();
    if (program.isEmpty()) {
        throw std::runtime_error("the program's own file \"" + link.string() + "\" is gone");
    }
    const QString folder = QFileInfo(program).path();
    const QByteArray userPaths = qgetenv(kPluginPathVariable);
    if (NamedIn(userPaths, folder)) {
        return;
    }
    const OpenFolder held(folder);
    if (!held.IsOpen()) {
        throw std::system_error(errno, std::generic_category(),
                                "the program's folder \"" + folder.toStdString() + "\"");
    }
    const bool userSetPaths = qEnvironmentVariableIsSet(kPluginPathVariable);
    qputenv(kPluginPathVariable,
            userPaths + QFile::encodeName(QDir::listSeparator() + held.Alias()));
    QCoreApplication::removeLibraryPath(held.Alias());
    if (userSetPaths) {
        qputenv(kPluginPathVariable, userPaths);
    } else {
        qunsetenv(kPluginPathVariable);
    }
}

}  // namespace tavolix
