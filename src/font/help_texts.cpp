// The help texts. The manual page says the same at more length.
#include "font/help_texts.h"

#include <deque>
#include <string>

#include "core/base/message_text.h"
#include "core/segments/display_kinds.h"
#include "font/output/table_formats.h"

namespace {

// Holds the help texts and puts together the one asked for. ProgramHelp fills this general text;
// CommandHelp finds the command's row in kCommands, appends the shared sections the row selects
// and passes the whole through Filled, which replaces the marks in braces with lists taken from
// the code. Sections with a heading begin with a line break, so plain joining leaves an empty line
// between them. The texts are raw strings: quotes and backslashes stand as typed, but a closing
// parenthesis directly followed by a quote would end one.
constexpr std::string_view kProgramHelp = R"(Usage: tavik-font COMMAND [OPTIONS]

Character tables, decoding and remapping of code words for segment LED displays, under the
wiring Tavik holds: the display kind, the polarity and the pin of each segment.
Display kinds: {kinds and} segments.

Commands:
  export    the code words of a character set, for firmware or scripts
  decode    the segments, a drawing and the characters of code words
  encode    the code word that lights the named segments
  remap     code words of one wiring re-encoded for another
  text      text, scrolling text or frames on a display of several digits
  sheet     a picture of every character of a set, as PNG or SVG
  walk      find the wiring of a display by lighting one bit at a time
  infer     the wiring a pasted table of code words was written for
  import    a pasted table re-encoded for your wiring, or kept as a font file
  presets   the settings files of common wirings shipped with the program
  modules   the driver chips and boards --module names, shipped and your own
  font      show, check or add to a font file: characters of your own

The wiring comes from --settings FILE, --preset NAME or --module NAME|FILE, else from Tavik's
own settings file, else from Tavik's defaults; --kind and --polarity override it. The characters' shapes come
from the built-in font, with the font file of --font FILE|NAME laid over it.

Run "tavik-font COMMAND --help" for a command's options, "tavik-font --version" for the
version.
Exit status: 0 done; 1 refused under --strict, or a walk that did not find every segment or
wrote its file but could not show its last line, or look-alikes that font check found; 2
nothing done (bad use, a file that cannot be read or written, bad pins, a board that cannot be
reached or fails); 130 Ctrl+C stopped a command that drives a board, which is left dark.
)";

// Joined to export, decode, text and sheet. The font commands explain --font in their own text,
// since for "font add" it names the file to change, not a layer over the built-in font.
constexpr std::string_view kFontOption = R"(
Font option:
  --font FILE|NAME     a font file laid over the built-in font: its characters
                       replace or add to the built-in ones, and a line with no
                       places takes a character out. A NAME is looked up as
                       NAME.font in ~/.config/tavik/fonts, then in the fonts
                       shipped with the program. See "tavik-font font --help".
)";

// Joined to export, text, sheet and import. The text of "font show" sends its reader to "export
// --help" for these two options, so export has to keep this section. Both options together flip
// top and bottom: a half turn takes a place at (x, y) to (-x, -y), and the mirror then takes that
// to (x, -y).
constexpr std::string_view kTurnOptions = R"(
Turned displays:
  --rotate 180         the display is mounted upside down: each shape is turned
                       (a point lands top left, which only 18 segments have; else
                       it is left out and reported) and text runs the other way
  --mirror             the display is read through a mirror: left and right swap
                       (points are left out); with --rotate 180, top and bottom
)";

// Joined to the commands that work under a single wiring, "font add" among them. It holds a mark
// for the kinds, so it has to be joined before Filled runs. Commands that take two wirings, or
// find one, describe their options in their own texts instead.
constexpr std::string_view kWiringOptions = R"(
Wiring options:
  --settings FILE      a Tavik settings file (File > Save writes one)
  --preset NAME        a shipped settings file (see "tavik-font presets")
  --module NAME|FILE   a driver chip or board (see "tavik-font modules"): the
                       wiring of its digits; text writes the memory image it takes
  --kind N             {kinds or} segments, over the file's
  --polarity cc|ca     common cathode or common anode, over the file's
Without --settings, --preset and --module, Tavik's own config.ini is read when there is one.
Pins are read as Tavik reads them (a pin edit holds two characters). Pins that Tavik shows
with a red label (empty, out of range, doubled), a negative pin, a pin the file leaves out and
a file with no Tavik settings stop the command.
)";

