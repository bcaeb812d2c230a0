#!/bin/sh
# Validates the program's AppStream metainfo with appstreamcli as strictly as it goes: every
# error and warning fails, notes ("infos") pass. Usage:
#   appstream_validate.sh validate FILE          one metainfo file
#   appstream_validate.sh validate-tree FOLDER   an installed tree, with its desktop entry and icons
# Two findings are lowered to notes, each on purpose:
# - cid-desktopapp-is-not-rdns: the program has no domain of its own to build a reverse-domain
#   id from, so it keeps the plain id "tavik", the desktop entry's name.
# - url-homepage-missing: the program has no homepage, and an address that leads nowhere would
#   mislead more than none does. Newer validators (AppStream 1.0) warn about it; older ones
#   (0.16) neither warn nor know the finding's name, so it is lowered only where it is known.
set -eu
if [ $# -ne 2 ] || { [ "$1" != validate ] && [ "$1" != validate-tree ]; }; then
  echo "usage: $0 validate FILE | validate-tree FOLDER" >&2
  exit 2
fi
overrides=""
for tag in cid-desktopapp-is-not-rdns url-homepage-missing; do
  if LC_ALL=C appstreamcli "$1" --no-net --override="$tag=info" "$2" 2>&1 |
    grep -q "issue tag '$tag' is not recognized"; then
    echo "($tag: this appstreamcli does not know that finding, so it cannot report it)"
  else
    overrides="${overrides:+$overrides,}$tag=info"  # one option; a second would replace the first
  fi
done
exec appstreamcli "$1" --no-net ${overrides:+"--override=$overrides"} "$2"
