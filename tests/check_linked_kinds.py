"""Checks that a program carries the control kinds its form uses, and no other.

Usage: check_linked_kinds.py EXECUTABLE KIND...

KIND is a kind's name as a form writes it (window, Label, PicBtn,
TransLabel). Each kind registers a window class of its own name, whose
name the executable holds exactly when it links the kind.
"""
import sys

CLASS_NAMES = {"window": b"WTWindow", "Label": b"WTLabel", "PicBtn": b"WTPicBtn", "TransLabel": b"WTTransLabel"}


def main():
    executable, wanted = sys.argv[1], set(sys.argv[2:])
    with open(executable, "rb") as image:
        data = image.read()
    failures = []
    for kind, class_name in CLASS_NAMES.items():
        linked = class_name + b"\0" in data
        if linked != (kind in wanted):
            failures.append(f"{kind} is {'linked' if linked else 'missing'}")
    linked = sorted(k for k, c in CLASS_NAMES.items() if c + b"\0" in data)
    print(f"{executable}: kinds {', '.join(linked)}")
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
