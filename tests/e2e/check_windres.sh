#!/bin/sh
# Compares the program's version record with the one GNU windres writes for the same values:
# an independent check of the record's layout, byte for byte.
# Usage: check_windres.sh RECORD_FILE|MAKE_VERSION_RECORD_TOOL VERSION   (VERSION: a.b.c.d, the
# project's version)
# Exits 77 (skipped) when the MinGW-w64 windres is not installed.
set -eu

if [ $# -ne 2 ] || ! echo "$2" | grep -Eqx '[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+'; then
  echo "usage: $0 RECORD_FILE|MAKE_VERSION_RECORD_TOOL a.b.c.d" >&2
  exit 2
fi
version=$2
numbers=$(echo "$version" | tr . ,)
windres=x86_64-w64-mingw32-windres
if ! command -v "$windres" >/dev/null 2>&1; then
  echo "SKIP: $windres not found (Debian package binutils-mingw-w64-x86-64)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tool is run to get its output; any other file is taken as the record itself.
if [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = "177ELF" ]; then
  "$1" "$work/record.bin"
else
  cp "$1" "$work/record.bin"
fi

# The program's values, written out by hand rather than taken from the program; only the
# version comes from the project's one place for it.
cat > "$work/version.rc" <<RC
1 VERSIONINFO
FILEVERSION $numbers
PRODUCTVERSION 0,0,0,0
FILEFLAGSMASK 0x3F
FILEFLAGS 0
FILEOS 0x40004
FILETYPE 1
FILESUBTYPE 0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904E4"
    BEGIN
      VALUE "Comments", "Tavik\0"
      VALUE "CompanyName", "\0"
      VALUE "FileDescription", "\0"
      VALUE "FileVersion", "$version\0"
      VALUE "InternalName", "\0"
      VALUE "LegalCopyright", "\0"
      VALUE "LegalTrademarks", "\0"
      VALUE "OriginalFilename", "\0"
      VALUE "ProductName", "Tavik\0"
      VALUE "ProductVersion", "\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0409, 0x04E4
  END
END
RC
# The script has no directives, so no C preprocessor (and no MinGW compiler) is needed.
"$windres" --preprocessor=cat -i "$work/version.rc" -O res -o "$work/version.res"

# A .res file is a series of entries, each a header (data size, header size, type, name, ...)
# and data padded to 32 bits; the version record is the data of the RT_VERSION (16) entry.
python3 - "$work/version.res" "$work/windres.bin" <<'PY'
import struct
import sys

data = open(sys.argv[1], "rb").read()
offset = 0
while offset + 8 <= len(data):
    data_size, header_size = struct.unpack_from("<II", data, offset)
    kind = struct.unpack_from("<HH", data, offset + 8)
    if kind == (0xFFFF, 16):
        start = offset + header_size
        open(sys.argv[2], "wb").write(data[start:start + data_size])
        sys.exit(0)
    offset = (offset + header_size + data_size + 3) & ~3
sys.exit("no RT_VERSION entry in the windres output")
PY

if cmp "$work/windres.bin" "$work/record.bin"; then
  echo "version record matches windres byte for byte ($(wc -c < "$work/record.bin") bytes)"
else
  echo "version record differs from windres output:" >&2
  od -An -tx1 -v "$work/windres.bin" > "$work/windres.txt"
  od -An -tx1 -v "$work/record.bin" > "$work/record.txt"
  diff "$work/windres.txt" "$work/record.txt" >&2 || true
  exit 1
fi
