// Writes memory images as hex lines, source arrays, JSON or raw bytes.
#include "font/output/memory_formats.h"

#include "core/segments/code_word.h"

namespace {

std::string Description(const MemoryHeading& heading, const MemoryImage& image) {
  return "The memory image of " + heading.module + " from address " +
         HexWordText(image.first_address, 2) + ", " + std::to_string(image.bytes.size()) +
         " bytes, made by tavik-font.";
}

int AddressDigits(const MemoryImage& image) {
  return image.first_address + image.bytes.size() > 0x100 ? 4 : 2;
}

std::string PositionLines(const MemoryHeading& heading, const MemoryImage& image) {
  std::string text;
  for (const MemoryPosition& position : image.positions) {
    text += HexWordText(position.address, AddressDigits(image)) + ": " +
            HexWordText(position.word, heading.position_bits / 4) + "\n";
  }
  return text;
}

// What each byte is: its address and the position it belongs to.
std::vector<std::string> ByteLabels(const MemoryHeading& heading, const MemoryImage& image) {
  std::vector<std::string> labels(image.bytes.size(), "unused");
  const std::size_t bytes = static_cast<std::size_t>(heading.position_bits / 8);
  for (const MemoryPosition& position : image.positions) {
    for (std::size_t b = 0; b < bytes; ++b)
      labels[position.address - image.first_address + b] = position.label;
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i] = HexWordText(image.first_address + static_cast<uint32_t>(i), AddressDigits(image)) +
                " " + labels[i];
  }
  return labels;
}

std::string ByteRows(const MemoryHeading& heading, const MemoryImage& image,
                     std::string_view indent, std::string_view comment) {
  const std::vector<std::string> labels = ByteLabels(heading, image);
  std::string rows;
  for (std::size_t i = 0; i < image.bytes.size(); ++i) {
    rows += std::string(indent) + HexWordText(image.bytes[i], 2) + ",  " + std::string(comment) +
            " " + labels[i] + "\n";
  }
  return rows;
}

std::string FrameRow(const MemoryImage& image, std::string_view open, std::string_view close,
                     bool decimal) {
  std::string row(open);
  for (std::size_t i = 0; i < image.bytes.size(); ++i) {
    if (i > 0) row += ", ";
    row += decimal ? std::to_string(image.bytes[i]) : HexWordText(image.bytes[i], 2);
  }
  return row + std::string(close);
}

std::string Bytes(const MemoryImage& image) {
  return std::string(image.bytes.begin(), image.bytes.end());
}

}  // namespace

std::string FormatMemoryImage(TableFormat format, const MemoryHeading& heading,
                              const MemoryImage& image) {
  const std::string description = Description(heading, image);
  const std::string dimension = "[" + std::to_string(image.bytes.size()) + "]";
  switch (format) {
    case TableFormat::C:
    case TableFormat::Arduino:
      return CArraySource(format, description, "uint8_t", heading.name, dimension,
                          ByteRows(heading, image, "  ", "//"));
    case TableFormat::Python:
      return PythonListSource(description, heading.name, ByteRows(heading, image, "    ", "#"));
    case TableFormat::Json: return FrameRow(image, "[", "]\n", true);
    case TableFormat::Hex: return PositionLines(heading, image);
    case TableFormat::Bin: return Bytes(image);
  }
  return {};
}

std::string FormatMemoryFrames(TableFormat format, const MemoryHeading& heading,
                               const std::vector<MemoryImage>& images,
                               const std::vector<std::string>& labels) {
  const MemoryImage& first = images.front();
  const std::string description = Description(heading, first);
  std::string rows;
  for (std::size_t f = 0; f < images.size(); ++f) {
    switch (format) {
      case TableFormat::C:
      case TableFormat::Arduino:
        rows += FrameRow(images[f], "  {", "},  // " + labels[f] + "\n", false);
        break;
      case TableFormat::Python:
        rows += FrameRow(images[f], "    [", "],  # " + labels[f] + "\n", false);
        break;
      case TableFormat::Json:
        rows += FrameRow(images[f], "  [", f + 1 < images.size() ? "],\n" : "]\n", true);
        break;
      case TableFormat::Hex: rows += (f > 0 ? "\n" : "") + PositionLines(heading, images[f]); break;
      case TableFormat::Bin: rows += Bytes(images[f]); break;
    }
  }
  switch (format) {
    case TableFormat::C:
    case TableFormat::Arduino:
      return CArraySource(
          format, description, "uint8_t", heading.name,
          "[" + std::to_string(images.size()) + "][" + std::to_string(first.bytes.size()) + "]",
          rows);
    case TableFormat::Python: return PythonListSource(description, heading.name, rows);
    case TableFormat::Json: return "[\n" + rows + "]\n";
    default: return rows;
  }
}
