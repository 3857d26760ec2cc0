#pragma once
// Parts of the program that need large libraries (the network, the database)
// live in modules beside the program and are opened when first used, so that
// those libraries are not loaded before the main window is shown.
#include <QString>

namespace tq {

// The module `fileName` as the program finds it: in the program's own folder
// (the build folder, or wherever the program and its modules were copied
// together), else in the private library folder of an installed program,
// kInstalledModuleFolder from the program's folder. When neither holds the
// file, the path in the program's own folder, so the loader's reason names
// the place a developer looks first.
QString FindModule(const QString& fileName);
// The same lookup for a program in `programFolder`.
QString FindModule(const QString& programFolder, const QString& fileName);

// Where an installed program's modules are, relative to its own folder
// (bin/ to lib/tonquill/ under one prefix). Relative, so that an install
// into a staging folder (DESTDIR) or to a prefix chosen at install time
// finds its own modules, never those of another install.
extern const char kInstalledModuleFolder[];

// Opens the module `file` and finds `symbol` in it. Null, with the loader's
// reason in error, when the file cannot be opened or does not export the
// symbol. A module that gave its symbol stays loaded for the life of the
// process: the objects it makes keep their code and vtables there.
void* OpenModuleSymbol(const QString& file, const char* symbol, QString* error = nullptr);

}  // namespace tq
