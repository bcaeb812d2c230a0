// Finds a named section in the bytes of an ELF file, so that data placed there at build time
// can be read back from the program's own file.
#include "core/version/elf_section_reader.h"

namespace {

constexpr uint8_t kClass32 = 1;
constexpr uint8_t kClass64 = 2;
constexpr uint8_t kLittleEndian = 1;
constexpr uint8_t kBigEndian = 2;
constexpr uint32_t kSectionWithoutFileBytes = 8;  // SHT_NOBITS
constexpr uint16_t kExtendedSectionIndex = 0xFFFF;

// Whether [offset, offset + size) lies inside a buffer of `available` bytes, without overflow.
bool Fits(uint64_t offset, uint64_t size, uint64_t available) {
  return offset <= available && size <= available - offset;
}

// Reads the file's integers in its own byte order; callers check bounds first.
class FieldReader {
 public:
  FieldReader(std::span<const uint8_t> file, bool big_endian)
      : file_(file), big_endian_(big_endian) {}

  uint64_t Read(uint64_t offset, size_t width) const {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
      const uint64_t byte = file_[offset + (big_endian_ ? i : width - 1 - i)];
      value = (value << 8) | byte;
    }
    return value;
  }

 private:
  std::span<const uint8_t> file_;
  bool big_endian_;
};

// Where the fields sit in the file header and in a section header of each class.
struct Layout {
  size_t file_header_size;
  size_t address_width;  // Width of offsets and sizes.
  size_t section_header_offset_field;
  size_t section_header_size_field;
  size_t section_count_field;
  size_t name_table_index_field;
  size_t section_header_size;
  size_t name_field;
  size_t type_field;
  size_t link_field;
  size_t offset_field;
  size_t size_field;
};

constexpr Layout kLayout32 = {52, 4, 32, 46, 48, 50, 40, 0, 4, 24, 16, 20};
constexpr Layout kLayout64 = {64, 8, 40, 58, 60, 62, 64, 0, 4, 40, 24, 32};

struct Section {
  uint32_t name = 0;
  uint32_t type = 0;
  uint32_t link = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
};

}  // namespace

std::optional<std::span<const uint8_t>> FindElfSection(std::span<const uint8_t> file,
                                                       std::string_view name) {
  constexpr size_t kIdentSize = 16;
  if (file.size() < kIdentSize || file[0] != 0x7F || file[1] != 'E' || file[2] != 'L' ||
      file[3] != 'F')
    return std::nullopt;
  const Layout* layout = file[4] == kClass32   ? &kLayout32
                         : file[4] == kClass64 ? &kLayout64
                                               : nullptr;
  if (layout == nullptr || (file[5] != kLittleEndian && file[5] != kBigEndian)) return std::nullopt;
  if (file.size() < layout->file_header_size) return std::nullopt;
  const FieldReader field(file, file[5] == kBigEndian);

  const uint64_t headers_offset =
      field.Read(layout->section_header_offset_field, layout->address_width);
  const uint64_t header_size = field.Read(layout->section_header_size_field, 2);
  uint64_t section_count = field.Read(layout->section_count_field, 2);
  uint64_t name_table_index = field.Read(layout->name_table_index_field, 2);
  if (headers_offset == 0 || headers_offset > file.size() ||
      header_size < layout->section_header_size)
    return std::nullopt;

  const auto read_section = [&](uint64_t index) -> std::optional<Section> {
    // The offset is inside the file, the index below 2^32 and the size below 2^16: no overflow.
    const uint64_t at = headers_offset + index * header_size;
    if (!Fits(at, header_size, file.size())) return std::nullopt;
    Section section;
    section.name = static_cast<uint32_t>(field.Read(at + layout->name_field, 4));
    section.type = static_cast<uint32_t>(field.Read(at + layout->type_field, 4));
    section.link = static_cast<uint32_t>(field.Read(at + layout->link_field, 4));
    section.offset = field.Read(at + layout->offset_field, layout->address_width);
    section.size = field.Read(at + layout->size_field, layout->address_width);
    return section;
  };

  // Files with very many sections keep the real count and name-table index in section 0.
  if (section_count == 0 || name_table_index == kExtendedSectionIndex) {
    const auto first = read_section(0);
    if (!first) return std::nullopt;
    if (section_count == 0) section_count = first->size;
    if (name_table_index == kExtendedSectionIndex) name_table_index = first->link;
  }
  if (section_count > UINT32_MAX || name_table_index >= section_count ||
      !Fits(headers_offset, section_count * header_size, file.size()))
    return std::nullopt;

  const auto name_table = read_section(name_table_index);
  if (!name_table || name_table->type == kSectionWithoutFileBytes ||
      !Fits(name_table->offset, name_table->size, file.size()))
    return std::nullopt;
  const std::string_view names(reinterpret_cast<const char*>(file.data() + name_table->offset),
                               name_table->size);

  for (uint64_t index = 0; index < section_count; ++index) {
    const auto section = read_section(index);
    if (!section || section->name >= names.size()) continue;
    // A name runs to its NUL, which must lie inside the table.
    const size_t name_end = names.find('\0', section->name);
    if (name_end == std::string_view::npos) continue;
    if (names.substr(section->name, name_end - section->name) != name) continue;
    if (section->type == kSectionWithoutFileBytes ||
        !Fits(section->offset, section->size, file.size()))
      return std::nullopt;
    return file.subspan(section->offset, section->size);
  }
  return std::nullopt;
}
