# Sourced by the benchmarks that run the real program: a temporary work folder
# ($work, removed at exit) with a home, settings and a picture folder of its
# own, and GStreamer limited to the fake camera ($CAMERA, a
# MORFELLO_FAKE_CAMERAS description) and the plugins the capture chain needs.
# Needs FAKE_PLUGINS (the build's fake camera plugin folder) and a name for
# the work folder in WORK_NAME.

work=$(mktemp -d "${TMPDIR:-/tmp}/morfello-$WORK_NAME-XXXXXX")
trap '[ -n "${MORFELLO_KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$work/home/.config" "$work/pictures" "$work/plugins"

# GStreamer sees only the plugins the fake camera and the capture chain need,
# so no real camera or device provider of this machine shows up.
system_plugins=$(pkg-config --variable=pluginsdir gstreamer-1.0)
for plugin in coreelements videotestsrc videoconvertscale app jpeg png imagefreeze videofilter; do
  ln -s "$system_plugins/libgst$plugin.so" "$work/plugins/"
done
export GST_PLUGIN_SYSTEM_PATH_1_0="$work/plugins" GST_PLUGIN_PATH_1_0="$FAKE_PLUGINS"
export GST_REGISTRY_1_0="$work/registry.bin"
export MORFELLO_FAKE_CAMERAS="$CAMERA"

# A home of its own, with settings that send pictures to the temporary folder
# (no picture delay, 640x480 capture).
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
cat >"$XDG_CONFIG_HOME/Morfello.conf" <<SETTINGS
[Software/Zanthrop/Morfello]
SaveFolder=$work/pictures
DeviceIdx=0
PictureDelay=0
NoLogo=0
HighQuality=1
SETTINGS
export LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