// The formats mark ends its line and the description starts on the next, so a longer list of
// formats does not upset the columns. Two examples for the details: the ascii set, 32 to 126, has
// 95 characters, and with bin a two-byte word 0x1A2B comes out as the bytes 2B 1A. The closing
// paragraph about --port leads to the board section, which CommandHelp appends after the wiring,
// font and turning sections.
constexpr std::string_view kExportHelp = R"(Usage: tavik-font export [OPTIONS]

Encodes each character of a set into the code word that shows it under the wiring.

Options:
  --set digits|hex|letters|ascii   the characters (default hex); ascii is 32 to 126
  --chars TEXT         these characters instead, in this order
  --format {formats}
                       c (the default) and arduino: a header that compiles as
                       it stands, a static const array of uint8_t, uint16_t or
                       uint32_t by the display's width behind an include guard,
                       arduino in PROGMEM; python: a list; json: kind, polarity
                       and each character's value; hex: one word and its
                       character a line; bin: the words little-endian, 1, 2 or
                       4 bytes each
  --name NAME          the array's name (default seg_ and the set's name): an
                       identifier that is no keyword of the format's language
  --output FILE        write there instead of standard output: a file is
                       replaced whole (links followed, permissions kept), a
                       device, FIFO or /dev/stdout written into; a read-only
                       file, every file being read and Tavik's config.ini
                       are refused
  --strict             a character the display cannot show is an error;
                       without it, it is reported and exported as the blank word
With --port the board shows each character's word in turn, and each is printed as it shows
("0x3F 0", as --format hex writes it); no table is written.
)";

// Has no options list of its own, because the wiring and font sections supply every option the
// command takes. The three notations name the same word: 0x3F, 0b111111 and 63 decode alike.
constexpr std::string_view kDecodeHelp = R"(Usage: tavik-font decode [OPTIONS] WORD...

For each word (0x hexadecimal, 0b binary or decimal): the names of the lit segments in the
order of Tavik's segment table, a drawing of the display, and the characters of the font
that give exactly that word. Set bits that no segment occupies are reported.
)";

// The segments are named directly, so no character shape is looked up and the font section is not
// joined. One word is shown and kept, so the row asks for the port options without those for
// playback.
constexpr std::string_view kEncodeHelp = R"(Usage: tavik-font encode [OPTIONS] SEGMENT...

The code word that lights the named segments under the wiring: the word Tavik shows when
those segments are lit in its picture, and the inverse of decode. Segments are named as the
pin edits name them (A1, B, DP1, in any case); a segment named twice is lit once. With --port
the board shows the word too, and keeps showing it.
)";

// Stands alone: no shared section is joined and it holds no marks. The two sides have matching
// options, a file, a preset or a module each, and these have to agree with the names listed for
// remap in Commands().
constexpr std::string_view kRemapHelp =
    R"(Usage: tavik-font remap (--from FILE | --from-preset NAME | --from-module NAME)
                        (--to FILE | --to-preset NAME | --to-module NAME) [--strict] WORD...

Re-encodes code words written for the wiring of one settings file into the wiring of another,
matching segments by their place on the display; one word a line.

Options:
  --from FILE          the settings file the words were written for
  --from-preset NAME   a shipped settings file instead (see "tavik-font presets")
  --from-module NAME   the digit wiring of a module instead (see "tavik-font modules")
  --to FILE            the settings file of the display they are for
  --to-preset NAME     a shipped settings file instead
  --to-module NAME     the digit wiring of a module instead
  --strict             a lit segment or bit with no place on the other display
                       is an error; without it, it is reported and dropped
)";

// The --order example, traced: with 2013 the first digit goes to position 2, the second to 0, the
// third to 1 and the fourth to 3, so 1234 is written as 2 3 1 4. For --layout segments, a segment
// on pin 3 that is lit in the digits written 0 and 2 gives bits 0 and 2 of the word at position 3,
// which is 5. That is why the digit limit is the number of bits in the kind's word. The frame "A1
// B|C||" has three bars and so four digits, the last two blank.
constexpr std::string_view kTextHelp = R"(Usage: tavik-font text --digits N [OPTIONS] TEXT
       tavik-font text --digits N --scroll [OPTIONS] TEXT
       tavik-font text --digits N --frames FILE [OPTIONS]
       tavik-font text --module NAME|FILE [OPTIONS] TEXT

