"""Compiles a form source into the form data that a frame program carries.

Usage: form_compiler.py FORM OUTPUT.cpp [--pictures DIR]... [--depfile FILE] [--packed]
       form_compiler.py FORM --units HEADER.h

The form source is a text file (UTF-8) that describes a program's windows:

    # A comment: a hash and a space (or the line's end), to the line's end.
    window 0x52010001              # starts a window; its own unit follows
        width 556
        title "柚光视听"
        background-picture skin.bmp
        on created ShowGreeting    # event name (or number) and handler
    control 0x16010002 确定按钮 PicBtn   # starts a control: number, name, kind
        constant kConfirmButton    # the program's name for its number
        left 431
        normal-picture ok.bmp
        on click ConfirmClicked

Each property line names one value: integers (decimal or 0x hex), "texts" (a
backslash before a double quote stands for the quote, any other backslash
for itself), colours (#RRGGBB, an integer 0x00BBGGRR or "default"), the words
yes/no and the other words of a choice (or its number), picture and icon
file names (looked up beside the form, then in each --pictures directory) and
fonts (font "宋体" height -16 weight 400 ...). Every property that a unit does
not name keeps its default. Texts and names become GBK bytes. An event is
named by its kind's name for it or by its number.

A hash followed by a space, or ending the line, starts a comment; a hash
followed by anything else starts a word, which only a colour value (#RRGGBB)
may be: "#deface" where a comment was meant is an error, not a colour.

The records' fields, the kinds, their properties in block order, their
events and their numbers come from tools/form_layout.py, which the frame
reads form data by as well.

The output is a C++ source that defines `const FormData ProgramForm`: the form
data bytes, the table of handlers and the table of the control kinds that the
form uses. A handler reference in the data is the handler's index in that
table (-1: none); the table names each handler, so a handler that the program
does not define fails the link. The kinds' table is the only reference to
the frame's kinds, so a program links the kinds its form uses and no other.
With --packed the form data is stored compressed (tools/packing.py), and the
frame expands it once when it reads the form.

With --units the compiler writes, in place of the form data, a header that
defines each unit's constant (`const uint32_t kConfirmButton = 0x16010002;`),
a window's being its window number: the program's code names its window and
controls by the numbers the form gives them. The header needs none of the
form's pictures.
"""
import argparse
import os
import re
import struct
import sys

import packing
from form_layout import (BOOLEAN, DEFAULT_COLOUR as DEFAULT, KINDS, KINDS_BY_NAME, POINTERS, UNIT_FLAGS, UNIT_RECORD,
                         WINDOW_RECORD, WINDOW_UNIT)

# Properties of every unit (numbers 0 to 7 and the record's other fields).
COMMON = {"left": "int", "top": "int", "width": "int", "height": "int", "tag": "text",
          "visible": BOOLEAN, "disabled": BOOLEAN, "tab-stop": BOOLEAN, "pointer": POINTERS,
          "comment": "text", "container": "int"}
COMMON_DEFAULTS = {"left": 0, "top": 0, "width": 0, "height": 0, "tag": "", "visible": 1,
                   "disabled": 0, "tab-stop": 0, "pointer": 0, "comment": "", "container": 0}

FONT_FIELDS = ["height", "width", "escapement", "orientation", "weight", "italic", "underline",
               "strike-out", "charset", "out-precision", "clip-precision", "quality", "pitch-family"]


class FormError(Exception):
    pass


def tokenize(line):
    """Words and quoted texts of one line, without its comment."""
    tokens = []
    i = 0
    while i < len(line):
        c = line[i]
        if c.isspace():
            i += 1
        elif c == "#" and (i + 1 >= len(line) or line[i + 1].isspace()):
            break
        elif c == '"':
            text = ""
            i += 1
            while True:
                if i >= len(line):
                    raise FormError("unterminated text")
                if line[i] == "\\" and i + 1 < len(line) and line[i + 1] == '"':
                    text += '"'
                    i += 2
                elif line[i] == '"':
                    i += 1
                    break
                else:
                    text += line[i]
                    i += 1
            tokens.append(("text", text))
        else:
            j = i
            while j < len(line) and not line[j].isspace():
                j += 1
            tokens.append(("word", line[i:j]))
            i = j
    return tokens


