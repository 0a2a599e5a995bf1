"""Update packages for the loopback update host: Minisign key pairs made for the test, signatures,
the manifest, and a copy of the program that trusts the test key instead of the built-in one
(the real key's secret half is never in the repository)."""

import base64
import re
import subprocess

MANIFEST_PATH = "/kickdesk/update.json"
# Base64 of "untrusted comment: minisign public key ", the start of every key file of that form.
KEY_PREFIX = b"dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkg"


def make_key_pair(folder, name):
    public, secret = folder / f"{name}.pub", folder / f"{name}.key"
    subprocess.run(["minisign", "-G", "-W", "-p", str(public), "-s", str(secret)], check=True,
                   capture_output=True, timeout=30)
    return public, secret


def sign(secret, package):
    signature = package.with_name(package.name + ".minisig")
    subprocess.run(["minisign", "-S", "-s", str(secret), "-m", str(package), "-x", str(signature)],
                   check=True, capture_output=True, timeout=30)
    return base64.b64encode(signature.read_bytes()).decode()


def with_update_key(source, target, public_key_file):
    """Copies the executable with every built-in update key replaced by the test key."""
    image = source.read_bytes()
    test_key = base64.b64encode(public_key_file.read_bytes())
    keys = set(re.findall(re.escape(KEY_PREFIX) + rb"[A-Za-z0-9+/]+=*", image))
    if not keys or any(len(k) != len(test_key) for k in keys):
        raise RuntimeError(f"no built-in update key of {len(test_key)} characters in {source}")
    for key in keys:
        image = image.replace(key, test_key)
    target.write_bytes(image)
    target.chmod(0o755)


def manifest(version, package_url, signature):
    return {"version": version, "notes": "测试更新", "pub_date": "2026-06-20T08:00:00Z",
            "platforms": {"linux-x86_64": {"url": package_url, "signature": signature}}}
