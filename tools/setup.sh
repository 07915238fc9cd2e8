# Shared by ./play and ./test; `root` is the checkout.

# install_packages play|test
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian; see tools/packages.txt for what the build needs." >&2
        return
    fi
    local last='$' missing sudo=()
    [ "$1" = play ] && last='/^\[test\]/'
    missing=$(comm -23 <(sed -n "1,${last}p" "$root/tools/packages.txt" | grep '^[a-z]' | sort) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -z "$missing" ] && return
    echo "Installing these Debian packages first:" $missing
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# build PRESET [TARGET]
build() {
    [ -f "$root/build/$1/build.ninja" ] || cmake -S "$root" --preset "$1"
    cmake --build "$root/build/$1" --target "${2:-all}"
}
