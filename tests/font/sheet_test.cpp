// The sheet: its displays checked pixel by pixel where segments lie, the SVG read as XML, and
// what is refused before anything is written.
#include <cairo.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/picture/cairo_ownership.h"
#include "font/commands/sheet_command.h"
#include "font/output/sheet_picture.h"
#include "font_run.h"

namespace {

// Runs the sheet command in-process through RunFont and judges it by the files it leaves in the
// test's folder. A PNG is loaded back as a Cairo surface; SegmentInCell turns a cell and a segment
// into a point on it, using the geometry the sheet itself is laid out with, and PixelAt reads the
// colour there. An SVG is only parsed and its elements counted. PixelAt checks neither surface nor
// bounds, so the tests assert the surface status before reading pixels.
struct Rgb {
  int red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// A lit segment is red and an unlit one white; the title test also uses kDark as the colour of the
// bare paper.
constexpr Rgb kLit{255, 0, 0};
constexpr Rgb kDark{255, 255, 255};
constexpr Rgb kGround{128, 128, 128};

// The point must lie inside the image. The stride is in bytes and may exceed four times the width,
// so the row is found on the byte pointer before the cast. A pixel is one 32-bit value with red in
// bits 16 to 23: 0xFFFF0000 gives {255, 0, 0}.
Rgb PixelAt(cairo_surface_t* image, TPoint at) {
  const auto* row =
      cairo_image_surface_get_data(image) + at.Y * cairo_image_surface_get_stride(image);
  const uint32_t value = reinterpret_cast<const uint32_t*>(row)[at.X];
  return {static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
          static_cast<int>(value & 0xFF)};
}

// Where a segment of the built-in table lies in cell `index`: the middle of its shape (the
// mean of its corners, the centre of a point's box), well inside its outline.
TPoint SegmentInCell(const SheetGeometry& geometry, std::size_t index, TSegPin segment) {
  const SegmentDefinition& definition = BuiltInSegments()[segment];
  // An ellipse is given by two opposite corners of its box, so their mean is its centre; another
  // shape is averaged over all its corners.
  const int count = definition.mode == tmEllipse ? 2 : definition.count;
  TPoint middle;
  for (int i = 0; i < count; ++i) {
    middle.X += definition.points[i].X;
    middle.Y += definition.points[i].Y;
  }
  const TPoint origin = SheetDisplayOrigin(geometry, index);
  // Multiplying before dividing keeps the fraction until the one integer division. The origin is
  // added after scaling because it is in sheet pixels already.
  const auto to_sheet = [](int design) {
    return design * kSheetPixelsPerInch / kDesignPixelsPerInch;
  };
  return {origin.X + to_sheet(middle.X / count), origin.Y + to_sheet(middle.Y / count)};
}

TEST(FontSheet, EachCellShowsItsCharactersSegmentsLitAsThePictureDoes) {
  FontFolder folder;
  // The font gives the degree sign a shape for 7 and 8 segments; its A1 and G1 are looked up below
  // as tpA and tpG.
  const std::string font = folder.Write("mine.font", "kinds 7 8\nU+00B0 = A1 B F G1\n");
  const FontRun run = RunFont({"sheet", "--preset", "seg8-a-bit0", "--font", font, "--chars",
                               "17\u00B0", "--output", folder.File("sheet.png")},
                              folder);
  ASSERT_EQ(run.status, 0) << run.err;
  // Joining both streams checks in one line that a successful run prints nothing.
  EXPECT_EQ(run.out + run.err, "");
  const SurfacePointer image(cairo_image_surface_create_from_png(folder.File("sheet.png").c_str()));
  ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  // Three characters, three cells. The size must match this geometry before any pixel is read, or
  // the computed points could miss their segments or the image.
  const SheetGeometry geometry = SheetGeometryFor(3);
  ASSERT_EQ(cairo_image_surface_get_width(image.get()), geometry.width);
  ASSERT_EQ(cairo_image_surface_get_height(image.get()), geometry.height);

  // The cell counts from 0 in the order of --chars, so 2 is the degree sign.
  struct Expected {
    std::size_t cell;
    TSegPin segment;
    Rgb colour;
  };
  // clang-format off
  const Expected expected[] = {
      {0, tpB, kLit}, {0, tpC, kLit}, {0, tpA, kDark}, {0, tpG, kDark},  // 1
      {1, tpA, kLit}, {1, tpC, kLit}, {1, tpG, kDark}, {1, tpD, kDark},  // 7
      {2, tpA, kLit}, {2, tpF, kLit}, {2, tpG, kLit},  {2, tpC, kDark},  // the font's degree sign
      {2, tpE, kDark}, {2, tpDP1, kDark},
  };
  // clang-format on
  for (const Expected& e : expected) {
    const TPoint at = SegmentInCell(geometry, e.cell, e.segment);
    EXPECT_EQ(PixelAt(image.get(), at), e.colour)
        << "cell " << e.cell << ", segment " << e.segment << " at " << at.X << "," << at.Y;
  }
  // The display's ground, as grey as the window's.
  EXPECT_EQ(PixelAt(image.get(), SheetDisplayOrigin(geometry, 2)), kGround);
}

// The title says which wiring the sheet is for, so it is never cut: a sheet of one or two
// characters is made as wide as it, and its ink ends a margin's width before the right edge.
TEST(FontSheet, TheTitleIsShownWholeOnANarrowSheet) {
  FontFolder folder;
  for (const auto& [kind, chars] : {std::pair{"8", "8"}, {"15", "8X"}, {"18", "W"}}) {
    // Each kind writes a file of its own, so no pass can read the sheet of the one before.
    const std::string path = folder.File(std::string("title") + kind + ".png");
    const FontRun run = RunFont(
        {"sheet", "--kind", kind, "--polarity", "ca", "--chars", chars, "--output", path}, folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const SurfacePointer image(cairo_image_surface_create_from_png(path.c_str()));
    ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(image.get());
    // Stays at -1 when the band holds no ink, which fails the first check below.
    int rightmost_ink = -1;
    // Only the title's band is scanned, so the displays do not count as its ink.
    for (int y = kSheetMargin; y < kSheetMargin + kSheetTitleHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        if (PixelAt(image.get(), {x, y}) != kDark) rightmost_ink = std::max(rightmost_ink, x);
      }
    }
    EXPECT_GT(rightmost_ink, kSheetMargin) << kind << ": the title is drawn";
    // The columns from half a margin before the right edge must be white; a title cut off by the
    // edge would have ink there.
    EXPECT_LT(rightmost_ink, width - kSheetMargin / 2) << kind << ": the title ends inside";
  }
}

// Counts the elements of each name; false when the text is not well-formed XML.
bool CountElements(const std::string& text, std::map<std::string, int>& counts) {
  GMarkupParser parser{};
  // GLib takes a plain function pointer, so the lambda captures nothing and the map reaches it
  // through the user data pointer.
  parser.start_element = [](GMarkupParseContext*, const gchar* name, const gchar**, const gchar**,
                            gpointer data, GError**) {
    ++(*static_cast<std::map<std::string, int>*>(data))[name];
  };
  // There is no destroy function for the user data: the map stays the caller's.
  GMarkupParseContext* context = g_markup_parse_context_new(&parser, {}, &counts, nullptr);
  // The parse call alone accepts text that stops inside an element; ending the parse is what
  // catches it. After a failed parse the second call is skipped, and the context is freed either
  // way.
  const bool parsed = g_markup_parse_context_parse(context, text.data(),
                                                   static_cast<gssize>(text.size()), nullptr) &&
                      g_markup_parse_context_end_parse(context, nullptr);
  g_markup_parse_context_free(context);
  return parsed;
}

TEST(FontSheet, AnSvgSheetIsWellFormedWithOnePicturePerCharacter) {
  FontFolder folder;
  const FontRun run = RunFont(
      {"sheet", "--preset", "seg8-a-bit0", "--set", "hex", "--output", folder.File("hex.SVG")},
      folder);
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, int> counts;
  ASSERT_TRUE(CountElements(folder.Read("hex.SVG"), counts));
  EXPECT_EQ(counts["svg"], 1);
  // Sixteen hex digits, one image element each; a name that never occurred would count as 0.
  EXPECT_EQ(counts["image"], 16);
}

TEST(FontSheet, WhatCannotBeDrawnOrWrittenIsRefusedAndTheOldFileStays) {
  FontFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    std::string output;  // written with "old" first unless it lies in a missing folder
    int status;
    std::string message;
  };
  // One character above the limit, the 1025 of the message.
  const std::string wide(kMaxSheetCharacters + 1, 'A');
  const Case cases[] = {
      {{},
       "sheet.jpg",
       2,
       "cannot write \"" + folder.File("sheet.jpg") +
           "\": a sheet is a PNG or SVG file; name one ending in .png or .svg"},
      {{},
       "missing/sheet.png",
       2,
       "cannot write \"" + folder.File("missing/sheet.png") + "\": No such file or directory"},
      {{"--chars", wide},
       "sheet.png",
       2,
       "--chars gives 1025 characters; a sheet holds at most 1024"},
      {{"--chars", "H$", "--strict"}, "sheet.png", 1, "no shape on 8 segments for $"},
      {{"--set", "greek"},
       "sheet.svg",
       2,
       "--set takes digits, hex, letters or ascii, not \"greek\""},
  };
  for (const Case& c : cases) {
    // Only an output without a slash gets an old file first; the one in the missing folder has
    // nowhere to put it.
    const bool in_folder = c.output.find('/') == std::string::npos;
    if (in_folder) folder.Write(c.output, "old");
    std::vector<std::string> arguments = {"sheet", "--preset", "seg8-a-bit0", "--output",
                                          folder.File(c.output)};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const FontRun run = RunFont(arguments, folder);
    // Status 2 is a request that cannot be carried out as given; status 1 is a character without a
    // shape under --strict.
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.err, "tavik-font: " + c.message + "\n");
    if (in_folder) {
      // A command that opened its output before finishing its checks would have emptied this file.
      EXPECT_EQ(folder.Read(c.output), "old");
    }
  }
  const FontRun no_output = RunFont({"sheet", "--preset", "seg8-a-bit0"}, folder);
  EXPECT_EQ(no_output.status, 2);
  EXPECT_EQ(no_output.err, "tavik-font: sheet needs --output FILE.png or FILE.svg\n");
}

}  // namespace
