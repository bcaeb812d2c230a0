#!/usr/bin/env python3
"""Reads the version record from a built executable, independently of the program's own reader.

Finds the version section through the ELF section headers, decodes the VS_VERSIONINFO record
in it and prints "ProductName" and "FileVersion" of its first string table. Exits non-zero when
anything is missing or malformed; with --expect-product / --expect-version also when a value
differs.
"""

import argparse
import struct
import sys

SECTION_NAME = ".tavik.version"
FIXED_INFO_SIGNATURE = 0xFEEF04BD


class Malformed(Exception):
    pass


def find_elf_section(data, name):
    if data[:4] != b"\x7fELF":
        raise Malformed("not an ELF file")
    elf_class, byte_order = data[4], data[5]
    if elf_class not in (1, 2) or byte_order not in (1, 2):
        raise Malformed("unknown ELF class or byte order")
    order = "<" if byte_order == 1 else ">"
    if elf_class == 2:
        header, section = order + "16x24xQ10xHHH", order + "IIQQQQIIQQ"
    else:
        header, section = order + "16x16xI10xHHH", order + "IIIIIIIIII"
    if len(data) < struct.calcsize(header):
        raise Malformed("truncated ELF header")
    shoff, shentsize, shnum, shstrndx = struct.unpack_from(header, data, 0)
    if shoff == 0 or shentsize < struct.calcsize(section):
        raise Malformed("no usable section headers")

    def section_header(index):
        offset = shoff + index * shentsize
        if offset + shentsize > len(data):
            raise Malformed("section header beyond the file")
        fields = struct.unpack_from(section, data, offset)
        # Both classes start name, type, flags, address, offset, size; only the widths differ.
        return {"name": fields[0], "type": fields[1], "flags": fields[2],
                "offset": fields[4], "size": fields[5]}

    names_header = section_header(shstrndx)
    names = data[names_header["offset"]:names_header["offset"] + names_header["size"]]
    for index in range(shnum):
        header_fields = section_header(index)
        end = names.find(b"\0", header_fields["name"])
        if end < 0 or names[header_fields["name"]:end].decode("ascii", "replace") != name:
            continue
        start, size = header_fields["offset"], header_fields["size"]
        if start + size > len(data):
            raise Malformed("section contents beyond the file")
        return data[start:start + size], header_fields["flags"]
    raise Malformed("no section " + name)


def align(offset):
    return (offset + 3) & ~3


def read_block(record, offset, limit):
    """One block: (key, value bytes, children [(block)...], end)."""
    if offset + 6 > limit:
        raise Malformed("block header beyond its parent at %d" % offset)
    length, value_length, value_type = struct.unpack_from("<HHH", record, offset)
    end = offset + length
    if length < 6 or end > limit:
        raise Malformed("block length %d at %d out of bounds" % (length, offset))
    key_end = offset + 6
    while True:
        if key_end + 2 > end:
            raise Malformed("unterminated key at %d" % offset)
        if record[key_end:key_end + 2] == b"\0\0":
            break
        key_end += 2
    key = record[offset + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_size = value_length * 2 if value_type == 1 else value_length
    value = record[value_start:min(value_start + value_size, end)]
    children = []
    child = align(value_start + value_size)
    while child < end:
        block = read_block(record, child, end)
        children.append(block)
        child = align(block["end"])
    return {"key": key, "type": value_type, "value": value, "children": children, "end": end}


def read_version_strings(path):
    with open(path, "rb") as executable:
        data = executable.read()
    record, flags = find_elf_section(data, SECTION_NAME)
    writable, allocated = 0x1, 0x2
    if not flags & allocated or flags & writable:
        raise Malformed("section is not allocated read-only")
    root = read_block(record, 0, len(record))
    if root["key"] != "VS_VERSION_INFO":
        raise Malformed("root key is " + repr(root["key"]))
    fixed = root["value"]
    if len(fixed) != 52 or struct.unpack_from("<I", fixed)[0] != FIXED_INFO_SIGNATURE:
        raise Malformed("fixed part missing or without its signature")
    high, low = struct.unpack_from("<II", fixed, 8)
    fixed_version = "%d.%d.%d.%d" % (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)
    string_file_info = [c for c in root["children"] if c["key"] == "StringFileInfo"]
    if not string_file_info or not string_file_info[0]["children"]:
        raise Malformed("no string table")
    table = string_file_info[0]["children"][0]
    strings = {}
    for entry in table["children"]:
        strings[entry["key"]] = entry["value"].decode("utf-16-le").split("\0", 1)[0]
    return table["key"], strings, fixed_version


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("executable")
    parser.add_argument("--expect-product")
    parser.add_argument("--expect-version")
    arguments = parser.parse_args()
    try:
        table_name, strings, fixed_version = read_version_strings(arguments.executable)
    except (Malformed, OSError, UnicodeDecodeError, struct.error) as error:
        print("version record: %s" % error, file=sys.stderr)
        return 1
    failed = False
    for key in ("ProductName", "FileVersion"):
        if key not in strings:
            print("version record: no %s in table %s" % (key, table_name), file=sys.stderr)
            failed = True
        else:
            print("%s=%s" % (key, strings[key]))
    if strings.get("FileVersion") not in (None, fixed_version):
        print("version record: FileVersion differs from the fixed part's %s" % fixed_version,
              file=sys.stderr)
        failed = True
    for key, expected in (("ProductName", arguments.expect_product),
                          ("FileVersion", arguments.expect_version)):
        if expected is not None and strings.get(key) != expected:
            print("version record: %s is %r, expected %r" % (key, strings.get(key), expected),
                  file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
