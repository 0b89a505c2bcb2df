#pragma once

namespace tavolix {

// Keeps Qt from loading plugins from the program's own folder, which others may be able to write
// to, and from the working folder, which Qt takes instead wherever it finds no program file of its
// own: the file removed after the program looked (an updater, a download deleted as it opens), or
// the program running from its copy in memory, where its path is not UTF-8 (app/program_copy.h).
// Plugins come from Qt's plugin folder and from the folders the user names in QT_PLUGIN_PATH
// (either of those two too, if named there).
// Called once, before the application is made. Throws std::exception where the program's folder
// cannot be told (no /proc, a path longer than the system names, the program's file removed):
// Qt would then take a folder from the program's name or the working folder, and the program
// must not start.
void KeepProgramAndWorkingFoldersOutOfPluginPaths();

}  // namespace tavolix
