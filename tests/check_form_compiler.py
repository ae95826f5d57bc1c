"""Checks what the form compiler makes of comments, colours and events, and
that its errors say what is wrong.

Usage: check_form_compiler.py TOOLS_DIR
"""
import os
import sys
import tempfile

sys.path.insert(0, sys.argv[1])
import form_compiler  # noqa: E402

failures = []


def compile_source(source):
    """The compiled windows, or the error's text."""
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "test.form")
        with open(path, "w", encoding="utf-8") as f:
            f.write(source)
        compiler = form_compiler.Compiler(path, [])
        try:
            compiler.parse()
        except form_compiler.FormError as e:
            return str(e)
        return compiler.windows


def expect(what, condition, seen):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(f"{what}: {seen!r}")


WINDOW = "window 0x52010001\n"

# A hash and a space start a comment, after a value or on a line of its own;
# a colour is a hash and six hex digits.
windows = compile_source(WINDOW + "# the window\n    background-colour #DEFACE # a colour\n    width 7 #\n")
window = windows[0][1][0] if isinstance(windows, list) else None
expect("a colour beside a comment", window and window.values["background-colour"] == 0x00CEFADE, windows)
expect("a comment after an integer", window and window.common["width"] == 7, windows)

# A hash followed by a word is no comment.
error = compile_source(WINDOW + "    width 7 #deface\n")
expect("a hash without a space after a value is refused", isinstance(error, str) and
       "takes one value; '#deface' follows it" in error and "a hash and a space" in error, error)
error = compile_source(WINDOW + "#deface the window\n")
expect("a line that starts with a hash and a word is refused", isinstance(error, str) and
       "'#deface' is no property or comment" in error and ":2:" in error, error)
error = compile_source(WINDOW + "    background-colour #DEFAC\n")
expect("a colour of five digits is refused", isinstance(error, str) and
       "a colour is #RRGGBB, 0x00BBGGRR or default, not '#DEFAC'" in error, error)
error = compile_source(WINDOW + "    width #deface\n")
expect("a hash word is no number", isinstance(error, str) and
       "a number is wanted, not '#deface'" in error and "a hash and a space" in error, error)

# Events by name or number; an unknown name says which there are.
windows = compile_source(WINDOW + "    on may-close Closing\n    on 4 Loaded\n    on second-load Loaded\n")
events = windows[0][1][0].events if isinstance(windows, list) else None
expect("events by name and number", events == [(1, 0), (4, 1), (4, 1)], windows)
error = compile_source(WINDOW + "control 0x16010002 b PicBtn\n    on clik Clicked\n")
expect("an unknown event name is named with the kind's events", isinstance(error, str) and
       "PicBtn has no event 'clik' (its events: click; or an event number)" in error, error)
error = compile_source(WINDOW + "control 0x16010002 l Label\n    on click Clicked\n")
expect("a kind without events says so", isinstance(error, str) and
       "Label has no event 'click' (its events: none; or an event number)" in error, error)

# Constants: a window's is its window number, a control's its unit number;
# each name once, one a unit.
def constants_of(source):
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "test.form")
        with open(path, "w", encoding="utf-8") as f:
            f.write(source)
        compiler = form_compiler.Compiler(path, [], read_files=False)
        try:
            compiler.parse()
        except form_compiler.FormError as e:
            return str(e)
        return form_compiler.units_header(path, compiler.constants)


header = constants_of(WINDOW + "    constant kMain\ncontrol 0x16010002 确定 PicBtn\n    constant kConfirm\n"
                      "    normal-picture absent.bmp\n")
expect("constants of a window and a control, pictures unread", isinstance(header, str) and
       "const uint32_t kMain = 0x52010001;\n" in header and
       "const uint32_t kConfirm = 0x16010002;  // 确定\n" in header, header)
error = constants_of(WINDOW + "    constant main\n")
expect("a constant that is no k name is refused", "constant NAME, a name such as kConfirmButton" in error, error)
error = constants_of(WINDOW + "    constant kMain\ncontrol 0x16010002 b PicBtn\n    constant kMain\n")
expect("a constant for two units is refused", "the constant kMain names another unit already" in error, error)
error = constants_of(WINDOW + "    constant kMain\n    constant kWindow\n")
expect("two constants for a unit are refused", "the unit already has the constant kMain" in error, error)

print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
