"""The layout of the form data, said once.

The fields of a window record and of a unit record, in record order, each
with its form and the Unit member that keeps it. For each control kind: its
number, the version of its kind block that the form compiler writes, its
events by name and number, and its properties in the order its kind block
stores them, each with its property number, its value type, the value a
form source that does not name it gets, and the block version that first
stores it (with the value it has in older blocks).

Both sides of the form data take the layout from here:

- tools/form_compiler.py imports this module and writes records and kind
  blocks in this order;
- run as a script, this module writes three C++ headers, which the build
  makes from it (frame/CMakeLists.txt) before anything is compiled against
  them: frame/ui/form_numbers.h, the kind, property, event and choice
  numbers that programs and the frame write and read; frame/ui/kind_layouts.h
  (frame code only), each kind's fields in block order, by which the frame's
  one reader of kind blocks (frame/ui/kind_block.cpp) reads every kind; and
  frame/ui/record_layouts.h (frame code only), the records' fields, which the
  form reader (frame/ui/form_reader.cpp) walks.

Why here, in Python, and not in C++: the compiler needs more than the C++
does (the words a form may write for a choice, the colour and file values,
the defaults), and the C++ needs nothing that Python cannot write out. The
generated headers are never committed, so no hand-written C++ list can
drift from this one; ctest form_layout_tests compiles a form that gives
every property of every kind a value of its own and reads each one back.

    python3 tools/form_layout.py OUTPUT_DIR   # writes OUTPUT_DIR/frame/ui/*.h
"""
import os
import sys

DEFAULT_COLOUR = 0xFF000000  # the system's button face


class Choice(dict):
    """Words a form may write for a number; cpp, if given, names the C++
    constants (k + cpp + the word in capitals: kPictureTiled)."""

    def __init__(self, words, cpp=None):
        super().__init__(words)
        self.cpp = cpp


PICTURE_MODES = Choice({"top-left": 0, "tiled": 1, "centred": 2, "stretched": 3}, cpp="Picture")
START_POSITIONS = Choice({"stored": 0, "centred": 1, "minimised": 2, "maximised": 3}, cpp="Start")
HORIZONTAL = Choice({"left": 0, "centre": 1, "right": 2})
VERTICAL = Choice({"top": 0, "middle": 1, "bottom": 2})
BOOLEAN = Choice({"no": 0, "yes": 1})

# Value types stored as a byte count and the bytes; every other type (int,
# colour, a Choice) is one 32-bit number.
BLOCK_TYPES = ("text", "picture", "file", "font")

# The first property number of a kind's own; 0 to 7 are every unit's
# (frame/ui/window.h).
FIRST_KIND_PROPERTY = 8

# The unit number of a window's own unit, in every window.
WINDOW_UNIT = 0x06010000

# The bits of a unit record's flags word.
UNIT_FLAGS = {"visible": 1, "disabled": 2, "tab-stop": 4}

# A unit's pointer: 0 the class's, 1 to 13 the system's cursors in this
# order, the hand by the system's own cursor number.
POINTERS = Choice({"default": 0, "arrow": 1, "cross": 2, "ibeam": 3, "wait": 4, "help": 5, "working": 6,
                   "no": 7, "size-all": 8, "size-nesw": 9, "size-ns": 10, "size-nwse": 11, "size-we": 12,
                   "up-arrow": 13, "hand": 32649}, cpp="Pointer")


class RecordField:
    """A field of a window or unit record."""

    def __init__(self, form, name=None, member=None, size=4):
        self.form = form          # how the record stores it: one of RECORD_FORMS
        self.name = name          # the value the compiler writes there; None: an empty one
        self.member = member      # the Unit member the frame keeps a number, name or
                                  # pointer in; None: read past (events and units have
                                  # readers of their own)
        self.size = size          # the byte count of a run of zeros


# How a record stores a field, with the C++ name of each form.
RECORD_FORMS = {
    "number": "kRecordNumber",    # one 32-bit number
    "zeros": "kRecordZeros",      # size bytes, all zero
    "name": "kRecordName",        # GBK bytes and a 0 byte
    "block": "kRecordBlock",      # a 32-bit byte count and that many bytes
    "numbers": "kRecordNumbers",  # a 32-bit count and that many numbers
    "pointer": "kRecordPointer",  # a block of one pointer number (4 bytes), or of none
    "events": "kRecordEvents",    # a 32-bit count and that many event, handler index pairs
    "units": "kRecordUnits",      # a 32-bit count U and a block of U unit numbers, U
                                  # offsets (from the first record) and U blocks, each a
                                  # unit record
}

