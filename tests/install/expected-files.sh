# The files an installation holds, relative to its prefix; sourced by the
# install tests. $gui is ON or OFF.
expected_files() {
  local gui=$1
  printf '%s\n' \
    bin/pellora-cli \
    share/doc/pellora/copyright \
    share/man/man1/pellora-cli.1.gz \
    share/pellora/LICENSE \
    share/pellora/lottourls \
    share/systemd/user/pellora-update.service \
    share/systemd/user/pellora-update.timer
  if [ "$gui" = ON ]; then
    printf '%s\n' \
      bin/pellora \
      share/applications/pellora.desktop \
      share/icons/hicolor/128x128/apps/pellora.png \
      share/icons/hicolor/256x256/apps/pellora.png \
      share/icons/hicolor/48x48/apps/pellora.png \
      share/icons/hicolor/scalable/apps/pellora.svg \
      share/man/man1/pellora.1.gz \
      share/metainfo/pellora.metainfo.xml \
      share/mime/packages/pellora.xml \
      share/pellora/help.html
  fi
}

# The files under a folder, relative to it, sorted.
files_under() {
  (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort)
}
