#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need. Idempotent.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtk-3-dev libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libsoup-3.0-dev
  libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri libgbm-dev
  libwebp-dev libpng-dev libcairo2-dev libgdk-pixbuf-2.0-dev libx11-dev libxext-dev libxi-dev libxdamage-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin webp python3
  xvfb xauth xcompmgr xdotool dbus-x11 x11-utils libglib2.0-bin
  openbox  # gui tests under a window manager
  gvfs  # the metadata store behind folder icons (metadata::custom-icon)
  scdoc desktop-file-utils appstream dpkg-dev  # man page, validators, .deb
  python3-gi python3-gi-cairo gir1.2-webkit2-4.1  # the looks' contact sheet
  clang-format clang-tidy
  clang libclang-rt-14-dev llvm-14  # sanitizers, libFuzzer, llvm-symbolizer (scripts/sanitize.sh)
  e2fsprogs  # chattr, for the hostile-start tests' unwritable folder
  libxrandr2  # the soak's screen sizes (scripts/screen_size.py)
  mutter xwayland  # two monitors under GNOME's compositor, headless (scripts/two_monitors.sh)
  gnome-settings-daemon-common  # the schemas of GNOME's custom keyboard shortcuts
  libgtk-layer-shell-dev libwayland-dev  # the Wayland platform: layer surfaces, EGL on Wayland
  libwayland-bin  # wayland-scanner, for the protocols of protocols/
  libxkbcommon-dev  # the Wayland tests' virtual keyboard (tests/wayland/virtual_input.cpp)
  sway grim swaybg  # the Wayland test bed (scripts/sway_outputs.sh)
  x11-xserver-utils  # xhost, for X11 programs on the test bed's Xwayland (its NIVORA_XWAYLAND)
  at-spi2-core gir1.2-atspi-2.0  # the screen reader test: an accessibility bus and its reader
  gettext locales  # the catalogues (po/) and the locales their tests run in
)
# The linters of scripts/lint.sh run on Node.js; a Node.js that came with its own npm serves.
command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  # Waits for another install (a second checkout, a helper) instead of failing on its lock.
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q \
      --no-install-recommends "${missing[@]}"
fi
# The locales the translation tests run in, generated where missing.
for l in de_DE fr_FR es_ES; do
  locale -a | grep -qix "$l.utf-\?8" && continue
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