# A window record. Its title and help file are kept by its own unit's kind
# block; the compiler writes these two empty.
WINDOW_RECORD = [
    RecordField("zeros", size=8),
    RecordField("block", "title"),
    RecordField("block", "help-file"),
    RecordField("units", "units"),
]

# A unit record: these fields, then the unit's kind block (the rest of the
# record). The kind is the kind's number; the comment is the form source's
# and read past; the list of numbers is written empty.
UNIT_RECORD = [
    RecordField("number", "kind", "kindNumber"),
    RecordField("zeros", size=20),
    RecordField("name", "name", "name"),
    RecordField("name", "comment"),
    RecordField("zeros"),
    RecordField("number", "left", "left"),
    RecordField("number", "top", "top"),
    RecordField("number", "width", "width"),
    RecordField("number", "height", "height"),
    RecordField("zeros"),
    RecordField("number", "container", "container"),
    RecordField("numbers"),
    RecordField("pointer", "pointer", "pointer"),
    RecordField("name", "tag", "tag"),
    RecordField("zeros"),
    RecordField("number", "flags", "flags"),
    RecordField("zeros"),
    RecordField("events", "events"),
    RecordField("zeros", size=20),
]


class Field:
    def __init__(self, name, number, vtype, default, since=0, before=0):
        self.name = name          # as a form source writes it
        self.number = number      # the property number
        self.vtype = vtype
        self.default = default    # for a form source that does not name it
        self.since = since        # the first block version that stores it
        self.before = before      # its value in older blocks (numbers only)

    @property
    def is_block(self):
        return self.vtype in BLOCK_TYPES


class Kind:
    def __init__(self, name, cpp, number, version, events, fields):
        self.name = name          # as a form source writes it
        self.cpp = cpp            # the C++ names: kKind<cpp>, k<cpp>Title, <cpp>Kind
        self.number = number
        self.version = version    # the block version the compiler writes
        self.events = events      # name: number
        self.fields = fields      # in block order

    def field(self, name):
        return next((f for f in self.fields if f.name == name), None)


KINDS = [
    Kind("window", "Window", 0x00010001, 6,
         # The two load events follow created once, when the first window
         # is loaded (LoadFirstWindow); no form of ours binds them. notified
         # runs on the window's thread when another thread tells the window
         # that something changed (NotifyWindow).
         {"created": 0, "may-close": 1, "notified": 2, "first-load": 3, "second-load": 4}, [
             Field("border", 9, "int", 0),
             Field("picture-mode", 12, PICTURE_MODES, 0),
             Field("background-colour", 10, "colour", DEFAULT_COLOUR),
             Field("maximise-button", 16, BOOLEAN, 0),
             Field("minimise-button", 17, BOOLEAN, 0),
             Field("control-box", 15, BOOLEAN, 1),
             Field("start-position", 18, START_POSITIONS, 1),
             Field("movable", 19, BOOLEAN, 1),
             Field("sound-play-count", 14, "int", 0),
             Field("enter-moves-focus", 21, BOOLEAN, 0),
             Field("esc-closes", 22, BOOLEAN, 0),
             Field("f1-help", 23, BOOLEAN, 0),
             Field("help-context", 25, "int", 0),
             Field("in-taskbar", 26, BOOLEAN, 1, since=2, before=1),
             Field("drag-anywhere", 27, BOOLEAN, 0, since=3),
             Field("shape", 28, "int", 0, since=3),
             Field("topmost", 29, BOOLEAN, 0, since=4),
             Field("keep-title-bar-active", 30, BOOLEAN, 0, since=5),
             Field("class-name", 31, "text", "", since=6),
             Field("background-picture", 11, "picture", None),
             Field("icon", 20, "file", None),
             Field("background-sound", 13, "file", None),
             Field("title", 8, "text", ""),
             Field("help-file", 24, "text", ""),
         ]),
    # caption names the button to screen readers (it is never drawn); the
    # default button has the focus when its window opens.
    Kind("PicBtn", "PictureButton", 0x0001002D, 2, {"click": 0}, [
        Field("type", 8, "int", 0),
        Field("selected", 9, BOOLEAN, 0),
        Field("transparent-colour", 14, "colour", DEFAULT_COLOUR),
        Field("default", 16, BOOLEAN, 0, since=2),
        Field("normal-picture", 10, "picture", None),
        Field("mouse-over-picture", 11, "picture", None),
        Field("pressed-picture", 12, "picture", None),
        Field("disabled-picture", 13, "picture", None),
        Field("caption", 15, "text", "", since=2),
    ]),
    Kind("Label", "Label", 0x0001000A, 2, {}, [
        Field("text-effect", 9, "int", 0),
        Field("gradient-border-width", 11, "int", 5),
        Field("border", 10, "int", 0),
        Field("gradient-border-colour-1", 12, "colour", 0),
        Field("gradient-border-colour-2", 13, "colour", 0),
        Field("gradient-border-colour-3", 14, "colour", 0),
        Field("text-colour", 16, "colour", 0),
        Field("background-colour", 17, "colour", DEFAULT_COLOUR),
        Field("picture-mode", 19, PICTURE_MODES, 0),
        Field("gradient-background", 20, "int", 0),
        Field("gradient-background-colour-1", 21, "colour", 0),
        Field("gradient-background-colour-2", 22, "colour", 0),
        Field("gradient-background-colour-3", 23, "colour", 0),
        Field("horizontal-alignment", 24, HORIZONTAL, 0),
        Field("vertical-alignment", 26, VERTICAL, 0),
        Field("word-wrap", 25, BOOLEAN, 0),
        Field("font", 15, "font", None),
        Field("picture", 18, "picture", None),
        Field("text", 8, "text", ""),
        Field("data-source", 27, "text", "", since=2),
        Field("data-column", 28, "text", "", since=2),
    ]),
    Kind("TransLabel", "TransLabel", 0x00020005, 1, {}, [
        Field("text-effect", 9, "int", 0),
        Field("text-colour", 11, "colour", 0),
        Field("horizontal-alignment", 12, HORIZONTAL, 0),
        Field("vertical-alignment", 14, VERTICAL, 0),
        Field("word-wrap", 13, BOOLEAN, 0),
        Field("font", 10, "font", None),
        Field("text", 8, "text", ""),
    ]),
]

