// What the companion's bulk commands cost, from the command line's arguments to the finished
// text or file: an export of the whole ASCII set on 18 segments in each format (wiring, pin
// check, 95 encodings and the formatting), a decode of 100,000 words (names, drawing and
// characters of each), which should take well under a second of CPU, and the export and the
// sheet with a font file of 300 characters read and laid over the built-in font each time.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/glib_ownership.h"
#include "core/characters/font_file.h"
#include "font/font_program.h"

namespace {

const char* const kFormats[] = {"c", "arduino", "python", "json", "hex", "bin"};

// Runs the command line once per pass, with no settings file: the defaults, which are valid
// for 18 segments.
void RunEachPass(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    FontIo io{in, out, err, {"/nonexistent", "/nonexistent", {}, {}, {}}, false};
    if (RunFontProgram(arguments, io) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
}

// Argument: the format's index in kFormats.
void BM_ExportAscii18(benchmark::State& state) {
  RunEachPass(state,
              {"export", "--kind", "18", "--set", "ascii", "--format", kFormats[state.range(0)]});
  state.SetLabel(kFormats[state.range(0)]);
}
BENCHMARK(BM_ExportAscii18)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// 100,000 words of 18 segments spread over all 18 bits, each decoded in full.
void BM_Decode100000Words18(benchmark::State& state) {
  std::vector<std::string> arguments = {"decode", "--kind", "18"};
  for (uint32_t i = 0; i < 100000; ++i)
    arguments.push_back(std::to_string((i * 2654435761u) & 0x3FFFFu));
  RunEachPass(state, arguments);
}
BENCHMARK(BM_Decode100000Words18)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A folder of the benchmark's own, holding a font of 300 characters for 16 to 18 segments:
// the printable ASCII characters, each with a shape of its own, and 205 characters from
// U+0100 on. The shapes are spread over every place of the kind but the points.
class FontFolder {
 public:
  FontFolder() : path_(TakeGText(g_dir_make_tmp("tavik-font-bench-XXXXXX", nullptr))) {
    const std::vector<TSegModel> kinds = {tmSeg16, tmSeg17, tmSeg18};
    std::string text = "# 300 characters\n" + FontKindsLine(kinds) + "\n";
    std::vector<char32_t> characters;
    for (char32_t c = 32; c < 127; ++c) characters.push_back(c);
    for (char32_t c = 0x100; characters.size() < kCharacterCount; ++c) characters.push_back(c);
    constexpr PlaceSet kPlacesButPoints = (PlaceSet{1} << kPlaceDP1) - 1;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const PlaceSet places = ((i + 1) * 2654435761u) & kPlacesButPoints;
      text += FontCharacterText(characters[i]);
      text += " = ";
      text += FontPlacesText(places != 0 ? places : PlaceBit(kPlaceA1), kinds);
      text += "\n";
      all_characters_ += Utf8Of(characters[i]);
    }
    std::ofstream(Font()) << text;
  }
  ~FontFolder() {
    for (const char* name : {"bench.font", "sheet.png", "sheet.svg"})
      g_remove((path_ + "/" + name).c_str());
    g_rmdir(path_.c_str());
  }
  std::string Font() const { return path_ + "/bench.font"; }
  std::string File(const char* name) const { return path_ + "/" + name; }
  // Every character of the font, as --chars takes them.
  const std::string& AllCharacters() const { return all_characters_; }

 private:
  static constexpr std::size_t kCharacterCount = 300;
  static std::string Utf8Of(char32_t character) {
    char bytes[8];
    return std::string(bytes, g_unichar_to_utf8(static_cast<gunichar>(character), bytes));
  }
  std::string path_;
  std::string all_characters_;
};

const FontFolder& Font300() {
  static const FontFolder folder;
  return folder;
}

// As BM_ExportAscii18 in C, with the font read and laid over the built-in one.
void BM_ExportAsciiWithFont300(benchmark::State& state) {
  RunEachPass(state, {"export", "--kind", "18", "--set", "ascii", "--font", Font300().Font(),
                      "--format", "c"});
}
BENCHMARK(BM_ExportAsciiWithFont300)->Unit(benchmark::kMicrosecond);

// The sheet of the ASCII set (95 displays) or of all 300 characters, as PNG (argument 0) or
// SVG (1), written to a file each pass.
void RunSheet(benchmark::State& state, const std::vector<std::string>& characters) {
  const bool svg = state.range(0) == 1;
  std::vector<std::string> arguments = {"sheet",
                                        "--kind",
                                        "18",
                                        "--font",
                                        Font300().Font(),
                                        "--output",
                                        Font300().File(svg ? "sheet.svg" : "sheet.png")};
  arguments.insert(arguments.end(), characters.begin(), characters.end());
  RunEachPass(state, arguments);
  state.SetLabel(svg ? "svg" : "png");
}
void BM_SheetAsciiWithFont300(benchmark::State& state) { RunSheet(state, {"--set", "ascii"}); }
BENCHMARK(BM_SheetAsciiWithFont300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
void BM_SheetAll300(benchmark::State& state) {
  RunSheet(state, {"--chars", Font300().AllCharacters()});
}
BENCHMARK(BM_SheetAll300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
