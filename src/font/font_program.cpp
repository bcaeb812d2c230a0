// The companion's dispatch: which command a command line names, with the options it takes.
#include "font/font_program.h"

#include <ostream>

#include "core/board/board_link.h"
#include "core/project_version.h"
#include "core/version/version_text.h"
#include "font/board/board_session.h"
#include "font/commands/completion_command.h"
#include "font/commands/decode_command.h"
#include "font/commands/encode_command.h"
#include "font/commands/export_command.h"
#include "font/commands/font_commands.h"
#include "font/commands/import_command.h"
#include "font/commands/infer_command.h"
#include "font/commands/modules_command.h"
#include "font/commands/presets_command.h"
#include "font/commands/remap_command.h"
#include "font/commands/sheet_command.h"
#include "font/commands/text_command.h"
#include "font/commands/walk_command.h"
#include "font/font_failure.h"
#include "font/help_texts.h"
#include "font/options/command_line.h"
#include "font/options/turn_choice.h"
#include "font/options/wiring_choice.h"
#include "font/output/output_files.h"

namespace {

// Turns the arguments into one command run and one exit status. RunFontProgram protects the
// settings file from being written over, then hands the arguments to RunCommandLine. That answers
// the program's help, version and completion itself; otherwise it looks the name up in this table
// joined with FontCommands(), parses the options against the row found and calls the row's
// function. Failures travel up as exceptions, and RunFontProgram turns them into a message on the
// error stream and a status.
const std::vector<Command>& Commands() {
  // In each row the last value beside the option lists is true just for the commands whose usage
  // takes operands: WORD, SEGMENT, TEXT or FILE.
  static const std::vector<Command> commands = {
      {"export",
       {WithWiringOptions(
            WithBoardOptions({"set", "chars", "format", "name", "output", "font", kRotateOption})),
        {"strict", kMirrorFlag},
        false},
       Export},
      {"decode", {WithWiringOptions({"font"}), {}, true}, Decode},
      {"encode", {WithWiringOptions({"port", "baud"}), {}, true}, Encode},
      {"remap",
       {{"from", "from-preset", "from-module", "to", "to-preset", "to-module"}, {"strict"}, true},
       Remap},
      {"text",
       {WithWiringOptions(
            WithBoardOptions({"digits", "align", "colon", "colon-bit", "order", "frames", "layout",
                              "format", "name", "output", "font", kRotateOption})),
        {"scroll", "strict", kMirrorFlag},
        true},
       Text},
      {"sheet",
       {WithWiringOptions({"set", "chars", "output", "font", kRotateOption}),
        {"strict", kMirrorFlag},
        false},
       Sheet},
      {"walk", {WithWiringOptions({"output", "port", "baud"}), {"sketch"}, false}, Walk},
      {"infer", {{"array", "chars", "start", "kind", "output"}, {}, true}, Infer},
      {"import",
       {{"array", "from", "from-preset", "to", "to-preset", "format", "name", "output", "as-font",
         "chars", "start", "kind", kRotateOption},
        {"infer", "all", kMirrorFlag},
        true},
       Import},
      {"presets", {{}, {}, false}, ListPresets},
      {"modules", {{}, {}, false}, ListModules},
  };
  return commands;
}

// FontCommands() is called twice for one insert, so it must hand back the same container both
// times.
std::vector<Command> AllCommands() {
  std::vector<Command> commands = Commands();
  commands.insert(commands.end(), FontCommands().begin(), FontCommands().end());
  return commands;
}

int RunCommandLine(std::span<const std::string> arguments, FontIo& io) {
  // With no arguments the help is an error reply: it goes to the error stream with status 2, while
  // --help prints it to standard output with status 0.
  if (arguments.empty()) {
    io.err << ProgramHelp();
    return kExitRefused;
  }
  const std::string& name = arguments.front();
  if (name == "--help" || name == "-h") {
    io.out << ProgramHelp();
    return kExitDone;
  }
  // The version the window's About window shows, read from the same project version.
  if (name == "--version" && arguments.size() == 1) {
    io.out << "tavik-font " << VersionText(kProjectVersionText) << "\n";
    return kExitDone;
  }
  if (name == kCompleteArgument) {
    const std::vector<Command> commands = AllCommands();
    return CompleteCommandLine(arguments.subspan(1), commands, io);
  }
  // A copy, because the verb may be added: "font show --kind 7" becomes the name "font show" with
  // the options "--kind", "7".
  std::string name_and_verb = name;
  std::span<const std::string> options = arguments.subspan(1);
  // "font" is followed by its verb, which names the command proper.
  if (name == "font" && !options.empty() && !options.front().starts_with("-")) {
    name_and_verb += " " + options.front();
    options = options.subspan(1);
  } else if (name == "font") {
    // Reached by a bare "font" or one followed by an option. Only --help or -h directly after it
    // counts as success.
    const bool help = !options.empty() && (options.front() == "--help" || options.front() == "-h");
    (help ? io.out : io.err) << *CommandHelp("font");
    return help ? kExitDone : kExitRefused;
  }
  // The temporary list lives until the loop ends, so the command stays valid while it runs.
  for (const Command& command : AllCommands()) {
    if (command.name != name_and_verb) continue;
    const ParsedCommand parsed = ParseCommand(command.name, options, command.options);
    // Help is dereferenced unchecked, so every command name needs its row in kCommands of
    // help_texts.cpp.
    if (parsed.help) {
      io.out << *CommandHelp(command.name);
      return kExitDone;
    }
    return command.run(parsed, io);
  }
  throw FontFailure("no command " + Quoted(name_and_verb) + " (see tavik-font --help)");
}

}  // namespace

int RunFontProgram(std::span<const std::string> arguments, FontIo& io) {
  ForgetInputFiles();
  // Written over, the window's settings would be lost, and every wiring command after it would
  // fail; so no command writes its output there, even before the window first saves.
  DeclareInputFile(TavikSettingsPath(io.folders), "Tavik's own settings file",
                   InputKind::kSettings);
  try {
    // The flush failure is thrown inside the try, so the handler below reports it and the status
    // becomes 2.
    const int status = RunCommandLine(arguments, io);
    // A command that ended otherwise has said why; one that is done must have been heard.
    if (status == kExitDone && !io.out.flush())
      throw FontFailure("cannot write to standard output");
    return status;
  } catch (const FontFailure& failure) {
    // An empty message ends the run with its status alone.
    if (*failure.what() != '\0') io.err << "tavik-font: " << failure.what() << "\n";
    return failure.Status();
  } catch (const BoardFault& fault) {
    // A board fault carries no status of its own here, so it gives 2.
    io.err << "tavik-font: " << fault.what() << "\n";
    return kExitRefused;
  }
}
