"""Signs both programs of both builds with tools/sign.py, with a certificate
authority, a code-signing certificate and a time-stamp authority made here
for the run (openssl), and checks what a vendor and its users rely on:

- signed with a PKCS#12 file and a time stamp from a time-stamp server (one
  on the loopback address), and with a PEM pair without one, every program
  verifies against that authority (osslsigncode verify);
- a byte changed after signing, in the code or in the version resource,
  makes the verification fail;
- without its signature a signed program is the unsigned one, byte for byte
  (what an auditor compares with a build of the source);
- the password never stands in a command line (a recording stand-in for
  openssl and osslsigncode sees every one) nor in what the command prints,
  and a wrong password, a certificate of another vendor or a signature
  whose removal does not give back the unsigned bytes (a tampering
  stand-in for osslsigncode) signs nothing;
- the signed uninstaller runs its uninstall under Wine as the unsigned one
  does (the end-to-end uninstall test, started beside the signed copy).

Usage: check_signing.py SOURCE_DIR PRODUCT_BIN_DIR TEST_BIN_DIR WINE_RUN
"""
import http.server
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import threading

import pefile

PASSWORD = "correct horse 柚光 battery"
PROGRAMS = ["uninstaller.exe", "opener.exe"]
OTHER_VENDOR = "Another Vendor Ltd"
# The uninstall of a full installation, confirmed in the window.
UNINSTALL_TEST = "Uninstall/UninstallOfAFullInstallation.*/Clicked"
# What the end-to-end uninstall test takes from beside itself.
UNINSTALL_TEST_FILES = ["uninstall_tests.exe", "product_dll.dll", "recorder.exe", "test_child.exe"]

faults = []


def check(condition, what):
    print(("ok:    " if condition else "FAULT: ") + what)
    if not condition:
        faults.append(what)


def openssl(*arguments, cwd):
    subprocess.run(["openssl", *arguments], cwd=cwd, check=True, capture_output=True,
                   env=dict(os.environ, KEY_PASSWORD=PASSWORD))


def make_authority(folder, vendor):
    """A CA, code-signing certificates for the vendor and another, and a
    time-stamp authority's certificate, all issued by the CA."""
    def issue(name, subject, extensions):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.csr",
                "-utf8", "-subj", subject, cwd=folder)
        with open(os.path.join(folder, f"{name}.ext"), "w") as f:
            f.write(extensions)
        openssl("x509", "-req", "-in", f"{name}.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-days", "2", "-extfile", f"{name}.ext", "-out", f"{name}.pem", cwd=folder)

    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Throw-away test CA", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=folder)
    code_signing = "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n"
    issue("vendor", f"/CN={vendor}/O={vendor}", code_signing)
    issue("other", f"/CN={OTHER_VENDOR}/O={OTHER_VENDOR}", code_signing)
    issue("tsa", "/CN=Throw-away test TSA",
          "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping\n")
    # The vendor's key as a vendor gets it: a PKCS#12 file with the chain,
    # and a PEM pair with the key encrypted; both under the password.
    for name in ("vendor", "other"):
        openssl("pkcs12", "-export", "-in", f"{name}.pem", "-inkey", f"{name}.key", "-certfile", "ca.pem",
                "-out", f"{name}.p12", "-passout", "env:KEY_PASSWORD", cwd=folder)
    openssl("pkey", "-in", "vendor.key", "-aes256", "-out", "vendor-encrypted.key", "-passout", "env:KEY_PASSWORD",
            cwd=folder)
    with open(os.path.join(folder, "vendor-chain.pem"), "wb") as chain:
        for name in ("vendor.pem", "ca.pem"):
            with open(os.path.join(folder, name), "rb") as f:
                chain.write(f.read())
    with open(os.path.join(folder, "tsa.cnf"), "w") as f:
        f.write("[tsa]\ndefault_tsa = test_tsa\n[test_tsa]\n"
                f"serial = {folder}/tsa.serial\nsigner_cert = {folder}/tsa.pem\nsigner_key = {folder}/tsa.key\n"
                f"certs = {folder}/ca.pem\nsigner_digest = sha256\ndefault_policy = 1.3.6.1.4.1.4146.2.3\n"
                "digests = sha256, sha384, sha512\naccuracy = secs:1\nordering = no\ntsa_name = no\n"
                "ess_cert_id_chain = no\ness_cert_id_alg = sha256\n")
    with open(os.path.join(folder, "tsa.serial"), "w") as f:
        f.write("01\n")


