"""The build's record of which painter modules a picture was made from, so that a picture is
painted again only when one of its own modules changes."""
import os
import sys

from .atomic import write_text

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _escaped(path):
    return path.replace("\\", "\\\\").replace(" ", "\\ ").replace("#", "\\#").replace("$", "$$")


def write_depfile(path, target, script):
    """A Make-style depfile: the target, then the script and every module of ours it loaded."""
    modules = {os.path.abspath(script)}
    for module in list(sys.modules.values()):
        file = getattr(module, "__file__", None)
        if file and os.path.abspath(file).startswith(ART + os.sep):
            modules.add(os.path.abspath(file))
    write_text(path, _escaped(target) + ": " + " ".join(_escaped(m) for m in sorted(modules)) + "\n")
