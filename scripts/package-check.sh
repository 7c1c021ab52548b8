#!/usr/bin/env bash
# Builds the package, checks it with lintian, installs it on this machine, runs the installed
# program as an ordinary user, and removes it again. Needs root (it installs packages).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "package-check: run as root (it installs the package)" >&2; exit 1; }

package=$(bash "$root/scripts/package.sh")
echo "package-check: $package"

command -v lintian >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lintian
echo "package-check: lintian"
lintian --no-tag-display-limit "$package" | tee /tmp/wavelumina-lintian.txt || true
if grep -q '^E:' /tmp/wavelumina-lintian.txt; then
  echo "package-check: lintian reports errors" >&2
  exit 1
fi

echo "package-check: install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package"

user=wavelumina-check
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
as_user() { runuser -u "$user" -- env -u WAVELUMINA_HOME HOME="/home/$user" "$@"; }

as_user wavelumina --version
as_user wavelumina --headless --seconds 2
test -f "/home/$user/.local/share/wavelumina/wavelumina.ini" ||
  { echo "package-check: the installed program kept no files in the user's data folder" >&2; exit 1; }
as_user wlshow --help
man -w wavelumina
getent passwd wavelumina >/dev/null || { echo "package-check: no service account" >&2; exit 1; }
test -f /lib/systemd/system/wavelumina.service
test -f /lib/udev/rules.d/60-wavelumina-ftdi.rules

echo "package-check: remove"
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq wavelumina
if dpkg-query -W -f='${Status}' wavelumina 2>/dev/null | grep -q installed; then
  echo "package-check: the package is still installed" >&2
  exit 1
fi
test ! -e /usr/bin/wavelumina
echo "package-check: passed"
