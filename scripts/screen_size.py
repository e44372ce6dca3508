#!/usr/bin/env python3
"""Changes the size of the X screen on $DISPLAY, the way a monitor change does, to each
WIDTHxHEIGHT read from a line of its input; answers each with the size it now has.

Xvfb offers only the mode it started with, refuses `xrandr --fb` beyond it, and a mode that
`xrandr --newmode` creates dies with that xrandr's connection (Xvfb then goes back to its first
size). So this stays connected while it runs: it creates each mode, gives it to the first output
and its CRTC and resizes the screen. The screen cannot grow past the size Xvfb started with.
Exits non-zero as soon as the screen does not have the size asked for.
"""
import ctypes
import ctypes.util
import sys

xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xrandr = ctypes.CDLL(ctypes.util.find_library("Xrandr"))
XID = ctypes.c_ulong


class ModeInfo(ctypes.Structure):
    _fields_ = [("id", XID), ("width", ctypes.c_uint), ("height", ctypes.c_uint),
                ("dotClock", ctypes.c_ulong), ("hSyncStart", ctypes.c_uint),
                ("hSyncEnd", ctypes.c_uint), ("hTotal", ctypes.c_uint), ("hSkew", ctypes.c_uint),
                ("vSyncStart", ctypes.c_uint), ("vSyncEnd", ctypes.c_uint),
                ("vTotal", ctypes.c_uint), ("name", ctypes.c_char_p),
                ("nameLength", ctypes.c_uint), ("modeFlags", ctypes.c_ulong)]


class Resources(ctypes.Structure):
    _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong),
                ("ncrtc", ctypes.c_int), ("crtcs", ctypes.POINTER(XID)),
                ("noutput", ctypes.c_int), ("outputs", ctypes.POINTER(XID)),
                ("nmode", ctypes.c_int), ("modes", ctypes.POINTER(ModeInfo))]


xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
for name in ("XDefaultRootWindow", "XCloseDisplay"):
    getattr(xlib, name).argtypes = [ctypes.c_void_p]
for name in ("XDisplayWidth", "XDisplayHeight", "XSync"):
    getattr(xlib, name).argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDefaultRootWindow.restype = XID
xrandr.XRRGetScreenResources.restype = ctypes.POINTER(Resources)
xrandr.XRRGetScreenResources.argtypes = [ctypes.c_void_p, XID]
xrandr.XRRCreateMode.restype = XID
xrandr.XRRCreateMode.argtypes = [ctypes.c_void_p, XID, ctypes.POINTER(ModeInfo)]
xrandr.XRRAddOutputMode.argtypes = [ctypes.c_void_p, XID, XID]
xrandr.XRRSetCrtcConfig.argtypes = [ctypes.c_void_p, ctypes.POINTER(Resources), XID,
                                    ctypes.c_ulong, ctypes.c_int, ctypes.c_int, XID,
                                    ctypes.c_ushort, ctypes.POINTER(XID), ctypes.c_int]
xrandr.XRRSetScreenSize.argtypes = [ctypes.c_void_p, XID, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_int]


def existing_mode(res, width, height):
    for i in range(res.nmode):
        mode = res.modes[i]
        if (mode.width, mode.height) == (width, height):
            return mode.id
    return 0


def screen_size():
    """The size a fresh connection sees."""
    check = xlib.XOpenDisplay(None)
    if not check:
        return (0, 0)
    size = (xlib.XDisplayWidth(check, 0), xlib.XDisplayHeight(check, 0))
    xlib.XCloseDisplay(check)
    return size


def resize(display, width, height):
    root = xlib.XDefaultRootWindow(display)
    res = xrandr.XRRGetScreenResources(display, root).contents
    if res.ncrtc < 1 or res.noutput < 1:
        sys.exit("screen_size: the X server has no CRTC or output to resize")
    mode = existing_mode(res, width, height)
    if not mode:
        name = f"{width}x{height}".encode()
        info = ModeInfo(width=width, height=height, dotClock=60 * width * height,
                        hSyncStart=width, hSyncEnd=width, hTotal=width,
                        vSyncStart=height, vSyncEnd=height, vTotal=height,
                        name=name, nameLength=len(name))
        mode = xrandr.XRRCreateMode(display, root, ctypes.byref(info))
        xrandr.XRRAddOutputMode(display, res.outputs[0], mode)
    mm = (width * 254 // 960, height * 254 // 960)  # at 96 dots an inch, as Xvfb reports
    old = screen_size()
    growing = width > old[0] or height > old[1]
    if growing:
        xrandr.XRRSetScreenSize(display, root, width, height, *mm)
    output = XID(res.outputs[0])
    if xrandr.XRRSetCrtcConfig(display, ctypes.byref(res), res.crtcs[0], 0, 0, 0, mode, 1,
                               ctypes.byref(output), 1):
        sys.exit(f"screen_size: the X server refused the mode {width}x{height}")
    if not growing:
        xrandr.XRRSetScreenSize(display, root, width, height, *mm)
    xlib.XSync(display, 0)


def main():
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("screen_size: no X display")
    for line in sys.stdin:
        width, height = (int(n) for n in line.strip().split("x"))
        resize(display, width, height)
        got = screen_size()
        if got != (width, height):
            sys.exit(f"screen_size: asked for {width}x{height}, the screen is {got[0]}x{got[1]}")
        print(f"{width}x{height}", flush=True)


main()
