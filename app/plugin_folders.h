#pragma once

namespace tavolix {

// Keeps Qt from loading plugins from the program's own folder, which others may be able to write
// to: they come from Qt's plugin folder and from the folders the user names in QT_PLUGIN_PATH
// (the program's folder too, if named there). Called once, before the application is made.
// Throws std::exception where the program's folder cannot be told (no /proc, a path longer than
// the system names, the program's file removed): Qt would then take a folder from the program's
// name or the working folder, and the program must not start.
void KeepProgramFolderOutOfPluginPaths();

}  // namespace tavolix