KINDS_BY_NAME = {kind.name: kind for kind in KINDS}


def check():
    """The layout's own consistency: a unit keeps only numbers, names and
    pointers of its own record, events belong to unit records and units to
    window records; every kind's property numbers are distinct and run
    without a gap from the first kind property up."""
    for record, forms in ((WINDOW_RECORD, ("zeros", "block", "numbers", "units")),
                          (UNIT_RECORD, ("number", "zeros", "name", "block", "numbers", "pointer", "events"))):
        for f in record:
            if f.form not in forms:
                raise ValueError(f"a field of form {f.form!r} has no place in this record")
            if f.member and (record is WINDOW_RECORD or f.form not in ("number", "name", "pointer")):
                raise ValueError(f"{f.name}: a unit keeps only numbers, names and pointers of its record")
    for kind in KINDS:
        numbers = sorted(f.number for f in kind.fields)
        wanted = list(range(FIRST_KIND_PROPERTY, FIRST_KIND_PROPERTY + len(kind.fields)))
        if numbers != wanted:
            raise ValueError(f"{kind.name}: property numbers {numbers}, not {wanted}")
        for f in kind.fields:
            if f.since > kind.version:
                raise ValueError(f"{kind.name}.{f.name}: stored since version {f.since} > {kind.version}")


def camel(name):
    """background-colour -> BackgroundColour, gradient-border-colour-1 ->
    GradientBorderColour1, f1-help -> F1Help."""
    return "".join(part[:1].upper() + part[1:] for part in name.split("-"))


def most_properties():
    return max(FIRST_KIND_PROPERTY + len(kind.fields) for kind in KINDS)


def numbers_header():
    out = ["// Generated by tools/form_layout.py at build time; do not edit: the layout",
           "// of the form data's kinds is said there, once, for the form compiler and",
           "// the frame alike.",
           "//",
           "// The window's own unit number, the bits of a unit's flags, the numbers of",
           "// the control kinds, where their own properties start and their numbers",
           "// (the properties of every unit are in frame/ui/window.h), their events",
           "// and the choices of their numeric properties, the pointers among them.",
           "#pragma once",
           "",
           "#include <stdint.h>",
           "",
           f"const uint32_t kWindowUnit = 0x{WINDOW_UNIT:08X};",
           "",
           "// The first of a kind's own property numbers.",
           f"const int32_t kFirstKindProperty = {FIRST_KIND_PROPERTY};",
           ""]
    for name, bit in UNIT_FLAGS.items():
        out.append(f"const uint32_t kUnit{camel(name)} = {bit};")
    out.append("")
    choices = [POINTERS]
    for kind in KINDS:
        out.append(f"// {kind.name}")
        out.append(f"const uint32_t kKind{kind.cpp} = 0x{kind.number:08X};")
        out.append(f"enum {kind.cpp}Property : int32_t {{")
        for f in sorted(kind.fields, key=lambda f: f.number):
            out.append(f"    k{kind.cpp}{camel(f.name)} = {f.number},")
            if isinstance(f.vtype, Choice) and f.vtype.cpp and f.vtype not in choices:
                choices.append(f.vtype)
        out.append(f"    k{kind.cpp}PropertyEnd = {FIRST_KIND_PROPERTY + len(kind.fields)},")
        out.append("};")
        if kind.events:
            out.append(f"enum {kind.cpp}Event : int32_t {{")
            for name, number in sorted(kind.events.items(), key=lambda e: e[1]):
                out.append(f"    k{kind.cpp}{camel(name)}Event = {number},")
            out.append("};")
        out.append("")
    for choice in choices:
        out.append(f"enum {choice.cpp}Choice : int32_t {{")
        for word, number in sorted(choice.items(), key=lambda w: w[1]):
            out.append(f"    k{choice.cpp}{camel(word)} = {number},")
        out.append("};")
        out.append("")
    return "\n".join(out)