COMMENT_HINT = "a comment starts with '# ', a hash and a space"


def integer(token):
    kind, value = token
    hint = f" ({COMMENT_HINT})" if kind == "word" and value.startswith("#") else ""
    if kind != "word":
        raise FormError(f"a number is wanted, not {value!r}")
    try:
        return int(value, 0)
    except ValueError:
        raise FormError(f"a number is wanted, not {value!r}{hint}")


def one_value(keyword, args):
    """The one value token of a property line."""
    if not args:
        raise FormError(f"{keyword} needs a value")
    if len(args) > 1:
        extra = args[1][1]
        hint = f" ({COMMENT_HINT})" if args[1][0] == "word" and extra.startswith("#") else ""
        raise FormError(f"{keyword} takes one value; {extra!r} follows it{hint}")
    return args


class Unit:
    def __init__(self, number, name, kind, line):
        if kind not in KINDS_BY_NAME:
            raise FormError(f"unknown kind {kind!r}")
        self.number = number
        self.name = name
        self.kind = KINDS_BY_NAME[kind]
        self.line = line
        self.common = dict(COMMON_DEFAULTS)
        self.values = {f.name: f.default for f in self.kind.fields}
        self.events = []
        self.constant = None


class Compiler:
    def __init__(self, form_path, picture_dirs, read_files=True):
        self.form_path = form_path
        self.picture_dirs = [os.path.dirname(os.path.abspath(form_path))] + picture_dirs
        self.read_files = read_files
        self.windows = []  # (number, [units])
        self.handlers = []
        self.constants = []  # (name, number, the unit's name)
        self.inputs = [form_path]

    def find_file(self, name):
        for directory in self.picture_dirs:
            path = os.path.join(directory, name)
            if os.path.isfile(path):
                self.inputs.append(path)
                return path
        raise FormError(f"file {name!r} not found")

    def read_file(self, token):
        kind, name = token
        if (kind == "word" and name == "none") or not self.read_files:
            return None
        with open(self.find_file(name), "rb") as f:
            return f.read()

    def value(self, vtype, tokens):
        if vtype == "int":
            return integer(tokens[0])
        if isinstance(vtype, dict):
            kind, word = tokens[0]
            if kind == "word" and word in vtype:
                return vtype[word]
            return integer(tokens[0])
        if vtype == "text":
            kind, text = tokens[0]
            if kind != "text":
                raise FormError(f'a text in double quotes is wanted, not {text}')
            return text
        if vtype == "colour":
            kind, word = tokens[0]
            if word == "default":
                return DEFAULT
            if kind == "word" and re.fullmatch(r"#[0-9A-Fa-f]{6}", word):
                rgb = int(word[1:], 16)
                return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16)
            if kind == "word" and word.startswith("#"):
                raise FormError(f"a colour is #RRGGBB, 0x00BBGGRR or default, not {word!r} ({COMMENT_HINT})")
            return integer(tokens[0]) & 0xFFFFFFFF
        if vtype in ("picture", "file"):
            return self.read_file(tokens[0])
        if vtype == "font":
            return self.font(tokens)
        raise AssertionError(vtype)

    def font(self, tokens):
        kind, face = tokens[0]
        if kind == "word" and face == "none":
            return None
        if kind != "text":
            raise FormError("a font starts with its face name in double quotes")
        fields = dict.fromkeys(FONT_FIELDS, 0)
        rest = tokens[1:]
        if len(rest) % 2:
            raise FormError("font fields come as name value pairs")
        for name_token, value_token in zip(rest[::2], rest[1::2]):
            if name_token[1] not in fields:
                raise FormError(f"unknown font field {name_token[1]!r}")
            fields[name_token[1]] = integer(value_token)
        face_bytes = face.encode("gbk")
        if len(face_bytes) > 31:
            raise FormError("a font face name has at most 31 bytes")
        numbers = [fields[f] for f in FONT_FIELDS]
        return struct.pack("<iiiii8B32s", *numbers[:5], *numbers[5:], face_bytes)

    @staticmethod
    def event_number(kind, token):
        """An event by its kind's name for it, or by its number."""
        form, event = token
        if form == "word" and event in kind.events:
            return kind.events[event]
        if form == "word" and re.fullmatch(r"-?(0x[0-9A-Fa-f]+|[0-9]+)", event):
            return int(event, 0)
        names = ", ".join(kind.events) or "none"
        raise FormError(f"{kind.name} has no event {event!r} (its events: {names}; or an event number)")

    def handler_index(self, name):
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
            raise FormError(f"{name!r} is not a handler name")
        if name not in self.handlers:
            self.handlers.append(name)
        return self.handlers.index(name)

    def add_constant(self, unit, args):
        if len(args) != 1 or not re.fullmatch(r"k[A-Z][A-Za-z0-9]*", args[0][1]):
            raise FormError("constant NAME, a name such as kConfirmButton")
        name = args[0][1]
        if unit.constant:
            raise FormError(f"the unit already has the constant {unit.constant}")
        if any(taken == name for taken, _, _ in self.constants):
            raise FormError(f"the constant {name} names another unit already")
        unit.constant = name
        number = self.windows[-1][0] if unit.kind.name == "window" else unit.number
        self.constants.append((name, number, unit.name))

    def parse(self):
        unit = None
        with open(self.form_path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, raw in enumerate(lines, 1):
            try:
                tokens = tokenize(raw)
                if not tokens:
                    continue
                keyword = tokens[0][1]
                args = tokens[1:]
                if tokens[0][0] == "word" and keyword.startswith("#"):
                    raise FormError(f"{keyword!r} is no property or comment ({COMMENT_HINT})")
                if keyword == "window":
                    if len(args) != 1:
                        raise FormError("window NUMBER")
                    unit = Unit(WINDOW_UNIT, "", "window", number)
                    self.windows.append((integer(args[0]), [unit]))
                elif keyword == "control":
                    if not self.windows or len(args) != 3:
                        raise FormError("control NUMBER NAME KIND, inside a window")
                    unit = Unit(integer(args[0]), args[1][1], args[2][1], number)
                    self.windows[-1][1].append(unit)
                elif unit is None:
                    raise FormError("properties belong to a window or a control")
                elif keyword == "constant":
                    self.add_constant(unit, args)
                elif keyword == "on":
                    if len(args) != 2:
                        raise FormError("on EVENT HANDLER")
                    unit.events.append((self.event_number(unit.kind, args[0]), self.handler_index(args[1][1])))
                elif keyword in COMMON:
                    unit.common[keyword] = self.value(COMMON[keyword], one_value(keyword, args))
                else:
                    field = unit.kind.field(keyword)
                    if not field:
                        raise FormError(f"{unit.kind.name} has no property {keyword!r}")
                    if field.vtype != "font":
                        args = one_value(keyword, args)
                    elif not args:
                        raise FormError(f"{keyword} needs a value")
                    unit.values[keyword] = self.value(field.vtype, args)
            except (FormError, IndexError) as e:
                raise FormError(f"{self.form_path}:{number}: {e or 'a value is missing'}")
        if not self.windows:
            raise FormError(f"{self.form_path}: the form has no window")


def u32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def block(data):
    data = data or b""
    return u32(len(data)) + data


def text(value):
    return block(value.encode("gbk"))


def name_field(value):
    return value.encode("gbk") + b"\0"


def kind_block(unit):
    """The kind's block in the newest version, which stores every field."""
    out = u32(unit.kind.version)
    for field in unit.kind.fields:
        value = unit.values[field.name]
        if field.vtype == "text":
            out += text(value)
        elif field.is_block:
            out += block(value)
        else:
            out += u32(value)
    return out


def record_field(field, value):
    """One field of a record, stored in its form (form_layout.RECORD_FORMS).
    A field the compiler gives no value is written empty."""
    if field.form == "zeros":
        return bytes(field.size)
    if field.form == "number":
        return u32(value or 0)
    if field.form == "name":
        return name_field(value or "")
    if field.form == "block":
        return text(value or "")
    if field.form == "numbers":
        return u32(0)
    if field.form == "pointer":
        return block(u32(value))
    if field.form == "events":
        return u32(len(value)) + b"".join(u32(event) + u32(handler) for event, handler in value)
    if field.form == "units":
        return unit_list(value)
    raise ValueError(f"no record form {field.form!r}")


def record(fields, values):
    return b"".join(record_field(f, values.get(f.name)) for f in fields)


def unit_record(unit):
    c = unit.common
    values = dict(c, kind=unit.kind.number, name=unit.name, events=unit.events,
                  flags=sum(bit for name, bit in UNIT_FLAGS.items() if c[name]))
    return record(UNIT_RECORD, values) + kind_block(unit)


def unit_list(units):
    records = [unit_record(u) for u in units]
    numbers = b"".join(u32(u.number) for u in units)
    offsets = b""
    position = 0
    for r in records:
        offsets += u32(position)
        position += 4 + len(r)
    return u32(len(units)) + block(numbers + offsets + b"".join(block(r) for r in records))


def form_bytes(windows):
    index = b"".join(u32(number) for number, _ in windows) + bytes(4 * len(windows))
    return block(index) + b"".join(record(WINDOW_RECORD, {"units": units}) for _, units in windows)


def kinds_used(windows):
    """The kinds of the form's units, in the layout's order."""
    used = {unit.kind.name for _, units in windows for unit in units}
    return [kind for kind in KINDS if kind.name in used]


def cpp_source(form_path, data, handlers, kinds, packed):
    lines = [f"// Generated by tools/form_compiler.py from {os.path.basename(form_path)}.",
             "// Do not edit: change the form and rebuild.",
             '#include "frame/ui/form.h"']
    if packed:
        lines.append('#include "frame/base/packed_data.h"')
    lines.append("")
    lines += [f"void {h}();" for h in handlers]
    lines += [f"extern const ControlKind {kind.cpp}Kind;" for kind in kinds]
    lines += ["", "static const ControlKind* const kKinds[] = {"]
    lines += [f"    &{kind.cpp}Kind," for kind in kinds]
    lines += ["};"]
    if handlers:
        lines += ["", "static const EventHandler kHandlers[] = {"]
        lines += [f"    {h}," for h in handlers]
        lines += ["};"]
    stored = packing.pack(data) if packed else data
    lines += ["", f"static const uint8_t kFormBytes[{len(stored)}] = {{"]
    for i in range(0, len(stored), 24):
        lines.append("    " + ",".join(str(b) for b in stored[i:i + 24]) + ",")
    lines += ["};", ""]
    table = "kHandlers" if handlers else "nullptr"
    lines.append(f"extern const FormData ProgramForm = {{kFormBytes, {len(data)}, {table}, {len(handlers)}, "
                 f"kKinds, {len(kinds)}, {len(stored) if packed else 0}, "
                 f"{'ExpandPacked' if packed else 'nullptr'}}};")
    return "\n".join(lines) + "\n"


def units_header(form_path, constants):
    lines = [f"// Generated by tools/form_compiler.py from {os.path.basename(form_path)}.",
             "// Do not edit: change the form and rebuild.",
             "//",
             "// The window and controls of the form by the numbers it gives them.",
             "#pragma once",
             "",
             "#include <stdint.h>",
             ""]
    for name, number, unit_name in constants:
        comment = f"  // {unit_name}" if unit_name else ""
        lines.append(f"const uint32_t {name} = 0x{number:08X};{comment}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("form")
    parser.add_argument("output", nargs="?")
    parser.add_argument("--pictures", action="append", default=[])
    parser.add_argument("--depfile")
    parser.add_argument("--packed", action="store_true")
    parser.add_argument("--units")
    args = parser.parse_args()
    if bool(args.output) == bool(args.units):
        parser.error("give either OUTPUT.cpp or --units HEADER.h")
    compiler = Compiler(args.form, args.pictures, read_files=not args.units)
    try:
        compiler.parse()
    except FormError as e:
        sys.exit(f"form_compiler: {e}")
    if args.units:
        with open(args.units, "w", encoding="utf-8") as f:
            f.write(units_header(args.form, compiler.constants))
        return
    data = form_bytes(compiler.windows)
    source = cpp_source(args.form, data, compiler.handlers, kinds_used(compiler.windows), args.packed)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(source)
    if args.depfile:
        deps = " ".join(os.path.abspath(p).replace(" ", "\\ ") for p in compiler.inputs)
        with open(args.depfile, "w", encoding="utf-8") as f:
            f.write(f"{args.output}: {deps}\n")


if __name__ == "__main__":
    main()