def start_time_stamp_server(folder):
    """An RFC 3161 time-stamp server on the loopback address, answering
    through openssl ts; returns its address and how many it answered."""
    answered = []

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = self.rfile.read(int(self.headers["Content-Length"]))
            with tempfile.NamedTemporaryFile(dir=folder, suffix=".tsq", delete=False) as f:
                f.write(query)
            reply = subprocess.run(["openssl", "ts", "-reply", "-config", "tsa.cnf", "-queryfile", f.name,
                                    "-chain", "ca.pem", "-out", "-"], cwd=folder, capture_output=True).stdout
            answered.append(len(reply))
            self.send_response(200 if reply else 500)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)

        def log_message(self, *arguments):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}/", answered


def recording_stand_ins(folder):
    """A PATH on which openssl and osslsigncode record their command lines
    in calls.log and then run as themselves."""
    bin_dir = os.path.join(folder, "recording")
    os.mkdir(bin_dir)
    log = os.path.join(folder, "calls.log")
    for tool in ("openssl", "osslsigncode"):
        real = shutil.which(tool)
        path = os.path.join(bin_dir, tool)
        with open(path, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "{tool} $*" >> "{log}"\nexec "{real}" "$@"\n')
        os.chmod(path, stat.S_IRWXU)
    return bin_dir + os.pathsep + os.environ["PATH"], log


def tampering_stand_in(folder, path):
    """A PATH whose osslsigncode puts one byte more after the file that
    remove-signature writes: a signer whose signature does not come off
    cleanly."""
    bin_dir = os.path.join(folder, "tampering")
    os.mkdir(bin_dir)
    stand_in = os.path.join(bin_dir, "osslsigncode")
    with open(stand_in, "w") as f:
        f.write(f'#!/bin/sh\n"{shutil.which("osslsigncode")}" "$@" || exit\n'
                '[ "$1" = remove-signature ] || exit 0\n'
                'previous=\nfor argument; do [ "$previous" = -out ] && out=$argument; previous=$argument; done\n'
                'printf "\\0" >> "$out"\n')
    os.chmod(stand_in, stat.S_IRWXU)
    return bin_dir + os.pathsep + path


def sign(source_dir, path, options, programs, password=PASSWORD):
    # The time-stamp server is on this machine: no proxy between.
    environment = dict(os.environ, PATH=path, no_proxy="127.0.0.1", NO_PROXY="127.0.0.1")
    environment.pop("SIGNING_PASSWORD", None)
    if password is not None:
        environment["SIGNING_PASSWORD"] = password
    result = subprocess.run([sys.executable, os.path.join(source_dir, "tools", "sign.py"), *options, *programs],
                            env=environment, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def verify(program, authority):
    result = subprocess.run(["osslsigncode", "verify", "-CAfile", f"{authority}/ca.pem",
                             "-TSA-CAfile", f"{authority}/ca.pem", "-in", program], capture_output=True, text=True,
                            errors="replace")
    return result.returncode == 0, result.stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


def changed_copy(program, folder, where):
    """A copy of a signed program with one byte changed: in its code, or
    in the vendor's name in its version resource."""
    data = bytearray(read(program))
    pe = pefile.PE(data=bytes(data))
    if where == "code":
        text = next(s for s in pe.sections if s.Name.rstrip(b"\0") == b".text")
        offset = text.PointerToRawData + text.SizeOfRawData // 2
    else:
        offset = bytes(data).find("CompanyName".encode("utf-16-le"))
        offset += len("CompanyName\0".encode("utf-16-le")) + 2
    data[offset] ^= 0x01
    copy = os.path.join(folder, f"changed-{where}-{os.path.basename(program)}")
    with open(copy, "wb") as f:
        f.write(data)
    return copy


def company_name(program):
    pe = pefile.PE(program)
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            if b"CompanyName" in table.entries:
                return table.entries[b"CompanyName"].decode()
    return ""


def run_signed_uninstall(signed_uninstaller, test_bin, wine_run, folder):
    """The end-to-end uninstall test, started from a folder that holds the
    signed uninstaller and what the test takes from beside itself."""
    bin_dir = os.path.join(folder, "bin")
    os.makedirs(bin_dir)
    for name in UNINSTALL_TEST_FILES:
        shutil.copy(os.path.join(test_bin, name), bin_dir)
    shutil.copy(signed_uninstaller, os.path.join(bin_dir, "uninstaller.exe"))
    # Its window's pictures, which the test compares the screen with.
    os.symlink(os.path.join(os.path.dirname(test_bin), "uninstaller"), os.path.join(folder, "uninstaller"))
    result = subprocess.run([wine_run, os.path.join(bin_dir, "uninstall_tests.exe"),
                             f"--gtest_filter={UNINSTALL_TEST}"], capture_output=True, text=True, errors="replace")
    passed = re.search(r"^\[  PASSED  \] (\d+) test", result.stdout, re.M)
    return result.returncode == 0 and passed and int(passed.group(1)) > 0, result.stdout + result.stderr


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    source_dir, product_bin, test_bin, wine_run = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="signing-") as scratch:
        authority = os.path.join(scratch, "authority")
        os.mkdir(authority)
        vendor = company_name(os.path.join(product_bin, "uninstaller.exe"))
        make_authority(authority, vendor)
        server, time_stamp_url, answered = start_time_stamp_server(authority)
        path, calls_log = recording_stand_ins(scratch)

        # Both programs of both builds, signed each way.
        ways = {
            "pkcs12": ["--pkcs12", f"{authority}/vendor.p12", "--timestamp", time_stamp_url],
            "pem": ["--certificate", f"{authority}/vendor-chain.pem", "--key", f"{authority}/vendor-encrypted.key"],
        }
        signed = {}
        for way, options in ways.items():
            for build, bin_dir in (("i686", product_bin), ("x86_64", test_bin)):
                folder = os.path.join(scratch, way, build)
                os.makedirs(folder)
                programs = [shutil.copy(os.path.join(bin_dir, name), folder) for name in PROGRAMS]
                code, output = sign(source_dir, path, options, programs)
                check(code == 0, f"{way}, {build}: sign.py signs both programs")
                check(PASSWORD not in output, f"{way}, {build}: the password is not in what sign.py prints")
                for program in programs:
                    unsigned = os.path.join(bin_dir, os.path.basename(program))
                    signed[(way, build, os.path.basename(program))] = program
                    ok, report = verify(program, authority)
                    check(ok, f"{way}, {build}: {os.path.basename(program)} verifies against the test CA")
                    stamped = "Timestamp is not available" not in report
                    check(stamped == (way == "pkcs12"),
                          f"{way}, {build}: {os.path.basename(program)} has a time stamp exactly when asked for")
                    stripped = program + ".stripped"
                    subprocess.run(["osslsigncode", "remove-signature", "-in", program, "-out", stripped],
                                   check=True, capture_output=True)
                    check(read(stripped) == read(unsigned) and read(program) != read(unsigned),
                          f"{way}, {build}: {os.path.basename(program)} without its signature is the unsigned build")
        server.shutdown()
        check(len(answered) == 4 and all(answered), "the time-stamp server answered one request per program")

        for where in ("code", "version resource"):
            for name in PROGRAMS:
                changed = changed_copy(signed[("pkcs12", "i686", name)], scratch, where.split()[0])
                ok, _ = verify(changed, authority)
                check(not ok, f"a byte changed in {name}'s {where} after signing fails the verification")

        # What signs nothing: a wrong password, a certificate of another
        # vendor, a signature that does not come off to the unsigned bytes.
        pkcs12 = ["--pkcs12", f"{authority}/vendor.p12"]
        for what, options, password, tools_path in (
                ("a wrong password", pkcs12, PASSWORD + "?", path),
                ("no password for an encrypted key",
                 ["--certificate", f"{authority}/vendor-chain.pem", "--key", f"{authority}/vendor-encrypted.key"], None,
                 path),
                ("another vendor's certificate", ["--pkcs12", f"{authority}/other.p12"], PASSWORD, path),
                ("a signature whose removal leaves other bytes", pkcs12, PASSWORD, tampering_stand_in(scratch, path))):
            folder = os.path.join(scratch, "refused", what.replace(" ", "-"))
            os.makedirs(folder)
            programs = [shutil.copy(os.path.join(product_bin, name), folder) for name in PROGRAMS]
            code, output = sign(source_dir, tools_path, options, programs, password)
            unchanged = all(read(p) == read(os.path.join(product_bin, os.path.basename(p))) for p in programs)
            check(code != 0 and unchanged, f"{what} signs nothing: {output.strip().splitlines()[-1]}")
            check(PASSWORD not in output, f"with {what}, the password is not in what sign.py prints")

        with open(calls_log, encoding="utf-8", errors="replace") as f:
            calls = f.read().splitlines()
        check(any(c.startswith("osslsigncode sign") for c in calls) and any(c.startswith("openssl") for c in calls),
              f"the stand-ins saw the {len(calls)} command lines")
        check(not any(PASSWORD in c for c in calls), "the password is in no command line")

        ok, output = run_signed_uninstall(signed[("pkcs12", "x86_64", "uninstaller.exe")], test_bin, wine_run,
                                          os.path.join(scratch, "uninstall"))
        check(ok, "the signed uninstaller runs its uninstall under Wine as before")
        print(output if not ok else output[output.rfind("[==========]"):])
    print("signing: ok" if not faults else f"signing: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
