// The modules command: the modules --module finds by name, one line each.
#include "font/commands/modules_command.h"

#include <ostream>

#include "font/font_failure.h"
#include "font/options/module_choice.h"

int ListModules(const ParsedCommand&, FontIo& io) {
  const auto modules = ModuleFiles(io.folders);
  if (modules.empty()) throw FontFailure("no modules were found");
  for (const auto& [name, path] : modules)
    io.out << name << "\t" << path << "\t" << FileDescription(path) << "\n";
  return kExitDone;
}
