"""The content catalog: every baked file with its hash, and the bundles of each scene from assets/scenes.json."""
import hashlib
import json

from baker import ASSETS, ROOT, BakeError, run


def build_identity(files):
    """The build number and commit; outside a checkout, 0 and a hash of the content."""
    try:
        return [run("git", "-C", ROOT, *query).decode().strip()
                for query in (("rev-list", "--count", "HEAD"), ("rev-parse", "--short=12", "HEAD"))]
    except BakeError:
        return 0, hashlib.sha256(json.dumps(files).encode()).hexdigest()[:12]


def finish(baker):
    files = []
    for path in sorted(baker.written):
        data = path.read_bytes()
        files.append({"path": path.relative_to(baker.output).as_posix(), "size": len(data),
                      "sha256": hashlib.sha256(data).hexdigest()})
    build, commit = build_identity(files)
    catalog = {"scenes": json.loads((ASSETS / "scenes.json").read_text()), "files": files}
    baker.write(f"catalog_v{baker.version}-b{build}-g{commit}.json", json.dumps(catalog, indent=1))
