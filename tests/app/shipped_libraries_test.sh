#!/bin/bash
# The shipped game loads no network library: only quenbrisk-internal talks to servers, and each shared library costs
# the launch its loading. The internal build's HTTPS client loads libcurl at its first request, so neither links it.
# Takes the folder of the executables.
faults=0
# Libraries that only an HTTPS client brings: curl itself and its TLS, Kerberos and LDAP stack.
network='libcurl|libssl|libcrypto|libgnutls|libgssapi|libkrb5|libldap|libnghttp2|libssh2|librtmp'

for executable in quenbrisk quenbrisk-internal; do
    libraries=$(ldd "$1/$executable") || exit
    found=$(grep -oE "($network)[^ ]*" <<<"$libraries" | sort -u | tr '\n' ' ')
    if [[ -n $found ]]; then
        echo "$executable loads $found at its start"
        faults=1
    fi
    # The internal build must name the library that it loads, or this check proves nothing; the shipped one has no
    # HTTPS client to name it.
    if grep -qa 'libcurl\.so' "$1/$executable"; then
        [[ $executable == quenbrisk ]] && echo "The shipped game can load libcurl" && faults=1
    elif [[ $executable == quenbrisk-internal ]]; then
        echo "quenbrisk-internal names no libcurl: its HTTPS client is missing."
        faults=1
    fi
done
exit $faults