def layouts_header():
    out = ["// Generated by tools/form_layout.py at build time; do not edit. Frame code",
           "// only.",
           "//",
           "// Each kind's block layout: its fields in the order the block stores them,",
           "// read by ReadKindBlock (frame/ui/kind_block.h).",
           "#pragma once",
           "",
           '#include "frame/ui/form_numbers.h"',
           '#include "frame/ui/kind_block.h"',
           "",
           f"static_assert(kMostKindProperties == {most_properties()}, "
           '"a kind block holds as many properties as the largest kind has");',
           ""]
    for kind in KINDS:
        out.append(f"// {kind.name}, block version {kind.version}")
        out.append(f"const KindField k{kind.cpp}Fields[] = {{")
        for f in kind.fields:
            form = "kBlockField" if f.is_block else "kNumberField"
            before = f.before if not f.is_block else 0
            out.append(f"    {{k{kind.cpp}{camel(f.name)}, {form}, {f.since}, {before}}},")
        out.append("};")
        out.append(f"const KindLayout k{kind.cpp}Layout = {{")
        out.append(f"    kKind{kind.cpp}, {kind.version}, k{kind.cpp}Fields, "
                   f"{len(kind.fields)}, k{kind.cpp}PropertyEnd,")
        out.append("};")
        out.append("")
    return "\n".join(out)


def records_header():
    out = ["// Generated by tools/form_layout.py at build time; do not edit. Frame code",
           "// only.",
           "//",
           "// The fields of a window record and of a unit record in the order the",
           "// records store them, read by the form reader (frame/ui/form_reader.cpp).",
           "#pragma once",
           "",
           "#include <stddef.h>",
           "#include <stdint.h>",
           "",
           "#include <type_traits>",
           "",
           '#include "frame/ui/record_field.h"',
           '#include "frame/ui/window_model.h"',
           ""]
    kept = {}
    for title, record in (("Window", WINDOW_RECORD), ("Unit", UNIT_RECORD)):
        out.append(f"const RecordField k{title}Record[] = {{")
        for f in record:
            at = f"offsetof(Unit, {f.member})" if f.member else "kReadPast"
            size = f.size if f.form == "zeros" else 0
            comment = f"  // {f.name}" if f.name and f.name != f.member else ""
            out.append(f"    {{{RECORD_FORMS[f.form]}, {size}, {at}}},{comment}")
            if f.member:
                kept[f.member] = f.form
        out.append("};")
        out.append("")
    member_types = {"number": "std::is_integral<decltype(Unit::{0})>::value && sizeof(Unit::{0}) == 4",
                    "name": "std::is_same<decltype(Unit::{0}), const char*>::value",
                    "pointer": "std::is_same<decltype(Unit::{0}), int32_t>::value"}
    for member, form in kept.items():
        out.append(f"static_assert({member_types[form].format(member)},")
        out.append(f'              "Unit::{member} keeps a record\'s {form}");')
    return "\n".join(out) + "\n"


def write_if_changed(path, text):
    """Unchanged headers keep their time, so nothing recompiles for nothing."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: form_layout.py OUTPUT_DIR")
    check()
    directory = os.path.join(sys.argv[1], "frame", "ui")
    write_if_changed(os.path.join(directory, "form_numbers.h"), numbers_header())
    write_if_changed(os.path.join(directory, "kind_layouts.h"), layouts_header())
    write_if_changed(os.path.join(directory, "record_layouts.h"), records_header())


if __name__ == "__main__":
    main()
