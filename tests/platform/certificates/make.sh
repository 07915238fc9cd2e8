#!/bin/sh
# Makes the test certificates again: an authority, a certificate it signs for 127.0.0.1 and localhost, one
# it signs for another host, and one that signs itself. They are valid for a hundred years.
set -e
cd "$(dirname "$0")"
days=36500
openssl req -x509 -newkey rsa:2048 -nodes -keyout authority.key -out authority.pem -days $days \
    -subj "/CN=Eightball Test Authority" 2>/dev/null
for name in loopback elsewhere; do
    san="IP:127.0.0.1,DNS:localhost"
    [ $name = elsewhere ] && san="DNS:elsewhere.invalid"
    openssl req -newkey rsa:2048 -nodes -keyout $name.key -out $name.csr -subj "/CN=$name" 2>/dev/null
    printf 'subjectAltName=%s\n' "$san" > $name.ext
    openssl x509 -req -in $name.csr -CA authority.pem -CAkey authority.key -CAcreateserial -out $name.pem \
        -days $days -extfile $name.ext 2>/dev/null
    rm $name.csr $name.ext
done
openssl req -x509 -newkey rsa:2048 -nodes -keyout stranger.key -out stranger.pem -days $days \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
rm -f authority.key authority.srl