Encodes text for a display of N digits: one code word per digit under the wiring, as export
encodes a character. A "." or "," after a character lights that digit's point (DP1) instead of
taking a digit; a point with no character before it takes a blank digit. Shorter text is
padded with blanks; longer text is an error unless it scrolls. Put "--" before a TEXT that
starts with "-".

With --module the module gives the digits, their memory places and the colon, and text writes
the memory image its chip takes: hex gives a line ADDRESS: WORD for each position; c,
arduino, python and json an array of bytes over the whole address range, unused ones 0, each
named in a comment, ready to send as one block; bin those bytes.

Options:
  --digits N           the display's digits: 1 to 64; with --layout segments at most
                       8, 16 or 24, one bit of the kind's word per digit
  --align left|right   where shorter text sits (default right, as numbers stand)
  --colon D:SEGMENT    a colon wired as a segment of digit D (D counted from the
                       left from 1; usually DP1 or DP2): ":" in the text lights it
                       and takes no digit
  --colon-bit D:BIT    a colon wired to a spare bit of digit D's word
  --order FIGURES      the order the digits are wired in: the k-th figure is the
                       position, among the words written (0 first), of the k-th
                       digit from the left; each of 0 to N-1 once, separated by
                       commas above ten digits; or reverse. The words come out in
                       that order: --digits 4 --order 2013 1234 writes 2 3 1 4
  --scroll             the frames of the text moving through the display one digit
                       a step, entering on the right; the first frame is blank, so
                       that played in a loop every step moves by one digit
  --frames FILE        one frame a line, for animations: text, or the segment
                       names of each digit separated by "|" ("A1 B|C||" for 4
                       digits; a "|" may end the line); an empty line is blank
  --layout digits|segments
                       digits (the default): one word per digit; segments: the
                       table of a driver chip (TM16xx, HT16K33, MAX7219 without
                       decoding) that drives a common-anode display's segment
                       lines, one word per memory position: a segment's pin is
                       its position, bit d the d-th digit written (see --order).
                       The chip drives the lines, so a lit segment is a 1 bit
                       whatever the polarity says
  --format {formats}
                       as export; one text gives a list (hex on one line), and
                       --scroll and --frames an array [frames][words] (a list of
                       lists, hex one frame a line, bin frame after frame)
  --name NAME          the array's name (default seg_text)
  --output FILE        write there instead of standard output
  --strict             a character the display cannot show, or a point on a
                       display without one, is an error; without it, it is
                       reported and shown blank or left out
Text is at most 1024 characters; a frames file at most 1024 lines and 1 MiB.
With --port the frames play on the board, which shows one digit (--digits 1), and each is
printed as it shows ("0x76 [H]"); no table is written.
)";

// There is no --format here, as the extension of the output file chooses between PNG and SVG. The
// row joins the wiring, font and turning sections but none for a board, matching the options
// Commands() accepts for sheet.
constexpr std::string_view kSheetHelp =
    R"(Usage: tavik-font sheet --output FILE.png|FILE.svg [OPTIONS]

Draws every character of a set under the wiring and the font as a grid of small displays,
drawn as Tavik's picture draws them (lit segments red), each with its character and its code
word beneath: a font is checked by looking at it. The file's extension, .png or .svg, says
its format.

Options:
  --output FILE        the picture to write: a file is replaced whole (links
                       followed, permissions kept); a read-only file, every
                       file being read and Tavik's config.ini are refused
  --set digits|hex|letters|ascii   the characters (default hex)
  --chars TEXT         these characters instead, in this order; at most 1024
  --strict             a character the display cannot show is an error;
                       without it, it is reported and drawn blank
)";

// An example of the test words: for bit 3 of an 8-bit word it is 0x08, or 0xF7 when inverted for
// common anode. The paragraph on kind and polarity narrows the wiring section that follows, which
// says that bad pins stop a command: the walk does not read pins, since it is there to find them.
constexpr std::string_view kWalkHelp = R"(Usage: tavik-font walk --output FILE [OPTIONS]
       tavik-font walk --sketch [OPTIONS]

Finds how a display is wired. For each bit of the code word it prints the word with only that
bit set (inverted for common anode); send it to the display with your own code and type the
name of the segment that lit, or an empty line when none did. At the end it writes a settings
file with those pins, for File > Load in Tavik and for --settings.

Options:
  --output FILE        the settings file to write: a new one, or one that holds
                       Tavik's settings, whose other contents stay
  --sketch             print the test words as one C header instead, for a
                       one-shot test program
