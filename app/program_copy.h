#pragma once

namespace tavolix {

// Qt reads the path of the program's file as UTF-8 and searches the folder it reads for plugins.
// Where the path is not UTF-8 (a folder named in KOI8-R, say), Qt reads another one, its "twin",
// which anyone able to write beside the program's folder could make, or link to any folder. There
// the program starts again, in the same process, from a copy of its file in memory, which has no
// path Qt could search, handing down its file held open: the copy takes the program's path from
// that. Where Qt can read the path, or the system cannot tell it (said later, by the checks before
// Qt starts), this returns at once; it returns in the copy too. Called first, before anything
// asks for the program's path. Throws std::exception where the copy cannot be made or started, or
// the file handed down is not the one copied.
void RunFromCopyWhereQtCannotReadTheProgramsPath(char* argv[]);

}  // namespace tavolix
