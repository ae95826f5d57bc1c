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

print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