With --port the board lights each bit itself: type only the segment that lit. A board that
fails or is unplugged, and Ctrl+C, end the walk with nothing written.
The kind and polarity come from the wiring options; the pins are not read. The walk ends
with nothing written when the answers run out, hold a NUL byte, run past 4096 bytes in a
line, or name no free segment 10 times in a row for one bit.
)";

// Joined to infer and import, which read a pasted array in the same way, so a change here shows in
// both. The raw string matters for the bytes example: in an ordinary literal its escapes would
// turn into the bytes themselves. With --start A, the second entry stands for B and the third for
// C.
constexpr std::string_view kArrayInput = R"(
Reading the array:
FILE is source text as pasted from a library, a tutorial or a seller's sketch (- reads
standard input): C, C++ and Arduino arrays (PROGMEM too) of hexadecimal, binary, B-literal,
decimal or octal numbers, Python lists and bytes literals (b'\x3F\x06'), JSON arrays of
numbers or of strings such as "0x3F", or plain words separated by blanks or commas; // /* */
and # comments are skipped. A comment after an entry that names one character (/* A */, // 7,
// space) is its label; a comment ending a row names one character per entry of the row. FILE
is a regular file of at most 1 MiB; pipe anything else in on standard input.
  --array NAME         the array to read when the text holds several
  --chars TEXT         the character each entry stands for, in order
  --start CHAR         the first entry's character; the others follow by code
)";

// Lists its own --kind, with a mark for the kinds, because the wiring is the result here and the
// wiring section is not joined. Elimination in numbers: when seven segments of an 8-bit word have
// their bits and one segment is never lit, it takes the eighth bit; with two unlit segments two
// bits are left, nothing tells them apart, and both pins stay empty. The status 1 given for a tie
// is kExitReported.
constexpr std::string_view kInferHelp =
    R"(Usage: tavik-font infer FILE|- [--array NAME] [--chars TEXT | --start CHAR]
                         [--kind N] [--output FILE]

Says under which wiring the entries of a pasted array are the characters they stand for: the
kind (by the width of the words, or --kind), the polarity and the bit of every segment, found
as the assignment of bits to segments that agrees best with the built-in font, so that a few
characters drawn otherwise do not mislead it. Which character each entry is: --chars,
--start, else the entries' labels when every entry that lights anything has one, else the
usual layouts in turn (ASCII from code 0, ASCII from the space, the digits 0-9 then A-F).
Entries that light nothing are not defined and take no part.

It prints the layout, kind, polarity, each segment's bit, how many entries are the built-in
shapes and which are drawn otherwise, and the segments no entry lights: such a segment takes
the one bit left when exactly one is, "by elimination", else its pin stays empty (Tavik shows
its label red). When two wirings explain the entries equally well both are printed, nothing
is written and the exit status is 1.

Options:
  --kind N             {kinds or} segments instead of those of the words' width
  --output FILE        write the wiring as a settings file (a new one, or one that
                       holds Tavik's settings, whose other contents stay) for
                       File > Load in Tavik and for --settings
)";

// Two wirings are at work, the one the array was written for and the target's, so the shared
// wiring section is left out and both are described here. With --as-font there is no target, as a
// font file names places on the display and not bits. CommandHelp appends the array section, which
// explains --array, --chars and --start, and then the turning section.
constexpr std::string_view kImportHelp =
    R"(Usage: tavik-font import FILE|- (--from FILE | --from-preset NAME | --infer)
                          (--to FILE | --to-preset NAME) [--format F] [--name N] [--output FILE]
       tavik-font import FILE|- (--from FILE | --from-preset NAME | --infer)
                          --as-font FONT [--chars TEXT | --start CHAR] [--all]

Re-encodes a whole pasted array, same length and order, from the wiring it was written for to
yours, each entry's label kept as its comment; an entry that lights nothing stays so (the
target's dark word). With --as-font it writes the shapes the entries light as a font file
instead, so that another author's shapes become your own font; the characters the built-in
font draws the same are left out unless --all.

Options:
  --from FILE          the settings file the array was written for
  --from-preset NAME   a shipped settings file instead (see "tavik-font presets")
  --infer              the wiring infer finds (--kind as for infer); a tie is refused
  --to FILE            the settings file of your display
  --to-preset NAME     a shipped settings file instead
  --format {formats}
                       as export (default c)
  --name NAME          the array's name (default the array's own, else seg_table)
  --output FILE        write there instead of standard output
  --as-font FONT       write a font file of the shapes instead
  --all                with --as-font, keep the shapes the built-in font has too
