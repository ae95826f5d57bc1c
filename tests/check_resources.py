"""Checks the resources that every shipped program carries: the application
manifest, the version resource and the program icon.

Usage: check_resources.py BIN_DIR [BIN_DIR ...]

Each directory must hold uninstaller.exe and opener.exe (one build each).
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24

ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
WINDOWS_SETTINGS = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
WINDOWS_SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

# Windows 7, 8, 8.1 and 10/11.
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}

# Both name the product and its vendor (a signed release's certificate
# names the same vendor).
NAMES = {"ProductName": "柚光视听", "CompanyName": "柚光视听"}

# The uninstaller deletes under HKEY_LOCAL_MACHINE and in the install
# directory; the opener acts with the rights of whoever starts it.
PROGRAMS = {
    "uninstaller.exe": {"level": "requireAdministrator", "icon_sizes": [16, 32, 48, 256], "dpi_aware": True,
                        "long_paths": True, "strings": dict(NAMES, FileDescription="柚光视听卸载程序")},
    "opener.exe": {"level": "asInvoker", "icon_sizes": None, "dpi_aware": False, "long_paths": False,
                   "strings": dict(NAMES, FileDescription="柚光视听打开程序")},
}


def resources(pe, type_id):
    """{name or id: bytes} of one resource type, first language of each."""
    found = {}
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != type_id:
            continue
        for item in entry.directory.entries:
            key = str(item.name) if item.name else item.id
            data = item.directory.entries[0].data.struct
            found[key] = pe.get_data(data.OffsetToData, data.Size)
    return found


def check_manifest(pe, expected):
    manifests = resources(pe, RT_MANIFEST)
    if list(manifests) != [1]:
        return [f"one manifest with id 1 expected, found {list(manifests)}"]
    root = ElementTree.fromstring(manifests[1])
    faults = []
    levels = [e.get("level") for e in root.iter(ASM_V3 + "requestedExecutionLevel")]
    if levels != [expected["level"]]:
        faults.append(f"execution level {levels}, expected {expected['level']}")
    systems = {e.get("Id") for e in root.iter(COMPATIBILITY + "supportedOS")}
    if systems != SUPPORTED_OS:
        faults.append(f"supported systems {sorted(systems)}")
    # The uninstaller draws itself at the system's scale; the opener shows
    # nothing. Per-monitor awareness neither declares.
    aware = [(e.tag, (e.text or "").strip()) for e in root.iter() if e.tag.endswith(("dpiAware", "dpiAwareness"))]
    wanted = [(WINDOWS_SETTINGS + "dpiAware", "true")] if expected["dpi_aware"] else []
    if aware != wanted:
        faults.append(f"DPI awareness {aware}, expected {wanted}")
    # The uninstaller removes a folder of any length where the system allows.
    long_paths = [(e.text or "").strip() for e in root.iter(WINDOWS_SETTINGS_2016 + "longPathAware")]
    if long_paths != (["true"] if expected["long_paths"] else []):
        faults.append(f"long path awareness {long_paths}")
    return faults


def check_version(pe, expected):
    faults = []
    fixed = pe.VS_FIXEDFILEINFO[0]
    for name in ("File", "Product"):
        ms, ls = getattr(fixed, name + "VersionMS"), getattr(fixed, name + "VersionLS")
        if (ms, ls) != (0x00010000, 0):
            faults.append(f"fixed {name.lower()} version {ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    strings = {}
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    wanted = dict(expected["strings"], FileVersion="1.0.0.0", ProductVersion="1.0.0.0")
    for key, value in wanted.items():
        if strings.get(key) != value:
            faults.append(f"version string {key} is {strings.get(key)!r}, expected {value!r}")
    return faults


def check_icon(pe, expected):
    if expected["icon_sizes"] is None:
        return []
    groups = resources(pe, RT_GROUP_ICON)
    group = groups.get("DEFAULT_ICON")
    if group is None:
        return ["no icon group DEFAULT_ICON"]
    _, _, count = struct.unpack_from("<HHH", group)
    sizes = []
    icons = resources(pe, RT_ICON)
    faults = []
    for i in range(count):
        width, height, _, _, _, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        sizes.append(width or 256)
        if (width or 256) != (height or 256):
            faults.append(f"icon {icon_id} is not square")
        if icon_id not in icons or len(icons[icon_id]) != size:
            faults.append(f"icon {icon_id} missing or of another size")
    if sorted(sizes) != expected["icon_sizes"]:
        faults.append(f"icon sizes {sorted(sizes)}, expected {expected['icon_sizes']}")
    return faults


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    failures = 0
    for directory in sys.argv[1:]:
        for program, expected in PROGRAMS.items():
            path = f"{directory}/{program}"
            pe = pefile.PE(path)
            for fault in check_manifest(pe, expected) + check_version(pe, expected) + check_icon(pe, expected):
                print(f"{path}: {fault}")
                failures += 1
    print("resources: ok" if failures == 0 else f"resources: {failures} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
