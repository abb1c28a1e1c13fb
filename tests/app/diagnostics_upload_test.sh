#!/bin/bash
# A report sent from the real settings screen of the internal build, as a loopback server receives it; and nothing
# at all from the shipped switches, even with a server named. Takes the folder of the executables and the server.
drive=$1/quenbrisk-drive server=$2
unset DISPLAY WAYLAND_DISPLAY
scratch=$(mktemp -d)
coproc SERVER { exec python3 -B "$server" --state "$scratch/server" --lifetime 300; }
trap 'kill "$SERVER_PID" 2>/dev/null; rm -rf "$scratch"' EXIT
read -r -t 30 word port <&"${SERVER[0]}" && [[ $word == port ]] || { echo "the server did not start"; exit 1; }
servers=(--diagnostics-host "127.0.0.1:$port" --trusted-certificates "$scratch/server/ca.pem")
faults=0
fail() {
    echo "$1"
    faults=1
}

# The driver's output, without the warnings that failed uploads log.
play() {
    local output status
    output=$("$drive" "$@" 2>&1)
    status=$?
    grep -v '^warning' <<<"$output"
    return $status
}
reply() { printf '{"POST /api/diagnostics/wexmoral": %s}' "$1" >"$scratch/server/rules.json"; }
requests() { [[ -f $scratch/server/requests.jsonl ]] && wc -l <"$scratch/server/requests.jsonl" || echo 0; }

open_dialog=$'pref Settings_LanguageConfirmed int 1\npref Settings_Language string en
until-scene MainMenu\nuntil-gone Bootstrap\nwait 1\nclick BtnSettings\nwait 1\nclick SendDiagnosticsButton\nwait 0.5'

reply '{"status": 201, "body": "{\"reportId\": \"diag_7f3a-19c2\"}"}'
# A second press within the minute sends nothing; one after it does.
play --internal "${servers[@]}" <<<"$open_dialog
until-text \"keep the report ID\" 0
click ConfirmSendDiagnostics
until-text diag_7f3a-19c2
until-text \"send again in 60 seconds\" 0
click ConfirmSendDiagnostics
wait 61
click ConfirmSendDiagnostics
until-text \"send again in 60 seconds\"" || fail "the upload from the settings screen failed"
[[ $(requests) == 2 ]] || fail "the settings screen sent $(requests) reports, not 2"
python3 - "$scratch/server" <<'PY' || fail "the report is not what it should be"
import json, sys, pathlib
state = pathlib.Path(sys.argv[1])
request = json.loads((state / "requests.jsonl").read_text().splitlines()[0])
assert request["path"] == "/api/diagnostics/wexmoral", request
assert request["headers"]["Content-Type"] == "application/json", request
report = json.loads((state / "requests" / request["body"]).read_bytes())
assert report["project"] == "wexmoral" and report["schemaVersion"] == 1
assert report["runtime"]["scene"] == "MainMenu"
assert all(sample["mode"] == "Menu" for sample in report["samples"]) and report["samples"]
assert report["logs"], "the start-up log"
PY

# The 30 seconds of a stalled server pass, and the dialog says it could not send.
reply '{"status": 201, "held": true}'
play --internal "${servers[@]}" <<<"$open_dialog
click ConfirmSendDiagnostics
until-text \"Could not send\" 45" || fail "a stalled upload did not fail"
[[ $(requests) == 3 ]] || fail "the stalled upload was not attempted"

# The shipped switches show no button and send nothing, whatever server they are given.
reply '{"status": 201, "body": "{\"reportId\": \"diag_1\"}"}'
play "${servers[@]}" <<<"$open_dialog" >/dev/null && fail "the shipped settings offer diagnostics"
play "${servers[@]}" <<<$'versus 2\nwait 3' || fail "a shipped match did not play"
[[ $(requests) == 3 ]] || fail "the shipped switches sent a request"
exit $faults
