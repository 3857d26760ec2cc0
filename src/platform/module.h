#pragma once
// Parts of the program that need large libraries (the network, the database)
// live in modules beside the program and are opened when first used, so that
// those libraries are not loaded before the main window is shown.
#include <QString>

namespace tq {

// The module `fileName` in the program's own folder.
QString ModuleBesideProgram(const QString& fileName);

// Opens the module `file` and finds `symbol` in it. Null, with the loader's
// reason in error, when the file cannot be opened or does not export the
// symbol. A module that gave its symbol stays loaded for the life of the
// process: the objects it makes keep their code and vtables there.
void* OpenModuleSymbol(const QString& file, const char* symbol, QString* error = nullptr);

}  // namespace tq
