#!/bin/bash
# The shipped game loads no network library: only quenbrisk-internal talks to servers, and each shared library costs
# the launch its loading. Takes the folder of the executables.
faults=0
# Libraries that only an HTTPS client brings: curl itself and its TLS, Kerberos and LDAP stack.
network='libcurl|libssl|libcrypto|libgnutls|libgssapi|libkrb5|libldap|libnghttp2|libssh2|librtmp'

for executable in quenbrisk quenbrisk-internal; do
    libraries=$(ldd "$1/$executable") || exit
    found=$(grep -oE "($network)[^ ]*" <<<"$libraries" | sort -u | tr '\n' ' ')
    # The internal build must have them, or this check proves nothing.
    if [[ $executable == quenbrisk && -n $found ]]; then
        echo "The shipped game loads $found"
        faults=1
    elif [[ $executable == quenbrisk-internal && $found != *libcurl* ]]; then
        echo "quenbrisk-internal loads no libcurl: its HTTPS client is missing."
        faults=1
    fi
done
exit $faults