A bit no segment of the source occupies, or a segment the target has no place for, is
reported and dropped.
)";

// Shared by the rows for "font" and its three verbs, so asking for help on one verb shows all of
// them. Only "font add" also gets the wiring section: --word is a code word, and the wiring is
// needed to tell which places its bits light. The statuses named for check follow the general
// ones: 2 for a file with problems, 1 for a finished check that found look-alikes.
constexpr std::string_view kFontHelp =
    R"(Usage: tavik-font font show [--font FILE|NAME] [--kind N] [--rotate 180] [--mirror]
       tavik-font font check FILE
       tavik-font font add --font FILE CHAR (--segments NAMES | --word WORD) [OPTIONS]

Characters of your own, in a font file: plain UTF-8 text, one character a line with the places
it lights, under a line that says which kinds of display the lines are for:

  # a degree sign and a seven with a hook
  kinds 7 8
  U+00B0 = A1 B F G1
  7 = A1 B C F

The places are named as Tavik's pin edits name them: A1 A2 B C D1 D2 E F G1 G2 H J K L M N
DP1 DP2, a whole bar by its left half's name (A1, D1, G1 on 7 and 8 segments, A1 and D1 on
15). A character is written as itself or as U+ and its hexadecimal code, the way to write a
space, "#" or "=". "#" starts a comment. A line with no places takes the character out. A
file may hold several kinds lines: 15 segments can have shapes of their own.

  show    print the built-in font (with --font, that font over it) as a file to start
          from, each shape with a drawing in a comment; --kind N prints one kind;
          --rotate 180 and --mirror turn every shape (see "tavik-font export --help")
  check   check a font file: every problem with its line number (exit status 2), then
          the characters it makes look the same as others (exit status 1)
  add     give CHAR a shape in the font file FILE (made when missing): --segments
          "A1 B C" names the places, --word 0x.. is a code word under the wiring (a
          pattern clicked in Tavik, its code word copied); every other line stays, and
          two adds at once each keep their line
)";

// Complete as it stands: presets has no options or operands in Commands(), so its row joins no
// section.
constexpr std::string_view kPresetsHelp = R"(Usage: tavik-font presets

Lists the settings files of common wirings shipped with the program: name, file and what it
wires. Use a name with --preset, or load the file in Tavik with File > Load.
)";

// Like presets, complete without a shared section. The user's own modules are named first because
// that is the order of the list.
constexpr std::string_view kModulesHelp = R"(Usage: tavik-font modules

Lists the modules --module finds by name: your own (tavik/modules/NAME.ini beside Tavik's
config.ini) first, then those shipped with the program; name, file and what it is, a line
each. A module file is a settings file of one digit's wiring with a [Module] section that
says where the digits lie in the chip's memory (see "man tavik-font").
)";

// Joined to every command that can drive a board: export, encode, text and walk. The playback
// options are a separate text because encode and walk have no series of words to play.
constexpr std::string_view kPortOptions = R"(
Board options:
  --port DEVICE        show the words on a board with Tavik's firmware on this
                       serial port (/dev/ttyACM0, /dev/ttyUSB0): see the README,
                       "Trying it on the board", and firmware/README.md
  --baud N             the port's rate (default 115200, the firmware's)
)";

// Begins without a line break, unlike the headed sections, because it continues the list in
// kPortOptions and must come directly after it. As an example, four words with --interval 500 and
// --loop 3 are held for 4 x 3 x 500 ms, six seconds.
constexpr std::string_view kPlaybackOptions =
    R"(  --interval MS        with --port: how long each word shows before the next,
                       0 to 60000 (default 500)
  --loop N             with --port: play the words N times (default 1); 0 plays
                       them until Ctrl+C, which leaves the board dark
)";

// One value instead of two flags, so that playback options without the port options they depend on
// cannot be asked for.
enum class BoardHelp { kNone, kPort, kPortAndPlayback };

// Rows are filled by position, so the order of the members is part of every row in kCommands: two
// neighbouring flags exchanged would still compile and show the wrong sections. The defaults let a
// row stop after font_option when it needs none of the later sections.
struct CommandText {
  // Compared whole, so a verb is part of the name, with one space between, as RunCommandLine
  // builds it.
  std::string_view name;
  // The command's own part, with its marks still in place; CommandHelp fills them in a copy.
  std::string_view text;
  bool wiring_options;
  bool font_option;
  // Set for commands that read a pasted array, which adds kArrayInput.
  bool array_input = false;
  // Should be set where Commands() accepts kRotateOption and kMirrorFlag, so that the help and the
  // parser agree.
  bool turn_options = false;
  BoardHelp board = BoardHelp::kNone;
};

