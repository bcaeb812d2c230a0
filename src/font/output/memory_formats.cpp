// Writes memory images as hex lines, source arrays, JSON or raw bytes. Texts are appended piece
// by piece: a literal joined in front of a temporary string is misread by GCC 12 at -O3 as an
// overlapping copy (-Wrestrict).
#include "font/output/memory_formats.h"

#include <initializer_list>

#include "core/segments/code_word.h"

namespace {

std::string Description(const MemoryHeading& heading, const MemoryImage& image) {
  std::string text = "The memory image of ";
  text += heading.module;
  text += " from address ";
  text += HexWordText(image.first_address, 2);
  text += ", ";
  text += std::to_string(image.bytes.size());
  text += " bytes, made by tavik-font.";
  return text;
}

// Chosen once for the whole image, so that its addresses line up. The sum is one past the last
// address: 16 bytes from 0xF0 reach exactly 0x100 and keep two digits, a 17th byte makes it four.
int AddressDigits(const MemoryImage& image) {
  return image.first_address + image.bytes.size() > 0x100 ? 4 : 2;
}

// Goes by positions, not bytes, so addresses that belong to no position get no line. A hex digit
// covers four bits, so a 16-bit position asks for four digits.
std::string PositionLines(const MemoryHeading& heading, const MemoryImage& image) {
  std::string text;
  for (const MemoryPosition& position : image.positions) {
    text += HexWordText(position.address, AddressDigits(image));
    text += ": ";
    text += HexWordText(position.word, heading.position_bits / 4);
    text += '\n';
  }
  return text;
}

// What each byte is: its address and the position it belongs to.
std::vector<std::string> ByteLabels(const MemoryHeading& heading, const MemoryImage& image) {
  // Every byte starts as "unused", and the loop below overwrites those that a position covers.
  std::vector<std::string> positions(image.bytes.size(), "unused");
  const std::size_t bytes = static_cast<std::size_t>(heading.position_bits / 8);
  for (const MemoryPosition& position : image.positions) {
    // Subtracting the first address turns an address into an index. With a first address of 0x10,
    // a 16-bit position at 0x12 labels bytes 2 and 3. Each position must lie wholly inside the
    // image's range.
    for (std::size_t b = 0; b < bytes; ++b)
      positions[position.address - image.first_address + b] = position.label;
  }
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::string label =
        HexWordText(image.first_address + static_cast<uint32_t>(i), AddressDigits(image));
    label += ' ';
    label += positions[i];
    labels.push_back(std::move(label));
  }
  return labels;
}

// A byte a row, each with its label as a comment.
std::string ByteRows(const MemoryHeading& heading, const MemoryImage& image,
                     std::string_view indent, std::string_view comment) {
  // One label per byte in the same order, so the index below serves both lists.
  const std::vector<std::string> labels = ByteLabels(heading, image);
  std::string rows;
  for (std::size_t i = 0; i < image.bytes.size(); ++i) {
    rows += indent;
    rows += HexWordText(image.bytes[i], 2);
    // The comma has to come before the comment, which runs to the end of the line. The one after
    // the last byte is allowed in C initializers and Python lists.
    rows += ",  ";
    rows += comment;
    rows += ' ';
    rows += labels[i];
    rows += '\n';
  }
  return rows;
}

// A frame's bytes between `open` and `close`.
std::string FrameRow(const MemoryImage& image, std::string_view open, std::string_view close,
                     bool decimal) {
  std::string row(open);
  for (std::size_t i = 0; i < image.bytes.size(); ++i) {
    // Commas go only between values, because JSON allows none after the last. What follows the
    // row, line end included, comes from `close`.
    if (i > 0) row += ", ";
    row += decimal ? std::to_string(image.bytes[i]) : HexWordText(image.bytes[i], 2);
  }
  row += close;
  return row;
}

// A row's end with its label as a comment.
std::string CommentedEnd(std::string_view close, std::string_view comment,
                         const std::string& label) {
  std::string end(close);
  end += ",  ";
  end += comment;
  end += ' ';
  end += label;
  end += '\n';
  return end;
}

// "[4]", "[6][4]".
std::string Dimensions(std::initializer_list<std::size_t> sizes) {
  std::string text;
  for (std::size_t size : sizes) {
    text += '[';
    text += std::to_string(size);
    text += ']';
  }
  return text;
}

// Built from the iterator range, so zero bytes are kept and do not end the string.
std::string Bytes(const MemoryImage& image) {
  return std::string(image.bytes.begin(), image.bytes.end());
}

}  // namespace

std::string FormatMemoryImage(TableFormat format, const MemoryHeading& heading,
                              const MemoryImage& image) {
  const std::string description = Description(heading, image);
  switch (format) {
    case TableFormat::C:
    case TableFormat::Arduino:
      return CArraySource(format, description, "uint8_t", heading.name,
                          Dimensions({image.bytes.size()}), ByteRows(heading, image, "  ", "//"));
    case TableFormat::Python:
      return PythonListSource(description, heading.name, ByteRows(heading, image, "    ", "#"));
    // Decimal, because JSON has no hexadecimal numbers.
    case TableFormat::Json: return FrameRow(image, "[", "]\n", true);
    case TableFormat::Hex: return PositionLines(heading, image);
    case TableFormat::Bin: return Bytes(image);
  }
  return {};
}

// Works in two steps: the first switch joins the rows of all frames, the second wraps them in what
// the format needs around them. There must be at least one image, a label for each image in the C,
// Arduino and Python formats, and the same number of bytes in each, since the first image stands
// for all in the description and the array size.
std::string FormatMemoryFrames(TableFormat format, const MemoryHeading& heading,
                               const std::vector<MemoryImage>& images,
                               const std::vector<std::string>& labels) {
  const MemoryImage& first = images.front();
  std::string rows;
  for (std::size_t f = 0; f < images.size(); ++f) {
    switch (format) {
      case TableFormat::C:
      case TableFormat::Arduino:
        rows += FrameRow(images[f], "  {", CommentedEnd("}", "//", labels[f]), false);
        break;
      case TableFormat::Python:
        rows += FrameRow(images[f], "    [", CommentedEnd("]", "#", labels[f]), false);
        break;
      case TableFormat::Json:
        // JSON has no comments, and no comma after the last row.
        rows += FrameRow(images[f], "  [", f + 1 < images.size() ? "],\n" : "]\n", true);
        break;
      case TableFormat::Hex:
        // Put before each frame but the first, so the text does not end in a blank line.
        if (f > 0) rows += '\n';
        rows += PositionLines(heading, images[f]);
        break;
      // Nothing separates the frames: three of 4 bytes give 12 bytes, and a reader finds each by
      // the frame size.
      case TableFormat::Bin: rows += Bytes(images[f]); break;
    }
  }
  const std::string description = Description(heading, first);
  switch (format) {
    case TableFormat::C:
    case TableFormat::Arduino:
      // Frames are the outer dimension and bytes the inner, matching the one braced row per frame:
      // six frames of 4 bytes give [6][4].
      return CArraySource(format, description, "uint8_t", heading.name,
                          Dimensions({images.size(), first.bytes.size()}), rows);
    case TableFormat::Python: return PythonListSource(description, heading.name, rows);
    case TableFormat::Json: {
      // The rows already carry their own commas and line ends, so only the outer brackets are
      // added.
      std::string json = "[\n";
      json += rows;
      json += "]\n";
      return json;
    }
    // Hex lines and raw bytes are complete as joined and take no description.
    default: return rows;
  }
}
