#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need;
# `setup.sh --bench` adds what the benchmarks alone use.
# Idempotent and quiet: packages already present are not touched, and the
# package lists are refreshed at most once per run.
set -euo pipefail

packages=(
  build-essential clang cmake ninja-build ccache pkg-config clang-format
  # The build links with lld when it is there, in less time than the
  # system's linker.
  lld
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Product pictures may be TIFF files; Qt reads them through this plugin.
  qt6-image-formats-plugins
  # The build draws the button themes as GIF files.
  libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The picture tests deflate large PNGs row by row.
  zlib1g-dev
  php-cli
  # The order scripts' tests: encryption, and a MariaDB of their own.
  gnupg mariadb-server php-mysql
  # The payment gateway scripts talk to their gateways through PHP's curl.
  php-curl
  # A published shop served as hosts serve it: Debian's Apache with mod_php.
  apache2 libapache2-mod-php
  # The same shop served as other hosts serve it: PHP-FPM behind Apache or
  # nginx, and lighttpd with php-cgi.
  php-fpm nginx lighttpd php-cgi
  # A site uploaded as hosting guides upload it, mirrored with deletion.
  rsync lftp
  # The order tests set the server's clock (a coupon's last day).
  faketime
  # The order checks kill a server in the middle of a rename.
  strace
  # The publish checks write a site onto a FAT image, through FUSE and the
  # kernel's driver.
  fusefat dosfstools
  imagemagick
  xvfb xauth
  # A window manager on the virtual display, for screenshots of the windows
  # placed as a desktop places them; xprop tells when it has started.
  openbox x11-utils
  # Driving the program's windows on that display, as a newcomer would.
  xdotool
  # The site checks: node with npm, headless Chromium, and the logo's font.
  # Most Chromium checks drive its headless shell, the same engine without
  # the browser's own layer; the others the full browser
  # (tests/site-check/lib/chromium.mjs says which).
  chromium chromium-headless-shell fonts-dejavu-core
  # The cart checks drive Firefox ESR too, over WebDriver BiDi, beside Chromium.
  firefox-esr
  # ... and WebKitGTK, through its own WebDriver.
  webkit2gtk-driver
)
# What the benchmarks alone use, only when asked (setup.sh --bench): wine,
# whose VBScript engine runs the ASP shop's scripts beside the project's
# interpreter (scripts/bench-card-masking.sh).
if [ "${1:-}" = "--bench" ]; then
  packages+=(wine wine64)
fi
# A node from elsewhere may already be installed; Debian's npm conflicts with
# a nodejs that bundles its own npm, so each is added only when missing.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