// RunCommandLine dereferences the result of CommandHelp, so each command it can run needs a row
// here. The plain "font" row is no command in Commands(), but it serves "font" typed without a
// verb. Names are unique, so the order of rows has no effect. Read by position, the encode row
// says: wiring section yes, font, array and turning sections no, port options without playback.
constexpr CommandText kCommands[] = {
    {"export", kExportHelp, true, true, false, true, BoardHelp::kPortAndPlayback},
    {"decode", kDecodeHelp, true, true},
    {"encode", kEncodeHelp, true, false, false, false, BoardHelp::kPort},
    {"remap", kRemapHelp, false, false},
    {"text", kTextHelp, true, true, false, true, BoardHelp::kPortAndPlayback},
    {"walk", kWalkHelp, true, false, false, false, BoardHelp::kPort},
    {"infer", kInferHelp, false, false, true},
    {"import", kImportHelp, false, false, true, true},
    {"sheet", kSheetHelp, true, true, false, true},
    {"presets", kPresetsHelp, false, false},
    {"modules", kModulesHelp, false, false},
    {"font", kFontHelp, false, false},
    {"font show", kFontHelp, false, false},
    {"font check", kFontHelp, false, false},
    {"font add", kFontHelp, true, false},
};

// `text` with each "{formats}" replaced by the format names as a usage line writes them and
// each "{kinds and}" and "{kinds or}" by the kinds' names in a sentence: the lists come from
// the code's own lists, never typed into a text.
std::string Filled(std::string_view text) {
  // Each mark is paired with its replacement, built anew on each call. A mark not listed here is
  // left in the text as it stands, so a misspelt one would be shown to the user.
  const std::pair<std::string_view, std::string> kFills[] = {
      {"{formats}", ChoiceBars(TableFormatNames())},
      {"{kinds and}", ChoiceSentence(DisplayKindNames(), "and")},
      {"{kinds or}", ChoiceSentence(DisplayKindNames(), "or")},
  };
  // Works on a copy, since the texts are constants and a replacement may change the length.
  std::string filled(text);
  for (const auto& [mark, value] : kFills) {
    // The step runs after the replacement, so it skips the inserted value: with a mark at 40 and a
    // value of 20 characters, the search goes on from 60. A value that held its own mark would
    // therefore not be replaced again without end.
    for (std::size_t at = filled.find(mark); at != std::string::npos;
         at = filled.find(mark, at + value.size()))
      filled.replace(at, mark.size(), value);
  }
  return filled;
}

}  // namespace

// Filled on the first call and kept in a static string, so the returned view stays valid until the
// program ends.
std::string_view ProgramHelp() {
  static const std::string help = Filled(kProgramHelp);
  return help;
}

// Gives the finished help of one command, or nullopt for a name without a row. The view points
// into storage kept here, so the caller need not copy it. That storage is shared and grows without
// a lock, so calls must not overlap between threads.
std::optional<std::string_view> CommandHelp(std::string_view command) {
  for (const CommandText& entry : kCommands) {
    if (entry.name != command) continue;
    // Joined once, kept for the life of the program.
    static std::deque<std::string> joined;  // growing keeps earlier texts in place
    // A string of its own, so that sections can be added without touching the constant.
    std::string text(entry.text);
    // The order of these tests is the order on the screen. For export it gives its own text, then
    // wiring, font, turning, port and playback; for import its own text, then array and turning.
    if (entry.wiring_options) text += kWiringOptions;
    if (entry.font_option) text += kFontOption;
    if (entry.array_input) text += kArrayInput;
    if (entry.turn_options) text += kTurnOptions;
    // Playback also passes this test, so its heading and port options are in place before the next
    // line adds to their list.
    if (entry.board != BoardHelp::kNone) text += kPortOptions;
    if (entry.board == BoardHelp::kPortAndPlayback) text += kPlaybackOptions;
    // Filled after joining, because shared sections hold marks too: the wiring section has one for
    // the kinds.
    joined.push_back(Filled(text));
    return joined.back();
  }
  // A caller that takes names from the user has to test for this before using the result.
  return std::nullopt;
}
