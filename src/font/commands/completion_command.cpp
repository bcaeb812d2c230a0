// Lists the commands, options and option values a partial command line may go on with.
#include "font/commands/completion_command.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "core/characters/segment_font.h"
#include "core/segments/display_kinds.h"
#include "font/font_failure.h"
#include "font/font_program.h"
#include "font/options/digit_options.h"
#include "font/options/font_choice.h"
#include "font/options/module_choice.h"
#include "font/options/settings_files.h"
#include "font/options/wiring_choice.h"
#include "font/output/table_formats.h"

namespace {

// What the value of an option is: a file, or one of the names it lists (a font or a module may
// be either). An option named here by no command is harmless; an option left out gets no
// proposals for its value.
struct OptionValues {
  std::vector<std::string> names;
  bool files = false;
};

template <typename Names>
std::vector<std::string> Strings(const Names& names) {
  return {std::begin(names), std::end(names)};
}

// The names of files found by name (fonts, modules, presets), without their paths.
std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<std::string> names;
  for (const auto& [name, path] : files) names.push_back(name);
  return names;
}

OptionValues ValuesOf(std::string_view option, const SearchFolders& folders) {
  if (option == "settings" || option == "output" || option == "from" || option == "to" ||
      option == "frames" || option == "port")
    return {{}, true};
  // A font is a file too, or the name of one where --font looks.
  if (option == "font") return {NamesOf(FontFiles(folders)), true};
  // A module likewise, by name where --module looks, or a module file.
  if (option == "module") return {NamesOf(ModuleFiles(folders)), true};
  if (option == "preset" || option == "from-preset" || option == "to-preset")
    return {NamesOf(Presets(folders))};
  if (option == "kind") return {Strings(DisplayKindNames())};
  if (option == "polarity") return {Strings(kPolarityNames)};
  if (option == "format") return {Strings(TableFormatNames())};
  if (option == "layout") return {Strings(kWordLayoutNames)};
  if (option == "align") return {Strings(kAlignNames)};
  if (option == "order") return {{std::string(kReversedOrderName)}};
  if (option == "set") {
    std::vector<std::string> names;
    for (CharacterSet set : kCharacterSets) names.emplace_back(CharacterSetName(set));
    return {names};
  }
  return {};
}

// Commands that take files as their operands.
bool TakesFileOperands(std::string_view command) { return command == "font check"; }

bool TakesValue(const CommandOptions& options, std::string_view name) {
  return std::find(options.with_value.begin(), options.with_value.end(), name) !=
         options.with_value.end();
}

void Offer(const std::vector<std::string>& candidates, std::string_view typed,
           std::string_view prefix, std::ostream& out) {
  for (const std::string& candidate : candidates) {
    if (candidate.starts_with(typed)) out << prefix << candidate << "\n";
  }
}

void OfferValues(std::string_view option, std::string_view typed, std::string_view prefix,
                 FontIo& io) {
  const OptionValues values = ValuesOf(option, io.folders);
  Offer(values.names, typed, prefix, io.out);
  if (values.files) io.out << kFileNamesLine << "\n";
}

// The options of a command not given yet among `given` (flags and options with a value may
// each stand once), and --help.
std::vector<std::string> OptionsLeft(const CommandOptions& options,
                                     std::span<const std::string> given) {
  std::vector<std::string> left;
  for (const auto* names : {&options.with_value, &options.flags}) {
    for (std::string_view name : *names) {
      const std::string option = "--" + std::string(name);
      const bool used = std::any_of(given.begin(), given.end(), [&](const std::string& word) {
        return word == option || word.starts_with(option + "=");
      });
      if (!used) left.push_back(option);
    }
  }
  left.emplace_back("--help");
  std::sort(left.begin(), left.end());
  return left;
}

}  // namespace

int CompleteCommandLine(std::span<const std::string> words, std::span<const Command> commands,
                        FontIo& io) {
  if (words.empty()) throw FontFailure(std::string(kCompleteArgument) + " needs the words");
  const std::string& typed = words.back();
  const std::span<const std::string> before = words.first(words.size() - 1);

  if (before.empty()) {
    std::vector<std::string> names = {"--help", "--version"};
    for (const Command& command : commands) {
      const std::string first(command.name.substr(0, command.name.find(' ')));
      if (std::find(names.begin(), names.end(), first) == names.end()) names.push_back(first);
    }
    Offer(names, typed, "", io.out);
    return kExitDone;
  }
  std::string name = before.front();
  std::span<const std::string> after = before.subspan(1);
  const bool has_verbs = std::any_of(commands.begin(), commands.end(), [&](const Command& c) {
    return c.name.starts_with(name + " ");
  });
  if (has_verbs) {
    if (after.empty()) {
      std::vector<std::string> verbs = {"--help"};
      for (const Command& command : commands) {
        if (command.name.starts_with(name + " "))
          verbs.emplace_back(command.name.substr(name.size() + 1));
      }
      Offer(verbs, typed, "", io.out);
      return kExitDone;
    }
    name += " " + after.front();
    after = after.subspan(1);
  }
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& c) { return c.name == name; });
  if (command == commands.end()) return kExitDone;
  const CommandOptions& options = command->options;

  // After "--" every word is an operand.
  const bool options_ended = std::find(after.begin(), after.end(), "--") != after.end();
  if (!options_ended) {
    // "--kind 1", "--kind=1" (bash makes the "=" a word of its own) or "--kind=1" whole.
    const std::size_t count = after.size();
    if (typed == "=" && count >= 1 && after[count - 1].starts_with("--")) {
      OfferValues(std::string_view(after[count - 1]).substr(2), "", "", io);
      return kExitDone;
    }
    if (count >= 2 && after[count - 1] == "=" && after[count - 2].starts_with("--")) {
      OfferValues(std::string_view(after[count - 2]).substr(2), typed, "", io);
      return kExitDone;
    }
    if (count >= 1 && after[count - 1].starts_with("--") &&
        after[count - 1].find('=') == std::string::npos &&
        TakesValue(options, std::string_view(after[count - 1]).substr(2))) {
      OfferValues(std::string_view(after[count - 1]).substr(2), typed, "", io);
      return kExitDone;
    }
    const std::size_t equals = typed.find('=');
    if (typed.starts_with("--") && equals != std::string::npos) {
      const std::string_view option = std::string_view(typed).substr(2, equals - 2);
      const OptionValues values = ValuesOf(option, io.folders);
      Offer(values.names, std::string_view(typed).substr(equals + 1),
            std::string_view(typed).substr(0, equals + 1), io.out);
      return kExitDone;
    }
    if (typed.starts_with("-") || !options.takes_operands) {
      Offer(OptionsLeft(options, after), typed, "", io.out);
      return kExitDone;
    }
  }
  if (TakesFileOperands(name)) io.out << kFileNamesLine << "\n";
  return kExitDone;
}
